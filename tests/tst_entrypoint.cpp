// The program users run, started as a process with nothing of the tests inside it:
// it opens maximised, asks the counter once in its first ten seconds, and the close
// orb of its title bar ends the process with code 0; from start through a playing
// lecture to exit it prints nothing. Seen and clicked from outside, through the X server.
#include "config/ServiceAddresses.h"
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int toolTimeoutMs = 10000;
constexpr int windowTimeoutMs = 60000;
constexpr int counterQuietMs = 10000;

// Runs a command-line tool to its end; whether it succeeded, and what it printed.
bool run(const QString &tool, const QStringList &arguments, QString *printed = nullptr)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(toolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (printed)
        *printed = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString output(const QString &tool, const QStringList &arguments)
{
    QString printed;
    return run(tool, arguments, &printed) ? printed : QString();
}

// "X=0\nY=0\nWIDTH=1280…" as xdotool's --shell prints it.
QRect geometryOf(const QString &shellLines)
{
    QHash<QString, int> values;
    for (const QString &line : shellLines.split(u'\n'))
        values.insert(line.section(u'=', 0, 0), line.section(u'=', 1).toInt());
    return {values.value(u"X"_s), values.value(u"Y"_s), values.value(u"WIDTH"_s), values.value(u"HEIGHT"_s)};
}

// Where a maximised window goes: the work area the desktop announces, else the whole screen.
QRect workArea()
{
    const QString announced = output(u"xprop"_s, {u"-root"_s, u"-notype"_s, u"_NET_WORKAREA"_s});
    const QRegularExpressionMatch area =
        QRegularExpression(u"= (\\d+), (\\d+), (\\d+), (\\d+)"_s).match(announced);
    if (area.hasMatch())
        return {area.captured(1).toInt(), area.captured(2).toInt(), area.captured(3).toInt(), area.captured(4).toInt()};
    const QStringList screen = output(u"xdotool"_s, {u"getdisplaygeometry"_s}).split(u' ');
    return {0, 0, screen.value(0).toInt(), screen.value(1).toInt()};
}

// The close orb's centre in a window of the given width, as the window is designed:
// the skin panel 1 px and its title bar 1 px further in, the orbs laid out from the
// title bar's right end 6 px in, 17 px wide with 2 px between them, 4 px from its top;
// the control box comes first, then the close orb.
QPoint closeOrbCentre(int windowWidth)
{
    const int titleBarLeft = 2, titleBarTop = 1, titleBarWidth = windowWidth - 4;
    const int orb = 17, spacing = 2, rightMargin = 6, orbTop = 4;
    const int closeLeft = titleBarWidth - rightMargin - orb - spacing - orb;
    return {titleBarLeft + closeLeft + orb / 2, titleBarTop + orbTop + orb / 2};
}

// A private runtime folder for the programs the test starts, as a login makes it.
QString runtimeFolder()
{
    static QTemporaryDir folder;
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder.path();
}

QString silentSoundConfiguration()
{
    const QString path = runtimeFolder() + u"/alsa.conf"_s;
    QFile configuration(path);
    if (configuration.open(QIODevice::WriteOnly))
        configuration.write("</usr/share/alsa/alsa.conf>\npcm.!default { type null }\n");
    return path;
}

// The environment the program runs in: its own counter address reached through our
// server as a web proxy. The engine reads the proxy from the environment unless a
// desktop's settings say otherwise, so none is named.
QProcessEnvironment programEnvironment(quint16 proxyPort)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"http_proxy"_s, u"http://127.0.0.1:%1"_s.arg(proxyPort));
    for (const QString &name : {u"all_proxy"_s, u"ALL_PROXY"_s, u"no_proxy"_s, u"NO_PROXY"_s, u"XDG_CURRENT_DESKTOP"_s,
                                u"DESKTOP_SESSION"_s, u"GNOME_DESKTOP_SESSION_ID"_s, u"KDE_FULL_SESSION"_s})
        environment.remove(name);
    // One pixel a pixel, as the orb's place below is reckoned.
    for (const QString &name : {u"QT_SCALE_FACTOR"_s, u"QT_SCREEN_SCALE_FACTORS"_s})
        environment.remove(name);
    environment.insert(u"QT_ENABLE_HIGHDPI_SCALING"_s, u"0"_s);
    // Without a session bus, D-Bus would start one of its own that outlives the test.
    if (!environment.contains(u"DBUS_SESSION_BUS_ADDRESS"_s))
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"disabled:"_s);
    // A desktop session always has a runtime folder; Qt says so where there is none.
    if (!environment.contains(u"XDG_RUNTIME_DIR"_s))
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtimeFolder());
    // And a sound output: where this machine has no sound card and no sound server, ALSA
    // would print its failure to open one; a null device stands in for the student's speakers.
    environment.insert(u"ALSA_CONFIG_PATH"_s, silentSoundConfiguration());
    return environment;
}

