// The program run as a process: a copy placed in an awkward folder and started from
// elsewhere finds its pages, copes with missing or broken ones, and ends with code 0;
// it draws in software only where OpenGL is an emulation, and without a graphics
// device it loads no OpenGL at all.
#include "app/SoftwareDrawing.h"
#include "support/ProbeRun.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::Literals::StringLiterals;

enum class DataFolder { Complete, Missing, IsAFile, EmptyStartPage, BrokenStartPage, StartPageIsAFifo };
Q_DECLARE_METATYPE(DataFolder)
enum class OpenGLDriver { Loaded, NotLoaded, EitherWay };
Q_DECLARE_METATYPE(OpenGLDriver)

namespace {

// A copy of the probe in a folder whose name holds Chinese characters, a space, '#' and '%'.
QString installCopy(const QTemporaryDir &root, DataFolder data)
{
    const QString folder = root.filePath(u"课程 #1%资料"_s);
    QDir().mkpath(folder);
    const QString program = folder + u'/' + probeFileName();
    QFile::copy(QCoreApplication::applicationDirPath() + u'/' + probeFileName(), program);
    const QString dataFolder = folder + u"/data"_s;
    const QString startPage = dataFolder + u"/课程资料.htm"_s;
    switch (data) {
    case DataFolder::Complete:
        copyTree(QCoreApplication::applicationDirPath() + u"/data"_s, dataFolder);
        break;
    case DataFolder::Missing:
        break;
    case DataFolder::IsAFile: {
        QFile file(dataFolder);
        file.open(QIODevice::WriteOnly);
        file.write("not a folder");
        break;
    }
    case DataFolder::StartPageIsAFifo:
        QDir().mkpath(dataFolder);
#ifdef Q_OS_UNIX
        mkfifo(QFile::encodeName(startPage).constData(), 0600);
#endif
        break;
    case DataFolder::EmptyStartPage:
    case DataFolder::BrokenStartPage: {
        QDir().mkpath(dataFolder);
        QFile page(startPage);
        page.open(QIODevice::WriteOnly);
        if (data == DataFolder::BrokenStartPage)
            page.write("<html><head><title>\xff\xfe\x00\x01<<<</head><body><table><tr><td>\x80\x81");
        break;
    }
    }
    return program;
}

} // namespace

