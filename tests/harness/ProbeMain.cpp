// The program as its entry point builds it, reporting what its content pane loaded
// and how it draws.
// On the content pane's first finished load (or after 20 s) it prints one JSON line
// and closes its window. With --click-exit it instead clicks the tree entry "退出"
// and leaves the ending to the program; with --close-during-dialog PAGE it shows
// data/PAGE and, once that page has a dialog up, clicks the close orb. The counter
// goes to PROBE_COUNTER_SERVICE_URL where that is set.
#include "app/CourseApplication.h"
#include "skin/CourseTree.h"
#include "mainwindow/Unit1.h"
#include "support/ErrorBoxWatcher.h"
#include "support/TestEnvironment.h"

#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <cstdio>

namespace {

void clickExitEntry(TForm1 &window)
{
    auto *tree = window.findChild<CourseTree *>(QStringLiteral("TreeView1"));
    QTreeWidgetItem *exitEntry = tree->findItems(QStringLiteral("退出"), Qt::MatchExactly).value(0);
    tree->scrollToItem(exitEntry);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(exitEntry).center());
}

#ifdef Q_OS_LINUX
// Whether an OpenGL driver is mapped into this process: Mesa's (…_dri.so, with LLVM
// behind it) or a vendor's libGLX_….so; libGLX.so itself only dispatches.
bool openGLDriverLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray mapped = maps.readAll();
    return mapped.contains("_dri.so") || mapped.contains("libGLX_");
}
#endif

void closeOnceADialogIsUp(TForm1 &window)
{
    auto *poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog *>(widget) && widget->isVisible()) {
                poll->stop();
                // Through the window, as the system hands over a click: a modal dialog would hold it.
                const QWidget *orb = window.findChild<QWidget *>(QStringLiteral("closeButton"));
                QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, orb->mapTo(&window, orb->rect().center()));
                return;
            }
        }
    });
    poll->start(100);
}

} // namespace

int main(int argc, char *argv[])
{
    const bool clickExit = argc > 1 && qstrcmp(argv[1], "--click-exit") == 0;
    const QString dialogPage =
        argc > 2 && qstrcmp(argv[1], "--close-during-dialog") == 0 ? QString::fromLocal8Bit(argv[2]) : QString();
    prepareTestEnvironment();
    int argumentCount = 1;
    CourseApplication application(argumentCount, argv);
    // It would answer the page's dialog as soon as it shows.
    const auto errorBoxes = dialogPage.isEmpty() ? std::make_unique<ErrorBoxWatcher>() : nullptr;
    // The counter's address where the test names one, else a port where nothing listens.
    ServiceAddresses addresses = loopbackAddresses(closedPort());
    if (qEnvironmentVariableIsSet("PROBE_COUNTER_SERVICE_URL"))
        addresses.CounterServiceUrl = qEnvironmentVariable("PROBE_COUNTER_SERVICE_URL");
    TForm1 window(addresses);
    window.showMaximized();

    auto *view = window.findChild<QWidget *>(QStringLiteral("WebBrowser1"))->findChild<QWebEngineView *>();
    bool reported = false;
    auto report = [&](bool ok) {
        if (reported)
            return;
        reported = true;
        QJsonObject result{{QStringLiteral("ok"), ok},
                           {QStringLiteral("url"), view->url().toString()},
                           {QStringLiteral("title"), view->title()},
                           {QStringLiteral("errorBoxes"), errorBoxes ? int(errorBoxes->boxes().size()) : 0},
                           {QStringLiteral("visible"), window.isVisible()},
                           {QStringLiteral("maximized"), window.isMaximized()},
                           {QStringLiteral("softwareDrawing"), QQuickWindow::sceneGraphBackend() == u"software"}};
#ifdef Q_OS_LINUX
        result.insert(QStringLiteral("openGLDriverLoaded"), openGLDriverLoaded());
#endif
        // What the programs it starts (the default browser) would inherit.
        result.insert(QStringLiteral("openGLSwitchLeftSet"), qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"));
        std::fputs(QJsonDocument(result).toJson(QJsonDocument::Compact).append('\n').constData(), stdout);
        std::fflush(stdout);
        if (clickExit) {
            clickExitEntry(window);
        } else if (!dialogPage.isEmpty()) {
            window.NavigateLocalPage(QStringLiteral("data\\") + dialogPage);
            closeOnceADialogIsUp(window);
        } else {
            window.close();
        }
    };
    QObject::connect(view, &QWebEngineView::loadFinished, &window, report);
    QTimer::singleShot(20000, &window, [&] { report(false); });
    return application.exec();
}
