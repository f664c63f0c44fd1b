#include "support/TestEnvironment.h"

#include "support/FilesBelow.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

void prepareTestEnvironment()
{
#ifdef Q_OS_UNIX
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

ServiceAddresses loopbackAddresses(quint16 counterPort)
{
    return {QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("http://127.0.0.1:9"),
            QStringLiteral("http://127.0.0.1:%1").arg(counterPort)};
}

quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort(); // closed again when the probe goes
}

WritableFolders confineWritableFolders(const QString &root)
{
    const QString home = root + QStringLiteral("/home");
    const QString temporary = root + QStringLiteral("/tmp");
    const QString runtime = root + QStringLiteral("/runtime");
    for (const QString &folder : {home, temporary, runtime})
        QDir().mkpath(folder);
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qputenv(variable, home.toLocal8Bit());
    qputenv("TMPDIR", temporary.toLocal8Bit());
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    // The file dialog asks the session bus; without one it would start one in the home folder.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + root.toLocal8Bit() + "/no-bus");
    return {home, temporary};
}

QStringList WritableFolders::files() const
{
    return filesBelow(home) + filesBelow(temporary);
}

QStringList WritableFolders::filesAddedSince(const QStringList &before) const
{
    QStringList added = files();
    added.removeIf([&before](const QString &file) { return before.contains(file); });
    return added;
}
