#include "app/ScreenReaderAccess.h"

#include <QByteArray>

void exposePagesToScreenReaders()
{
#ifdef Q_OS_LINUX
    // On Linux the engine hands its pages to Qt's accessibility only with this set before it
    // starts (elsewhere always). It then builds a page's tree only while Qt's accessibility is
    // active, that is while a screen reader listens on the bus, so a start without one pays
    // nothing for it. A value the user set is left as it is.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
#endif
}
