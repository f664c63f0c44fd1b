#include "platform/SpokenNote.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Qt's bridge before 6.8 has no announcements; screen readers (Orca among them) speak
// a notification as it appears, so the note is one that appears for each sentence.
QAccessibleInterface *noteInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("SpokenNote") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

SpokenNote::SpokenNote(QWidget *window)
    : QWidget(window)
{
    static const bool factoryInstalled = (QAccessible::installFactory(noteInterface), true);
    Q_UNUSED(factoryInstalled);
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void SpokenNote::say(QWidget *from, const QString &text)
{
    if (!QAccessible::isActive() || text.isEmpty())
        return;
    QWidget *window = from->window();
    auto *note = window->findChild<SpokenNote *>(QString(), Qt::FindDirectChildrenOnly);
    if (!note)
        note = new SpokenNote(window);
    note->speak(text);
}

void SpokenNote::speak(const QString &text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(this, text);
    QAccessible::updateAccessibility(&announcement);
#else
    setAccessibleName(text);
    hide();
    show();
#endif
}
