#include "skin/ScreenFit.h"

#include <algorithm>

QRect fitWithin(const QRect &bounds, const QRect &available)
{
    QRect fitted(bounds.topLeft(), bounds.size().boundedTo(available.size()));
    if (fitted.size() != bounds.size())
        fitted.moveCenter(bounds.center());
    fitted.moveLeft(std::clamp(fitted.left(), available.left(), available.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), available.top(), available.bottom() + 1 - fitted.height()));
    return fitted;
}

QList<QRect> fitRow(const QList<RowItem> &row, int rightEdge, int minimumGap)
{
    QList<QRect> placed;
    if (row.isEmpty())
        return placed;
    const qsizetype leading = row.size() - 1; // the items before the last
    const QRect designedLast = row.last().designed;
    QRect last = designedLast;
    last.moveRight(rightEdge);
    const int start = row.first().designed.left();
    const int room = rightEdge + 1 - start;

    int designedWidths = designedLast.width();
    int designedGaps = 0;
    for (qsizetype index = 0; index < leading; ++index) {
        designedWidths += row.at(index).designed.width();
        designedGaps += row.at(index + 1).designed.left() - row.at(index).designed.right() - 1;
    }
    if (designedWidths + designedGaps <= room) {
        for (qsizetype index = 0; index < leading; ++index)
            placed.append(row.at(index).designed);
        placed.append(last);
        return placed;
    }

    // The gaps first, evenly, down to their minimum.
    const int gapCount = int(leading);
    const int gap = gapCount ? std::max(minimumGap, (room - designedWidths) / gapCount) : 0;
    // Then the leading items, each by the same amount down to its minimum.
    const int leadingRoom = room - gap * gapCount - designedLast.width();
    const int leadingDesigned = designedWidths - designedLast.width();
    const int shrinkEach = leading && leadingRoom < leadingDesigned
                               ? (leadingDesigned - leadingRoom + gapCount - 1) / gapCount
                               : 0;
    int x = start;
    for (qsizetype index = 0; index < leading; ++index) {
        const RowItem &item = row.at(index);
        const int width = std::max(item.minimumWidth, item.designed.width() - shrinkEach);
        placed.append(QRect(x, item.designed.top(), width, item.designed.height()));
        x += width + gap;
    }
    // Lastly the last item, in proportion.
    const int lastWidth = std::clamp(rightEdge + 1 - x, row.last().minimumWidth, designedLast.width());
    if (lastWidth < designedLast.width()) {
        const int lastHeight = designedLast.height() * lastWidth / designedLast.width();
        last = QRect(0, 0, lastWidth, lastHeight);
        last.moveRight(rightEdge);
        last.moveTop(designedLast.top() + (designedLast.height() - lastHeight) / 2);
    }
    placed.append(last);
    return placed;
}
