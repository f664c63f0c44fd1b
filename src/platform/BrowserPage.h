#pragma once

#include <QWebEnginePage>

class PageDialogs;
class PaneNote;
class UserActivation;

// The content pane's page, and the one place that decides where it may go. Its top
// shows only local pages (the profile keeps those inside the data folder) and what the
// program itself puts there; a web address gets there only by the reader's own click
// or key, and then opens in the default browser instead. Everything else a page or
// one of its frames asks for at the top is refused, and files are never handed to a
// page. Nothing may throw out of these overrides: the engine calls them and would end
// the process.
class BrowserPage : public QWebEnginePage
{
    Q_OBJECT

public:
    BrowserPage(QWebEngineProfile *profile, QObject *parent);

    // For the page the reader sees: its dialogs and its links follow the reader's acts.
    void attend(UserActivation *activation, PageDialogs *dialogs, PaneNote *note);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &message, const QString &defaultValue,
                          QString *result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;

private:
    bool acceptAtTheTop(const QUrl &url, NavigationType type);
    // The reader sent a form to a web address: asked in the browser when it only asks.
    void sendFormElsewhere(const QUrl &url);

    UserActivation *activation = nullptr;
    PageDialogs *dialogs = nullptr;
    PaneNote *note = nullptr;
};
