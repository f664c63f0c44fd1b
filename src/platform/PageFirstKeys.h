#pragma once

#include <QKeySequence>
#include <QObject>
#include <functional>
#include <vector>

class QKeyEvent;
class QWebEngineView;
class QWidget;

// Keys the pane acts on only when the page leaves them alone, as browsers do. With
// the focus in the page a key goes to the page first, and the engine hands one the
// page did not handle back to the view's parent, the host; with the focus elsewhere
// in the window the key acts at once.
class PageFirstKeys : public QObject
{
    Q_OBJECT

public:
    PageFirstKeys(QWidget *host, QWebEngineView *view);

    void add(const QKeySequence &keys, std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const std::function<void()> *actionFor(const QKeyEvent *event) const;

    QWidget *host;
    std::vector<std::pair<QKeySequence, std::function<void()>>> keys;
};
