// The program's rules that need no window and no web engine: the text of an error
// box, where the program and its lessons are found, the page for a missing lesson,
// the zoom steps, what each entry and control does, how drawing is chosen, the
// caption's contrast on the title bar's stripes and the window's fit on common screens.
#include "app/AppPath.h"
#include "app/ErrorText.h"
#include "app/SoftwareDrawing.h"
#include "mainwindow/Commands.h"
#include "mainwindow/LessonMaterial.h"
#include "platform/ZoomSteps.h"
#include "skin/Anchors.h"
#include "skin/ScreenFit.h"
#include "skin/TitleBar.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(Command::Kind)

namespace {

const QString kindergarten = u"《综合素质（幼儿园）》"_s;

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

double contrast(QRgb one, QRgb other)
{
    const double first = luminance(one), second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The window as designed, in the skin panel's coordinates (981 × 632).
const QSize designedPanel(981, 632);
const QRect designedWindow(216, 103, 983, 633);
const QRect designedTree(8, 108, 308, 518);
const QRect designedFrame(323, 107, 651, 519);
const QRect designedLogo(830, 31, 144, 67);
constexpr int buttonLefts[] = {8, 110, 213, 316, 419, 522, 625, 728};
// A button's caption, four characters of 14 px, with 4 px on either side.
constexpr int buttonMinimum = 4 * 14 + 2 * 4;
constexpr int titleBarBottom = 24;

} // namespace

class RulesTest : public QObject
{
    Q_OBJECT

private slots:
    void errorBoxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << u"Access denied"_s << u"Access denied."_s;
        QTest::newRow("digit") << u"Error 5"_s << u"Error 5."_s;
        QTest::newRow("full stop kept") << u"Done."_s << u"Done."_s;
        QTest::newRow("exclamation kept") << u"Stop!"_s << u"Stop!"_s;
        QTest::newRow("comma sorts before the stop") << u"a,"_s << u"a,"_s;
        QTest::newRow("space sorts before the stop") << u"trailing "_s << u"trailing "_s;
        QTest::newRow("closing parenthesis sorts before") << u"(x)"_s << u"(x)"_s;
        QTest::newRow("slash sorts after") << u"path/"_s << u"path/."_s;
        QTest::newRow("colon sorts after") << u"reason:"_s << u"reason:."_s;
        QTest::newRow("question mark sorts after") << u"why?"_s << u"why?."_s;
        QTest::newRow("empty stays empty") << QString() << QString();
        QTest::newRow("chinese text") << u"无法打开页面"_s << u"无法打开页面."_s;
        QTest::newRow("chinese full stop kept") << u"无法打开页面。"_s << u"无法打开页面。"_s;
        QTest::newRow("chinese exclamation kept") << u"出错了！"_s << u"出错了！"_s;
        QTest::newRow("chinese question kept") << u"为什么？"_s << u"为什么？"_s;
        QTest::newRow("other full-width mark gets one") << u"（注）"_s << u"（注）."_s;
    }

