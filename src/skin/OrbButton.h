#pragma once

#include "skin/SkinButton.h"

// A round title-bar button. Its icon holds three pictures: Normal, Active (under the
// mouse) and Selected (pressed). Clicking it carries out its command on the window.
// It is reached with Tab, and named after its command for screen readers: the
// maximise orb says "还原" while the window is maximised.
class OrbButton : public SkinButton
{
    Q_OBJECT
    Q_PROPERTY(Command command READ command WRITE setCommand)

public:
    enum Command { ControlBox, Close, Maximize, Minimize };
    Q_ENUM(Command)

    explicit OrbButton(QWidget *parent = nullptr);

    Command command() const { return orbCommand; }
    void setCommand(Command command);

    static void toggleMaximized(QWidget *window);

    QSize sizeHint() const override;

signals:
    // For screen readers: the maximise orb tells the window maximised or restored.
    void screenReaderNote(const QString &sentence);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void carryOut();
    void nameAfterCommand();
    void showControlMenu();

    Command orbCommand = Close;
};
