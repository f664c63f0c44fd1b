#include "platform/WebBrowser.h"

#include "platform/BrowserPage.h"
#include "platform/CrashRecovery.h"
#include "platform/DownloadPrompt.h"
#include "platform/FindBar.h"
#include "platform/FullScreenPresenter.h"
#include "platform/NavigationUrl.h"
#include "platform/PageDialogs.h"
#include "platform/PageFirstKeys.h"
#include "platform/PageRequestRefusal.h"
#include "platform/PaneNote.h"
#include "platform/SpokenNote.h"
#include "platform/UserActivation.h"
#include "platform/ViewInputFilters.h"
#include "platform/ZoomSteps.h"

#include <QAccessible>
#include <QApplication>
#include <QChildEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;

namespace {
// A page not read in within this time is asked a question, and taken as stuck when it
// has not answered within the same time again.
constexpr int answerWithinMs = 400;

// When the engine has reported the page's focus after its widget took it; told once
// more later for a busy machine (a screen reader ignores focus on what it is on).
constexpr int pageFocusSettleMs[] = {250, 1000};

// The element with the keyboard focus in a page's accessible tree, else the page's
// document itself.
QAccessibleInterface *focusedElement(QAccessibleInterface *node, int &budget)
{
    if (!node || !node->isValid() || --budget < 0)
        return nullptr;
    const QAccessible::Role role = node->role();
    const bool document = role == QAccessible::WebDocument || role == QAccessible::Document;
    if (node->state().focused && !document && role != QAccessible::Client)
        return node;
    for (int index = 0; index < node->childCount(); ++index) {
        if (QAccessibleInterface *found = focusedElement(node->child(index), budget))
            return found;
    }
    return document ? node : nullptr;
}

} // namespace

WebBrowser::WebBrowser(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

WebBrowser::~WebBrowser() = default;

void WebBrowser::openPage(QWebEngineProfile *profile)
{
    page = new BrowserPage(profile, this);
}

void WebBrowser::equipForReading()
{
    activation = new UserActivation(this);
    dialogs = new PageDialogs(page, activation, this);
    auto *note = new PaneNote(this);
    page->attend(activation, dialogs, note);
    new PageRequestRefusal(page, view);
    connect(page, &QWebEnginePage::urlChanged, activation, &UserActivation::pageArrived);
    connect(page, &QWebEnginePage::urlChanged, dialogs, &PageDialogs::arrived);
    // A sighted reader sees the new page; a blind one hears its title.
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool loaded) {
        if (loaded)
            SpokenNote::say(this, page->title());
    });
    // Queued: the page is dropped once the engine's call for the question has returned.
    connect(dialogs, &PageDialogs::askingAfterLeaving, this, &WebBrowser::dropStuckPage, Qt::QueuedConnection);
    // Lessons may embed pictures, media and players from the publisher's server.
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    new DownloadPrompt(page->profile(), page, activation, note);
    new CrashRecovery(page);
    connect(page, &QWebEnginePage::printRequested, this, [this] {
        if (activation->takeForAction())
            print();
    });
    // Lectures: a lesson may start its video by itself, and show it over the whole screen.
    page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    page->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    new FullScreenPresenter(this, view);

    const struct
    {
        QKeySequence keys;
        std::function<void()> action;
    } readingKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { zoom(+1); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { zoom(+1); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { zoom(-1); }},
        {QKeySequence(Qt::CTRL | Qt::Key_0), [this] { zoom(0); }},
        {QKeySequence::Find, [this] { finder()->open(); }},
        {QKeySequence(Qt::Key_F3), [this] { finder()->findNext(false); }},
        {QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { finder()->findNext(true); }},
        {QKeySequence::Print, [this] { print(); }},
        {QKeySequence(Qt::ALT | Qt::Key_Left), [this] { page->triggerAction(QWebEnginePage::Back); }},
        {QKeySequence(Qt::ALT | Qt::Key_Right), [this] { page->triggerAction(QWebEnginePage::Forward); }},
        {QKeySequence(Qt::Key_Back), [this] { page->triggerAction(QWebEnginePage::Back); }},
        {QKeySequence(Qt::Key_Forward), [this] { page->triggerAction(QWebEnginePage::Forward); }},
    };
    auto *keys = new PageFirstKeys(this, view);
    for (const auto &readingKey : readingKeys)
        keys->add(readingKey.keys, readingKey.action);
}

bool WebBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (activation)
        activation->noteInput(event);
    if (watched == view && event->type() == QEvent::ChildPolished) {
        // The page's widget draws through a hidden window of its own, which screen
        // readers would list beside the program's window as "Offscreen". Never shown,
        // it may as well be a popup, which they leave out.
        if (auto *pageWidget = qobject_cast<QQuickWidget *>(static_cast<QChildEvent *>(event)->child())) {
            QQuickWindow *hidden = pageWidget->quickWindow();
            hidden->setFlags((hidden->flags() & ~Qt::WindowType_Mask) | Qt::Popup);
        }
    } else if (event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() != 0)
                zoom(wheel->angleDelta().y() > 0 ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WebBrowser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (findBar)
        placeFindBar();
}

