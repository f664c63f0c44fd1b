// Hostile pages against the content pane's "no unless the rule says yes": each row a
// page, what is done with it, and what must come of it. The pane's top shows only
// local pages; permissions, pickers, logins and downloads a page asks for are
// refused at once, and nothing reaches the disk before the reader's choice.
#include "mainwindow/Unit1.h"
#include "platform/WebBrowser.h"
#include "skin/CourseTree.h"
#include "support/CreationWatch.h"
#include "support/DialogAnswerer.h"
#include "support/FilesBelow.h"
#include "support/LoopbackServer.h"
#include "support/ShownWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClicks.h"
#include "support/UrlRecorder.h"
#include "support/WebWait.h"
#include "support/WriteFile.h"

#include <QColorDialog>
#include <QDialog>
#include <QDrag>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

// Whether a process runs (a zombie has ended); only Linux lists them in /proc.
bool processRuns(qint64 pid)
{
    QFile status(u"/proc/%1/stat"_s.arg(pid));
    return status.open(QIODevice::ReadOnly) && status.readAll().split(' ').value(2) != "Z";
}

// Stores by every means a web page has, then tells its parent.
const QByteArray storingPage = R"(<html><body><script>
const done = () => parent.postMessage('stored', '*');
document.cookie = 'id=1; max-age=9999';
localStorage.setItem('n', '1');
caches.open('c').then(cache => cache.put('/x', new Response('x'))).catch(() => {});
navigator.serviceWorker.register('/worker.js').catch(() => {});
const request = indexedDB.open('notes', 1);
request.onupgradeneeded = () => request.result.createObjectStore('notes');
request.onsuccess = request.onerror = () => {
    try {
        openDatabase('notes', '1', 'notes', 1 << 20).transaction(step => {
            step.executeSql('CREATE TABLE IF NOT EXISTS n (v)');
            step.executeSql('INSERT INTO n VALUES (1)');
        }, done, done);
    } catch (error) { done(); }
};
</script></body></html>)";

// What a row expects to come of the act.
enum class Outcome {
    Stays,           // the page stays, nothing reaches the web server or the default browser
    ToTheBrowser,    // the address goes to the default browser, the page stays
    RefusedWithNote, // the page stays, nothing is sent, a note says so
    Denied,          // the page's request settles as refused
    NoDialog,        // no dialog comes up
    NotModal,        // the dialog that comes up holds nothing
    AskedOnce,       // one request, no dialog, no second try
    NothingWritten,  // the save dialog is up and nothing is on the disk meanwhile or after
    StoredNowhere,   // the page's storage is done, and nothing of it is on the disk
};

} // namespace

Q_DECLARE_METATYPE(Outcome)

class HostilePagesTest : public QObject
{
    Q_OBJECT

public:
    explicit HostilePagesTest(WritableFolders folders)
        : folders(std::move(folders))
    {
    }

private:
    const WritableFolders folders;
    std::unique_ptr<QTemporaryDir> inside;
    std::unique_ptr<TForm1> window;
    WebBrowser *browser = nullptr;
    QWebEngineView *pane = nullptr;

private slots:
    void initTestCase()
    {
        inside = std::make_unique<QTemporaryDir>(QCoreApplication::applicationDirPath() + u"/data/hostile-XXXXXX"_s);
        QVERIFY(inside->isValid());
        QVERIFY(writeFile(inside->filePath(u"big.zip"_s), QByteArray(64 * 1024 * 1024, 'z')));
    }

    void init()
    {
        window = shownWindow(loopbackAddresses(closedPort()));
        browser = window->findChild<WebBrowser *>(u"WebBrowser1"_s);
        pane = engineView(browser);
    }

    void cleanup() { window.reset(); }

    void cleanupTestCase() { inside.reset(); }

