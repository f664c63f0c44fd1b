// Tree clicks as the classic control reports them, and the whole window by keyboard:
// a double click is one click, the selected collapsed head opens again, Enter and
// Space activate the selected entry and a focused button, arrow keys run nothing,
// and Tab reaches the logo and the title-bar orbs.
#include "skin/CourseTree.h"
#include "skin/OrbButton.h"
#include "mainwindow/Unit1.h"
#include "support/ShownWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClicks.h"
#include "support/UrlRecorder.h"
#include "support/WebWait.h"

#include <QSignalSpy>
#include <QWebEngineView>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int quietMs = 400;

QUrl localPage(const QString &relative)
{
    return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + u"/data/"_s + relative);
}

// A real double click, as the window system delivers it: press, release, double click, release.
void doubleClick(QWidget *widget, QPoint point)
{
    QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, {}, widget->mapTo(widget->window(), point));
}

// The point on a node's +/- box.
QPoint expanderOf(QTreeWidget *tree, QTreeWidgetItem *node)
{
    tree->scrollToItem(node);
    const QRect row = tree->visualItemRect(node);
    return {row.left() - tree->indentation() / 2, row.center().y()};
}

} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> window;
    CourseTree *tree = nullptr;
    QWebEngineView *pane = nullptr;

