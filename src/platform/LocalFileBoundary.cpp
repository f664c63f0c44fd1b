#include "platform/LocalFileBoundary.h"

#include <QFileInfo>
#include <QUrl>

namespace {

QString canonical(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

// File names on Windows differ in case only in appearance.
constexpr Qt::CaseSensitivity fileNameCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

} // namespace

LocalFileBoundary::LocalFileBoundary(const QString &allowedFolder, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
    , folder(canonical(allowedFolder))
{
}

bool LocalFileBoundary::allows(const QUrl &url) const
{
    if (url.scheme().compare(u"file", Qt::CaseInsensitive) != 0)
        return true;
    // A missing file is judged by its folder, so that it fails as missing; its absence is
    // all a page learns of it.
    const QFileInfo file(url.toLocalFile());
    QString path = canonical(file.filePath());
    if (path.isEmpty() && !file.fileName().isEmpty() && file.fileName() != u".." && !file.isSymLink()) {
        const QString parent = canonical(file.absolutePath());
        if (!parent.isEmpty())
            path = parent + u'/' + file.fileName();
    }
    if (folder.isEmpty() || path.isEmpty())
        return false;
    return path.compare(folder, fileNameCase) == 0
           || (path.startsWith(folder, fileNameCase) && path.at(folder.size()) == u'/');
}

void LocalFileBoundary::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!allows(info.requestUrl()))
        info.block(true);
}
