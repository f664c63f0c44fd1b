#include "skin/OrbButton.h"

#include <QEvent>
#include <algorithm>
#include <QMenu>
#include <QPainter>
#include <QWindowStateChangeEvent>

OrbButton::OrbButton(QWidget *parent)
    : SkinButton(parent)
{
    // Reached with Tab; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, &OrbButton::carryOut);
    nameAfterCommand();
}

void OrbButton::setCommand(Command command)
{
    orbCommand = command;
    nameAfterCommand();
}

void OrbButton::nameAfterCommand()
{
    switch (orbCommand) {
    case ControlBox:
        setAccessibleName(tr("控制菜单"));
        break;
    case Close:
        setAccessibleName(tr("关闭"));
        break;
    case Maximize:
        setAccessibleName(window()->isMaximized() ? tr("还原") : tr("最大化"));
        break;
    case Minimize:
        setAccessibleName(tr("最小化"));
        break;
    }
}

bool OrbButton::event(QEvent *event)
{
    // The window this orb acts on is known once it is placed in it.
    if ((event->type() == QEvent::ParentChange || event->type() == QEvent::Polish) && window() != this) {
        window()->removeEventFilter(this);
        window()->installEventFilter(this);
        nameAfterCommand();
    }
    return SkinButton::event(event);
}

bool OrbButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && event->type() == QEvent::WindowStateChange) {
        nameAfterCommand();
        const bool wasMaximized = static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMaximized;
        if (orbCommand == Maximize && window()->isVisible() && wasMaximized != window()->isMaximized())
            emit screenReaderNote(window()->isMaximized() ? tr("已最大化") : tr("已还原"));
    }
    return SkinButton::eventFilter(watched, event);
}

QSize OrbButton::sizeHint() const
{
    return iconSize();
}

void OrbButton::toggleMaximized(QWidget *window)
{
    if (window->isMaximized())
        window->showNormal();
    else
        window->showMaximized();
}

void OrbButton::paintEvent(QPaintEvent *)
{
    const QIcon::Mode mode = isDown() ? QIcon::Selected : underMouse() ? QIcon::Active : QIcon::Normal;
    QPainter painter(this);
    icon().paint(&painter, rect(), Qt::AlignCenter, mode);
    paintFocus(painter, rect());
}

void OrbButton::carryOut()
{
    QWidget *target = window();
    switch (orbCommand) {
    case ControlBox:
        showControlMenu();
        break;
    case Close:
        target->close();
        break;
    case Maximize:
        toggleMaximized(target);
        break;
    case Minimize:
        target->showMinimized();
        break;
    }
}

void OrbButton::showControlMenu()
{
    QWidget *target = window();
    QMenu menu(this);
    menu.addAction(tr("还原(&R)"), target, &QWidget::showNormal)->setEnabled(target->isMaximized());
    menu.addAction(tr("最小化(&N)"), target, &QWidget::showMinimized);
    menu.addAction(tr("最大化(&X)"), target, &QWidget::showMaximized)->setEnabled(!target->isMaximized());
    menu.addSeparator();
    menu.addAction(tr("关闭(&C)"), target, &QWidget::close);
    // Its first command highlighted, as the system menu opens: a screen reader then
    // speaks the menu as it opens.
    QAction *first = *std::find_if(menu.actions().cbegin(), menu.actions().cend(), [](QAction *action) { return action->isEnabled(); });
    QMetaObject::invokeMethod(&menu, [&menu, first] { menu.setActiveAction(first); }, Qt::QueuedConnection);
    menu.exec(mapToGlobal(rect().bottomLeft()));
}
