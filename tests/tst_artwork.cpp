// The pictures show what they should on every build machine: the logo's wordmark is
// legible letters inside its plaque at both densities, and no drawing leaves its
// letters to a font the build machine may lack, which would draw them as boxes.
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The wordmark's two rows and the red rule's right end, in the logo's own 144 × 67 units.
const QRect upperRow(39, 12, 104, 24);
const QRect lowerRow(39, 40, 104, 16);
constexpr int ruleRight = 137;

// Dark enough to be lettering: not the plaque, its rim or the window behind it.
bool isInk(QRgb pixel)
{
    return qAlpha(pixel) > 128 && qGray(pixel) < 150;
}

struct Ink
{
    QRect bounds;
    int pixels = 0;
};

Ink inkWithin(const QImage &picture, const QRect &area)
{
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isInk(picture.pixel(x, y))) {
                ++ink.pixels;
                ink.bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

} // namespace

class ArtworkTest : public QObject
{
    Q_OBJECT

private slots:
    void wordmarkIsLettersInsideThePlaque_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QRect>("row");
        QTest::newRow("1x: Kelvaro考试") << u":/art/logo.png"_s << 1 << upperRow;
        QTest::newRow("1x: Torvinel") << u":/art/logo.png"_s << 1 << lowerRow;
        QTest::newRow("2x: Kelvaro考试") << u":/art/logo@2x.png"_s << 2 << upperRow;
        QTest::newRow("2x: Torvinel") << u":/art/logo@2x.png"_s << 2 << lowerRow;
    }

    void wordmarkIsLettersInsideThePlaque()
    {
        QFETCH(QString, resource);
        QFETCH(int, scale);
        QFETCH(QRect, row);
        const QImage picture = QImage(resource).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(picture.size(), QSize(144, 67) * scale);
        const QRect area(row.topLeft() * scale, row.size() * scale);
        const Ink ink = inkWithin(picture, area);
        QVERIFY2(ink.pixels > 0, "no lettering at all");
        // Letters are strokes with counters and gaps between them; a missing glyph is
        // a filled box, and a row of them fills nearly all of its bounds.
        const double coverage = double(ink.pixels) / (ink.bounds.width() * ink.bounds.height());
        QVERIFY2(coverage < 0.6, qPrintable(u"ink covers %1 of the row's bounds"_s.arg(coverage)));
        QVERIFY2(ink.bounds.right() < (ruleRight + 1) * scale,
                 qPrintable(u"lettering reaches x = %1"_s.arg(ink.bounds.right() / double(scale))));
    }

    void noDrawingNeedsAFont()
    {
        QDirIterator drawings(u"" COURSE_ART_DIR ""_s, {u"*.svg"_s}, QDir::Files, QDirIterator::Subdirectories);
        int checked = 0;
        while (drawings.hasNext()) {
            QFile drawing(drawings.next());
            QVERIFY(drawing.open(QIODevice::ReadOnly));
            QVERIFY2(!drawing.readAll().contains("<text"), qPrintable(drawing.fileName()));
            ++checked;
        }
        QVERIFY(checked > 0);
    }
};

QTEST_GUILESS_MAIN(ArtworkTest)
#include "tst_artwork.moc"
