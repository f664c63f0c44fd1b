#pragma once

#include <QString>
#include <QWebEngineUrlRequestInterceptor>

// Keeps every page made with the profile inside one folder of the disk: a file://
// request is let through only when the file it names, with symbolic links and ".."
// resolved, lies inside that folder. Requests of every other scheme pass untouched.
// The folder is resolved once, when the profile is made.
class LocalFileBoundary : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    LocalFileBoundary(const QString &allowedFolder, QObject *parent);

    bool allows(const QUrl &url) const;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    const QString folder; // canonical, empty when it does not exist
};
