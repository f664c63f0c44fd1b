// The content pane's boundary: what a local page reaches of the disk and of the web,
// and what it can do to the reader: dialogs, printing, downloads.
#include "mainwindow/Unit1.h"
#include "platform/LocalFileBoundary.h"
#include "platform/WebBrowser.h"
#include "skin/CourseTree.h"
#include "support/DialogAnswerer.h"
#include "support/LoopbackServer.h"
#include "support/ShownWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClicks.h"
#include "support/UrlRecorder.h"
#include "support/WebWait.h"
#include "support/WriteFile.h"

#include <QBuffer>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

// Asks the page to read an address by one route and notes "read" or "refused" in
// window.results under the given key.
const QByteArray probePage = R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>probe</title>
<style>a, button { display: inline-block; margin: 12px; padding: 8px; }</style></head><body>
<a id="link" href="#">link</a><button id="act">act</button>
<script>
window.results = {};
function probe(key, route, url) {
    const done = answer => { window.results[key] = answer; };
    const marked = text => text.includes("MARK") ? "read" : "refused";
    if (route === "img" || route === "script") {
        const element = document.createElement(route);
        element.onload = () => done("read");
        element.onerror = () => done("refused");
        element.src = url;
        document.body.appendChild(element);
    } else if (route === "fetch") {
        fetch(url).then(response => response.text()).then(text => done(marked(text)), () => done("refused"));
    } else if (route === "xhr") {
        const request = new XMLHttpRequest();
        request.onload = () => done(marked(request.responseText));
        request.onerror = () => done("refused");
        request.open("GET", url);
        request.send();
    } else if (route === "frame") {
        const frame = document.createElement("iframe");
        frame.onload = () => {
            let text = "";
            try { text = frame.contentDocument.body.innerText; } catch (error) {}
            done(marked(text));
        };
        frame.src = url;
        document.body.appendChild(frame);
    }
}
</script></body></html>)";