    void errorBoxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(::errorBoxText(message), shown);
    }

    // Found from the executable, whatever the working directory.
    void appPathIsTheExecutablesFolder()
    {
        const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
        const QString before = QDir::currentPath();
        QDir::setCurrent(QDir::rootPath());
        QCOMPARE(GetAppPath(), folder);
        QCOMPARE(appRelativePath(u"data\\课程资料.htm"_s), folder + u"data"_s + QDir::separator() + u"课程资料.htm"_s);
        QDir::setCurrent(before);
    }

    void lessonPathsStayInsideTheCourseFolder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("relative");
        QTest::newRow("lesson") << u"[模块一] 第1章—教育观"_s << u"data\\课程\\[模块一] 第1章—教育观.htm"_s;
        QTest::newRow("ideographic space") << u"第一章　教育观"_s << u"data\\课程\\第一章　教育观.htm"_s;
        QTest::newRow("full-width bar and colon kept")
            << u"第一部分：章节题库｜一"_s << u"data\\课程\\第一部分：章节题库｜一.htm"_s;
        QTest::newRow("parent folders") << u"../../etc/passwd"_s << u"data\\课程\\.._.._etc_passwd.htm"_s;
        QTest::newRow("backslashes") << u"..\\..\\x"_s << u"data\\课程\\.._.._x.htm"_s;
        QTest::newRow("drive and wildcards") << u"C:*?\"<>|"_s << u"data\\课程\\C_______.htm"_s;
        QTest::newRow("control characters") << u"a\nb\tc"_s << u"data\\课程\\a_b_c.htm"_s;
        QTest::newRow("dots alone") << u".."_s << u"data\\课程\\...htm"_s;
    }

    void lessonPathsStayInsideTheCourseFolder()
    {
        QFETCH(QString, text);
        QFETCH(QString, relative);
        QCOMPARE(lessonRelativePath(text), relative);
        const QFileInfo file(appRelativePath(lessonRelativePath(text)));
        QCOMPARE(file.absolutePath(), QCoreApplication::applicationDirPath() + u"/data/课程"_s);
    }

    void missingLessonPage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("plain") << u"第1章　职业理念"_s << u"/c/data/课程/第1章　职业理念.htm"_s
                               << QStringList{u"<title>第1章　职业理念</title>"_s, u"/c/data/课程/第1章　职业理念.htm"_s}
                               << QStringList{u"%1"_s, u"%2"_s, u"/*notice.css*/"_s};
        QTest::newRow("markup and placeholders as they stand")
            << u"<b>x</b> & %2"_s << u"/a %1/<b>.htm"_s
            << QStringList{u"&lt;b&gt;x&lt;/b&gt; &amp; %2"_s, u"/a %1/&lt;b&gt;.htm"_s} << QStringList{u"<b>"_s};
    }

    void missingLessonPage()
    {
        QFETCH(QString, text);
        QFETCH(QString, path);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        const QString page = ::missingLessonPage(text, path);
        for (const QString &part : shown)
            QVERIFY2(page.contains(part), qPrintable(part));
        for (const QString &part : absent)
            QVERIFY2(!page.contains(part), qPrintable(part));
    }

    void zoomSteps_data()
    {
        QTest::addColumn<qreal>("current");
        QTest::addColumn<int>("direction");
        QTest::addColumn<qreal>("next");
        QTest::newRow("larger from 100 %") << 1.0 << 1 << 1.1;
        QTest::newRow("smaller from 100 %") << 1.0 << -1 << 0.9;
        QTest::newRow("back to 100 %") << 2.5 << 0 << 1.0;
        QTest::newRow("larger from between steps") << 1.05 << 1 << 1.1;
        QTest::newRow("smaller from between steps") << 1.05 << -1 << 1.0;
        QTest::newRow("a third counts as 33 %") << 1.0 / 3 << -1 << 0.25;
        QTest::newRow("nearly a step counts as it") << 1.099 << 1 << 1.25;
        QTest::newRow("largest stays") << 5.0 << 1 << 5.0;
        QTest::newRow("largest, one down") << 5.0 << -1 << 4.0;
        QTest::newRow("smallest stays") << 0.25 << -1 << 0.25;
        QTest::newRow("smallest, one up") << 0.25 << 1 << 0.33;
        QTest::newRow("above the range, larger") << 7.0 << 1 << 5.0;
        QTest::newRow("above the range, smaller") << 7.0 << -1 << 5.0;
        QTest::newRow("below the range, smaller") << 0.1 << -1 << 0.25;
        QTest::newRow("below the range, larger") << 0.1 << 1 << 0.25;
    }

    void zoomSteps()
    {
        QFETCH(qreal, current);
        QFETCH(int, direction);
        QFETCH(qreal, next);
        QCOMPARE(zoomStep(current, direction), next);
    }

    // Whole texts, exactly as written: no trimming, folding or prefixes.
    void treeCommands_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Command::Kind>("kind");
        QTest::addColumn<QString>("argument");
        const QString none;
        QTest::newRow("selected materials") << u"辅导课程和复习资料精选"_s << Command::LocalPage << u"data\\课程资料.htm"_s;
        QTest::newRow("lecture group head") << u"精讲班视频课程"_s << Command::Nothing << none;
        QTest::newRow("paper lecture group head") << u"真题解析班视频课程"_s << Command::Nothing << none;
        QTest::newRow("key points group head") << u"考点视频精讲"_s << Command::Nothing << none;
        QTest::newRow("past papers group head") << u"历年真题详解"_s << Command::Nothing << none;
        QTest::newRow("question bank group head") << u"章节题库|模拟试题"_s << Command::Nothing << none;
        QTest::newRow("forecast group head") << u"考前预测"_s << Command::Nothing << none;
        QTest::newRow("consultation") << u"在线咨询"_s << Command::Link << u"?@kv7rmt"_s;
        QTest::newRow("contact") << u"联系我们"_s << Command::LocalPage << u"data\\联系我们.htm"_s;
        QTest::newRow("exit") << u"退出"_s << Command::Exit << none;

        QTest::newRow("lesson: lecture") << u"[模块一] 第1章—教育观"_s << Command::Lesson << none;
        QTest::newRow("lesson: past paper") << u"2015年上半年"_s + kindergarten + u"真题及详解"_s << Command::Lesson << none;
        QTest::newRow("lesson: key point module") << u"模块一　职业理念"_s << Command::Lesson << none;
        QTest::newRow("lesson: key point chapter") << u"第二章　儿童观"_s << Command::Lesson << none;
        QTest::newRow("lesson: question bank part") << u"第一部分：章节题库"_s << Command::Lesson << none;
        QTest::newRow("lesson: question bank chapter") << u"第1章　职业理念"_s << Command::Lesson << none;
        QTest::newRow("lesson: forecast")
            << u"2015年下半年"_s + kindergarten + u"预测试题及详解（一）"_s << Command::Lesson << none;
        QTest::newRow("lesson: older past paper")
            << u"2011年下半年"_s + kindergarten + u"真题及详解"_s << Command::Lesson << none;

        QTest::newRow("trailing space") << u"联系我们 "_s << Command::Lesson << none;
        QTest::newRow("leading space") << u" 退出"_s << Command::Lesson << none;
        QTest::newRow("longer text") << u"退出程序"_s << Command::Lesson << none;
        QTest::newRow("full-width bar") << u"章节题库｜模拟试题"_s << Command::Lesson << none;
        QTest::newRow("traditional characters") << u"在線諮詢"_s << Command::Lesson << none;
    }

    void treeCommands()
    {
        QFETCH(QString, text);
        QFETCH(Command::Kind, kind);
        QFETCH(QString, argument);
        const Command command = treeCommand(text);
        QCOMPARE(command.kind, kind);
        QCOMPARE(command.argument.toString(), argument);
    }

    void controlCommands_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Command::Kind>("kind");
        QTest::addColumn<QString>("argument");
        QTest::newRow("button 1: exam news") << u"suiButton1"_s << Command::Link << u"?@jsz"_s;
        QTest::newRow("button 2: review material") << u"suiButton2"_s << Command::LocalPage << u"data\\课程资料.htm"_s;
        QTest::newRow("button 3: courses") << u"suiButton3"_s << Command::Link << u"?@jsz2"_s;
        QTest::newRow("button 4: past papers") << u"suiButton4"_s << Command::Link << u"?@jsz2"_s;
        QTest::newRow("button 5: question bank") << u"suiButton5"_s << Command::Link << u"?@jsz2"_s;
        QTest::newRow("button 6: forum") << u"suiButton6"_s << Command::Link << u"?@jsz"_s;
        QTest::newRow("button 7: contact") << u"suiButton7"_s << Command::LocalPage << u"data\\联系我们.htm"_s;
        QTest::newRow("button 8: consultation") << u"suiButton8"_s << Command::Link << u"?@kv7rmt"_s;
        QTest::newRow("logo: home page") << u"Image1"_s << Command::HomePage << QString();
    }

    void controlCommands()
    {
        QFETCH(QString, control);
        QFETCH(Command::Kind, kind);
        QFETCH(QString, argument);
        const QList<ControlCommand> table = ::controlCommands();
        QCOMPARE(table.size(), 9);
        const auto entry = std::find_if(table.begin(), table.end(),
                                        [&](const ControlCommand &each) { return each.objectName == control; });
        QVERIFY(entry != table.end());
        QCOMPARE(std::count_if(table.begin(), table.end(),
                               [&](const ControlCommand &each) { return each.objectName == control; }),
                 1);
        QCOMPARE(entry->command.kind, kind);
        QCOMPARE(entry->command.argument.toString(), argument);
    }

    void emulationsAreKnownByName_data()
    {
        QTest::addColumn<QByteArray>("renderer");
        QTest::addColumn<bool>("emulated");
        QTest::newRow("Mesa llvmpipe") << "llvmpipe (LLVM 15.0.6, 256 bits)"_ba << true;
        QTest::newRow("Mesa softpipe") << "softpipe"_ba << true;
        QTest::newRow("SwiftShader") << "Google SwiftShader"_ba << true;
        QTest::newRow("Windows GDI") << "GDI Generic"_ba << true;
        QTest::newRow("Windows WARP") << "Microsoft Basic Render Driver"_ba << true;
        QTest::newRow("Intel") << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"_ba << false;
        QTest::newRow("AMD through LLVM") << "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)"_ba << false;
        QTest::newRow("NVIDIA") << "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2"_ba << false;
    }

    void emulationsAreKnownByName()
    {
        QFETCH(QByteArray, renderer);
        QFETCH(bool, emulated);
        QCOMPARE(isEmulatedRenderer(renderer), emulated);
    }

    void graphicsDevicesAreFoundByTheirNodes_data()
    {
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<bool>("found");
        QTest::newRow("a virtual machine's") << QStringList{u"null"_s, u"tty0"_s, u"fb0"_s, u"input/event0"_s} << false;
        QTest::newRow("DRM card") << QStringList{u"null"_s, u"dri/card0"_s} << true;
        QTest::newRow("DRM render node only") << QStringList{u"dri/renderD128"_s} << true;
        QTest::newRow("empty DRM folder") << QStringList{u"dri/"_s} << false;
        QTest::newRow("NVIDIA") << QStringList{u"nvidiactl"_s, u"nvidia0"_s} << true;
        QTest::newRow("Mali") << QStringList{u"mali0"_s} << true;
    }

    void graphicsDevicesAreFoundByTheirNodes()
    {
        QFETCH(QStringList, nodes);
        QFETCH(bool, found);
        QTemporaryDir devices;
        for (const QString &node : nodes) {
            const QString path = devices.filePath(node);
            QDir().mkpath(QFileInfo(path).path());
            if (!node.endsWith(u'/'))
                QFile(path).open(QIODevice::WriteOnly);
        }
        QCOMPARE(hasGraphicsDevice(devices.path()), found);
    }
    void captionReadsOnEveryStripe_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<uint>("caption");
        // The caption stands between the end sections, on the client section alone.
        const struct
        {
            const char *density;
            QString picture;
        } sections[] = {{"1x", u":/art/titlebar/stripes-client.png"_s}, {"2x", u":/art/titlebar/stripes-client@2x.png"_s}};
        for (const auto &section : sections) {
            QTest::addRow("active at %s", section.density) << section.picture << uint(TitleBar::activeCaption);
            QTest::addRow("inactive at %s", section.density) << section.picture << uint(TitleBar::inactiveCaption);
        }
    }

    // At least 4.5 to 1 against every colour of the stripes, as drawn over the
    // panel, but the rim along the bar's bottom that the centred caption never reaches.
    void captionReadsOnEveryStripe()
    {
        QFETCH(QString, picture);
        QFETCH(uint, caption);
        const QImage stripes = QImage(picture).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!stripes.isNull(), qPrintable(picture));
        const int rim = stripes.height() / 23;
        const QColor panel(231, 231, 231);
        double least = 21;
        for (int y = 0; y < stripes.height() - rim; ++y) {
            for (int x = 0; x < stripes.width(); ++x) {
                const QColor pixel = stripes.pixelColor(x, y);
                const double alpha = pixel.alphaF();
                const QRgb shown = qRgb(qRound(pixel.red() * alpha + panel.red() * (1 - alpha)),
                                        qRound(pixel.green() * alpha + panel.green() * (1 - alpha)),
                                        qRound(pixel.blue() * alpha + panel.blue() * (1 - alpha)));
                least = std::min(least, contrast(caption, shown));
            }
        }
        QVERIFY2(least >= 4.5, qPrintable(u"%1 to 1"_s.arg(least, 0, 'f', 2)));
    }

    // The inactive window's caption stands apart from the active one's.
    void inactiveCaptionIsLighter()
    {
        QVERIFY(luminance(TitleBar::inactiveCaption) > luminance(TitleBar::activeCaption));
        QVERIFY(contrast(TitleBar::activeCaption, TitleBar::inactiveCaption) >= 2);
    }

    void fitsEveryCommonScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("scale");
        QTest::newRow("1366x768 at 100%") << QSize(1366, 768) << 1.0;
        QTest::newRow("1366x768 at 125%") << QSize(1366, 768) << 1.25;
        QTest::newRow("1920x1080 at 150%") << QSize(1920, 1080) << 1.5;
        QTest::newRow("1280x800 at 200%") << QSize(1280, 800) << 2.0;
        QTest::newRow("1024x768 at 100%") << QSize(1024, 768) << 1.0;
        QTest::newRow("designed") << QSize(983, 633) << 1.0;
    }

    // The window restored and maximised: within the screen, the toolbar's eight buttons
    // and the logo whole and apart, the tree and the frame taking what is left.
    void fitsEveryCommonScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(double, scale);
        const QRect available(QPoint(), QSize(qRound(screen.width() / scale), qRound(screen.height() / scale)));

        const QRect restored = fitWithin(designedWindow, available);
        QVERIFY(available.contains(restored));
        QCOMPARE(restored.size(), designedWindow.size().boundedTo(available.size()));

        for (const QSize window : {restored.size(), available.size()}) {
            const QSize panel = window - QSize(2, 1);
            QList<RowItem> row;
            for (const int left : buttonLefts)
                row.append({QRect(left, 28, 96, 73), buttonMinimum});
            row.append({designedLogo, designedLogo.width() / 2});
            const QRect logo = anchoredBounds(designedLogo, {false, true, true, false}, designedPanel, panel);
            const QList<QRect> toolbar = fitRow(row, logo.right(), 2);
            QCOMPARE(toolbar.size(), 9);
            const QRect tree = anchoredBounds(designedTree, {true, true, false, true}, designedPanel, panel);
            const QRect frame = anchoredBounds(designedFrame, {true, true, true, true}, designedPanel, panel);

            QList<QRect> controls = toolbar;
            controls << tree << frame;
            const QRect belowTitleBar(0, titleBarBottom, panel.width(), panel.height() - titleBarBottom);
            for (qsizetype one = 0; one < controls.size(); ++one) {
                QVERIFY2(belowTitleBar.contains(controls.at(one)), qPrintable(u"control %1"_s.arg(one)));
                for (qsizetype other = one + 1; other < controls.size(); ++other)
                    QVERIFY2(!controls.at(one).intersects(controls.at(other)), qPrintable(u"controls %1 and %2"_s.arg(one).arg(other)));
            }
            for (qsizetype button = 0; button < 8; ++button) {
                QVERIFY(toolbar.at(button).width() >= buttonMinimum);
                QCOMPARE(toolbar.at(button).height(), 73);
            }
            const QRect shownLogo = toolbar.last();
            QVERIFY(shownLogo.width() >= designedLogo.width() / 2);
            QVERIFY(qAbs(shownLogo.height() * designedLogo.width() - shownLogo.width() * designedLogo.height()) <= designedLogo.width());
            QCOMPARE(panel.width() - shownLogo.right() - 1, 7);
            // The row as designed wherever it has room.
            if (panel.width() >= designedPanel.width())
                QCOMPARE(toolbar.first(), QRect(8, 28, 96, 73));
            QCOMPARE(panel.height() - tree.bottom() - 1, 6);
            QCOMPARE(panel.width() - frame.right() - 1, 7);
            QVERIFY(tree.height() > 200 && frame.height() > 200 && frame.width() >= tree.width());
        }
    }

    void fitWithinKeepsWhatFits_data()
    {
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("fitted");
        QTest::newRow("inside") << QRect(10, 20, 300, 200) << QRect(0, 0, 1366, 738) << QRect(10, 20, 300, 200);
        QTest::newRow("over the right edge") << QRect(1200, 20, 300, 200) << QRect(0, 0, 1366, 738) << QRect(1066, 20, 300, 200);
        QTest::newRow("too tall, centred") << QRect(216, 103, 983, 633) << QRect(0, 0, 1093, 614) << QRect(110, 0, 983, 614);
        QTest::newRow("too large") << QRect(216, 103, 983, 633) << QRect(0, 0, 640, 400) << QRect(0, 0, 640, 400);
        QTest::newRow("screen to the right") << QRect(0, 0, 983, 633) << QRect(1366, 30, 1280, 690) << QRect(1366, 30, 983, 633);
    }

    void fitWithinKeepsWhatFits()
    {
        QFETCH(QRect, bounds);
        QFETCH(QRect, available);
        QFETCH(QRect, fitted);
        QCOMPARE(fitWithin(bounds, available), fitted);
    }
};

QTEST_GUILESS_MAIN(RulesTest)
#include "tst_rules.moc"
