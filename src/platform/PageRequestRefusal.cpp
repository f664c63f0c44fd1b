#include "platform/PageRequestRefusal.h"

#include <QAuthenticator>
#include <QChildEvent>
#include <QColorDialog>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEnginePage>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineView>
#include <QtGlobal>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QWebEnginePermission>
#endif
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
#include <QWebEngineWebAuthUxRequest>
#endif

namespace {

// An authenticator left as it came would be answered with an empty name, again and
// again; a null one cancels the login.
void refuseLogin(QAuthenticator *authenticator)
{
    *authenticator = QAuthenticator();
}

} // namespace

PageRequestRefusal::PageRequestRefusal(QWebEnginePage *page, QWebEngineView *pageView)
    : QObject(page)
    , view(pageView)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    connect(page, &QWebEnginePage::permissionRequested, this, [](QWebEnginePermission permission) {
        permission.deny();
    });
#else
    connect(page, &QWebEnginePage::featurePermissionRequested, this,
            [page](const QUrl &origin, QWebEnginePage::Feature feature) {
                page->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
#endif
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    connect(page, &QWebEnginePage::webAuthUxRequested, this,
            [](QWebEngineWebAuthUxRequest *request) { request->cancel(); });
#endif
    connect(page, &QWebEnginePage::authenticationRequired, this,
            [](const QUrl &, QAuthenticator *authenticator) { refuseLogin(authenticator); });
    connect(page, &QWebEnginePage::proxyAuthenticationRequired, this,
            [](const QUrl &, QAuthenticator *authenticator, const QString &) { refuseLogin(authenticator); });
    connect(page, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(page, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    view->setAcceptDrops(false);
    view->installEventFilter(this);
}

bool PageRequestRefusal::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view && event->type() == QEvent::ChildPolished) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        // The engine opens the picker modal to the whole window; it is polished just
        // before it shows, while its modality can still change.
        if (auto *picker = qobject_cast<QColorDialog *>(child))
            picker->setWindowModality(Qt::NonModal);
        // The page's widget would take the drop itself.
        else if (auto *widget = qobject_cast<QWidget *>(child))
            widget->setAcceptDrops(false);
    }
    return QObject::eventFilter(watched, event);
}
