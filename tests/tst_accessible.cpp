// What a screen reader meets: every control the user acts on has a name, and the
// application shows one top-level object, its window.
#include "mainwindow/Unit1.h"
#include "skin/CourseTree.h"
#include "support/ShownWindow.h"
#include "support/TestEnvironment.h"

#include <QAccessible>

using namespace Qt::Literals::StringLiterals;

namespace {

// The entries without children that a screen reader is told are expanded.
QStringList expandedLessons(CourseTree *tree)
{
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(tree)->tableInterface();
    QStringList lessons;
    for (int row = 0; row < table->rowCount(); ++row) {
        QAccessibleInterface *cell = table->cellAt(row, 0);
        if (!cell->state().expandable && cell->state().expanded)
            lessons.append(cell->text(QAccessible::Name));
    }
    return lessons;
}

QString accessibleName(QObject *object)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    return interface ? interface->text(QAccessible::Name) : QString();
}

} // namespace

class AccessibleTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> window;

private slots:
    void init() { window = shownWindow(loopbackAddresses(closedPort())); }
    void cleanup() { window.reset(); }

    void controlsHaveNames_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::newRow("control box") << u"controlBoxButton"_s << u"控制菜单"_s << QAccessible::Button;
        QTest::newRow("close") << u"closeButton"_s << u"关闭"_s << QAccessible::Button;
        QTest::newRow("maximise") << u"maximizeButton"_s << u"最大化"_s << QAccessible::Button;
        QTest::newRow("minimise") << u"minimizeButton"_s << u"最小化"_s << QAccessible::Button;
        QTest::newRow("logo") << u"Image1"_s << u"Kelvaro考试主页"_s << QAccessible::Button;
        QTest::newRow("tree") << u"TreeView1"_s << u"课程目录"_s << QAccessible::Tree;
        QTest::newRow("toolbar button") << u"suiButton1"_s << u"考试动态"_s << QAccessible::Button;
    }

    void controlsHaveNames()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QAccessible::Role, role);
        QWidget *widget = window->findChild<QWidget *>(control);
        QVERIFY(widget);
        QCOMPARE(accessibleName(widget), name);
        QCOMPARE(QAccessible::queryAccessibleInterface(widget)->role(), role);
    }

    void maximiseOrbSaysWhatItWillDo()
    {
        QWidget *maximize = window->findChild<QWidget *>(u"maximizeButton"_s);
        QCOMPARE(accessibleName(maximize), u"最大化"_s);
        window->showMaximized();
        QTRY_COMPARE(accessibleName(maximize), u"还原"_s);
        window->showNormal();
        QTRY_COMPARE(accessibleName(maximize), u"最大化"_s);
    }

    void lessonsAreNeverExpanded()
    {
        auto *tree = window->findChild<CourseTree *>(u"TreeView1"_s);
        QTRY_VERIFY(tree->nodeAtPosition(1)->isExpanded()); // the start's groups are open
        QCOMPARE(expandedLessons(tree), QStringList());
        // Selecting a lesson opens what it is in, not the lesson.
        tree->setCurrentItem(tree->nodeAtPosition(2));
        QCOMPARE(tree->selectedNode(), tree->nodeAtPosition(2));
        QCOMPARE(expandedLessons(tree), QStringList());
    }

    void theWindowIsTheOnlyTopLevelObject()
    {
        QAccessibleInterface *application = QAccessible::queryAccessibleInterface(qApp);
        QStringList topLevel;
        for (int index = 0; index < application->childCount(); ++index) {
            QAccessibleInterface *child = application->child(index);
            topLevel.append(child->text(QAccessible::Name) + u" ("_s + QString::fromLatin1(child->object()->metaObject()->className()) + u')');
        }
        QCOMPARE(topLevel, QStringList{window->windowTitle() + u" (TForm1)"_s});
    }
};

COURSE_TEST_MAIN(AccessibleTest)
#include "tst_accessible.moc"
