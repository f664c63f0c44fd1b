#pragma once

#include <QList>
#include <QRect>

// How the window and its top row fit a screen smaller than the design: pure
// rules, on logical pixels, kept apart from the widgets that follow them.

// A window's bounds within a screen's available area: no larger than the area,
// and moved inside it, keeping its centre where it can.
QRect fitWithin(const QRect &bounds, const QRect &available);

// One item of a row of controls side by side, from left to right.
struct RowItem
{
    QRect designed;
    int minimumWidth;
};

// The bounds of a row whose last item is held to rightEdge (its right-most
// pixel column) and the others to their designed lefts. Where the row is too
// narrow for its design, the gaps give way first, down to minimumGap; then the
// items before the last, evenly, down to their minimum widths; then the last
// one, keeping its proportions and its vertical centre. Nothing overlaps while
// the row has room for every item at its minimum.
QList<QRect> fitRow(const QList<RowItem> &row, int rightEdge, int minimumGap);