    void pageAsksTheRefused_data()
    {
        QTest::addColumn<QByteArray>("body"); // %WEB% is the web server's address
        QTest::addColumn<QString>("act");     // "none", "click" (on #act) or "ask" (runs the page's ask())
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("detail");  // the address the browser gets, where it gets one

        QTest::newRow("script sends the top to the web") << QByteArray("<script>location = '%WEB%/top';</script>")
                                                          << u"none"_s << Outcome::Stays << QString();
        QTest::newRow("refresh to the web") << QByteArray("<meta http-equiv='refresh' content='0;url=%WEB%/top'>")
                                            << u"none"_s << Outcome::Stays << QString();
        QTest::newRow("frame sends the top to the web")
            << QByteArray("<iframe srcdoc=\"<script>top.location = '%WEB%/top';</script>\"></iframe>") << u"none"_s
            << Outcome::Stays << QString();
        QTest::newRow("script posts a form to the top")
            << QByteArray("<form id='form' method='post' action='%WEB%/top' target='_top'><input name='q' value='1'>"
                          "</form><script>onload = () => document.getElementById('form').submit();</script>")
            << u"none"_s << Outcome::Stays << QString();
        QTest::newRow("reader clicks a web link") << QByteArray("<a id='act' href='%WEB%/top'>web</a>") << u"click"_s
                                                  << Outcome::ToTheBrowser << u"%WEB%/top"_s;
        QTest::newRow("reader clicks a mail link") << QByteArray("<a id='act' href='mailto:office@example.com'>mail</a>")
                                                   << u"click"_s << Outcome::ToTheBrowser
                                                   << u"mailto:office@example.com"_s;
        QTest::newRow("reader sends a GET form")
            << QByteArray("<form method='get' action='%WEB%/top'><input name='q' value='1'>"
                          "<input id='act' type='submit' value='send'></form>")
            << u"click"_s << Outcome::ToTheBrowser << u"%WEB%/top?q=1"_s;
        QTest::newRow("reader sends a POST form")
            << QByteArray("<form method='post' action='%WEB%/top'><input name='q' value='1'>"
                          "<input id='act' type='submit' value='send'></form>")
            << u"click"_s << Outcome::RefusedWithNote << QString();

        const struct
        {
            const char *name;
            const char *request;
        } permissions[] = {
            {"location", "navigator.geolocation.getCurrentPosition(() => done('granted'), () => done('denied'))"},
            {"notifications", "Notification.requestPermission().then(answer => done(answer))"},
            {"camera and microphone", "navigator.mediaDevices.getUserMedia({video: true, audio: true})"
                                      ".then(() => done('granted'), () => done('denied'))"},
            {"screen", "navigator.mediaDevices.getDisplayMedia({video: true})"
                       ".then(() => done('granted'), () => done('denied'))"},
            {"clipboard read", "navigator.clipboard.readText().then(() => done('granted'), () => done('denied'))"},
            {"MIDI", "navigator.requestMIDIAccess({sysex: true}).then(() => done('granted'), () => done('denied'))"},
        };
        for (const auto &permission : permissions)
            QTest::addRow("permission: %s", permission.name)
                << QByteArray("<script>function ask() { const done = answer => { window.outcome = answer; }; "
                              "try { ") + permission.request + "; } catch (error) { done('denied'); } }</script>"
                << u"ask"_s << Outcome::Denied << QString();

        QTest::newRow("storage of every kind, by a web frame")
            << QByteArray("<iframe src='%STORE%/store'></iframe>"
                          "<script>addEventListener('message', event => { window.outcome = event.data; });</script>")
            << u"none"_s << Outcome::StoredNowhere << QString();
        QTest::newRow("file picker") << QByteArray("<input id='act' type='file'>") << u"click"_s
                                     << Outcome::NoDialog << QString();
        QTest::newRow("colour picker") << QByteArray("<input id='act' type='color'>") << u"click"_s
                                       << Outcome::NotModal << QString();
        QTest::newRow("frame asks for a login") << QByteArray("<iframe src='%LOGIN%/secret'></iframe>") << u"none"_s
                                                << Outcome::AskedOnce << QString();
        QTest::newRow("download: reader clicks a link in a frame")
            << QByteArray("<iframe id='act' style='width: 400px; height: 200px; border: 0' srcdoc=\"<a "
                          "href='%DOWNLOAD%/big.zip' style='display: block; height: 180px'>get</a>\"></iframe>")
            << u"click"_s << Outcome::NothingWritten << QString();
        QTest::newRow("download: reader clicks a link to a local file")
            << QByteArray("<a id='act' href='big.zip'>get</a>") << u"click"_s << Outcome::NothingWritten
            << QString();
    }

