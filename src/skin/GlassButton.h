#pragma once

#include "skin/SkinButton.h"

// A toolbar button in the blue-glass look: a rounded face, white with a grey rim
// when idle and light blue under the mouse or pressed, with its glyph centred above
// its caption. Font and cursor come from the window's description.
class GlassButton : public SkinButton
{
    Q_OBJECT

public:
    explicit GlassButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // Narrow enough for a small screen's row, wide enough for its glyph and caption whole.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