// What the program printed, less the engine's one line that says the tests switched its
// sandbox off (as root they must).
QByteArray printed(QProcess &program)
{
    QByteArray text = program.readAllStandardOutput() + program.readAllStandardError();
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        text.replace("Sandboxing disabled by user.\n", "");
    return text;
}

// The visible window of a program, once it is shown.
QString windowOf(const QProcess &program)
{
    QString window;
    const QStringList search = {u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(program.processId())};
    const bool settled = QTest::qWaitFor([&] {
        return !(window = output(u"xdotool"_s, search)).isEmpty() || program.state() == QProcess::NotRunning;
    }, windowTimeoutMs);
    return settled ? window : QString();
}

// Clicks the close orb of a program's window and waits for the program to end.
bool clickCloseOrb(const QString &window, QProcess &program)
{
    const QRect geometry = geometryOf(output(u"xdotool"_s, {u"getwindowgeometry"_s, u"--shell"_s, window}));
    const QPoint orb = closeOrbCentre(geometry.width());
    return run(u"xdotool"_s, {u"mousemove"_s, u"--window"_s, window, QString::number(orb.x()),
                              QString::number(orb.y()), u"click"_s, u"1"_s})
        && program.waitForFinished(windowTimeoutMs);
}

} // namespace

class EntryPointTest : public QObject
{
    Q_OBJECT

    LoopbackServer counter;
    QProcess program;
    QTemporaryDir elsewhere;
    QString windowId;

    // The visible window of the program, once it is shown.
    QString programWindow()
    {
        if (windowId.isEmpty())
            windowId = windowOf(program);
        return windowId;
    }

    // For a failure's message: whether the program still runs.
    QByteArray programState() const
    {
        if (program.state() != QProcess::NotRunning)
            return "no window shown; the program runs";
        return "no window shown; the program ended with code " + QByteArray::number(program.exitCode());
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server");
        QVERIFY2(!QStandardPaths::findExecutable(u"xdotool"_s).isEmpty(), "xdotool is not installed");
        QVERIFY2(!QStandardPaths::findExecutable(u"xprop"_s).isEmpty(), "xprop is not installed");

        program.setProcessEnvironment(programEnvironment(counter.port()));
        program.setWorkingDirectory(elsewhere.path());
        program.start(QCoreApplication::applicationDirPath() + u"/courseware"_s, QStringList());
        QVERIFY(program.waitForStarted());
    }

    void cleanupTestCase()
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    void opensMaximised()
    {
        const QString window = programWindow();
        QVERIFY2(!window.isEmpty(), programState().constData());
        const QString state = output(u"xprop"_s, {u"-id"_s, window, u"_NET_WM_STATE"_s});
        QVERIFY2(state.contains(u"_NET_WM_STATE_MAXIMIZED_VERT"_s) && state.contains(u"_NET_WM_STATE_MAXIMIZED_HORZ"_s),
                 qPrintable(state));
        const QRect area = workArea();
        QTRY_COMPARE_WITH_TIMEOUT(geometryOf(output(u"xdotool"_s, {u"getwindowgeometry"_s, u"--shell"_s, window})),
                                  area, windowTimeoutMs);
    }

