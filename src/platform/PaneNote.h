#pragma once

#include <QLabel>

// A short note along the bottom of the content pane: how a download went, or what
// the pane refused a page. A passing note hides itself after a few seconds.
class PaneNote : public QLabel
{
    Q_OBJECT

public:
    explicit PaneNote(QWidget *pane);

    void tell(const QString &note, bool lasting = false);
};
