#include "platform/CrashRecovery.h"

#include "platform/BuiltInPage.h"

#include <QTimer>
#include <QWebEnginePage>

namespace {
// A second failure within this time is taken as the page failing for good.
constexpr qint64 soonAfterMs = 20000;
} // namespace

CrashRecovery::CrashRecovery(QWebEnginePage *recovered)
    : QObject(recovered)
    , page(recovered)
{
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                // Later, from the event loop: the engine is still tearing the old
                // process down while it tells us.
                if (status != QWebEnginePage::NormalTerminationStatus)
                    QTimer::singleShot(0, this, &CrashRecovery::recover);
            });
}

void CrashRecovery::recover()
{
    if (sinceReload.isValid() && sinceReload.elapsed() < soonAfterMs) {
        sinceReload.invalidate();
        page->setHtml(builtInPage(QStringLiteral("page-failed"), {page->requestedUrl().toDisplayString()}));
        return;
    }
    sinceReload.start();
    page->triggerAction(QWebEnginePage::Reload);
}
