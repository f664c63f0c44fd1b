#pragma once

#include <QString>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWidget>
#include <memory>

class QWebEngineView;

// A window holding nothing but one web view on the program's kind of profile (off
// the record, the same engine settings), loading the start page from the data folder
// beside the executable; with a counter port, also the counter's one request to the
// loopback server, sent as the program sends it.
struct BareView
{
    std::unique_ptr<QWebEngineProfile> profile; // before the window: it outlives the pages
    std::unique_ptr<QWidget> window;
    QWebEngineView *view = nullptr;
};

// Call once the application object exists; the window is shown maximized. For lectures,
// the page gets the two settings the program gives its pane for them: a video may start
// by itself, and a local page may load from the web.
BareView showBareView(const QString &counterPort = QString(), bool forLectures = false);

// A page in the data folder beside the executable.
QUrl dataPage(const QString &fileName);
