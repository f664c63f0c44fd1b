#include "skin/CourseTree.h"

#include <QAccessible>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <utility>

namespace {

constexpr int expanderSize = 9;
// Longer than a busy reader takes to handle the tree's own focus.
constexpr int focusedNodeDelayMs = 300;
const QColor lineColor(128, 128, 128);

bool isAncestorOrSelf(const QTreeWidgetItem *node, const QTreeWidgetItem *of)
{
    for (; of; of = of->parent()) {
        if (of == node)
            return true;
    }
    return false;
}

bool hasNextSibling(const QModelIndex &index)
{
    return index.model()->rowCount(index.parent()) > index.row() + 1;
}

// The classic tree's dotted line: every other pixel.
void dottedLine(QPainter *painter, QPoint from, QPoint to)
{
    const QPoint step = from.x() == to.x() ? QPoint(0, 2) : QPoint(2, 0);
    if ((from.x() + from.y()) % 2 != 0)
        from += step / 2;
    for (QPoint dot = from; dot.x() <= to.x() && dot.y() <= to.y(); dot += step)
        painter->drawPoint(dot);
}

// 1 for the top-level nodes.
int levelOf(const QModelIndex &index)
{
    int level = 0;
    for (QModelIndex node = index; node.isValid(); node = node.parent())
        ++level;
    return level;
}

} // namespace

CourseTree::CourseTree(QWidget *parent)
    : QTreeWidget(parent)
{
    // Left unset, the column's minimum is measured in the hidden header's own font:
    // a face opened at every start for text nobody sees.
    header()->setMinimumSectionSize(0);
    // Texts keep their full width; the tree scrolls sideways instead of cutting them.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    // One font and one picture size for every node: the first row's height serves all,
    // instead of every row being measured when the tree is laid out.
    setUniformRowHeights(true);
    // A double click is one click, as in the classic control: it does not toggle the node once more.
    setExpandsOnDoubleClick(false);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CourseTree::expandSingle);
    connect(this, &QTreeView::expanded, this, &CourseTree::tellExpanded);
    connect(this, &QTreeView::collapsed, this, &CourseTree::tellExpanded);
    focusedNodeTeller.setSingleShot(true);
    connect(&focusedNodeTeller, &QTimer::timeout, this, &CourseTree::tellFocusedNode);
}

QTreeWidgetItem *CourseTree::nodeAtPosition(int position) const
{
    QTreeWidgetItemIterator node(const_cast<CourseTree *>(this));
    for (; *node && position > 0; ++node)
        --position;
    return *node;
}

QTreeWidgetItem *CourseTree::selectedNode() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void CourseTree::expandSingle()
{
    QTreeWidgetItem *selected = selectedNode();
    for (QTreeWidgetItem *node = previousSelection; node; node = node->parent()) {
        if (!isAncestorOrSelf(node, selected))
            node->setExpanded(false);
    }
    if (selected)
        open(selected);
    previousSelection = selected;
}

void CourseTree::reopenSelected()
{
    if (QTreeWidgetItem *selected = selectedNode())
        open(selected);
}

void CourseTree::open(QTreeWidgetItem *node)
{
    if (node->childCount() > 0)
        node->setExpanded(true);
}

void CourseTree::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (hasFocus()) {
        QTreeWidget::drawRow(painter, option, index);
        return;
    }
    // The selected node keeps its selected icon but shows no highlight.
    QStyleOptionViewItem unfocused = option;
    unfocused.palette.setColor(QPalette::Highlight, Qt::transparent);
    unfocused.palette.setColor(QPalette::HighlightedText, option.palette.color(QPalette::Text));
    QTreeWidget::drawRow(painter, unfocused, index);
}

void CourseTree::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const int indent = indentation();
    const int middleY = rect.top() + rect.height() / 2;
    int levelX = rect.right() + 1 - indent;
    const int centreX = levelX + indent / 2;

    painter->save();
    painter->setPen(lineColor);
    const bool firstRoot = !index.parent().isValid() && index.row() == 0;
    dottedLine(painter, {centreX, firstRoot ? middleY : rect.top()},
               {centreX, hasNextSibling(index) ? rect.bottom() : middleY});
    dottedLine(painter, {centreX, middleY}, {levelX + indent - 2, middleY});
    for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent()) {
        levelX -= indent;
        if (hasNextSibling(ancestor))
            dottedLine(painter, {levelX + indent / 2, rect.top()}, {levelX + indent / 2, rect.bottom()});
    }

    if (model()->hasChildren(index)) {
        const QRect box(centreX - expanderSize / 2, middleY - expanderSize / 2, expanderSize - 1, expanderSize - 1);
        painter->setBrush(Qt::white);
        painter->drawRect(box);
        painter->setPen(Qt::black);
        const QPoint centre = box.center();
        painter->drawLine(box.left() + 2, centre.y(), box.right() - 2, centre.y());
        if (!isExpanded(index))
            painter->drawLine(centre.x(), box.top() + 2, centre.x(), box.bottom() - 2);
    }
    painter->restore();
}

