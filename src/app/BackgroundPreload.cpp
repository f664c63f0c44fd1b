#include "app/BackgroundPreload.h"

#include "app/FontSubstitutes.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>
#include <QThreadPool>
#include <memory>

std::future<void> startBackgroundPreload()
{
    // The font database and the image plug-ins are shared by all threads and lock
    // themselves: whichever thread asks first fills them, and a main thread that asks
    // meanwhile waits for the same result.
    auto windowFacesAdded = std::make_shared<std::promise<void>>();
    std::future<void> added = windowFacesAdded->get_future();
    QThreadPool::globalInstance()->start([windowFacesAdded] {
        addWindowFaces();
        windowFacesAdded->set_value();
        // The window's first picture comes soon after the application object; with
        // format detection on, Qt offers a PNG to every installed plug-in first.
        QBuffer nothing;
        QImageReader(&nothing, "png").canRead();
        QFontDatabase::families();
    });
    return added;
}
