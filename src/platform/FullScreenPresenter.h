#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

class QWebEngineFullScreenRequest;
class QWebEngineView;
class QWidget;

// Shows the page over the whole screen when it asks (a player's full-screen button,
// requestFullscreen()), by lending the view to a frameless window of its own, and
// gives it back to its host when the page leaves full screen. The main window is
// never touched, so it is exactly as it was afterwards. Esc always leaves, whatever
// the page does with the key.
class FullScreenPresenter : public QObject
{
    Q_OBJECT

public:
    FullScreenPresenter(QWidget *host, QWebEngineView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void answer(QWebEngineFullScreenRequest request);
    void enter();
    void leave();
    void restoreScroll();

    QWidget *host;
    QWebEngineView *view;
    QPointer<QWidget> fullScreen; // while the page is shown full screen
    QPointF scrollBefore;
};