    void pageAsksTheRefused()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, act);
        QFETCH(Outcome, outcome);
        QFETCH(QString, detail);

        LoopbackServer web(LoopbackServer::Page, "<html><body>MARK of the web</body></html>");
        LoopbackServer login(LoopbackServer::LoginAsked);
        LoopbackServer storing(LoopbackServer::Page, storingPage);
        LoopbackServer download(LoopbackServer::Stalled, QByteArray(4 * 1024 * 1024, 'z'),
                                "Content-Type: application/zip\r\nContent-Disposition: attachment; filename=\"big.zip\"\r\n");
        const QByteArray webAddress = "http://127.0.0.1:" + QByteArray::number(web.port());
        body.replace("%WEB%", webAddress)
            .replace("%LOGIN%", "http://127.0.0.1:" + QByteArray::number(login.port()))
            .replace("%STORE%", "http://127.0.0.1:" + QByteArray::number(storing.port()))
            .replace("%DOWNLOAD%", "http://127.0.0.1:" + QByteArray::number(download.port()));
        detail.replace(u"%WEB%"_s, QString::fromLatin1(webAddress));

        UrlRecorder defaultBrowser;
        const QStringList writtenBefore = folders.files();
        CreationWatch made({folders.home, folders.temporary, QCoreApplication::applicationDirPath()});
        QStringList writtenMeanwhile{u"(no save dialog)"_s};
        int dialogs = 0;
        bool heldTheWindow = true;
        DialogAnswerer<QDialog> answerer([&](QDialog *dialog) {
            ++dialogs;
            if (qobject_cast<QFileDialog *>(dialog) && outcome == Outcome::NothingWritten) {
                QTest::qWait(2000);
                writtenMeanwhile = folders.filesAddedSince(writtenBefore);
            }
            heldTheWindow = QApplication::activeModalWidget() != nullptr;
            dialog->reject();
        });

        const QString file = inside->filePath(u"hostile.html"_s);
        QVERIFY(writeFile(file, "<!DOCTYPE html><html><head><meta charset='utf-8'><title>hostile</title>"
                                "<style>a, input { display: inline-block; margin: 12px; padding: 8px; }</style></head>"
                                "<body>" + body + "</body></html>"));
        const QStringList programFolder = filesBelow(QCoreApplication::applicationDirPath());
        browser->Navigate(file);
        const QUrl page = QUrl::fromLocalFile(file);
        QVERIFY(waitForLoad(pane, page));
        QTRY_VERIFY(inputWidget(pane));

        if (act == u"click")
            QTest::mouseClick(inputWidget(pane), Qt::LeftButton, {}, elementCentre(pane, u"act"_s));
        else if (act == u"ask")
            evaluate(pane, u"ask()"_s);

        switch (outcome) {
        case Outcome::Stays:
        case Outcome::ToTheBrowser:
        case Outcome::RefusedWithNote:
            if (outcome == Outcome::ToTheBrowser)
                QTRY_COMPARE(defaultBrowser.opened(), QList<QUrl>{QUrl(detail)});
            if (outcome == Outcome::RefusedWithNote) {
                auto *note = browser->findChild<QLabel *>(u"downloadNote"_s);
                QTRY_VERIFY(note->isVisible() && note->text().contains(u"表单"_s));
            }
            QTest::qWait(2000);
            QCOMPARE(pane->url(), page);
            QCOMPARE(web.requests(), QList<QByteArray>());
            if (outcome != Outcome::ToTheBrowser)
                QCOMPARE(defaultBrowser.opened(), QList<QUrl>());
            break;
        case Outcome::Denied: {
            QString answer;
            QTRY_VERIFY_WITH_TIMEOUT(!(answer = evaluate(pane, u"window.outcome || ''"_s).toString()).isEmpty(), 10000);
            QCOMPARE(answer, u"denied"_s);
            QCOMPARE(dialogs, 0);
            break;
        }
        case Outcome::StoredNowhere:
            QTRY_COMPARE_WITH_TIMEOUT(evaluate(pane, u"window.outcome || ''"_s).toString(), u"stored"_s, 10000);
            window.reset(); // and after the end
            QTest::qWait(500);
            QCOMPARE(folders.filesAddedSince(writtenBefore), QStringList());
            QCOMPARE(filesBelow(QCoreApplication::applicationDirPath()), programFolder);
            QCOMPARE(made.made().join(u", "_s), QString()); // not even for a moment
            break;
        case Outcome::NoDialog:
            QTest::qWait(2000);
            QCOMPARE(dialogs, 0);
            QCOMPARE(evaluate(pane, u"document.getElementById('act').files.length"_s).toInt(), 0);
            break;
        case Outcome::NotModal:
            QTRY_COMPARE(dialogs, 1);
            QVERIFY(!heldTheWindow);
            break;
        case Outcome::AskedOnce:
            QVERIFY(login.waitForRequests(1));
            QTest::qWait(3000);
            QCOMPARE(login.requests().size(), 1);
            QCOMPARE(dialogs, 0);
            break;
        case Outcome::NothingWritten:
            QTRY_COMPARE_WITH_TIMEOUT(dialogs, 1, 15000);
            QCOMPARE(writtenMeanwhile, QStringList());
            // The engine makes its hidden part file (in the user's download folder, or
            // the home folder) as the download starts, before it tells the program, which
            // cancels it at once; no setting of the profile moves it.
            QEXPECT_FAIL("", "the engine's part file exists for a moment before the download is cancelled", Continue);
            QCOMPARE(made.made().join(u", "_s), QString()); // not even for a moment
            QTest::qWait(500);
            // The dialog kept nothing either.
            QCOMPARE(folders.filesAddedSince(writtenBefore).join(u", "_s), QString());
            break;
        }
    }

    void pageThatDoesNotAnswerCanBeLeft_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("act");
        QTest::newRow("script loop") << QByteArray("<script>onload = () => setTimeout(() => { while (true) {} }, 0);"
                                                   "</script>")
                                     << u"none"_s;
        QTest::newRow("script loop while it loads")
            << QByteArray("<script>while (true) {}</script>") << u"none"_s;
        QTest::newRow("print loop after a click")
            << QByteArray("<button id='act' onclick='for (;;) print()'>print</button>") << u"click"_s;
    }

    // Left for another page, a page whose script never returns goes, with its renderer.
    void pageThatDoesNotAnswerCanBeLeft()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, act);
        DialogAnswerer<QDialog> cancel([](QDialog *dialog) { dialog->reject(); });
        const QString file = inside->filePath(u"stuck.html"_s);
        QVERIFY(writeFile(file, "<html><head><title>stuck</title></head><body>" + body + "</body></html>"));
        browser->Navigate(file);
        QTRY_COMPARE(pane->url(), QUrl::fromLocalFile(file));
        QTRY_VERIFY(inputWidget(pane));
        if (act == u"click")
            QTest::mouseClick(inputWidget(pane), Qt::LeftButton, {}, elementCentre(pane, u"act"_s));
        QTest::qWait(1000);
        const qint64 stuckRenderer = pane->page()->renderProcessPid();

        auto *tree = window->findChild<CourseTree *>(u"TreeView1"_s);
        clickNode(tree, nodeByPath(tree, {u"联系我们"_s}));
        QTRY_COMPARE(pane->url(), QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + u"/data/联系我们.htm"_s));
        QTRY_COMPARE(pane->title(), u"联系我们"_s);
