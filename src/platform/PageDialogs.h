#pragma once

#include <QMessageBox>
#include <QObject>

class QDialog;
class QWebEnginePage;
class QWidget;
class UserActivation;

// The questions a page's script asks (alert, confirm, prompt). Each is a window of
// its own that leaves the main window usable: the tree, the buttons and the close
// orb go on working while it waits. A page gets one dialog per act of the reader
// (see UserActivation); the ones it asks for beyond that are answered at once, as
// if dismissed, so no page can put up one dialog after another.
class PageDialogs : public QObject
{
    Q_OBJECT

public:
    PageDialogs(QWebEnginePage *page, UserActivation *activation, QWidget *pane);

    void alert(const QString &message);
    bool confirm(const QString &message);
    bool prompt(const QString &message, const QString &defaultValue, QString *result);

    // The reader leaves the page: its open question goes with it. The page waits for
    // the answer, so it could not be left before.
    void dismiss();
    // The next page is in.
    void arrived();

signals:
    void dismissed();
    // The page asked again after the reader left it: its script may be caught in a
    // loop of questions and would keep the next page from loading.
    void askingAfterLeaving();

private:
    // Whether the reader's acts allow one more dialog; notes it when not.
    bool allowed();
    QMessageBox *messageBox(QMessageBox::Icon icon, const QString &message, QMessageBox::StandardButtons buttons);
    // Shows the dialog and waits for its result while the program runs on; 0 when
    // the program ends meanwhile.
    int answer(QDialog *dialog);

    QWebEnginePage *page;
    UserActivation *activation;
    QWidget *pane;
    bool leaving = false;
    bool open = false;
};
