#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

// The edges of its panel a child keeps its designed distances to.
struct AnchorEdges
{
    bool left, top, right, bottom;
};

// Where a child designed at designed in a panel of designedPanel goes in a panel
// of panel: both edges of a pair stretch it, the far edge alone moves it.
QRect anchoredBounds(const QRect &designed, AnchorEdges edges, const QSize &designedPanel, const QSize &panel);

// Keeps a panel's children at their designed distances from the edges they are
// anchored to. A child names its edges in the dynamic property "anchors", for
// instance "left,top,bottom"; a child without it keeps its place (left and top).
// A child anchored to the right alone never covers the children on its left in
// its band: where the panel is too narrow for the design, the row gives way as
// fitRow (ScreenFit.h) says, each child down to its minimum size hint.
class Anchors
{
public:
    // Records the designed geometry of the panel's children; call while the panel
    // still has its designed size.
    void capture(const QWidget *panel);

    void apply(const QWidget *panel) const;

private:
    struct Anchored
    {
        QWidget *widget;
        QRect designed;
        AnchorEdges edges;
    };
    struct Row
    {
        QList<QWidget *> widgets; // from left to right, the right-anchored one last
        QList<QRect> designed;
    };
    QSize designedPanel;
    QList<Anchored> children;
    QList<Row> rows;
};
