// Video lectures in the content pane: a lesson's video starts by itself, and a page
// can show itself over the whole screen and always comes back to the window as it was.
#include "mainwindow/Unit1.h"
#include "platform/WebBrowser.h"
#include "support/LoopbackServer.h"
#include "support/ShownWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClicks.h"
#include "support/WebWait.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString sampleLecture = u"[模块一] 第2章—儿童观"_s;
const QUrl fullScreenPage = QUrl::fromLocalFile(QStringLiteral(COURSE_FIXTURES_DIR "/fullscreen.html"));

QString dataPath(const QString &relative)
{
    return QCoreApplication::applicationDirPath() + u"/data/"_s + relative;
}

// Runs a script in the page's own world of ours, which runs whether or not the page may run scripts.
QVariant evaluateIn(QWebEnginePage *page, const QString &script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        qWarning("the page did not answer the script in time");
    return result;
}

} // namespace

class LecturesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> window;
    WebBrowser *browser = nullptr;
    QWebEngineView *pane = nullptr;

    void openWindow(quint16 counterPort)
    {
        window = shownWindow(loopbackAddresses(counterPort));
        browser = window->findChild<WebBrowser *>(u"WebBrowser1"_s);
        pane = engineView(browser);
    }

    void openSampleLecture()
    {
        auto *tree = window->findChild<QTreeWidget *>(u"TreeView1"_s);
        clickNode(tree, nodeByPath(tree, {u"精讲班视频课程"_s, sampleLecture}));
        QVERIFY(waitForLoad(pane, QUrl::fromLocalFile(dataPath(u"课程/"_s + sampleLecture + u".htm"_s))));
        QTRY_VERIFY(inputWidget(pane));
    }

    double playedSeconds(QWebEnginePage *page, const QString &video = u"lecture"_s)
    {
        return evaluateIn(page, u"document.getElementById('%1').currentTime"_s.arg(video)).toDouble();
    }

    static QWidget *fullScreenWindow()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto found = std::find_if(windows.cbegin(), windows.cend(),
                                        [](const QWidget *shown) { return shown->objectName() == u"fullScreen"_s; });
        return found == windows.cend() ? nullptr : *found;
    }

    QPoint centreOf(const QString &id) { return elementCentre(pane, id); }

    // Full screen as a reader expects it: over the whole screen, the window's chrome hidden.
    void verifyFullScreen()
    {
        QTRY_VERIFY(fullScreenWindow() && fullScreenWindow()->isVisible());
        QCOMPARE(pane->window(), fullScreenWindow());
        QVERIFY(fullScreenWindow()->isFullScreen());
        QCOMPARE(fullScreenWindow()->geometry(), window->screen()->geometry());
        QTRY_COMPARE(pane->geometry(), QRect(QPoint(), window->screen()->geometry().size()));
        QTRY_VERIFY(evaluate(pane, u"document.fullscreenElement !== null"_s).toBool());
    }

    void verifyBackInTheWindow()
    {
        QTRY_COMPARE(pane->window(), window.get());
        QTRY_VERIFY(!fullScreenWindow());
        QVERIFY(pane->isVisible());
        QCOMPARE(pane->geometry(), browser->rect());
        QTRY_VERIFY(evaluate(pane, u"document.fullscreenElement === null"_s).toBool());
    }

