#pragma once

#include <QObject>
#include <QUrl>

class QEvent;

// What the reader has lately done in the content pane. A page may raise a dialog,
// print, start a download or open the default browser only on the strength of it,
// and each press of a key or a mouse button on the page counts for one such act:
// no page can chain them without end.
class UserActivation : public QObject
{
    Q_OBJECT

public:
    explicit UserActivation(QObject *parent);

    // Called with every event that reaches the page's widgets.
    void noteInput(const QEvent *event);
    // The program shows a page on the reader's behalf (a tree entry, a button): that
    // page may raise one dialog once it is in, and a download of exactly this address is
    // the reader's. The page left behind gets nothing of it.
    void programNavigated(const QUrl &url, bool alreadyShown);
    // A new page is in.
    void pageArrived();

    // Each of these, when it allows, uses up what the reader has done so far.
    bool takeForDialog();
    bool takeForAction(); // printing, opening the default browser
    bool takeForDownload(const QUrl &url);

private:
    void useUp();

    bool inputSinceLastAct = false;
    bool dialogAllowed = false;
    bool dialogOnArrival = false;
    QUrl navigated;
};
