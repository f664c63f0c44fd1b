#include "skin/Anchors.h"

#include "skin/ScreenFit.h"

#include <QWidget>
#include <algorithm>

namespace {

// The least room between two controls of a row that has to give way.
constexpr int minimumRowGap = 2;

// Where an edge pair puts a span: both edges stretch it, the far edge alone moves it.
void place(bool nearEdge, bool farEdge, int designedStart, int designedLength, int designedExtent, int extent,
           int &start, int &length)
{
    const int farDistance = designedExtent - designedStart - designedLength;
    start = designedStart;
    length = designedLength;
    if (nearEdge && farEdge)
        length = extent - designedStart - farDistance;
    else if (farEdge)
        start = extent - farDistance - designedLength;
}

} // namespace

QRect anchoredBounds(const QRect &designed, AnchorEdges edges, const QSize &designedPanel, const QSize &panel)
{
    int left = 0, width = 0, top = 0, height = 0;
    place(edges.left, edges.right, designed.x(), designed.width(), designedPanel.width(), panel.width(), left, width);
    place(edges.top, edges.bottom, designed.y(), designed.height(), designedPanel.height(), panel.height(), top, height);
    return {left, top, width, height};
}

void Anchors::capture(const QWidget *panel)
{
    designedPanel = panel->size();
    children.clear();
    rows.clear();
    const QList<QWidget *> all = panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : all) {
        const QVariant edges = child->property("anchors");
        if (!edges.isValid())
            continue;
        const QString names = edges.toString();
        children.append({child, child->geometry(),
                         {names.contains(u"left"), names.contains(u"top"), names.contains(u"right"),
                          names.contains(u"bottom")}});
    }
    for (const Anchored &end : std::as_const(children)) {
        if (end.edges.left || !end.edges.right)
            continue;
        // The controls in the same band, on its left and inside the panel.
        Row row;
        for (QWidget *child : all) {
            const QRect bounds = child->geometry();
            const bool inBand = bounds.top() <= end.designed.bottom() && bounds.bottom() >= end.designed.top();
            if (child != end.widget && inBand && bounds.left() >= 0 && bounds.right() < end.designed.left())
                row.widgets.append(child);
        }
        std::sort(row.widgets.begin(), row.widgets.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
        row.widgets.append(end.widget);
        for (QWidget *widget : std::as_const(row.widgets))
            row.designed.append(widget->geometry());
        rows.append(row);
    }
}

void Anchors::apply(const QWidget *panel) const
{
    for (const Anchored &child : children)
        child.widget->setGeometry(anchoredBounds(child.designed, child.edges, designedPanel, panel->size()));
    for (const Row &row : rows) {
        QList<RowItem> items;
        for (qsizetype index = 0; index < row.widgets.size(); ++index)
            items.append({row.designed.at(index), row.widgets.at(index)->minimumSizeHint().width()});
        const QList<QRect> placed = fitRow(items, row.widgets.last()->geometry().right(), minimumRowGap);
        for (qsizetype index = 0; index < row.widgets.size(); ++index)
            row.widgets.at(index)->setGeometry(placed.at(index));
    }
}
