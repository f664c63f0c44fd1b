#pragma once

#include <QTimer>
#include <QTreeWidget>

class QAccessibleInterface;

// The course tree as the classic tree control behaves: dotted lines and +/- boxes,
// single-expand selection (a click on the selected, collapsed node opens it again),
// no highlight while unfocused, tooltips for texts that do not fit, a right click
// that selects nothing, and one click signal for every left click, double clicks
// included, and for Enter or Space on the selected node.
class CourseTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CourseTree(QWidget *parent = nullptr);

    // The node at a position counted depth-first over all nodes, expanded or not.
    QTreeWidgetItem *nodeAtPosition(int position) const;

    // The selected node, or nullptr.
    QTreeWidgetItem *selectedNode() const;

    // Opens a node that has children; a lesson has none to show, and a screen reader
    // would call it "expanded".
    void open(QTreeWidgetItem *node);

signals:
    // After every left click anywhere in the tree, whether or not it changed the
    // selection; once for a double click. Also after Enter or Space on the selected
    // node; moving the selection with the keyboard is no click.
    void treeClicked();
    // For screen readers: what Qt's bridge does not tell them, as the node under the
    // focus opening or closing.
    void screenReaderNote(const QString &sentence);

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    // What a screen reader is told of the nodes: which one has the focus, which level it
    // is on when that changes, and each node that opens or closes.
    void tellFocusedNode();
    void tellExpanded(const QModelIndex &index);
    QAccessibleInterface *accessibleNode(const QModelIndex &index);

    void expandSingle();
    // The selected node opens again when clicked while collapsed.
    void reopenSelected();

    // Tells the focused node once the tree has taken the focus.
    QTimer focusedNodeTeller;
    QTreeWidgetItem *previousSelection = nullptr;
    QPersistentModelIndex pressedIndex;
    // The release that ends a double click is no second click.
    bool releaseEndsDoubleClick = false;
};
