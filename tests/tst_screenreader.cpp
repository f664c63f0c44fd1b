// What a screen reader reads of the content pane. On Linux Qt's AT-SPI bridge serves
// the window's accessibility interfaces on the bus; here they are read directly, after
// Qt's accessibility has been switched on as the bridge does when a screen reader starts.
#include "mainwindow/Unit1.h"
#include "support/ShownWindow.h"
#include "support/TestEnvironment.h"
#include "support/WebWait.h"

#include <QAccessible>
#include <QWebEngineView>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Readable
{
    QAccessible::Role role;
    QString name;
};

// Everything below an interface, as a screen reader walks it; bounded for a runaway tree.
void collect(QAccessibleInterface *node, QList<Readable> &found, int depth = 0)
{
    if (!node || !node->isValid() || depth > 60 || found.size() > 20000)
        return;
    found.append({node->role(), node->text(QAccessible::Name)});
    for (int index = 0; index < node->childCount(); ++index)
        collect(node->child(index), found, depth + 1);
}

} // namespace

class ScreenReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void pageIsReadUnderThePane()
    {
        auto window = shownWindow(loopbackAddresses(closedPort()));
        // A screen reader starts: Qt's bridge tells every observer, the engine among them.
        QAccessible::setActive(true);
        QWidget *paneWidget = window->findChild<QWidget *>(u"WebBrowser1"_s);
        QWebEngineView *pane = engineView(paneWidget);
        const QString lesson = u"[模块一] 第1章—教育观"_s;
        window->NavigateLocalPage(u"data\\课程\\"_s + lesson + u".htm"_s);
        QVERIFY(waitForLoad(pane, QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + u"/data/课程/"_s + lesson + u".htm"_s)));

        auto has = [&](QAccessible::Role role, const QString &name) {
            QList<Readable> found;
            collect(QAccessible::queryAccessibleInterface(paneWidget), found);
            return std::any_of(found.cbegin(), found.cend(), [&](const Readable &readable) {
                return readable.role == role && readable.name.contains(name);
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(has(QAccessible::Heading, lesson), 15000);
        QVERIFY(has(QAccessible::Heading, u"一、素质教育的内涵"_s));
        QVERIFY(has(QAccessible::Link, u"返回课程资料"_s));
        QVERIFY(has(QAccessible::StaticText, u"核心是"_s));
        QVERIFY(has(QAccessible::WebDocument, lesson) || has(QAccessible::Document, lesson));
    }
};

COURSE_TEST_MAIN(ScreenReaderTest)
#include "tst_screenreader.moc"
