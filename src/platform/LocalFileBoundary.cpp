#include "platform/LocalFileBoundary.h"

#include <QString>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A file URL's path as the file system names it: on Unix its bytes, which need not be UTF-8.
fs::path localPath(const QUrl &url)
{
#ifdef Q_OS_WIN
    return fs::path(url.toLocalFile().toStdWString());
#else
    return fs::path(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
#endif
}

fs::path resolved(const fs::path &path)
{
    std::error_code error;
    const fs::path found = path.empty() ? fs::path() : fs::canonical(path, error);
    return error ? fs::path() : found;
}

// File names on Windows differ in case only in appearance.
bool sameName(const fs::path &one, const fs::path &other)
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(one.native()).compare(QString::fromStdWString(other.native()), Qt::CaseInsensitive)
           == 0;
#else
    return one == other;
#endif
}

bool isInside(const fs::path &file, const fs::path &folder)
{
    auto part = file.begin();
    for (const fs::path &folderPart : folder) {
        if (part == file.end() || !sameName(*part, folderPart))
            return false;
        ++part;
    }
    return true;
}

} // namespace

LocalFileBoundary::LocalFileBoundary(const QUrl &allowedFolder, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
    , folder(resolved(localPath(allowedFolder)))
{
}

bool LocalFileBoundary::allows(const QUrl &url) const
{
    if (url.scheme().compare(u"file", Qt::CaseInsensitive) != 0)
        return true;
    // A missing file is judged by its folder, so that it fails as missing; its absence is
    // all a page learns of it.
    const fs::path file = localPath(url);
    fs::path path = resolved(file);
    std::error_code error;
    if (path.empty() && file.has_filename() && file.filename() != ".." && !fs::is_symlink(file, error)) {
        const fs::path parent = resolved(file.parent_path());
        if (!parent.empty())
            path = parent / file.filename();
    }
    if (folder.empty() || path.empty() || !isInside(path, folder))
        return false;
    // Only files and folders are pages: opening a FIFO, a socket or a device would wait
    // on whoever holds its other end. Judged by the name alone, never opened.
    const fs::file_type kind = fs::status(path, error).type();
    return kind == fs::file_type::regular || kind == fs::file_type::directory || kind == fs::file_type::not_found;
}

void LocalFileBoundary::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!allows(info.requestUrl()))
        info.block(true);
}
