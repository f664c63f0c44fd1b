#pragma once

#include <QAbstractButton>

// What every button of the skin shares: Enter activates it as Space does, as the
// classic buttons do, and a dotted ring shows the keyboard focus.
class SkinButton : public QAbstractButton
{
    Q_OBJECT

public:
    using QAbstractButton::QAbstractButton;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Draws the focus ring inside the given bounds while the button has the focus.
    void paintFocus(QPainter &painter, const QRect &bounds) const;
};
