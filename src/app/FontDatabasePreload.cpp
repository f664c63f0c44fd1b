#include "app/FontDatabasePreload.h"

#include <QFontDatabase>
#include <QThreadPool>

void preloadFontDatabase()
{
    // The font database is shared by all threads and locks itself: whichever thread asks
    // first fills it, and a main thread that asks meanwhile waits for the same result.
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
}
