#pragma once

#include "skin/SkinButton.h"

// A picture that acts on a click, or on Tab and Enter: its icon is drawn over the whole widget.
class ClickableImage : public SkinButton
{
    Q_OBJECT

public:
    explicit ClickableImage(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // Half its size: a small screen's row may shrink it that far, still recognisable.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
