#include "skin/TitleBar.h"

#include "skin/OrbButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {
constexpr int sectionWidth = 48;
constexpr int orbTop = 4;
constexpr int orbSpacing = 2;
constexpr int orbRightMargin = 6;
} // namespace

TitleBar::TitleBar(QWidget *parent)
    : QWidget(parent)
{
    // Qt repaints the bar when the window's activation changes, as the groups differ.
    QPalette colors = palette();
    colors.setColor(QPalette::Active, QPalette::WindowText, QColor::fromRgb(activeCaption));
    colors.setColor(QPalette::Inactive, QPalette::WindowText, QColor::fromRgb(inactiveCaption));
    colors.setColor(QPalette::Disabled, QPalette::WindowText, QColor::fromRgb(inactiveCaption));
    setPalette(colors);
}

void TitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QSize section(sectionWidth, height());
    painter.drawPixmap(0, 0, left.pixmap(section));
    painter.drawTiledPixmap(QRect(sectionWidth, 0, width() - 2 * sectionWidth, height()),
                            client.pixmap(QSize(sectionWidth + 1, height())));
    painter.drawPixmap(width() - sectionWidth, 0, right.pixmap(section));

    // Dark caption, engraved with a faint light line below, between the left
    // section and the orbs, wherever the orbs were laid out.
    int orbsLeft = width();
    for (const OrbButton *orb : findChildren<OrbButton *>(QString(), Qt::FindDirectChildrenOnly))
        orbsLeft = qMin(orbsLeft, orb->x());
    const QString caption = window()->windowTitle();
    const QRect captionArea(sectionWidth, 0, orbsLeft - orbSpacing - sectionWidth, height());
    const QString shown = fontMetrics().elidedText(caption, Qt::ElideRight, captionArea.width());
    painter.setPen(QColor(255, 255, 255, 120));
    painter.drawText(captionArea.translated(0, 1), Qt::AlignCenter, shown);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionArea, Qt::AlignCenter, shown);
}

void TitleBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    int x = width() - orbRightMargin;
    for (OrbButton *orb : findChildren<OrbButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        x -= orb->width();
        orb->move(x, orbTop);
        x -= orbSpacing;
    }
}

void TitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || window()->isMaximized())
        return;
    pressedAt = event->globalPosition().toPoint();
    grabOffset = pressedAt - window()->pos();
    pressed = true;
}

void TitleBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->globalPosition().toPoint();
    if (draggingByHand) {
        window()->move(at - grabOffset);
        return;
    }
    // Handed to the window manager only once the mouse really moves: from the press
    // on, it would keep the second click of a double click to itself.
    if ((at - pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    QWindow *handle = window()->windowHandle();
    draggingByHand = !(handle && handle->startSystemMove());
    if (draggingByHand)
        window()->move(at - grabOffset);
    else
        pressed = false;
}

void TitleBar::mouseReleaseEvent(QMouseEvent *)
{
    pressed = false;
    draggingByHand = false;
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        OrbButton::toggleMaximized(window());
}
