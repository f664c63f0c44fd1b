#pragma once

class QWidget;

// Blanks the tree's, the buttons' and the caption's texts before the window is shown:
// the same start-up minus drawing text, to show what the text costs.
void blankTexts(QWidget *window);
