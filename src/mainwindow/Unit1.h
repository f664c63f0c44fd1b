#pragma once

#include "config/ServiceAddresses.h"
#include "mainwindow/Commands.h"
#include <QWidget>
#include <memory>

class QWebEngineProfile;

namespace Ui {
class TForm1;
}

// The one main window. Its components, tree nodes and pictures come from its
// description (Unit1.ui); this class holds the handlers and the creation sequence.
//
// The names are the classic form designer's, one to one with the program's
// description, and the tests use them:
//   Unit1                    this file pair and Unit1.ui, the window's unit
//   TForm1, Form1            the window's class, and its object name (one window)
//   FormCreate               the creation handler: start page, counter, first tree levels
//   suiForm1                 the skin panel over the whole window (SkinPanel)
//   suiForm1TitleBar         its title bar with the caption and the four orbs
//   TreeView1                the course tree (CourseTree); TreeView1Click its click handler
//   GroupBox1                the frame around the content pane
//   WebBrowser1              the content pane, the embedded browser (WebBrowser)
//   suiButton1 … suiButton8  the toolbar buttons (GlassButton); suiButtonNClick their
//                            handlers, here carryOut with the button's Command
//   Image1                   the publisher's logo (ClickableImage); Image1Click likewise
//   ImageList1               the tree's icons, the resource prefix ":/ImageList1"
//   webcount                 the launch counter's browser (RequestOnlyBrowser), off screen
//   ApplicationEvents1,      the application-wide input filter and its hook, which
//   ApplicationEvents1Message  swallows right clicks inside the pane (ApplicationEvents)
//   NavigateLocalPage        shows a page given relative to the program's folder
//   LinkService, HomePageUrl, CounterServiceUrl  the addresses (ServiceAddresses)
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(const ServiceAddresses &addresses = ServiceAddresses::builtIn(), QWidget *parent = nullptr);
    ~TForm1() override;

    // Shows a page given relative to the program's folder, as "data\联系我们.htm".
    void NavigateLocalPage(const QString &relativePath);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void addIconSizes();
    void connectControls();
    QList<QWidget *> tabStops() const;
    void FormCreate();
    void TreeView1Click();
    // nodeText: the tree entry's text, which names a lesson.
    void carryOut(const Command &command, const QString &nodeText = {});
    void showLesson(const QString &nodeText);

    std::unique_ptr<Ui::TForm1> ui; // pointers only: the widgets are the window's children
    // The pane's; the counter copies its headers. Outlives the pane: see ~TForm1.
    std::unique_ptr<QWebEngineProfile> browserProfile;
    const ServiceAddresses addresses;
};
