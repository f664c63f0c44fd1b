#pragma once

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

// Answers every dialog of one kind that comes up while it exists, even inside the
// dialog's own event loop: the test's answer runs on the dialog, which it must close.
template <typename Dialog>
class DialogAnswerer : public QObject
{
public:
    explicit DialogAnswerer(std::function<void(Dialog *)> answer)
        : answer(std::move(answer))
    {
        connect(&poll, &QTimer::timeout, this, [this] {
            // An answer runs the event loop, where other windows of the list may go.
            QList<QPointer<QWidget>> windows;
            for (QWidget *widget : QApplication::topLevelWidgets())
                windows.append(widget);
            for (const QPointer<QWidget> &window : windows) {
                auto *dialog = qobject_cast<Dialog *>(window.data());
                if (dialog && dialog->isVisible()) {
                    ++answered;
                    poll.stop(); // an answer may wait: it is not to be asked twice
                    this->answer(dialog);
                    poll.start();
                }
            }
        });
        poll.start(50);
    }

    int answered = 0;

private:
    std::function<void(Dialog *)> answer;
    QTimer poll;
};
