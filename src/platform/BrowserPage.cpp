#include "platform/BrowserPage.h"

#include "platform/PageDialogs.h"
#include "platform/PaneNote.h"
#include "platform/ShellOpen.h"
#include "platform/UserActivation.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isWebAddress(const QUrl &url)
{
    return url.scheme() == u"http" || url.scheme() == u"https";
}

// What a frame inside a page may show: the page's own kinds of content. Any other
// scheme would hand the address to a program of the system.
bool isFrameContent(const QUrl &url)
{
    static const QStringList schemes{u"http"_s, u"https"_s, u"file"_s, u"data"_s, u"blob"_s, u"about"_s};
    return schemes.contains(url.scheme());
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

// The methods of the page's forms and submit buttons that send to this address, as
// "get,post"; read in a world of its own, where the page's script cannot stand in for
// the DOM's.
QString formMethodsScript(const QUrl &url)
{
    const QString address = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
    return uR"((() => {
    const bare = address => { const url = new URL(address, document.baseURI); url.search = ''; url.hash = ''; return url.href; };
    const target = bare(%1[0]);
    const methods = new Set();
    for (const form of document.forms) {
        const sends = [[form.action, form.method]];
        for (const button of form.querySelectorAll('button, input[type=submit], input[type=image]'))
            sends.push([button.hasAttribute('formaction') ? button.formAction : form.action,
                        button.hasAttribute('formmethod') ? button.formMethod : form.method]);
        for (const [action, method] of sends)
            if (bare(action) === target) methods.add(method);
    }
    return [...methods].join(',');
})())"_s.arg(QString::fromUtf8(QJsonDocument(QJsonArray{address}).toJson(QJsonDocument::Compact)));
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

void BrowserPage::attend(UserActivation *userActivation, PageDialogs *pageDialogs, PaneNote *paneNote)
{
    activation = userActivation;
    dialogs = pageDialogs;
    note = paneNote;
}

bool BrowserPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // A frame inside a lesson (a publisher's player) keeps its own links.
    if (!isMainFrame)
        return isFrameContent(url);
    return acceptAtTheTop(url, type);
}

bool BrowserPage::acceptAtTheTop(const QUrl &url, NavigationType type)
{
    switch (type) {
    case NavigationTypeTyped: // the program's own: a local page, a built-in one
    case NavigationTypeBackForward: // to a page that was let in before
    case NavigationTypeReload:
        return true;
    default:
        break;
    }
    if (url.isLocalFile())
        return true; // the profile keeps it inside the data folder
    // Only the reader sends an address out of the pane, and never into it.
    if (!activation || !activation->takeForAction())
        return false;
    if (type == NavigationTypeLinkClicked && isWebAddress(url))
        OpenExternalLink(url.toString());
    else if (type == NavigationTypeLinkClicked && url.scheme() == u"mailto")
        QDesktopServices::openUrl(url);
    else if (type == NavigationTypeFormSubmitted && isWebAddress(url))
        sendFormElsewhere(url);
    return false;
}

void BrowserPage::sendFormElsewhere(const QUrl &url)
{
    // The engine does not say how a form sends: the page's forms do. A form that only
    // asks (GET) is a link; one that sends the reader's entries (POST) stays here.
    runJavaScript(formMethodsScript(url), QWebEngineScript::ApplicationWorld, [this, url](const QVariant &methods) {
        if (methods.toString() == u"get")
            OpenExternalLink(url.toString());
        else if (note)
            note->tell(tr("已阻止向网站发送表单：%1").arg(url.host()));
    });
}

QStringList BrowserPage::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &)
{
    // No file of the machine goes to a page: its picker gets an empty choice.
    return {};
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
