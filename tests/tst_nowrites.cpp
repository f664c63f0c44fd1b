// A whole run, storage-hungry page and counter cookie included, writes nothing
// under the user's home or XDG folders, and leaves nothing running. The test runs
// without a session bus and with a home of its own, whatever ran before it.
#include "mainwindow/Unit1.h"
#include "platform/WebBrowser.h"
#include "support/FilesBelow.h"
#include "support/LoopbackServer.h"
#include "support/ProbeRun.h"
#include "support/TestEnvironment.h"
#include "support/WebWait.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWebEngineView>

using namespace Qt::Literals::StringLiterals;

namespace {

// The processes whose environment names this home: the programs a run started,
// if any outlive it. Only Linux lists them in /proc.
QStringList processesWithHome(const QString &home)
{
    QStringList found;
#ifdef Q_OS_LINUX
    const QByteArray homeEntry = "HOME=" + QFile::encodeName(home);
    for (const QString &process : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        QFile environment(u"/proc/"_s + process + u"/environ"_s);
        if (process.toInt() > 0 && process.toInt() != QCoreApplication::applicationPid()
            && environment.open(QIODevice::ReadOnly) && environment.readAll().split('\0').contains(homeEntry)) {
            QFile commandLine(u"/proc/"_s + process + u"/cmdline"_s);
            commandLine.open(QIODevice::ReadOnly);
            found.append(process + u' ' + QString::fromLocal8Bit(commandLine.readAll().replace('\0', ' ')));
        }
    }
#else
    Q_UNUSED(home)
#endif
    return found;
}

// The environment of a user without a session bus, with this home.
QProcessEnvironment withoutSessionBus(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
    for (const QString &variable : {u"HOME"_s, u"XDG_CONFIG_HOME"_s, u"XDG_CACHE_HOME"_s, u"XDG_DATA_HOME"_s, u"XDG_STATE_HOME"_s})
        environment.insert(variable, home);
    return environment;
}

} // namespace

class NoWritesTest : public QObject
{
    Q_OBJECT

public:
    explicit NoWritesTest(const QString &home)
        : home(home)
    {
    }

private slots:
    void runLeavesHomeEmpty()
    {
        const QStringList programFolder = filesBelow(QCoreApplication::applicationDirPath());
        LoopbackServer counter(LoopbackServer::Page, "<html><body><script>document.cookie='id=1; max-age=9999';"
                                                     "localStorage.setItem('n','1');</script></body></html>");
        {
            TForm1 window(loopbackAddresses(counter.port()));
            window.show();
            QWebEngineView *pane = engineView(window.findChild<QWidget *>(u"WebBrowser1"_s));
            QVERIFY(waitForLoad(pane));
            QVERIFY(counter.waitForRequests(1));

            window.findChild<WebBrowser *>(u"WebBrowser1"_s)->Navigate(QStringLiteral(COURSE_FIXTURES_DIR "/storage.html"));
            QTRY_COMPARE_WITH_TIMEOUT(pane->title(), u"stored"_s, 15000);
            window.close();
        }
        QTest::qWait(500);
        QCOMPARE(filesBelow(home), QStringList());
        QCOMPARE(filesBelow(QCoreApplication::applicationDirPath()), programFolder);
    }

    // The program as it starts, through the tree's exit entry to its end.
    void processRunLeavesNothingBehind()
    {
        QTemporaryDir ownHome;
        const ProbeRun run = runProbe(QCoreApplication::applicationDirPath() + u'/' + probeFileName(),
                                      {u"--click-exit"_s}, withoutSessionBus(ownHome.path()));
        QVERIFY(run.ended);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.report.value(u"ok"_s).toBool());
        QCOMPARE(filesBelow(ownHome.path()), QStringList());
        QCOMPARE(processesWithHome(ownHome.path()), QStringList());
    }

private:
    QString home;
};

int main(int argc, char *argv[])
{
    prepareTestEnvironment();
    QTemporaryDir home;
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qputenv(variable, home.path().toLocal8Bit());
    // No session bus: the case where D-Bus would start one of its own under this home.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    CourseApplication application(argc, argv);
    NoWritesTest test(home.path());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nowrites.moc"
