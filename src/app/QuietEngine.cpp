#include "app/QuietEngine.h"

#include <QByteArray>
#include <QLoggingCategory>

namespace {
constexpr char engineSwitchesVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
// Chromium's own log, down to what ends the process; its child processes inherit the switch.
constexpr char fatalOnly[] = "--log-level=3";
} // namespace

void keepEngineQuiet()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    // First, so that a developer's own --log-level in the variable still wins.
    const QByteArray developersSwitches = qgetenv(engineSwitchesVariable);
    qputenv(engineSwitchesVariable, developersSwitches.isEmpty() ? QByteArray(fatalOnly)
                                                                 : QByteArray(fatalOnly) + ' ' + developersSwitches);
}