void CourseTree::mousePressEvent(QMouseEvent *event)
{
    // A right click selects nothing, and neither does a click below the nodes.
    if (event->button() == Qt::RightButton || !indexAt(event->position().toPoint()).isValid()) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    const QPoint position = event->position().toPoint();
    pressedIndex = indexAt(position);
    // On the node itself, not on its +/- box, which opens and closes it on its own.
    const bool onSelectedNode = selectedNode() && pressedIndex == indexFromItem(selectedNode())
                                && position.x() >= visualRect(pressedIndex).left();
    QTreeWidget::mousePressEvent(event);
    if (onSelectedNode)
        reopenSelected();
}

void CourseTree::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (std::exchange(releaseEndsDoubleClick, false))
        return;
    emit treeClicked();
}

void CourseTree::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // On another node than the first click, Qt takes it for a new press (through
    // mousePressEvent), and its release is a click of its own.
    const QPersistentModelIndex firstClick = pressedIndex;
    QTreeWidget::mouseDoubleClickEvent(event);
    releaseEndsDoubleClick = pressedIndex == firstClick;
}

void CourseTree::keyPressEvent(QKeyEvent *event)
{
    const bool activates = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                           || (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier);
    if (!activates || !selectedNode()) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    reopenSelected();
    emit treeClicked();
}

bool CourseTree::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QTreeWidget::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    const QRect row = visualRect(index);
    const QRect shown(row.topLeft(), QSize(sizeHintForIndex(index).width(), row.height()));
    if (index.isValid() && (shown.left() < 0 || shown.right() >= viewport()->width()))
        QToolTip::showText(help->globalPos(), index.data().toString(), viewport(), shown);
    else
        QToolTip::hideText();
    return true;
}

void CourseTree::focusInEvent(QFocusEvent *event)
{
    QTreeWidget::focusInEvent(event);
    viewport()->update();
    // After Qt has told of the tree itself taking the focus. The node's focus makes Qt
    // tell the tree's loss of it, and a reader that keeps only the latest change of an
    // object (Orca 48) then drops the tree's gain: so the node is told well after, and
    // the reader names the tree. Not where a node is selected: that reader goes from the
    // tree to the selected node, naming no tree, and Qt 6.8 gives it the wrong one; told
    // at once, the tree's gain is dropped and the reader hears the right node alone.
    focusedNodeTeller.start(selectedItems().isEmpty() ? focusedNodeDelayMs : 0);
}

void CourseTree::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Qt tells the new current node itself.
    focusedNodeTeller.stop();
    // A screen reader hears the level only when it changes, as in other trees; Qt's
    // bridge on Linux has no other way to give it.
    if (previous.isValid())
        model()->setData(previous, QVariant(), Qt::AccessibleTextRole);
    if (current.isValid() && levelOf(current) != levelOf(previous))
        model()->setData(current, tr("%1，第 %2 级").arg(current.data().toString()).arg(levelOf(current)), Qt::AccessibleTextRole);
    QTreeWidget::currentChanged(current, previous);
}

void CourseTree::tellFocusedNode()
{
    // Qt names only the tree when it takes the focus; the reader wants the node it is on.
    if (!QAccessible::isActive() || !currentIndex().isValid())
        return;
    if (QAccessibleInterface *node = accessibleNode(currentIndex())) {
        QAccessibleEvent focus(node, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void CourseTree::tellExpanded(const QModelIndex &index)
{
    if (!QAccessible::isActive())
        return;
    if (hasFocus() && index == currentIndex())
        emit screenReaderNote(isExpanded(index) ? tr("已展开") : tr("已折叠"));
    if (QAccessibleInterface *node = accessibleNode(index)) {
        QAccessible::State changed;
        changed.expanded = true;
        QAccessibleStateChangeEvent change(node, changed);
        QAccessible::updateAccessibility(&change);
    }
}

QAccessibleInterface *CourseTree::accessibleNode(const QModelIndex &index)
{
    // The tree's accessible cells are counted by row as shown, from the top.
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(this);
    if (!tree || !tree->tableInterface() || !index.isValid())
        return nullptr;
    int row = 0;
    for (QModelIndex above = indexAbove(index); above.isValid(); above = indexAbove(above))
        ++row;
    return tree->tableInterface()->cellAt(row, 0);
}

void CourseTree::focusOutEvent(QFocusEvent *event)
{
    QTreeWidget::focusOutEvent(event);
    focusedNodeTeller.stop();
    viewport()->update();
}
