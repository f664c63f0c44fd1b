#pragma once

#include <QWebEnginePage>

class PageDialogs;
class UserActivation;

// A page whose links that ask for a new window open where they belong, and whose
// clicked links to web addresses open in the default browser, never in the page.
// Nothing may throw out of these overrides: the engine calls them and would end the
// process.
class BrowserPage : public QWebEnginePage
{
    Q_OBJECT

public:
    BrowserPage(QWebEngineProfile *profile, QObject *parent);

    // For the page the reader sees: its dialogs and its links follow the reader's acts.
    void attend(UserActivation *activation, PageDialogs *dialogs);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &message, const QString &defaultValue,
                          QString *result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;

private:
    UserActivation *activation = nullptr;
    PageDialogs *dialogs = nullptr;
};
