#include "platform/PageFirstKeys.h"

#include "platform/ViewInputFilters.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

PageFirstKeys::PageFirstKeys(QWidget *keyHost, QWebEngineView *pageView)
    : QObject(keyHost)
    , host(keyHost)
{
    host->installEventFilter(this);
    filterViewInput(pageView, this);
}

void PageFirstKeys::add(const QKeySequence &sequence, std::function<void()> action)
{
    // For the whole window, which has one content pane; the page's own input widget overrides it below.
    new QShortcut(sequence, host, action, Qt::WindowShortcut);
    keys.emplace_back(sequence, std::move(action));
}

const std::function<void()> *PageFirstKeys::actionFor(const QKeyEvent *event) const
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(event->key())));
    // '+' takes Shift on most layouts, and the shortcut map forgives it the same way.
    const bool shiftedSymbol = (modifiers & Qt::ShiftModifier) && event->key() < 0x80 && !QChar(event->key()).isLetterOrNumber();
    const QKeySequence unshifted(QKeyCombination(modifiers & ~Qt::ShiftModifier, Qt::Key(event->key())));
    for (const auto &[sequence, action] : keys) {
        if (sequence == pressed || (shiftedSymbol && sequence == unshifted))
            return &action;
    }
    return nullptr;
}

bool PageFirstKeys::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claimed for the page, so that the window's shortcut waits for the page's answer.
        if (watched != host && actionFor(static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        // Only a key the page did not handle reaches the host: its focus is always the view.
        if (watched == host) {
            if (const auto *action = actionFor(static_cast<QKeyEvent *>(event))) {
                (*action)();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
