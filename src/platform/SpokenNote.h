#pragma once

#include <QWidget>

// A sentence for screen readers alone, such as "a page has loaded" or "3 matches":
// what a sighted reader sees change without the focus moving. Nothing is drawn, and
// nothing is done while no screen reader listens.
class SpokenNote : public QWidget
{
    Q_OBJECT

public:
    // Has the screen reader say text, on behalf of from's window.
    static void say(QWidget *from, const QString &text);

private:
    explicit SpokenNote(QWidget *window);
    void speak(const QString &text);
};
