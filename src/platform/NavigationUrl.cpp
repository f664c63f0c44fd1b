#include "platform/NavigationUrl.h"

#include "platform/CourseError.h"

#include <QDir>

namespace {

bool isWebAddress(const QString &address)
{
    return address.startsWith(u"http://", Qt::CaseInsensitive) || address.startsWith(u"https://", Qt::CaseInsensitive);
}

[[noreturn]] void refuse(const QString &address)
{
    throw CourseError(QStringLiteral("“%1”不是可以打开的网址或文件路径。").arg(address));
}

} // namespace

QUrl navigationUrl(const QString &address)
{
    // A local path goes through fromLocalFile so that '#', '%' and spaces in folder names stay part of the path.
    const QUrl url = isWebAddress(address)       ? QUrl(address)
                     : QDir::isAbsolutePath(address) ? QUrl::fromLocalFile(address)
                                                     : QUrl();
    if (!url.isValid() || (isWebAddress(address) && url.host().isEmpty()))
        refuse(address);
    return url;
}

QUrl plainHttpUrl(const QString &address)
{
    const QUrl url = navigationUrl(address);
    if (url.scheme() != u"http")
        refuse(address);
    return url;
}