class ProgramRunTest : public QObject
{
    Q_OBJECT

private slots:
    void startPageFoundFromAnotherFolder()
    {
        QTemporaryDir root;
        const QString program = installCopy(root, DataFolder::Complete);
        const ProbeRun run = runProbe(program);
        QVERIFY(run.ended);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.report.value(u"ok"_s).toBool(), true);
        QCOMPARE(run.report.value(u"title"_s).toString(), u"课程资料"_s);
        const QUrl expected = QUrl::fromLocalFile(QFileInfo(program).absolutePath() + u"/data/课程资料.htm"_s);
        QCOMPARE(QUrl(run.report.value(u"url"_s).toString()), expected);
        QCOMPARE(run.report.value(u"visible"_s).toBool(), true);
        QCOMPARE(run.report.value(u"maximized"_s).toBool(), true);
        QCOMPARE(run.report.value(u"errorBoxes"_s).toInt(), 0);
    }

    void faultyDataStillOpensTheWindow_data()
    {
        QTest::addColumn<DataFolder>("data");
        QTest::newRow("no data folder") << DataFolder::Missing;
        QTest::newRow("data is a file") << DataFolder::IsAFile;
        QTest::newRow("empty start page") << DataFolder::EmptyStartPage;
        QTest::newRow("broken start page") << DataFolder::BrokenStartPage;
#ifdef Q_OS_UNIX
        // Nothing writes to it: whoever opened it would wait for ever, and keep the process.
        QTest::newRow("start page is a FIFO") << DataFolder::StartPageIsAFifo;
#endif
    }

    void faultyDataStillOpensTheWindow()
    {
        QFETCH(DataFolder, data);
        QTemporaryDir root;
        const ProbeRun run = runProbe(installCopy(root, data));
        QVERIFY(run.ended);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.report.value(u"visible"_s).toBool(), true);
        QCOMPARE(run.report.value(u"errorBoxes"_s).toInt(), 0);
    }

    void drawingFollowsTheRenderer_data()
    {
        QTest::addColumn<QString>("qtBackend");
        QTest::addColumn<bool>("software");
        QTest::addColumn<OpenGLDriver>("driver");
        const QByteArray renderer = openGLRenderer();
        QTest::newRow("program's choice")
            << QString() << (renderer.isEmpty() || isEmulatedRenderer(renderer))
            << (hasGraphicsDevice(u"/dev"_s) ? OpenGLDriver::EitherWay : OpenGLDriver::NotLoaded);
        QTest::newRow("left to Qt: OpenGL") << u"rhi"_s << false << OpenGLDriver::Loaded;
        QTest::newRow("left to Qt: software") << u"software"_s << true << OpenGLDriver::EitherWay;
    }

    // Either way the start page shows.
    void drawingFollowsTheRenderer()
    {
        QFETCH(QString, qtBackend);
        QFETCH(bool, software);
        QFETCH(OpenGLDriver, driver);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"QT_QUICK_BACKEND"_s);
        environment.remove(u"QSG_RHI_BACKEND"_s);
        environment.remove(u"QT_XCB_GL_INTEGRATION"_s);
        if (!qtBackend.isEmpty())
            environment.insert(u"QT_QUICK_BACKEND"_s, qtBackend);
        QTemporaryDir root;
        const ProbeRun run = runProbe(installCopy(root, DataFolder::Complete), {}, environment);
        QVERIFY(run.ended);
        QCOMPARE(run.report.value(u"softwareDrawing"_s).toBool(), software);
        QCOMPARE(run.report.value(u"ok"_s).toBool(), true);
        QCOMPARE(run.report.value(u"title"_s).toString(), u"课程资料"_s);
        if (driver != OpenGLDriver::EitherWay && run.report.contains(u"openGLDriverLoaded"_s))
            QCOMPARE(run.report.value(u"openGLDriverLoaded"_s).toBool(), driver == OpenGLDriver::Loaded);
        // Without OpenGL nothing says so, and the programs it starts find the machine as it is.
        QVERIFY2(!run.errorOutput.contains("OpenGL") && !run.errorOutput.contains("graphics backend"),
                 run.errorOutput.constData());
        QCOMPARE(run.report.value(u"openGLSwitchLeftSet"_s).toBool(), false);
    }

    // The page waits on its dialog forever; the window does not.
    void closeOrbEndsTheProgramWhileAPageLoopsAlerts()
    {
        QTemporaryDir root;
        const QString program = installCopy(root, DataFolder::Complete);
        QFile page(QFileInfo(program).absolutePath() + u"/data/alerts.htm"_s);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><script>while (true) alert('again');</script></body></html>");
        page.close();
        const ProbeRun run = runProbe(program, {u"--close-during-dialog"_s, u"alerts.htm"_s});
        QVERIFY(run.ended);
        QCOMPARE(run.exitCode, 0);
    }

    void programEndsWhateverThePageDoes_data()
    {
        QTest::addColumn<QByteArray>("startPage");
        QTest::newRow("script loop") << QByteArray("<html><body><script>onload = () => setTimeout(() => {"
                                                   " while (true) {} }, 0);</script></body></html>");
        QTest::newRow("print loop") << QByteArray("<html><body><script>onload = () => setTimeout(() => {"
                                                  " for (;;) print(); }, 0);</script></body></html>");
    }

    // The page's renderer is stuck when "退出" is clicked: the program ends all the same.
    void programEndsWhateverThePageDoes()
    {
        QFETCH(QByteArray, startPage);
        QTemporaryDir root;
        const QString program = installCopy(root, DataFolder::Complete);
        QFile page(QFileInfo(program).absolutePath() + u"/data/课程资料.htm"_s);
        QVERIFY(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
        page.write(startPage);
        page.close();
        const ProbeRun run = runProbe(program, {u"--click-exit"_s});
        QVERIFY(run.ended);
        QCOMPARE(run.exitCode, 0);
    }

    void exitEntryEndsTheProgramWithCodeZero()
    {
        QTemporaryDir root;
        const ProbeRun run = runProbe(installCopy(root, DataFolder::Complete), {u"--click-exit"_s});
        QVERIFY(run.ended);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.report.value(u"visible"_s).toBool(), true);
    }

    // The counter's host is still being looked up (the name server never answers): the
    // program ends all the same once its window closes, with nothing left running.
    void programEndsWhileTheCounterHostIsLookedUp()
    {
#ifdef STALLED_LOOKUP_LIBRARY
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"LD_PRELOAD"_s, QString::fromLocal8Bit(STALLED_LOOKUP_LIBRARY));
        environment.insert(u"PROBE_COUNTER_SERVICE_URL"_s, u"http://count.stalled.example"_s);
        for (const QString &name : {u"http_proxy"_s, u"HTTP_PROXY"_s, u"all_proxy"_s, u"ALL_PROXY"_s})
            environment.remove(name);
        QTemporaryDir root;
        const ProbeRun run = runProbe(installCopy(root, DataFolder::Complete), {}, environment);
        QVERIFY2(run.ended, "the program was still running a minute later");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.report.value(u"ok"_s).toBool(), true);
#else
        QSKIP("preloading a library is a Linux test");
#endif
    }
};

COURSE_TEST_MAIN(ProgramRunTest)
#include "tst_programrun.moc"
