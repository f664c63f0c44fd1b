#pragma once

#include <QWebEnginePage>

class PageDialogs;
class UserActivation;

// A page that, when silent, puts up no window of its own: no script dialog, no file
// chooser, no permission or log-in prompt, no new window. Otherwise a link that
// asks for a new window opens where it belongs, and a clicked link to a web address
// opens in the default browser, never in the page. Nothing may throw out of these
// overrides: the engine calls them and would end the process.
class BrowserPage : public QWebEnginePage
{
    Q_OBJECT

public:
    BrowserPage(QWebEngineProfile *profile, QObject *parent);

    void setSilent(bool silent);
    bool isSilent() const { return silent; }

    // For the page the reader sees: its dialogs and its links follow the reader's acts.
    void attend(UserActivation *activation, PageDialogs *dialogs);

    // Runs no script and loads nothing after its first request.
    void makeInert();

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &message, const QString &defaultValue,
                          QString *result) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;

private:
    bool silent = false;
    UserActivation *activation = nullptr;
    PageDialogs *dialogs = nullptr;
};