QByteArray pngPicture()
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class BoundaryTest : public QObject
{
    Q_OBJECT

public:
    explicit BoundaryTest(WritableFolders folders)
        : folders(std::move(folders))
    {
    }

private:
    const WritableFolders folders;
    // Inside the program's data folder, and a folder elsewhere with the reader's files.
    std::unique_ptr<QTemporaryDir> inside;
    std::unique_ptr<QTemporaryDir> outside;
    std::unique_ptr<LoopbackServer> webPicture;
    std::unique_ptr<LoopbackServer> webScript;
    std::unique_ptr<TForm1> window;
    WebBrowser *browser = nullptr;
    QWebEngineView *pane = nullptr;

    QString insidePath(const QString &name) const { return inside->filePath(name); }

    void showPage(const QString &name, const QByteArray &html)
    {
        QVERIFY(writeFile(insidePath(name), html));
        browser->Navigate(insidePath(name));
        QVERIFY(waitForLoad(pane, QUrl::fromLocalFile(insidePath(name))));
        QTRY_VERIFY(inputWidget(pane));
    }

    QPoint centreOf(const QString &id) { return elementCentre(pane, id); }

    void click(const QString &id) { QTest::mouseClick(inputWidget(pane), Qt::LeftButton, {}, centreOf(id)); }

    // The address a row names: "inside/…", "outside/…", "dotdot/…" (outside, by way of
    // the folder inside), or one of the loopback servers.
    QString address(const QString &target) const
    {
        if (target == u"web picture")
            return u"http://127.0.0.1:%1/picture.png"_s.arg(webPicture->port());
        if (target == u"web script")
            return u"http://127.0.0.1:%1/player.js"_s.arg(webScript->port());
        const QString folder = target.section(u'/', 0, 0);
        const QString rest = target.mid(folder.size());
        if (folder == u"dotdot")
            return QUrl::fromLocalFile(inside->path()).toString() + u'/'
                   + QDir(inside->path()).relativeFilePath(outside->path()) + rest;
        return QUrl::fromLocalFile(folder == u"inside" ? inside->path() : outside->path()).toString() + rest;
    }

private slots:
    void initTestCase()
    {
        inside = std::make_unique<QTemporaryDir>(QCoreApplication::applicationDirPath() + u"/data/boundary-XXXXXX"_s);
        outside = std::make_unique<QTemporaryDir>(QFileInfo(folders.home).path() + u"/outside-XXXXXX"_s);
        QVERIFY(inside->isValid() && outside->isValid());
        for (QTemporaryDir *folder : {inside.get(), outside.get()}) {
            QVERIFY(writeFile(folder->filePath(u"notes.txt"_s), "MARK of the notes"));
            QVERIFY(writeFile(folder->filePath(u"picture.png"_s), pngPicture()));
            QVERIFY(writeFile(folder->filePath(u"page.html"_s), "<html><body>MARK of a page</body></html>"));
        }
#ifdef Q_OS_UNIX
        QVERIFY(QFile::link(outside->path(), insidePath(u"linked folder"_s)));
        QVERIFY(QFile::link(outside->filePath(u"notes.txt"_s), insidePath(u"linked notes.txt"_s)));
        QCOMPARE(mkfifo(QFile::encodeName(insidePath(u"fifo.htm"_s)).constData(), 0600), 0);
#endif
        webPicture = std::make_unique<LoopbackServer>(LoopbackServer::Page, pngPicture(), "Content-Type: image/png\r\n");
        webScript = std::make_unique<LoopbackServer>(LoopbackServer::Page, "window.played = 'MARK';",
                                                     "Content-Type: text/javascript\r\n");
    }

    void cleanupTestCase()
    {
        window.reset();
        inside.reset();
    }

    void init()
    {
        window = shownWindow(loopbackAddresses(closedPort()));
        browser = window->findChild<WebBrowser *>(u"WebBrowser1"_s);
        pane = engineView(browser);
    }

    void cleanup() { window.reset(); }

    void boundaryJudgesPaths_data()
    {
        QTest::addColumn<QString>("path"); // below the folder unless absolute
        QTest::addColumn<bool>("allowed");
        QTest::newRow("a file inside") << u"notes.txt"_s << true;
        QTest::newRow("the folder itself") << QString() << true;
        QTest::newRow("missing file inside") << u"missing.htm"_s << true;
        QTest::newRow("missing folder inside") << u"missing/page.htm"_s << false;
        QTest::newRow("out by ..") << u"../notes.txt"_s << false;
        QTest::newRow("a sibling that starts alike") << u"../%1x/notes.txt"_s << false;
#ifdef Q_OS_UNIX
        QTest::newRow("linked folder") << u"linked folder/notes.txt"_s << false;
        QTest::newRow("linked file") << u"linked notes.txt"_s << false;
        QTest::newRow("system file") << u"/etc/passwd"_s << false;
        QTest::newRow("a FIFO inside") << u"fifo.htm"_s << false;
#endif
    }

    // The rule alone, without the engine.
    void boundaryJudgesPaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, allowed);
        const QString folderName = QFileInfo(inside->path()).fileName();
        QDir().mkpath(inside->path() + u"x"_s);
        writeFile(inside->path() + u"x/notes.txt"_s, "MARK");
        const LocalFileBoundary boundary(QUrl::fromLocalFile(inside->path()), nullptr);
        const QString full =
            QDir::isAbsolutePath(path) ? path : inside->path() + u'/' + QString(path).replace(u"%1"_s, folderName);
        QCOMPARE(boundary.allows(QUrl::fromLocalFile(full)), allowed);
        QVERIFY(boundary.allows(QUrl(u"http://127.0.0.1:9/"_s)));
        QVERIFY(boundary.allows(QUrl(u"qrc:/pages/notice.css"_s)));
        QDir(inside->path() + u"x"_s).removeRecursively();
    }

    void whatALocalPageReaches_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("read");
        for (const char *route : {"img", "fetch", "xhr", "frame", "link"}) {
            const QString file = QString::fromLatin1(route) == u"img" ? u"picture.png"_s
                                 : QString::fromLatin1(route) == u"fetch" || QString::fromLatin1(route) == u"xhr"
                                     ? u"notes.txt"_s
                                     : u"page.html"_s;
            QTest::addRow("%s: inside", route) << QString::fromLatin1(route) << u"inside/"_s + file << true;
            QTest::addRow("%s: outside", route) << QString::fromLatin1(route) << u"outside/"_s + file << false;
            QTest::addRow("%s: outside by ..", route) << QString::fromLatin1(route) << u"dotdot/"_s + file << false;
#ifdef Q_OS_UNIX
            QTest::addRow("%s: linked folder", route)
                << QString::fromLatin1(route) << u"inside/linked folder/"_s + file << false;
#endif
        }
#ifdef Q_OS_UNIX
        QTest::newRow("fetch: linked file") << u"fetch"_s << u"inside/linked notes.txt"_s << false;
