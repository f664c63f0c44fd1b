#include "platform/FullScreenPresenter.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineScript>
#include <QWebEngineView>

FullScreenPresenter::FullScreenPresenter(QWidget *viewHost, QWebEngineView *pageView)
    : QObject(viewHost)
    , host(viewHost)
    , view(pageView)
{
    connect(view->page(), &QWebEnginePage::fullScreenRequested, this, &FullScreenPresenter::answer);
    // A page whose process ended can no longer ask to leave.
    connect(view->page(), &QWebEnginePage::renderProcessTerminated, this, &FullScreenPresenter::leave);
}

void FullScreenPresenter::answer(QWebEngineFullScreenRequest request)
{
    if (request.toggleOn() && !fullScreen)
        // Taken before the page changes it; the engine counts zoomed pixels, the page CSS pixels.
        scrollBefore = view->page()->scrollPosition() / view->page()->zoomFactor();
    request.accept();
    if (request.toggleOn())
        enter();
    else
        leave();
}

void FullScreenPresenter::enter()
{
    if (fullScreen)
        return;
    // A window of the host's, so that whatever follows the pane's widgets up their parents
    // (the input filter among them) still finds the pane.
    fullScreen = new QWidget(host, Qt::Window | Qt::FramelessWindowHint);
    fullScreen->setObjectName(QStringLiteral("fullScreen"));
    fullScreen->setWindowTitle(host->window()->windowTitle());
    fullScreen->setPalette(QPalette(Qt::black));
    fullScreen->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(fullScreen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    view->show(); // a widget given a new parent is hidden
    // Sized by hand as well: without a window manager nothing else would.
    fullScreen->setGeometry(host->window()->screen()->geometry());
    fullScreen->showFullScreen();
    fullScreen->activateWindow();
    view->setFocus();
    qApp->installEventFilter(this);
}

void FullScreenPresenter::leave()
{
    if (!fullScreen)
        return;
    qApp->removeEventFilter(this);
    auto *hostLayout = static_cast<QBoxLayout *>(host->layout());
    hostLayout->insertWidget(0, view);
    view->show();
    view->lower(); // under the host's own bars (find, downloads)
    // Only now that the view is back with its host: the window deletes its children.
    delete fullScreen;
    host->window()->activateWindow();
    view->setFocus();
    restoreScroll();
}

void FullScreenPresenter::restoreScroll()
{
    // The engine leaves the page scrolled to its top; the reader expects the place they left.
    // Run in a world of our own, once the page has left full screen, so that it takes effect.
    view->page()->runJavaScript(QStringLiteral("(() => {"
                                               "  const back = () => window.scrollTo(%1, %2);"
                                               "  if (document.fullscreenElement)"
                                               "    document.addEventListener('fullscreenchange', back, {once: true});"
                                               "  else"
                                               "    back();"
                                               "})()")
                                    .arg(scrollBefore.x())
                                    .arg(scrollBefore.y()),
                                QWebEngineScript::ApplicationWorld);
}

bool FullScreenPresenter::eventFilter(QObject *watched, QEvent *event)
{
    // Watched only while full screen. The page gets its Esc too, but cannot keep the user there:
    // the view comes back at once and the page is told to leave.
    const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
    const bool closed = event->type() == QEvent::Close && watched == fullScreen;
    if ((escape && fullScreen->isAncestorOf(qobject_cast<QWidget *>(watched))) || closed) {
        view->page()->triggerAction(QWebEnginePage::ExitFullScreen);
        QMetaObject::invokeMethod(this, &FullScreenPresenter::leave, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