    // Once at start, and not again while the program runs on.
    void counterAskedOnceInTheFirstTenSeconds()
    {
        QVERIFY(counter.waitForRequests(1, windowTimeoutMs));
        QElapsedTimer sinceRequest;
        sinceRequest.start();
        const QUrl asked(QString::fromUtf8(counter.requests().first()));
        QCOMPARE(asked.toString(QUrl::RemoveAuthority | QUrl::RemoveScheme | QUrl::RemoveQuery),
                 QUrl(ServiceAddresses::builtIn().CounterServiceUrl + u"/count/softcount/"_s)
                     .toString(QUrl::RemoveAuthority | QUrl::RemoveScheme | QUrl::RemoveQuery));
        QCOMPARE(asked.host(), QUrl(ServiceAddresses::builtIn().CounterServiceUrl).host());
        QTest::qWait(int(counterQuietMs - sinceRequest.elapsed()));
        QCOMPARE(counter.requests().size(), 1);
        QCOMPARE(program.state(), QProcess::Running);
    }

    void closeOrbEndsTheProcess()
    {
        const QString window = programWindow();
        QVERIFY2(!window.isEmpty(), programState().constData());
        QVERIFY2(clickCloseOrb(window, program), "the process lives on");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // Start, the start page, the counter and the exit: not a word.
        QCOMPARE(printed(program), QByteArray());
    }

    // Not a word while a lecture plays either: the program, copied into a folder of its
    // own, starts on a lecture that tells our server once it has played a second.
    void printsNothingWhileALecturePlays()
    {
        QTemporaryDir folder;
        const QString built = QCoreApplication::applicationDirPath();
        QVERIFY(QDir(folder.path()).mkpath(u"data/视频"_s));
        QVERIFY(QFile::copy(built + u"/courseware"_s, folder.filePath(u"courseware"_s)));
        QVERIFY(QFile::copy(built + u"/data/课程/视频/儿童观-示例.webm"_s, folder.filePath(u"data/视频/lecture.webm"_s)));
        LoopbackServer reports;
        QFile startPage(folder.filePath(u"data/课程资料.htm"_s));
        QVERIFY(startPage.open(QIODevice::WriteOnly));
        startPage.write("<!DOCTYPE html><html><head><meta charset='utf-8'><title>lecture</title></head><body>"
                        "<video src='视频/lecture.webm' autoplay width='640' height='360'></video><script>"
                        "const lecture = document.querySelector('video'); let told = false;"
                        "lecture.ontimeupdate = () => { if (!told && lecture.currentTime > 1) { told = true;"
                        " new Image().src = 'http://127.0.0.1:" + QByteArray::number(reports.port()) + "/playing'; } };"
                        "</script></body></html>");
        startPage.close();

        QProcess lecture;
        lecture.setProcessEnvironment(programEnvironment(closedPort()));
        lecture.setWorkingDirectory(elsewhere.path());
        lecture.start(folder.filePath(u"courseware"_s), QStringList());
        QVERIFY(lecture.waitForStarted());
        const QString window = windowOf(lecture);
        QVERIFY2(!window.isEmpty(), qPrintable(u"no window shown; the program %1; it printed: %2"_s.arg(
                                        lecture.state() == QProcess::NotRunning ? u"ended"_s : u"runs"_s,
                                        QString::fromLocal8Bit(printed(lecture)))));
        const bool played = reports.waitForRequests(1, windowTimeoutMs);
        QVERIFY2(clickCloseOrb(window, lecture), "the process lives on");
        QVERIFY2(played, "the lecture did not play");
        QCOMPARE(reports.requests().first(), QByteArray("/playing"));
        QCOMPARE(lecture.exitCode(), 0);
        QCOMPARE(printed(lecture), QByteArray());
    }
};

int main(int argc, char *argv[])
{
    prepareTestEnvironment(); // for the program, which inherits it
    QCoreApplication application(argc, argv);
    EntryPointTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_entrypoint.moc"
