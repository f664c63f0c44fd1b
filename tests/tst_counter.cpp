// The launch counter: one silent request per start, against a server of our own.
#include "skin/CourseTree.h"
#include "mainwindow/Unit1.h"
#include "platform/RequestOnlyBrowser.h"
#include "support/ErrorBoxWatcher.h"
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"
#include "support/TreeClicks.h"
#include "support/UrlRecorder.h"
#include "support/WebWait.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

using namespace Qt::Literals::StringLiterals;

namespace {

// Windows on screen besides the main window: any dialog the engine might put up.
QList<QWidget *> otherWindows(const QWidget *mainWindow)
{
    QList<QWidget *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget != mainWindow && widget->isVisible())
            shown.append(widget);
    }
    return shown;
}

QUrl counterAddress(quint16 port)
{
    return QUrl(u"http://127.0.0.1:%1/count/softcount/?教师资格#综合素质(幼儿园)"_s.arg(port));
}

// The first request (the counter's) and the second (the engine's) alike, where it matters.
void verifySameRequest(const LoopbackServer &server)
{
    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(server.requests().at(0), server.requests().at(1));
    for (const QByteArray &field : {QByteArray("Host"), QByteArray("User-Agent"), QByteArray("Accept-Language")})
        QCOMPARE(server.header(0, field), server.header(1, field));
    QVERIFY(!server.header(0, "User-Agent").isEmpty());
}

} // namespace

class CounterTest : public QObject
{
    Q_OBJECT

private slots:
    void oneRequestPerStartAndNoMore()
    {
        LoopbackServer counter;
        UrlRecorder browser;
        TForm1 window(loopbackAddresses(counter.port()));
        window.resize(983, 633);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(counter.waitForRequests(1));

        const QByteArray target = counter.requests().first();
        const QList<QByteArray> pathAndQuery = target.split('?');
        QCOMPARE(pathAndQuery.value(0), QByteArray("/count/softcount/"));
        QCOMPARE(QUrl::fromPercentEncoding(pathAndQuery.value(1)), u"教师资格"_s);
        QVERIFY(!target.contains('#'));

        // Nothing the user does asks the counter again.
        auto *tree = window.findChild<CourseTree *>(u"TreeView1"_s);
        clickNode(tree, nodeByPath(tree, {u"联系我们"_s}));
        clickNode(tree, nodeByPath(tree, {u"精讲班视频课程"_s, u"[模块一] 第1章—教育观"_s}));
        for (int index = 1; index <= 8; ++index)
            QTest::mouseClick(window.findChild<QWidget *>(u"suiButton%1"_s.arg(index)), Qt::LeftButton);
        QTest::mouseClick(window.findChild<QWidget *>(u"Image1"_s), Qt::LeftButton);
        QTest::qWait(1500);
        QCOMPARE(counter.requests().size(), 1);
        // The count needs no page, and so no renderer, besides the pane's.
        QCOMPARE(window.findChildren<QWebEnginePage *>().size(), 1);
    }

    // The service sees the request the engine itself would send for the address: the
    // pane's page, asked for the counter's address, sends the same.
    void requestGoesOutAsThePanesWould()
    {
        LoopbackServer counter;
        TForm1 window(loopbackAddresses(counter.port()));
        window.show();
        QVERIFY(counter.waitForRequests(1));
        QWebEngineView *pane = engineView(window.findChild<QWidget *>(u"WebBrowser1"_s));
        pane->page()->load(counterAddress(counter.port()));
        QVERIFY(counter.waitForRequests(2));
        verifySameRequest(counter);
    }

    void requestGoesOutAsTheProfilesPagesDo_data()
    {
        QTest::addColumn<QString>("acceptLanguage");
        QTest::addColumn<QString>("userAgent");
        QTest::newRow("engine's own") << QString() << QString();
        QTest::newRow("languages") << u"zh-CN,zh;q=0.9,en;q=0.8"_s << QString();
        QTest::newRow("user agent") << QString() << u"Courseware/1.0 (X11)"_s;
    }

    void requestGoesOutAsTheProfilesPagesDo()
    {
        QFETCH(QString, acceptLanguage);
        QFETCH(QString, userAgent);
        LoopbackServer counter;
        QWebEngineProfile profile;
        if (!acceptLanguage.isEmpty())
            profile.setHttpAcceptLanguage(acceptLanguage);
        if (!userAgent.isEmpty())
            profile.setHttpUserAgent(userAgent);
        RequestOnlyBrowser browser;
        browser.sendAs(&profile);
        browser.Navigate(counterAddress(counter.port()).toString());
        QVERIFY(counter.waitForRequests(1));
        QWebEnginePage page(&profile);
        page.load(counterAddress(counter.port()));
        QVERIFY(counter.waitForRequests(2));
        verifySameRequest(counter);
        if (!acceptLanguage.isEmpty())
            QCOMPARE(counter.header(0, "Accept-Language"), acceptLanguage.toUtf8());
    }