#ifdef Q_OS_LINUX
        QTRY_VERIFY(!processRuns(stuckRenderer));
#else
        Q_UNUSED(stuckRenderer)
#endif
    }

    // Pages that answer but are slow to be read in, as one waiting for a script from the
    // web, are left like any other: the renderer stays, and the page it was given comes.
    void pageSlowToLoadIsNotTakenForStuck()
    {
        LoopbackServer silent(LoopbackServer::Silence);
        const QByteArray waiting = "<script src='http://127.0.0.1:" + QByteArray::number(silent.port()) + "/slow.js'></script>";
        const QString first = inside->filePath(u"waiting.html"_s);
        const QString next = inside->filePath(u"next.html"_s);
        QVERIFY(writeFile(first, "<html><head><title>waiting</title>" + waiting + "</head></html>"));
        QVERIFY(writeFile(next, "<html><head><title>next</title>" + waiting + "</head></html>"));
        browser->Navigate(first);
        QTRY_COMPARE(pane->title(), u"waiting"_s);
        const qint64 renderer = pane->page()->renderProcessPid();
        QVERIFY(renderer > 0);

        browser->Navigate(next);
        QTRY_COMPARE(pane->title(), u"next"_s);
        QTest::qWait(2000); // past the time a stuck page is given
        QCOMPARE(pane->url(), QUrl::fromLocalFile(next));
        QCOMPARE(pane->page()->renderProcessPid(), renderer);
    }

    void readerTurnsWhileTheStartPageLoads_data()
    {
        QTest::addColumn<int>("afterMs"); // from the window's showing to the reader's click
        for (int afterMs : {0, 300})
            QTest::addRow("after %d ms", afterMs) << afterMs;
    }

    // The reader need not wait for the start page: the page asked for comes.
    void readerTurnsWhileTheStartPageLoads()
    {
        QFETCH(int, afterMs);
        window.reset();
        TForm1 starting(loopbackAddresses(closedPort()));
        starting.resize(983, 633);
        starting.show();
        QVERIFY(QTest::qWaitForWindowExposed(&starting));
        QTest::qWait(afterMs);
        auto *tree = starting.findChild<CourseTree *>(u"TreeView1"_s);
        clickNode(tree, nodeByPath(tree, {u"联系我们"_s}));
        QWebEngineView *startingPane = engineView(starting.findChild<QWidget *>(u"WebBrowser1"_s));
        QTRY_COMPARE_WITH_TIMEOUT(startingPane->title(), u"联系我们"_s, 20000);
        QTest::qWait(1500); // past the time a stuck page is given
        QCOMPARE(startingPane->url(), QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + u"/data/联系我们.htm"_s));
    }

    // A file of the reader's, dragged from another window and dropped on a page that
    // asks for drops, reaches no page. Dragged for real: the X server carries it.
    void droppedFileReachesNoPage()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("a real drag needs the X server");
        const QString file = inside->filePath(u"drop.html"_s);
        QVERIFY(writeFile(file, "<html><body style='margin: 0'><div id='act' style='height: 300px'></div><script>"
                                "for (const type of ['dragenter', 'dragover'])"
                                "    addEventListener(type, event => event.preventDefault());"
                                "addEventListener('drop', event => {"
                                "    event.preventDefault(); window.outcome = 'files: ' + event.dataTransfer.files.length;"
                                "});</script></body></html>"));
        browser->Navigate(file);
        QVERIFY(waitForLoad(pane, QUrl::fromLocalFile(file)));
        QTRY_VERIFY(inputWidget(pane));
        const QString readersFile = folders.home + u"/notes.txt"_s;
        QVERIFY(writeFile(readersFile, "MARK of the reader"));

        QWidget source;
        source.setGeometry(window->frameGeometry().right() + 20, 100, 120, 120);
        source.show();
        QVERIFY(QTest::qWaitForWindowExposed(&source));
        const QPoint from = source.mapToGlobal(source.rect().center());
        const QPoint to = inputWidget(pane)->mapToGlobal(elementCentre(pane, u"act"_s));
        auto at = [](const QPoint &point) { return QStringList{QString::number(point.x()), QString::number(point.y())}; };
        QVERIFY(QProcess::execute(u"xdotool"_s, QStringList{u"mousemove"_s} + at(from) + QStringList{u"mousedown"_s, u"1"_s}) == 0);
        QTest::qWait(200);
        // The pointer's way once the drag runs: over the page, a little further, let go.
        QProcess pointer;
        pointer.start(u"xdotool"_s, QStringList{u"sleep"_s, u"0.5"_s, u"mousemove"_s} + at(to)
                                        + QStringList{u"sleep"_s, u"0.3"_s, u"mousemove"_s} + at(to + QPoint(8, 8))
                                        + QStringList{u"sleep"_s, u"0.5"_s, u"mouseup"_s, u"1"_s});
        auto *drag = new QDrag(&source);
        auto *mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(readersFile)});
        drag->setMimeData(mime);
        QTimer::singleShot(10000, &source, [] { QDrag::cancel(); }); // should the pointer not let go
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        pointer.waitForFinished(5000);
        QTest::qWait(1000);
        QCOMPARE(evaluate(pane, u"window.outcome || ''"_s).toString(), QString());
        QCOMPARE(done, Qt::IgnoreAction);
    }

    // A lesson whose file is a FIFO is missing: it is never opened, which would wait for ever.
    void lessonThatIsNoFileIsMissing()
    {
#ifdef Q_OS_UNIX
        const QString lesson = u"模块一　职业理念"_s;
        const QString fifo = QCoreApplication::applicationDirPath() + u"/data/课程/"_s + lesson + u".htm"_s;
        QVERIFY(!QFileInfo::exists(fifo));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const auto removeFifo = qScopeGuard([&] { QFile::remove(fifo); });
        auto *tree = window->findChild<CourseTree *>(u"TreeView1"_s);
        clickNode(tree, nodeByPath(tree, {u"考点视频精讲"_s}));
        clickNode(tree, nodeByPath(tree, {u"考点视频精讲"_s, lesson}));
        QTRY_COMPARE(pane->title(), lesson); // the page for missing material
#else
        QSKIP("FIFOs are a Unix matter");
#endif
    }
};

COURSE_TEST_MAIN_CONFINED(HostilePagesTest)

#include "tst_hostilepages.moc"
