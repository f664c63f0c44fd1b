#include "app/SessionBus.h"

#include <QByteArray>

namespace {
constexpr char sessionBusVariable[] = "DBUS_SESSION_BUS_ADDRESS";
} // namespace

void stayOffAbsentSessionBus()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // An unset address means "autolaunch:" to libdbus and GLib alike; an address of
    // a kind neither knows fails at once, quietly, and starts nothing. Kept for the
    // whole run: the engine connects lazily, when a page first plays media.
    if (qEnvironmentVariableIsEmpty(sessionBusVariable))
        qputenv(sessionBusVariable, QByteArrayLiteral("disabled:"));
#endif
}
