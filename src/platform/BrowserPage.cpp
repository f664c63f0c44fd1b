#include "platform/BrowserPage.h"

#include "platform/PageDialogs.h"
#include "platform/ShellOpen.h"
#include "platform/UserActivation.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QWebEngineNewWindowRequest>

namespace {

bool isWebAddress(const QUrl &url)
{
    return url.scheme() == u"http" || url.scheme() == u"https";
}

// The engine asks "beforeunload" as a confirm with this text of its own.
bool isLeavingQuestion(const QString &message)
{
    return message
           == QCoreApplication::translate("QWebEnginePage", "Are you sure you want to leave this page? Changes that "
                                                            "you made may not be saved.");
}

// Where a link that asks for a new window leads: web addresses to the default
// browser, local pages into this page, mail to the system.
void openElsewhere(QWebEnginePage *page, const QUrl &url)
{
    if (isWebAddress(url))
        OpenExternalLink(url.toString());
    else if (url.isLocalFile())
        page->load(url);
    else if (url.scheme() == u"mailto")
        QDesktopServices::openUrl(url);
}

} // namespace

BrowserPage::BrowserPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    // Only a click may open a window.
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
        if (request.isUserInitiated())
            openElsewhere(this, request.requestedUrl());
    });
}

void BrowserPage::attend(UserActivation *userActivation, PageDialogs *pageDialogs)
{
    activation = userActivation;
    dialogs = pageDialogs;
}

bool BrowserPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Web pages belong in the reader's own browser; a frame inside a lesson (a
    // publisher's player) keeps its own links.
    if (activation && isMainFrame && type == NavigationTypeLinkClicked && isWebAddress(url)) {
        if (activation->takeForAction())
            OpenExternalLink(url.toString());
        return false;
    }
    return true;
}

void BrowserPage::javaScriptAlert(const QUrl &, const QString &message)
{
    if (dialogs)
        dialogs->alert(message);
}

bool BrowserPage::javaScriptConfirm(const QUrl &, const QString &message)
{
    // Leaving is the reader's choice alone: a page cannot hold them back.
    if (isLeavingQuestion(message))
        return true;
    return dialogs && dialogs->confirm(message);
}

bool BrowserPage::javaScriptPrompt(const QUrl &, const QString &message, const QString &defaultValue,
                                   QString *result)
{
    return dialogs && dialogs->prompt(message, defaultValue, result);
}

void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &)
{
    // The program prints nothing, whatever a page logs.
}
