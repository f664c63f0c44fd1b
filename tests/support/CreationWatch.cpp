#include "support/CreationWatch.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

CreationWatch::CreationWatch(const QStringList &watched)
{
#ifdef Q_OS_LINUX
    watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    for (const QString &folder : watched) {
        const int descriptor = inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
        while (folders.size() < descriptor)
            folders.append(QString());
        if (descriptor > 0)
            folders[descriptor - 1] = folder;
    }
#else
    Q_UNUSED(watched)
#endif
}

CreationWatch::~CreationWatch()
{
#ifdef Q_OS_LINUX
    if (watch >= 0)
        close(watch);
#endif
}

QStringList CreationWatch::made()
{
#ifdef Q_OS_LINUX
    alignas(inotify_event) char buffer[16384];
    for (int round = 0; round < 1000; ++round) {
        const ssize_t length = read(watch, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            const QString name = event->len ? QFile::decodeName(event->name) : QString();
            if (!name.contains(QStringLiteral("mesa_shader_cache")))
                seen.append(folders.value(event->wd - 1) + u'/' + name);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
#endif
    return seen;
}