FindBar *WebBrowser::finder()
{
    // Made when first asked for: most readers never search, and the first frame need not wait for it.
    if (!findBar) {
        findBar = new FindBar(page, this);
        placeFindBar();
    }
    return findBar;
}

void WebBrowser::placeFindBar()
{
    const int barHeight = findBar->sizeHint().height();
    findBar->setGeometry(0, height() - barHeight, width(), barHeight);
}

void WebBrowser::zoom(int direction)
{
    // Kept for this run only: the off-the-record profile remembers nothing.
    page->setZoomFactor(zoomStep(page->zoomFactor(), direction));
}

void WebBrowser::print()
{
    if (printer)
        return;
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Not modal: the window stays usable while the dialog is open.
    auto *dialog = new QPrintDialog(printer.get(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this](int result) {
        if (result != QDialog::Accepted) {
            printer.reset();
            return;
        }
        connect(view, &QWebEngineView::printFinished, this, [this] { printer.reset(); }, Qt::SingleShotConnection);
        view->print(printer.get());
    });
    dialog->show();
}

void WebBrowser::Navigate(const QString &address)
{
    Navigate(navigationUrl(address));
}

void WebBrowser::Navigate(const QUrl &url)
{
    showInView();
    leaveForProgram(url, [this, url] { page->load(url); });
}

void WebBrowser::showHtml(const QString &html)
{
    showInView();
    leaveForProgram({}, [this, html] { page->setHtml(html); });
}

void WebBrowser::leaveForProgram(const QUrl &url, const std::function<void()> &load)
{
    if (activation) {
        dialogs->dismiss();
        activation->programNavigated(url, !url.isEmpty() && url == page->url());
        lastProgramLoad = load;
        dropIfNotAnswering();
    }
    load();
}

void WebBrowser::dropIfNotAnswering()
{
    // A page caught in a script loop (or a loop of print() calls) holds its renderer,
    // and the next page, which the engine loads into the same renderer, never comes:
    // when the next page is slow and the one in the pane does not answer at all, its
    // renderer is dropped. A page that answers, if only that it is still loading (as
    // one waiting for a script from the web), is merely slow.
    const int leaving = ++leavings;
    auto finished = std::make_shared<bool>(false);
    connect(page, &QWebEnginePage::loadFinished, this, [finished] { *finished = true; }, Qt::SingleShotConnection);
    QTimer::singleShot(answerWithinMs, this, [this, leaving, finished] {
        if (*finished || leaving != leavings)
            return;
        auto answered = std::make_shared<bool>(false);
        page->runJavaScript(u"0"_s, QWebEngineScript::ApplicationWorld, [answered](const QVariant &) { *answered = true; });
        QTimer::singleShot(answerWithinMs, this, [this, leaving, answered] {
            if (!*answered && leaving == leavings)
                dropStuckPage();
        });
    });
}

void WebBrowser::dropStuckPage()
{
    ++leavings; // once is enough
    // A script caught in a loop never lets its page go: the engine drops that page,
    // which it does only for one not shown, ending its renderer, and the next page
    // loads afresh in a new one.
    view->hide();
    page->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
    view->show();
    lastProgramLoad();
}

void WebBrowser::tellFocusedElement()
{
    // Entering the page, the engine focuses its first (or last) element and then reports
    // the whole document as focused: a screen reader would name the document only. Back
    // from the find bar, the engine reports nothing.
    int budget = 20000;
    if (QAccessibleInterface *element = focusedElement(QAccessible::queryAccessibleInterface(view), budget)) {
        QAccessibleEvent focus(element, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void WebBrowser::showInView()
{
    if (view)
        return;
    view = new QWebEngineView(this);
    // No menu of the engine's own, by any route: mouse, Menu key, Shift+F10. The
    // application's input filter (ApplicationEvents) drops only single right presses
    // and context-menu events; the engine raises its menu from what it still gets,
    // a right double click or the keys the page is given, so both are needed.
    view->setContextMenuPolicy(Qt::PreventContextMenu);
    layout()->addWidget(view);
    setFocusProxy(view);
    filterViewInput(view, this);
    view->setPage(page);
    page->setParent(view); // the view lets go of its page before the page goes
    equipForReading();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (QAccessible::isActive() && now && view->isAncestorOf(now) && !(old && view->isAncestorOf(old)))
            for (int settleMs : pageFocusSettleMs)
                QTimer::singleShot(settleMs, this, &WebBrowser::tellFocusedElement);
    });
}