    void answerIsNeitherReadNorFollowed_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("page that asks for more") << int(LoopbackServer::Page) << QByteArray(R"(<!DOCTYPE html>
            <html><head><meta http-equiv="refresh" content="0; url=/refreshed">
            <link rel="stylesheet" href="/style.css"></head><body>
            <img src="/picture.png"><iframe src="/frame.html"></iframe>
            <script>alert("counted"); fetch("/fetched"); location.reload();</script></body></html>)");
        QTest::newRow("redirect") << int(LoopbackServer::Redirect) << QByteArray();
        QTest::newRow("answer that never ends") << int(LoopbackServer::Stalled) << QByteArray(1 << 20, 'x');
    }

    // One request and nothing after it, whatever the service answers; nothing is shown.
    void answerIsNeitherReadNorFollowed()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, page);
        LoopbackServer counter(LoopbackServer::Answer(answer), page);
        ErrorBoxWatcher errorBoxes;
        TForm1 window(loopbackAddresses(counter.port()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(counter.waitForRequests(1));
        QTest::qWait(1500);
        QCOMPARE(counter.requests(), QList<QByteArray>{counter.requests().value(0)});
        QCOMPARE(otherWindows(&window), QList<QWidget *>());
        QVERIFY(errorBoxes.boxes().isEmpty());
    }

    void faultyServiceGoesUnnoticed_data()
    {
        QTest::addColumn<int>("answer"); // -1: nothing listens
        QTest::newRow("closed port") << -1;
        QTest::newRow("never answers") << int(LoopbackServer::Silence);
        QTest::newRow("server error") << int(LoopbackServer::ServerError);
        QTest::newRow("garbage") << int(LoopbackServer::Garbage);
    }

    void faultyServiceGoesUnnoticed()
    {
        QFETCH(int, answer);
        std::unique_ptr<LoopbackServer> counter;
        if (answer >= 0)
            counter = std::make_unique<LoopbackServer>(LoopbackServer::Answer(answer));
        ErrorBoxWatcher errorBoxes;
        TForm1 window(loopbackAddresses(counter ? counter->port() : closedPort()));
        window.resize(983, 633);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (counter)
            QVERIFY(counter->waitForRequests(1));

        QWebEngineView *pane = engineView(window.findChild<QWidget *>(u"WebBrowser1"_s));
        // The reader turns to the contact page once the start page is there: a click while
        // it still loads is the stuck-page check's business, not the counter's.
        QTRY_VERIFY_WITH_TIMEOUT(!pane->url().isEmpty() && !pane->page()->isLoading(), 20000);
        auto *tree = window.findChild<CourseTree *>(u"TreeView1"_s);
        clickNode(tree, nodeByPath(tree, {u"联系我们"_s}));
        QVERIFY(waitForLoad(pane, QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + u"/data/联系我们.htm"_s)));
        QTest::qWait(1000);
        QCOMPARE(otherWindows(&window), QList<QWidget *>());
        QVERIFY(errorBoxes.boxes().isEmpty());
        if (counter)
            QCOMPARE(counter->requests().size(), 1);
    }

    // Start page, then counter, then the tree: a counter address that makes no URL
    // stops the handler after the start page was asked for and before the tree.
    void creationRunsInOrder()
    {
        LoopbackServer counter;
        {
            TForm1 window(loopbackAddresses(counter.port()));
            QVERIFY(window.findChild<CourseTree *>(u"TreeView1"_s)->nodeAtPosition(1)->isExpanded());
            QVERIFY(counter.waitForRequests(1));
        }

        ErrorBoxWatcher errorBoxes;
        bool treeExpandedWhileReported = true;
        QUrl requestedWhileReported;
        ServiceAddresses broken = loopbackAddresses(counter.port());
        broken.CounterServiceUrl = u"http://"_s;
        std::unique_ptr<TForm1> window;
        errorBoxes.whileShown([&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *tree = widget->findChild<CourseTree *>(u"TreeView1"_s)) {
                    treeExpandedWhileReported = tree->nodeAtPosition(1)->isExpanded();
                    requestedWhileReported =
                        engineView(widget->findChild<QWidget *>(u"WebBrowser1"_s))->page()->requestedUrl();
                }
            }
        });
        window = std::make_unique<TForm1>(broken);
        QCOMPARE(errorBoxes.boxes().size(), 1);
        QVERIFY(!treeExpandedWhileReported);
        QCOMPARE(requestedWhileReported.fileName(), u"课程资料.htm"_s);
        QVERIFY(!window->findChild<CourseTree *>(u"TreeView1"_s)->nodeAtPosition(1)->isExpanded());
        QCOMPARE(counter.requests().size(), 1);
    }
};

COURSE_TEST_MAIN(CounterTest)
#include "tst_counter.moc"
