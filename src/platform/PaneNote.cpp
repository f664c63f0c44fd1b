#include "platform/PaneNote.h"

#include "platform/SpokenNote.h"

#include <QTimer>

namespace {
constexpr int noteShownMs = 8000;
}

PaneNote::PaneNote(QWidget *pane)
    : QLabel(pane)
{
    setObjectName(QStringLiteral("downloadNote"));
    hide();
}

void PaneNote::tell(const QString &note, bool lasting)
{
    // Styled when first needed: most runs note nothing.
    if (styleSheet().isEmpty())
        setStyleSheet(QStringLiteral("QLabel { background: rgb(255, 252, 225); color: black;"
                                     " border: 1px solid rgb(127, 127, 127); padding: 3px 8px; }"));
    setText(note);
    adjustSize();
    move(8, parentWidget()->height() - height() - 8);
    show();
    raise();
    SpokenNote::say(this, note);
    if (!lasting)
        QTimer::singleShot(noteShownMs, this, [this, note] {
            if (text() == note)
                hide();
        });
}
