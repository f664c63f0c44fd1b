#include "skin/ClickableImage.h"

#include <QPainter>

ClickableImage::ClickableImage(QWidget *parent)
    : SkinButton(parent)
{
    // Reached with Tab; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

QSize ClickableImage::sizeHint() const
{
    return iconSize();
}

QSize ClickableImage::minimumSizeHint() const
{
    return iconSize() / 2;
}

void ClickableImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    icon().paint(&painter, rect());
    paintFocus(painter, rect().adjusted(2, 2, -2, -2));
}