private slots:
    void cleanup() { window.reset(); }

    void sampleLectureStartsByItself()
    {
        openWindow(closedPort());
        openSampleLecture();
        if (QTest::currentTestFailed())
            return;
        // Nobody clicked in the page: the lesson started its video, with its sound, by itself.
        QTRY_VERIFY_WITH_TIMEOUT(playedSeconds(pane->page()) > 0.5, 15000);
        QCOMPARE(evaluate(pane, u"lecture.muted || lecture.paused || lecture.error !== null"_s).toBool(), false);
        QCOMPARE(evaluate(pane, u"lecture.videoWidth"_s).toInt(), 640);
        // What the player's full-screen button asks before it offers itself.
        QVERIFY(evaluate(pane, u"document.fullscreenEnabled"_s).toBool());
        QVERIFY(QFileInfo(dataPath(u"课程/视频/儿童观-示例.webm"_s)).size() < 300 * 1024);
    }

    // In the maximised window the sample lecture takes exactly the pixels it is encoded at:
    // a frame the engine has to scale costs most of its compositor's time.
    void sampleLectureShownAtItsEncodedSize()
    {
        openWindow(closedPort());
        window->showMaximized();
        QTRY_COMPARE(window->geometry(), window->screen()->availableGeometry());
        openSampleLecture();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(pane, u"lecture.videoWidth > 0"_s).toBool(), 15000);
        const QJsonObject shown = QJsonDocument::fromJson(
            evaluate(pane, u"const box = lecture.getBoundingClientRect(); JSON.stringify({width: box.width, "
                           "height: box.height, videoWidth: lecture.videoWidth, videoHeight: lecture.videoHeight, "
                           "pixelRatio: devicePixelRatio})"_s).toString().toUtf8()).object();
        QCOMPARE(shown[u"pixelRatio"_s].toDouble(), 1.0);
        QCOMPARE(shown[u"width"_s].toDouble(), shown[u"videoWidth"_s].toDouble());
        QCOMPARE(shown[u"height"_s].toDouble(), shown[u"videoHeight"_s].toDouble());
    }

    // A lesson served from the web starts too, not only one from the data folder.
    void webLessonPlaysByItself()
    {
        QFile clip(dataPath(u"课程/视频/儿童观-示例.webm"_s));
        QVERIFY(clip.open(QIODevice::ReadOnly));
        // One answer for every request, so the clip travels inside the page.
        LoopbackServer server(LoopbackServer::Page,
                              "<!DOCTYPE html><html><body><video id=\"clip\" autoplay src=\"data:video/webm;base64,"
                                  + clip.readAll().toBase64() + "\"></video></body></html>");
        openWindow(closedPort());
        browser->Navigate(u"http://127.0.0.1:%1/lesson"_s.arg(server.port()));
        QVERIFY(waitForLoad(pane, QUrl(u"http://127.0.0.1:%1/lesson"_s.arg(server.port()))));
        QTRY_VERIFY_WITH_TIMEOUT(playedSeconds(pane->page(), u"clip"_s) > 0.5, 15000);
    }

    void fullScreenAndBack_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("byEscape"); // else the page leaves by itself
        QTest::addColumn<qreal>("zoom");
        QTest::newRow("Esc, window maximised") << true << true << 1.0;
        QTest::newRow("Esc, window restored") << false << true << 1.0;
        QTest::newRow("page leaves, window maximised") << true << false << 1.0;
        QTest::newRow("Esc, page zoomed") << false << true << 1.5;
    }

    void fullScreenAndBack()
    {
        QFETCH(bool, maximised);
        QFETCH(bool, byEscape);
        QFETCH(qreal, zoom);
        openWindow(closedPort());
        if (maximised) {
            window->showMaximized();
            QTRY_VERIFY(window->isMaximized());
            // Without a window manager the skin sizes the window itself, a moment later.
            QTRY_COMPARE(window->geometry(), window->screen()->availableGeometry());
        }
        browser->Navigate(fullScreenPage.toLocalFile());
        QVERIFY(waitForLoad(pane, fullScreenPage));
        QTRY_VERIFY(inputWidget(pane));
        pane->setZoomFactor(zoom);
        evaluate(pane, u"window.scrollTo(0, 600)"_s);
        QTRY_COMPARE(evaluate(pane, u"window.scrollY"_s).toInt(), 600);
        const QRect geometry = window->geometry();
        const Qt::WindowStates state = window->windowState();

        QTest::mouseClick(inputWidget(pane), Qt::LeftButton, {}, centreOf(u"enter"_s));
        verifyFullScreen();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(window->geometry(), geometry);
        // The pane's input filter still holds over the whole screen: no menu of the page's.
        QTest::mouseClick(inputWidget(pane), Qt::RightButton, {}, QPoint(200, 300));
        QTest::qWait(500);
        QVERIFY(!QApplication::activePopupWidget());

        if (byEscape) {
            QTest::keyClick(inputWidget(pane), Qt::Key_Escape);
            // The page had its Esc, and kept it from the engine, but could not keep the user there.
            QTRY_COMPARE(evaluate(pane, u"window.escapes"_s).toInt(), 1);
        } else {
            evaluate(pane, u"document.exitFullscreen()"_s);
        }
        verifyBackInTheWindow();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(window->geometry(), geometry);
        QCOMPARE(window->windowState(), state);
        QCOMPARE(pane->url(), fullScreenPage);
        QTRY_COMPARE(evaluate(pane, u"window.scrollY"_s).toInt(), 600);
        QTRY_VERIFY(window->isActiveWindow());

        // And again: the way in still works.
        QTest::mouseClick(inputWidget(pane), Qt::LeftButton, {}, centreOf(u"enter"_s));
        verifyFullScreen();
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(inputWidget(pane), Qt::Key_Escape);
        verifyBackInTheWindow();
    }

    void doubleClickOnTheVideoGoesFullScreen()
    {
        openWindow(closedPort());
        openSampleLecture();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(playedSeconds(pane->page()) > 0.2, 15000);
        // Two quick clicks, as a hand makes them (the player counts them itself).
        const QPoint centre = centreOf(u"lecture"_s);
        QTest::mouseMove(inputWidget(pane), centre);
        for (int click = 0; click < 2; ++click) {
            QTest::mousePress(inputWidget(pane), Qt::LeftButton, {}, centre, 20);
            QTest::mouseRelease(inputWidget(pane), Qt::LeftButton, {}, centre, 20);
        }
        verifyFullScreen();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(evaluate(pane, u"document.fullscreenElement === lecture"_s).toBool());
        // The lecture goes on over the whole screen.
        const double before = playedSeconds(pane->page());
        QTRY_VERIFY(playedSeconds(pane->page()) > before + 0.3);
        QTest::keyClick(inputWidget(pane), Qt::Key_Escape);
        verifyBackInTheWindow();
    }
};

COURSE_TEST_MAIN(LecturesTest)
#include "tst_lectures.moc"
