// The main window as designed: names, bounds, anchors at other sizes, the skin's
// title bar, the look of its parts and its pictures.
#include "mainwindow/Commands.h"
#include "mainwindow/Unit1.h"
#include "skin/TitleBar.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextLayout>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString caption = u"2015教师资格考试《综合素质(幼儿园)》Torvinel[视频课程+考点精讲+真题解析+模拟题库]"_s;

QWidget *part(const QWidget &window, const QString &name)
{
    return window.findChild<QWidget *>(name);
}

// Distances from a part's right and bottom edges to its parent's.
QPoint farDistances(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return {parent->width() - widget->geometry().right() - 1, parent->height() - widget->geometry().bottom() - 1};
}

// The controls of the window seen on a screen of its size: within the skin panel,
// below the title bar, apart from each other, each whole where the mouse finds it;
// the tree scrolls what it cannot show.
void checkFitsItsScreen(const QWidget &window)
{
    QWidget *panel = part(window, u"suiForm1"_s);
    QCOMPARE(panel->geometry(), QRect(1, 0, window.width() - 2, window.height() - 1));
    QStringList names = {u"Image1"_s, u"TreeView1"_s, u"GroupBox1"_s};
    for (int index = 1; index <= 8; ++index)
        names.append(u"suiButton%1"_s.arg(index));
    const QRect belowTitleBar = panel->rect().adjusted(1, part(window, u"suiForm1TitleBar"_s)->geometry().bottom() + 1, -1, -1);
    for (qsizetype one = 0; one < names.size(); ++one) {
        QWidget *control = part(window, names.at(one));
        QVERIFY2(control->isVisible() && belowTitleBar.contains(control->geometry()), qPrintable(names.at(one)));
        for (qsizetype other = one + 1; other < names.size(); ++other) {
            QVERIFY2(!control->geometry().intersects(part(window, names.at(other))->geometry()),
                     qPrintable(names.at(one) + u" over "_s + names.at(other)));
        }
        if (!qobject_cast<QAbstractButton *>(control))
            continue;
        QVERIFY2(control->width() >= control->minimumSizeHint().width(), qPrintable(names.at(one)));
        const QRect inside = control->rect().adjusted(1, 1, -1, -1);
        for (const QPoint at : {inside.center(), inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()}) {
            QVERIFY2(window.childAt(control->mapTo(&window, at)) == control, qPrintable(names.at(one)));
        }
    }
    auto *tree = window.findChild<QTreeWidget *>(u"TreeView1"_s);
    QVERIFY(tree->verticalScrollBar()->maximum() == 0 || tree->verticalScrollBar()->isVisible());
    QTRY_COMPARE(part(window, u"WebBrowser1"_s)->size(), part(window, u"GroupBox1"_s)->size());
}

