#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class BrowserPage;
class DownloadPrompt;
class FindBar;
class QPrinter;
class QUrl;
class QWebEngineProfile;
class QWebEngineView;
class PageDialogs;
class UserActivation;

// The embedded browser as the window uses it: navigate to a local file or a web
// address, and host the widgets that receive the page's input (all of them
// descendants of this one). Nothing the engine signals reaches the window. Once it
// shows a page it also zooms, finds, prints, saves downloads and recovers from a
// crashed page, and what the page asks of the reader (dialogs, printing, downloads,
// web links) follows the reader's acts on it.
class WebBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit WebBrowser(QWidget *parent = nullptr);
    ~WebBrowser() override;

    // Gives the browser its page; the profile must outlive this widget.
    void openPage(QWebEngineProfile *profile);

    // An absolute local path or a web address; returns at once. An address that
    // makes no valid URL raises CourseError.
    void Navigate(const QString &address);
    // A URL made already, as a local file's whose folder name is not text.
    void Navigate(const QUrl &url);

    // Shows a page built in memory.
    void showHtml(const QString &html);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showInView();
    // The program shows another page on the reader's behalf: url, by load.
    void leaveForProgram(const QUrl &url, const std::function<void()> &load);
    void dropIfNotAnswering();
    void dropStuckPage();
    void equipForReading();
    void tellFocusedElement();
    FindBar *finder();
    void placeFindBar();
    void zoom(int direction);
    void print();

    QWebEngineView *view = nullptr; // made for the first page shown
    BrowserPage *page = nullptr;
    UserActivation *activation = nullptr; // what the reader does in the view
    PageDialogs *dialogs = nullptr;
    std::function<void()> lastProgramLoad; // done again when the page left behind is stuck
    int leavings = 0; // counts the program's navigations, so a late check knows it is late
    FindBar *findBar = nullptr;
    std::unique_ptr<QPrinter> printer; // while a print job runs
};
