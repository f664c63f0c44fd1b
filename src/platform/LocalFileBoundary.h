#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <filesystem>

// Keeps every page made with the profile inside one folder of the disk: a file://
// request is let through only when the file it names, with symbolic links and ".."
// resolved, lies inside that folder and is a regular file or a folder (or is missing,
// so that it fails as missing). Requests of every other scheme pass untouched.
// Paths are compared as the file system holds them, so a folder whose name is not
// text (GBK bytes on a UTF-8 system) works too. The folder is resolved once, when the
// profile is made.
class LocalFileBoundary : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    // allowedFolder: the folder's file URL.
    LocalFileBoundary(const QUrl &allowedFolder, QObject *parent);

    bool allows(const QUrl &url) const;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    const std::filesystem::path folder; // canonical, empty when it does not exist
};