private slots:
    void init()
    {
        window = shownWindow(loopbackAddresses(closedPort()));
        tree = window->findChild<CourseTree *>(u"TreeView1"_s);
        pane = engineView(window->findChild<QWidget *>(u"WebBrowser1"_s));
    }

    void cleanup() { window.reset(); }

    void doubleClickIsOneClick_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QUrl>("page");
        QTest::newRow("link entry") << u"在线咨询"_s << u"http://127.0.0.1:9/?@kv7rmt"_s << QUrl();
        QTest::newRow("local page entry") << u"联系我们"_s << QString() << localPage(u"联系我们.htm"_s);
    }

    void doubleClickIsOneClick()
    {
        QFETCH(QString, entry);
        QFETCH(QString, link);
        QFETCH(QUrl, page);
        UrlRecorder browser;
        QSignalSpy loads(pane, &QWebEngineView::loadStarted);
        doubleClick(tree->viewport(), pointOnNode(tree, nodeByPath(tree, {entry})));
        if (!page.isEmpty())
            QVERIFY(waitForLoad(pane, page));
        QTest::qWait(quietMs);
        QCOMPARE(browser.opened(), link.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(link)});
        QCOMPARE(loads.size(), page.isEmpty() ? 0 : 1);
    }

    void doubleClickOpensAGroupOnce_data()
    {
        QTest::addColumn<bool>("onExpander");
        QTest::newRow("on its text") << false;
        QTest::newRow("on its +/- box") << true;
    }

    void doubleClickOpensAGroupOnce()
    {
        QFETCH(bool, onExpander);
        QTreeWidgetItem *pastPapers = nodeByPath(tree, {u"历年真题详解"_s});
        QVERIFY(!pastPapers->isExpanded());
        const QPoint point = onExpander ? expanderOf(tree, pastPapers) : pointOnNode(tree, pastPapers);
        doubleClick(tree->viewport(), point);
        QVERIFY(pastPapers->isExpanded());
        // And a double click on the box of an open group closes it once.
        doubleClick(tree->viewport(), expanderOf(tree, pastPapers));
        QVERIFY(!pastPapers->isExpanded());
    }

    void clickOnTheSelectedCollapsedHeadOpensIt()
    {
        QTreeWidgetItem *forecasts = nodeByPath(tree, {u"考前预测"_s});
        clickNode(tree, forecasts);
        QVERIFY(forecasts->isSelected());
        QVERIFY(forecasts->isExpanded());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, expanderOf(tree, forecasts));
        QVERIFY(!forecasts->isExpanded());
        QVERIFY(forecasts->isSelected());
        clickNode(tree, forecasts);
        QVERIFY(forecasts->isExpanded());
        // A click on the open, selected head leaves it open.
        clickNode(tree, forecasts);
        QVERIFY(forecasts->isExpanded());
    }

    void enterAndSpaceRunTheSelectedEntry_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Enter") << Qt::Key_Return;
        QTest::newRow("keypad Enter") << Qt::Key_Enter;
        QTest::newRow("Space") << Qt::Key_Space;
    }

    void enterAndSpaceRunTheSelectedEntry()
    {
        QFETCH(Qt::Key, key);
        UrlRecorder browser;
        QSignalSpy loads(pane, &QWebEngineView::loadStarted);
        tree->setFocus(Qt::TabFocusReason);
        // Down the open lecture branch to its first lesson, with arrows only: nothing runs.
        QTest::keyClick(tree, Qt::Key_Home);
        QTest::keyClick(tree, Qt::Key_Down);
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->selectedNode()->text(0), u"[模块一] 第1章—教育观"_s);
        QTest::qWait(quietMs);
        QCOMPARE(loads.size(), 0);

        QTest::keyClick(tree, key);
        QVERIFY(waitForLoad(pane, localPage(u"课程/[模块一] 第1章—教育观.htm"_s)));

        QTest::keyClick(tree, Qt::Key_End);
        QTest::keyClick(tree, Qt::Key_Up);
        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(tree->selectedNode()->text(0), u"在线咨询"_s);
        QTest::qWait(quietMs);
        QVERIFY(browser.opened().isEmpty());
        QTest::keyClick(tree, key);
        QTRY_COMPARE(browser.opened(), QList<QUrl>{QUrl(u"http://127.0.0.1:9/?@kv7rmt"_s)});
        QCOMPARE(loads.size(), 1);
    }

    void enterOnTheSelectedCollapsedHeadOpensIt()
    {
        QTreeWidgetItem *lectures = nodeByPath(tree, {u"精讲班视频课程"_s});
        tree->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tree, Qt::Key_Home);
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->selectedNode(), lectures);
        QTest::keyClick(tree, Qt::Key_Left);
        QVERIFY(!lectures->isExpanded());
        QTest::keyClick(tree, Qt::Key_Return);
        QVERIFY(lectures->isExpanded());
    }

    void enterAndSpaceActivateAFocusedButton_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("link");
        QTest::newRow("toolbar button, Enter") << u"suiButton1"_s << Qt::Key_Return << u"http://127.0.0.1:9/?@jsz"_s;
        QTest::newRow("toolbar button, keypad Enter") << u"suiButton3"_s << Qt::Key_Enter << u"http://127.0.0.1:9/?@jsz2"_s;
        QTest::newRow("toolbar button, Space") << u"suiButton8"_s << Qt::Key_Space << u"http://127.0.0.1:9/?@kv7rmt"_s;
        QTest::newRow("logo, Enter") << u"Image1"_s << Qt::Key_Return << u"http://127.0.0.1:9"_s;
        QTest::newRow("logo, Space") << u"Image1"_s << Qt::Key_Space << u"http://127.0.0.1:9"_s;
    }

    void enterAndSpaceActivateAFocusedButton()
    {
        QFETCH(QString, control);
        QFETCH(Qt::Key, key);
        QFETCH(QString, link);
        UrlRecorder browser;
        auto *button = window->findChild<QAbstractButton *>(control);
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->hasFocus());
        QTest::keyClick(button, key);
        QTRY_COMPARE(browser.opened(), QList<QUrl>{QUrl(link)});
        QTest::qWait(quietMs);
        QCOMPARE(browser.opened().size(), 1);
    }

    // After the last toolbar button, Tab goes on to the logo and the orbs, left to right,
    // and round again to the tree and into the page.
    void tabReachesTheLogoAndTheOrbs()
    {
        window->findChild<QWidget *>(u"suiButton8"_s)->setFocus(Qt::TabFocusReason);
        for (const QString &next : {u"Image1"_s, u"minimizeButton"_s, u"maximizeButton"_s, u"closeButton"_s,
                                    u"controlBoxButton"_s, u"TreeView1"_s}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(window->findChild<QWidget *>(u"WebBrowser1"_s)->isAncestorOf(QApplication::focusWidget()));
        window->findChild<QWidget *>(u"suiButton1"_s)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(window->findChild<QWidget *>(u"WebBrowser1"_s)->isAncestorOf(QApplication::focusWidget()));
        // A click on an orb leaves the focus where it was.
        tree->setFocus(Qt::MouseFocusReason);
        QVERIFY(window->findChild<OrbButton *>(u"closeButton"_s)->focusPolicy() == Qt::TabFocus);
    }

    void maximiseOrbByKeyboard()
    {
        auto *maximize = window->findChild<OrbButton *>(u"maximizeButton"_s);
        QVERIFY(!window->isMaximized());
        maximize->setFocus(Qt::TabFocusReason);
        QTest::keyClick(maximize, Qt::Key_Return);
        QTRY_VERIFY(window->isMaximized());
        QTest::keyClick(maximize, Qt::Key_Space);
        QTRY_VERIFY(!window->isMaximized());
    }
};

COURSE_TEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
