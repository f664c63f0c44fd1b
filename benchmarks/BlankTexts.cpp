#include "BlankTexts.h"

#include <QAbstractButton>
#include <QTreeWidget>

void blankTexts(QWidget *window)
{
    for (auto *tree : window->findChildren<QTreeWidget *>()) {
        for (QTreeWidgetItemIterator node(tree); *node; ++node)
            (*node)->setText(0, QString());
    }
    for (auto *button : window->findChildren<QAbstractButton *>())
        button->setText(QString());
    window->setWindowTitle(QString());
}
