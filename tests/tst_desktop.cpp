// The window on a real desktop: matched to its menu entry, carrying its icon in
// several sizes, and, under a window manager (openbox on an X server of the test's
// own), maximised and restored by its orb and by a double click on its title bar
// with the window manager told each time, and closed by Alt+F4.
#include "mainwindow/Unit1.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString desktopFolder = u"" COURSE_DESKTOP_DIR ""_s;
constexpr int titleBarTop = 1;   // below the window's border
constexpr int orbTop = 4;        // in the title bar
constexpr int orbSize = 17;
constexpr int orbSpacing = 2;
constexpr int orbRightMargin = 6;

// What a tool prints, or nothing when it fails.
QString output(const QString &program, const QStringList &arguments, const QString &display = {})
{
    QProcess process;
    if (!display.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DISPLAY"_s, display);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString desktopEntryValue(const QString &key)
{
    QFile entry(desktopFolder + u'/' + QGuiApplication::desktopFileName() + u".desktop"_s);
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression line(u"^"_s + key + u"=(.*)$"_s, QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(entry.readAll())).captured(1);
}

// An X server and a window manager of the test's own, ended with it.
class OwnDesktop
{
public:
    OwnDesktop()
    {
        server.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x800x24"_s, u"-nolisten"_s, u"tcp"_s});
        for (int wait = 0; wait < 100 && !server.canReadLine(); ++wait)
            server.waitForReadyRead(100);
        const QByteArray number = server.readLine().trimmed();
        if (number.isEmpty())
            return;
        display = u":"_s + QString::fromLatin1(number);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DISPLAY"_s, display);
        windowManager.setProcessEnvironment(environment);
        windowManager.start(u"openbox"_s, {});
        for (int wait = 0; wait < 100 && !managed(); ++wait)
            QTest::qWait(100);
    }
    ~OwnDesktop()
    {
        for (QProcess *process : {&windowManager, &server}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
        }
    }
    bool managed() const
    {
        return output(u"xprop"_s, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s}, display).contains(u"window id"_s);
    }
    QString xdotool(const QStringList &arguments) const { return output(u"xdotool"_s, arguments, display); }
    QString property(const QString &window, const QString &name) const
    {
        return output(u"xprop"_s, {u"-id"_s, window, name}, display);
    }
    QRect geometry(const QString &window) const
    {
        const QStringList shell = xdotool({u"getwindowgeometry"_s, u"--shell"_s, window}).split(u'\n');
        auto value = [&](const QString &key) {
            for (const QString &line : shell)
                if (line.startsWith(key + u'='))
                    return line.mid(key.size() + 1).toInt();
            return -1;
        };
        return {value(u"X"_s), value(u"Y"_s), value(u"WIDTH"_s), value(u"HEIGHT"_s)};
    }
    bool maximised(const QString &window) const
    {
        return property(window, u"_NET_WM_STATE"_s).contains(u"_NET_WM_STATE_MAXIMIZED_HORZ"_s);
    }

    QProcess server;
    QProcess windowManager;
    QString display;
};

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void windowMatchesItsMenuEntry()
    {
        QVERIFY(QFile::exists(desktopFolder + u'/' + QGuiApplication::desktopFileName() + u".desktop"_s));
        TForm1 window(loopbackAddresses(closedPort()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (QGuiApplication::platformName() != u"xcb"_s)
            QSKIP("WM_CLASS is X11's");
        const QString wmClass = output(u"xprop"_s, {u"-id"_s, QString::number(window.winId()), u"WM_CLASS"_s});
        const QRegularExpressionMatch classes = QRegularExpression(u"= \"([ -~]+)\", \"([ -~]+)\"$"_s).match(wmClass);
        QVERIFY2(classes.hasMatch(), qPrintable(wmClass)); // printable ASCII, both parts
        QCOMPARE(classes.captured(2), desktopEntryValue(u"StartupWMClass"_s));
    }

    void iconComesInSeveralSizes()
    {
        TForm1 window(loopbackAddresses(closedPort()));
        const QList<QSize> sizes = window.windowIcon().availableSizes();
        for (int size : {16, 24, 32, 48, 128})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    }

    void underAWindowManager()
    {
        if (QStandardPaths::findExecutable(u"openbox"_s).isEmpty() || QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
            QSKIP("needs openbox and xdotool");
        OwnDesktop desktop;
        QVERIFY2(desktop.managed(), "openbox did not start");

        QTemporaryDir home;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DISPLAY"_s, desktop.display);
        environment.insert(u"HOME"_s, home.path());
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationDirPath() + u"/courseware"_s, {});
        const auto endProgram = qScopeGuard([&] {
            if (program.state() != QProcess::NotRunning) {
                program.kill();
                program.waitForFinished(5000);
            }
        });
        QString window;
        for (int wait = 0; wait < 200 && window.isEmpty(); ++wait) {
            QTest::qWait(100);
            window = desktop.xdotool({u"search"_s, u"--name"_s, u"教师资格考试"_s}).section(u'\n', 0, 0);
        }
        QVERIFY2(!window.isEmpty(), "no window");
        const QRect screen(0, 0, 1280, 800);
        QTRY_VERIFY_WITH_TIMEOUT(desktop.maximised(window), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.geometry(window), screen, 10000);

        auto clickOrb = [&](int fromTheRight) {
            const QRect at = desktop.geometry(window);
            const int titleBarRight = at.width() - 2;
            const int orbLeft = titleBarRight - orbRightMargin - (orbSize + orbSpacing) * fromTheRight - orbSize;
            desktop.xdotool({u"mousemove"_s, QString::number(at.x() + 2 + orbLeft + orbSize / 2),
                             QString::number(at.y() + titleBarTop + orbTop + orbSize / 2), u"click"_s, u"1"_s});
        };
        auto doubleClickTitleBar = [&] {
            const QRect at = desktop.geometry(window);
            desktop.xdotool({u"mousemove"_s, QString::number(at.x() + 300), QString::number(at.y() + 10), u"click"_s,
                             u"--repeat"_s, u"2"_s, u"--delay"_s, u"80"_s, u"1"_s});
        };
        constexpr int maximiseOrb = 2;

        clickOrb(maximiseOrb); // restores
        QTRY_VERIFY_WITH_TIMEOUT(!desktop.maximised(window), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.geometry(window).size(), QSize(983, 633), 10000);
        clickOrb(maximiseOrb);
        QTRY_VERIFY_WITH_TIMEOUT(desktop.maximised(window), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.geometry(window), screen, 10000);
        // The skin's own late fit must not take the window manager's state away again.
        QTest::qWait(500);
        QVERIFY(desktop.maximised(window));

        doubleClickTitleBar();
        QTRY_VERIFY_WITH_TIMEOUT(!desktop.maximised(window), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.geometry(window).size(), QSize(983, 633), 10000);
        doubleClickTitleBar();
        QTRY_VERIFY_WITH_TIMEOUT(desktop.maximised(window), 10000);

        // Alt+F4 is the window manager's. About one run in ten the window still stands
        // eight seconds after it, right after the maximise (cause not found: the key or the
        // window manager's close request is lost); then it is pressed again, a few times at
        // most. A window that went while the process stays is the program's fault, and fails.
        for (int press = 0; press < 3 && program.state() != QProcess::NotRunning; ++press) {
            desktop.xdotool({u"windowactivate"_s, u"--sync"_s, window, u"key"_s, u"alt+F4"_s});
            if (program.waitForFinished(8000))
                break;
            QVERIFY2(!desktop.xdotool({u"search"_s, u"--pid"_s, QString::number(program.processId())}).isEmpty(),
                     "the window went, the process stays");
        }
        QVERIFY2(program.state() == QProcess::NotRunning, "three presses of Alt+F4 did not close the window");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

COURSE_TEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
