#include "app/ScreenReaderAccess.h"

#include <QByteArray>

void exposePagesToScreenReaders()
{
#ifdef Q_OS_LINUX
    // On Linux the engine hands its pages to Qt's accessibility only with this set before it
    // starts (elsewhere always). It then builds a page's tree only while Qt's accessibility is
    // active, that is while the bus says accessibility is on: a session that never ran a
    // screen reader pays nothing, one whose reader has exited (Orca leaves the switch on) pays
    // as with a reader: Qt follows that switch alone (docs/design.md says why we leave it so).
    // A value the user set is left as it is.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
#endif
}