#endif
        QTest::newRow("link: listing inside") << u"link"_s << u"inside/"_s << true;
        QTest::newRow("link: listing outside") << u"link"_s << u"outside/"_s << false;
        QTest::newRow("img: web picture") << u"img"_s << u"web picture"_s << true;
        QTest::newRow("script: web player") << u"script"_s << u"web script"_s << true;
        // Read only where the server shares it (CORS), as on any web page.
        QTest::newRow("fetch: web, not shared") << u"fetch"_s << u"web script"_s << false;
    }

    void whatALocalPageReaches()
    {
        QFETCH(QString, route);
        QFETCH(QString, target);
        QFETCH(bool, read);
        const QString url = address(target);
        showPage(u"probe.html"_s, probePage);

        if (route == u"link") {
            // The reader clicks a link to it; a listing names the files.
            evaluate(pane, u"document.getElementById('link').href = '%1'"_s.arg(url));
            click(u"link"_s);
            QVERIFY(waitForLoad(pane));
            const QString text = evaluate(pane, u"document.body ? document.body.innerText : ''"_s).toString();
            QCOMPARE(text.contains(u"MARK"_s) || text.contains(u"notes.txt"_s), read);
            return;
        }
        evaluate(pane, u"probe('row', '%1', '%2')"_s.arg(route, url));
        QString answer;
        QTRY_VERIFY_WITH_TIMEOUT(!(answer = evaluate(pane, u"window.results.row || ''"_s).toString()).isEmpty(),
                                 15000);
        QCOMPARE(answer, read ? u"read"_s : u"refused"_s);
    }

    // A clicked web link goes to the reader's browser; a page sends none there itself.
    void webLinksOpenInTheDefaultBrowser()
    {
        UrlRecorder defaultBrowser;
        showPage(u"probe.html"_s, probePage);
        const QUrl probe = pane->url();
        evaluate(pane, u"document.getElementById('link').href = 'http://127.0.0.1:9/home'"_s);
        evaluate(pane, u"location.href = 'http://127.0.0.1:9/pushed'"_s);
        QTest::qWait(1000);
        QCOMPARE(defaultBrowser.opened(), QList<QUrl>());
        click(u"link"_s);
        QTRY_COMPARE(defaultBrowser.opened(), QList<QUrl>{QUrl(u"http://127.0.0.1:9/home"_s)});
        QTest::qWait(500);
        QCOMPARE(pane->url(), probe);
    }

    void pageDialogsAskOncePerAct_data()
    {
        QTest::addColumn<QString>("ask");
        QTest::newRow("alert") << u"alert('again')"_s;
        QTest::newRow("confirm") << u"confirm('again?')"_s;
        QTest::newRow("prompt") << u"prompt('again?', 'x')"_s;
    }

    // A page that asks without end gets one dialog, then one more per click on it; the
    // window stays usable while a dialog is open.
    void pageDialogsAskOncePerAct()
    {
        QFETCH(QString, ask);
        const QUrl contactPage = QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + u"/data/联系我们.htm"_s);
        bool closedByTheTree = false;
        // A screen reader that reads a box's description, and not its short labels, reads the message.
        int undescribedMessages = 0;
        DialogAnswerer<QDialog> answerer([&](QDialog *dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(dialog); box && box->accessibleDescription() != box->text())
                ++undescribedMessages;
            if (answerer.answered == 1) {
                // The first is left open while the reader turns to the tree, which may
                // delete it.
                const QPointer<QDialog> first(dialog);
                auto *tree = window->findChild<CourseTree *>(u"TreeView1"_s);
                clickNode(tree, nodeByPath(tree, {u"联系我们"_s}));
                closedByTheTree = !first || !first->isVisible();
            } else {
                dialog->accept();
            }
        });
        const QByteArray asking = "<html><body><button id='act'>act</button><script>"
                                  "function again() { " + ask.toUtf8() + "; setTimeout(again, 50); }"
                                  " onload = () => setTimeout(again, 0);</script></body></html>";
        showPage(u"asking.html"_s, asking);
        QTRY_COMPARE(answerer.answered, 1);
        QVERIFY(closedByTheTree);
        QTRY_COMPARE(pane->url(), contactPage);

        // It may ask before the engine reports the page loaded.
        browser->Navigate(insidePath(u"asking.html"_s));
        QTRY_COMPARE(answerer.answered, 2);
        QTRY_VERIFY(inputWidget(pane));
        QTest::qWait(1000);
        QCOMPARE(answerer.answered, 2);
        click(u"act"_s);
        QTRY_COMPARE(answerer.answered, 3);
        QTest::qWait(1000);
        QCOMPARE(answerer.answered, 3);
        QCOMPARE(undescribedMessages, 0);
    }

    // A script that asks in an endless loop does not keep the reader on its page.
    void pageStuckAskingCanBeLeft()
    {
        DialogAnswerer<QDialog> answerer([](QDialog *dialog) { dialog->accept(); });
        showPage(u"stuck.html"_s, "<html><body><script>onload = () => setTimeout(() => {"
                                  " while (true) alert('again'); }, 0);</script></body></html>");
        QTRY_COMPARE(answerer.answered, 1);
        auto *tree = window->findChild<CourseTree *>(u"TreeView1"_s);
        QSignalSpy loaded(pane, &QWebEngineView::loadFinished);
        clickNode(tree, nodeByPath(tree, {u"联系我们"_s}));
        // The dropped page may report its own end first (it does from Qt 6.8 on).
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(loaded.cbegin(), loaded.cend(),
                                             [](const QList<QVariant> &finished) { return finished.value(0).toBool(); }),
                                 15000);
        QCOMPARE(pane->url(), QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + u"/data/联系我们.htm"_s));
        QTRY_COMPARE(pane->title(), u"联系我们"_s);
        QCOMPARE(answerer.answered, 1);
    }

    // Leaving is never asked about.
    void pageCannotHoldTheReader()
    {
        DialogAnswerer<QDialog> stay([](QDialog *dialog) { dialog->reject(); });
        showPage(u"holding.html"_s, "<html><body><button id='act'>act</button><script>"
                                    "addEventListener('beforeunload', event => { event.preventDefault(); "
                                    "event.returnValue = 'stay'; });</script></body></html>");
        click(u"act"_s); // the engine asks only once the reader has acted on the page
        auto *tree = window->findChild<CourseTree *>(u"TreeView1"_s);
        clickNode(tree, nodeByPath(tree, {u"联系我们"_s}));
        QVERIFY(waitForLoad(pane, QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + u"/data/联系我们.htm"_s)));
        QCOMPARE(stay.answered, 0);
    }

    // Printing and downloads that a page starts by itself are refused; a click on the
    // page allows one, not a series.
    void printAndDownloadNeedTheReadersClick_data()
    {
        QTest::addColumn<QString>("start");
        QTest::newRow("print") << u"print()"_s;
        QTest::newRow("download") << u"const a = document.createElement('a');"
                                     " a.href = URL.createObjectURL(new Blob(['notes'])); a.download = 'notes.txt';"
                                     " a.click()"_s;
    }

    void printAndDownloadNeedTheReadersClick()
    {
        QFETCH(QString, start);
        int dialogs = 0;
        DialogAnswerer<QPrintDialog> print([&](QPrintDialog *dialog) { ++dialogs; dialog->reject(); });
        DialogAnswerer<QFileDialog> save([&](QFileDialog *dialog) { ++dialogs; dialog->reject(); });
        showPage(u"starting.html"_s, "<html><body><button id='act'>act</button><script>setInterval(() => { "
                                         + start.toUtf8() + "; }, 100);</script></body></html>");
        QTest::qWait(1500);
        QCOMPARE(dialogs, 0);
        click(u"act"_s);
        QTRY_COMPARE(dialogs, 1);
        QTest::qWait(1500);
        QCOMPARE(dialogs, 1);
    }

    // While the reader chooses where to save, nothing of the file is on the disk.
    void nothingWrittenBeforeTheReaderChooses()
    {
        QByteArray large(4 * 1024 * 1024, 'z');
        LoopbackServer server(LoopbackServer::Stalled, large,
                              "Content-Type: application/zip\r\nContent-Disposition: attachment; filename=\"big.zip\"\r\n");
        const QStringList before = folders.files();
        QStringList meanwhile{u"(not asked)"_s};
        DialogAnswerer<QFileDialog> answer([&](QFileDialog *dialog) {
            QTest::qWait(2000);
            meanwhile = folders.filesAddedSince(before);
            dialog->reject();
        });
        browser->Navigate(u"http://127.0.0.1:%1/big.zip"_s.arg(server.port()));
        QTRY_COMPARE_WITH_TIMEOUT(answer.answered, 1, 15000);
        QCOMPARE(meanwhile, QStringList());
    }
};

COURSE_TEST_MAIN_CONFINED(BoundaryTest)

#include "tst_boundary.moc"