// Whether any pixel of a picture shows.
bool showsSomething(const QImage &picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(pixels.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

} // namespace

class LayoutTest : public QObject
{
    Q_OBJECT

    // At its designed size, shown once for every test that only looks at it.
    std::unique_ptr<TForm1> designed;

private slots:
    void initTestCase()
    {
        designed = std::make_unique<TForm1>(loopbackAddresses(closedPort()));
        designed->resize(983, 633);
        designed->show();
        QVERIFY(QTest::qWaitForWindowExposed(designed.get()));
    }

    void cleanupTestCase() { designed.reset(); }

    void designedBoundsAndNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QString>("buttonCaption");
        QTest::newRow("suiForm1") << u"suiForm1"_s << u"SkinPanel"_s << QRect(1, 0, 981, 632) << QString();
        QTest::newRow("Image1") << u"Image1"_s << u"ClickableImage"_s << QRect(830, 31, 144, 67) << QString();
        QTest::newRow("TreeView1") << u"TreeView1"_s << u"CourseTree"_s << QRect(8, 108, 308, 518) << QString();
        QTest::newRow("GroupBox1") << u"GroupBox1"_s << u"QWidget"_s << QRect(323, 107, 651, 519) << QString();
        QTest::newRow("WebBrowser1") << u"WebBrowser1"_s << u"WebBrowser"_s << QRect(0, 0, 651, 519) << QString();
        const int buttonLefts[] = {8, 110, 213, 316, 419, 522, 625, 728};
        const QString captions[] = {u"考试动态"_s, u"复习资料"_s, u"辅导课程"_s, u"历年真题"_s,
                                    u"考试题库"_s, u"论坛交流"_s, u"联系我们"_s, u"在线咨询"_s};
        for (int index = 0; index < 8; ++index) {
            const QString name = u"suiButton%1"_s.arg(index + 1);
            QTest::newRow(qPrintable(name)) << name << u"GlassButton"_s << QRect(buttonLefts[index], 28, 96, 73)
                                            << captions[index];
        }
        QTest::newRow("webcount") << u"webcount"_s << u"RequestOnlyBrowser"_s << QRect(-2000, 11, 15, 15) << QString();
    }

    void designedBoundsAndNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QRect, bounds);
        QFETCH(QString, buttonCaption);
        QCOMPARE(designed->objectName(), u"Form1"_s);
        QWidget *widget = part(*designed, name);
        QVERIFY(widget);
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        QCOMPARE(widget->geometry(), bounds);
        QVERIFY(widget->isVisible());
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            QCOMPARE(button->text(), buttonCaption);
    }

    // The command table names its controls; each is a button of the window.
    void everyControlOfTheCommandsIsThere()
    {
        for (const ControlCommand &control : controlCommands()) {
            auto *button = designed->findChild<QAbstractButton *>(control.objectName.toString());
            QVERIFY2(button && button->isVisible(), qPrintable(control.objectName.toString()));
        }
    }

    void anchorsKeepTheirDistances_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("designed") << QSize(983, 633);
        QTest::newRow("larger") << QSize(1280, 800);
        QTest::newRow("smaller") << QSize(800, 560);
        // The logical sizes of common screens.
        QTest::newRow("1366x768 at 100%") << QSize(1366, 768);
        QTest::newRow("1366x768 at 125%") << QSize(1093, 614);
        QTest::newRow("1920x1080 at 150%") << QSize(1280, 720);
        QTest::newRow("1280x800 at 200%") << QSize(640, 400);
    }

    void anchorsKeepTheirDistances()
    {
        QFETCH(QSize, size);
        TForm1 window(loopbackAddresses(closedPort()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(size);
        QTRY_COMPARE(window.size(), size);
        QWidget *panel = part(window, u"suiForm1"_s);
        QTRY_COMPARE(panel->geometry(), QRect(1, 0, size.width() - 2, size.height() - 1));

        // Narrower than designed, the toolbar's row gives way.
        const bool rowAsDesigned = size.width() >= 983;
        QWidget *logo = part(window, u"Image1"_s);
        QCOMPARE(farDistances(logo).x(), 7);
        if (rowAsDesigned) {
            QCOMPARE(logo->y(), 31);
            QCOMPARE(logo->size(), QSize(144, 67));
        }

        QWidget *tree = part(window, u"TreeView1"_s);
        QCOMPARE(tree->pos(), QPoint(8, 108));
        QCOMPARE(tree->width(), 308);
        QCOMPARE(farDistances(tree).y(), 6);

        QWidget *frame = part(window, u"GroupBox1"_s);
        QCOMPARE(frame->pos(), QPoint(323, 107));
        QCOMPARE(farDistances(frame), QPoint(7, 6));
        QTRY_COMPARE(part(window, u"WebBrowser1"_s)->geometry(), frame->rect());

        if (rowAsDesigned) {
            QCOMPARE(part(window, u"suiButton1"_s)->geometry(), QRect(8, 28, 96, 73));
            QCOMPARE(part(window, u"suiButton8"_s)->geometry(), QRect(728, 28, 96, 73));
        }

        QWidget *counter = part(window, u"webcount"_s);
        QCOMPARE(counter->geometry(), QRect(-2000, 11, 15, 15));
        QVERIFY(counter->isVisible());
        QVERIFY(!panel->rect().intersects(counter->geometry()));
        checkFitsItsScreen(window);
    }

    void opensMaximisedAndFrameless()
    {
        TForm1 window(loopbackAddresses(closedPort()));
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.isMaximized());
        QTRY_COMPARE(window.geometry(), window.screen()->availableGeometry());
        QWidget *counter = part(window, u"webcount"_s);
        QVERIFY(!window.rect().intersects(QRect(counter->mapTo(&window, QPoint()), counter->size())));
        int shownWindows = 0;
        for (const QWidget *widget : QApplication::topLevelWidgets())
            shownWindows += widget->isVisible() && widget != designed.get() ? 1 : 0;
        QCOMPARE(shownWindows, 1);

        window.showNormal();
        QTRY_COMPARE(window.size(), QSize(983, 633));
        const QPoint offCentre = window.geometry().center() - window.screen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(u"%1,%2"_s.arg(offCentre.x()).arg(offCentre.y())));
    }

    // Maximised and restored, on the screen the test runs on, whatever its scale; it
    // runs once more on a screen at twice the scale (tst_layout_scaled).
    void fitsTheScreenItOpensOn()
    {
        TForm1 window(loopbackAddresses(closedPort()));
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        QTRY_COMPARE(window.geometry(), available);
        checkFitsItsScreen(window);
        if (QTest::currentTestFailed())
            return;

        window.showNormal();
        QTRY_VERIFY(!window.isMaximized());
        QTRY_COMPARE(window.size(), QSize(983, 633).boundedTo(available.size()));
        QVERIFY(available.contains(window.geometry()));
        checkFitsItsScreen(window);
        if (QTest::currentTestFailed())
            return;

        TForm1 shownNormal(loopbackAddresses(closedPort()));
        shownNormal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shownNormal));
        QVERIFY(available.contains(shownNormal.geometry()));
        checkFitsItsScreen(shownNormal);
    }

    // On X11 Qt appends a display name to window titles when one is set; the window
    // manager must see the caption alone.
    void windowManagerSeesTheCaptionAlone()
    {
        if (QGuiApplication::platformName() != u"xcb"_s)
            QSKIP("needs an X server");
        QCOMPARE(designed->windowTitle(), caption);
        QProcess xprop;
        xprop.start(u"xprop"_s, {u"-id"_s, QString::number(designed->winId()), u"_NET_WM_NAME"_s});
        QVERIFY(xprop.waitForFinished(10000));
        const QString answer = QString::fromUtf8(xprop.readAllStandardOutput());
        const QRegularExpressionMatch quoted = QRegularExpression(u"= \"(.*)\"\\s*$"_s).match(answer);
        QVERIFY2(quoted.hasMatch(), qPrintable(answer));
        QCOMPARE(quoted.captured(1), caption);
    }

    void titleBarButtonsAndDrag()
    {
        TForm1 window(loopbackAddresses(closedPort()));
        window.resize(983, 633);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget *titleBar = part(window, u"suiForm1TitleBar"_s);
        QCOMPARE(titleBar->geometry(), QRect(1, 1, 979, 23));

        // From the right edge: control box, close, maximise, minimise.
        const QStringList fromTheRight = {u"controlBoxButton"_s, u"closeButton"_s, u"maximizeButton"_s,
                                          u"minimizeButton"_s};
        int previousLeft = titleBar->width();
        for (const QString &name : fromTheRight) {
            QWidget *orb = part(window, name);
            QCOMPARE(orb->size(), QSize(17, 17));
            QCOMPARE(orb->y(), 4);
            QVERIFY(orb->geometry().right() < previousLeft);
            previousLeft = orb->x();
        }

        QTest::mouseClick(part(window, u"maximizeButton"_s), Qt::LeftButton);
        QTRY_VERIFY(window.isMaximized());
        QTRY_COMPARE(window.geometry(), window.screen()->availableGeometry());
        QTest::mouseDClick(titleBar, Qt::LeftButton, {}, QPoint(200, 10));
        QTRY_VERIFY(!window.isMaximized());
        QTRY_COMPARE(window.size(), QSize(983, 633));

        QTest::mouseClick(part(window, u"closeButton"_s), Qt::LeftButton);
        QTRY_VERIFY(!window.isVisible());
    }

    // Each at the size it is shown at, drawn at that size rather than scaled.
    void everyPictureIsThere_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("size");
        for (int index = 1; index <= 8; ++index) {
            const QString name = u"suiButton%1"_s.arg(index);
            QTest::newRow(qPrintable(name)) << name << "icon"_ba << int(QIcon::Normal) << QSize(32, 32);
        }
        QTest::newRow("Image1") << u"Image1"_s << "icon"_ba << int(QIcon::Normal) << QSize(144, 67);
        const struct
        {
            const char *name;
            QIcon::Mode mode;
        } orbStates[] = {{"normal", QIcon::Normal}, {"hover", QIcon::Active}, {"pressed", QIcon::Selected}};
        for (const QString &orb : {u"controlBoxButton"_s, u"closeButton"_s, u"maximizeButton"_s, u"minimizeButton"_s}) {
            for (const auto &state : orbStates) {
                QTest::addRow("%s %s", qPrintable(orb), state.name) << orb << "icon"_ba << int(state.mode) << QSize(17, 17);
            }
        }
        for (const QByteArray &section : {"leftSection"_ba, "rightSection"_ba})
            QTest::newRow(section) << u"suiForm1TitleBar"_s << section << int(QIcon::Normal) << QSize(48, 23);
        QTest::newRow("clientSection") << u"suiForm1TitleBar"_s << "clientSection"_ba << int(QIcon::Normal) << QSize(49, 23);
        QTest::newRow("window icon") << u"Form1"_s << "windowIcon"_ba << int(QIcon::Normal) << QSize(32, 32);
    }

    void everyPictureIsThere()
    {
        QFETCH(QString, owner);
        QFETCH(QByteArray, property);
        QFETCH(int, mode);
        QFETCH(QSize, size);
        QObject *holder = designed->objectName() == owner ? designed.get() : designed->findChild<QObject *>(owner);
        QVERIFY(holder);
        const QIcon picture = holder->property(property).value<QIcon>();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.availableSizes(QIcon::Mode(mode)).contains(size));
        const QPixmap shown = picture.pixmap(size, 1.0, QIcon::Mode(mode));
        QCOMPARE(shown.size(), size);
        QVERIFY(showsSomething(shown.toImage()));
    }

    // High-density screens get pictures drawn at twice the size, not enlarged ones.
    void everyPictureComesAtTwiceItsSize()
    {
        int pictures = 0;
        for (const QString &folder : {u":/art"_s, u":/ImageList1"_s}) {
            QDirIterator entries(folder, {u"*.png"_s}, QDir::Files, QDirIterator::Subdirectories);
            while (entries.hasNext()) {
                const QString path = entries.next();
                if (path.endsWith(u"@2x.png"))
                    continue;
                ++pictures;
                const QImage single(path);
                const QImage twice(path.chopped(4) + u"@2x.png"_s);
                QVERIFY2(!twice.isNull(), qPrintable(path));
                QCOMPARE(twice.size(), single.size() * 2);
                QVERIFY2(showsSomething(single) && showsSomething(twice), qPrintable(path));
            }
        }
        QCOMPARE(pictures, 25 + 13);
    }

    void lookAsDesigned()
    {
        const TForm1 &window = *designed;
        auto *tree = window.findChild<QTreeWidget *>(u"TreeView1"_s);
        QCOMPARE(tree->font().pixelSize(), 14);
        QVERIFY(tree->font().bold());
        QCOMPARE(tree->palette().color(QPalette::Base), QColor(192, 220, 192));
        QCOMPARE(tree->indentation(), 19);
        QCOMPARE(tree->cursor().shape(), Qt::PointingHandCursor);

        QWidget *button = part(window, u"suiButton1"_s);
        QCOMPARE(button->font().pixelSize(), 14);
        QVERIFY(!button->font().bold());
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(part(window, u"Image1"_s)->cursor().shape(), Qt::PointingHandCursor);

        QWidget *titleBar = part(window, u"suiForm1TitleBar"_s);
        QCOMPARE(QFontInfo(titleBar->font()).pixelSize(), 11);
        QVERIFY(titleBar->font().bold());
        QCOMPARE(titleBar->palette().color(QPalette::Active, QPalette::WindowText), QColor(TitleBar::activeCaption));
        QCOMPARE(titleBar->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(TitleBar::inactiveCaption));

        // "宋体" is found, or stands in by a font that has Chinese glyphs.
        QVERIFY(QFontMetrics(tree->font()).inFont(u'教'));
        const QImage picture = part(window, u"suiForm1"_s)->grab().toImage();
        QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() - 1), QColor(127, 127, 127));
        QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() - 3), QColor(231, 231, 231));
    }

    // Dark on the stripes while the window is active, a lighter grey while another is.
    void captionDimsWhenInactive()
    {
        QWidget *titleBar = part(*designed, u"suiForm1TitleBar"_s);
        const auto darkest = [titleBar] {
            const QImage picture = titleBar->grab().toImage();
            int least = 255;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 48; x < picture.width() - 100; ++x)
                    least = qMin(least, qGray(picture.pixel(x, y)));
            }
            return least;
        };
        designed->activateWindow();
        QTRY_VERIFY(designed->isActiveWindow());
        const int active = darkest();
        QWidget other;
        other.setGeometry(0, 700, 100, 50);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.activateWindow();
        QTRY_VERIFY(!designed->isActiveWindow());
        const int inactive = darkest();
        QVERIFY2(active <= 0x30 && inactive >= 0x50, qPrintable(u"%1, %2"_s.arg(active).arg(inactive)));
    }

    void textsComeFromTheWindowsOwnSong_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("style");
        QTest::newRow("tree") << u"TreeView1"_s << u"Bold"_s;
        QTest::newRow("buttons") << u"suiButton1"_s << u"Regular"_s;
        QTest::newRow("caption") << u"suiForm1TitleBar"_s << u"Bold"_s;
    }

    // Where SimSun is missing, the tree, the buttons and the caption draw their Chinese
    // from the window's own faces, and none of their characters is missing there.
    void textsComeFromTheWindowsOwnSong()
    {
        QFETCH(QString, name);
        QFETCH(QString, style);
        if (QFontDatabase::families().contains(u"SimSun"_s))
            QSKIP("SimSun is installed: the window shows the face it was designed in");
        QStringList texts;
        if (name == u"TreeView1") {
            for (QTreeWidgetItemIterator node(designed->findChild<QTreeWidget *>(name)); *node; ++node)
                texts.append((*node)->text(0));
        } else if (name == u"suiButton1") {
            for (const QAbstractButton *button : designed->findChildren<QAbstractButton *>(QRegularExpression(u"^suiButton"_s)))
                texts.append(button->text());
        } else {
            texts.append(designed->windowTitle());
        }
        QSet<QString> faces;
        for (const QString &text : texts) {
            QTextLayout layout(text, part(*designed, name)->font());
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            for (const QGlyphRun &run : layout.glyphRuns()) {
                faces.insert((run.rawFont().familyName() + u' ' + run.rawFont().styleName()).toLower());
                QVERIFY2(!run.glyphIndexes().contains(0), qPrintable(text)); // a missing glyph's box
            }
        }
        // The caption's Latin letters come from the sans face that stands in for Tahoma.
        faces.remove(u"dejavu sans bold"_s);
        QCOMPARE(faces, QSet<QString>{u"courseware song "_s + style.toLower()});
    }
};

COURSE_TEST_MAIN(LayoutTest)
#include "tst_layout.moc"
