#include "app/AppPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <filesystem>
#include <system_error>

namespace {

// The executable's folder as the file system names it. Qt's own path is a QString,
// which on Unix turns bytes that are not UTF-8 into U+FFFD.
std::filesystem::path appFolder()
{
#ifdef Q_OS_LINUX
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return executable.parent_path();
#endif
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath().toStdWString();
#else
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
#endif
}

std::filesystem::path appFile(const QString &relativePath)
{
    const QString path = QString(relativePath).replace(u'\\', u'/');
#ifdef Q_OS_WIN
    return appFolder() / std::filesystem::path(path.toStdWString()).make_preferred();
#else
    return appFolder() / QFile::encodeName(path).toStdString();
#endif
}

} // namespace

QString GetAppPath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + u'/');
}

QString appRelativePath(const QString &relativePath)
{
    return GetAppPath() + QString(relativePath).replace(u'\\', QDir::separator());
}

QUrl appFileUrl(const QString &relativePath)
{
#ifdef Q_OS_WIN
    return QUrl::fromLocalFile(QString::fromStdWString(appFile(relativePath).native()));
#else
    const QByteArray path = QByteArray::fromStdString(appFile(relativePath).native());
    const QString text = QFile::decodeName(path);
    if (QFile::encodeName(text) == path)
        return QUrl::fromLocalFile(text);
    // Percent-encoded bytes that are not UTF-8 stay as they are in a QUrl and reach
    // the engine unchanged, which opens the file by those very bytes.
    return QUrl::fromEncoded("file://" + path.toPercentEncoding("/"), QUrl::StrictMode);
#endif
}

bool appFileExists(const QString &relativePath)
{
    std::error_code error;
    return std::filesystem::is_regular_file(appFile(relativePath), error);
}
