#pragma once

#include <QHash>
#include <QObject>
#include <QUrl>

class PaneNote;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;
class UserActivation;

// Files a page links to that the engine cannot show. The engine's own download is
// cancelled at once, so that nothing is written while the reader decides; the reader
// is asked where to save the file, in a dialog that starts in the download folder and
// leaves the window usable; only then is the file fetched again, straight to the
// chosen place. A note along the bottom of the page tells how the download went. A
// download the reader did not ask for (by a click on the page, or by opening that
// address) is refused.
class DownloadPrompt : public QObject
{
    Q_OBJECT

public:
    DownloadPrompt(QWebEngineProfile *profile, QWebEnginePage *page, UserActivation *activation, PaneNote *note);

private:
    void arrive(QWebEngineDownloadRequest *download);
    void ask(const QUrl &url, const QString &suggestedName);
    void save(QWebEngineDownloadRequest *download, const QString &target);

    QWebEnginePage *page;
    UserActivation *activation;
    PaneNote *note;
    QHash<QUrl, QString> chosen; // address → file the reader chose, until its download arrives
};
