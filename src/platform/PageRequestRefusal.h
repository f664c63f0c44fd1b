#pragma once

#include <QObject>

class QWebEnginePage;
class QWebEngineView;

// What a page may ask of the machine and the reader beyond its own dialogs, answered
// at once and always with "no", so the page's promise settles and nothing waits on the
// reader: every permission (location, notifications, camera, microphone, screen,
// pointer lock, clipboard, ...), a login for the site or the proxy, a protocol handler,
// access to the file system, a passkey. The colour picker opens without holding the
// window; files dropped on the pane are refused (the page's file picker is refused by
// the page itself).
class PageRequestRefusal : public QObject
{
    Q_OBJECT

public:
    PageRequestRefusal(QWebEnginePage *page, QWebEngineView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWebEngineView *view;
};
