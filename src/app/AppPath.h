#pragma once

#include <QString>
#include <QUrl>

// The folder of the running executable, with a trailing separator. Found from the
// executable's own path, so it does not depend on the working directory. For
// showing: where the folder's name is not text (GBK bytes from a Windows archive
// on a UTF-8 system) it holds replacement characters; the two functions below
// reach such a folder all the same.
QString GetAppPath();

// GetAppPath() followed by a path relative to it, written with backslashes as in
// "data\课程资料.htm"; the backslashes become the platform's separator here.
QString appRelativePath(const QString &relativePath);

// The file URL of a path relative to the executable's folder, the folder's name
// taken byte for byte as the file system holds it.
QUrl appFileUrl(const QString &relativePath);

// Whether a path relative to the executable's folder names an existing regular file:
// a FIFO, a socket or a device is no page, and opening one could wait for ever.
bool appFileExists(const QString &relativePath);
