// The program's own start-up, built from its sources, reporting the moments it
// measures. Arguments: COUNTER_PORT [SOAK_LOADS] [without-texts].
// "without-texts" blanks the tree's, the buttons' and the caption's texts before the
// window is shown: the same start-up minus drawing text, to show what the text costs.
#include "ProgramWindow.h"
#include "Moments.h"

#include "app/CourseApplication.h"
#include "mainwindow/Unit1.h"

#include <QMouseEvent>
#include <QWebEngineView>
#include <QWindow>

namespace {

// A left click at the widget's centre, handed to the native window as the window
// system hands one over, so that Qt finds the widget under the pointer. Qt Test would
// do the same, but linking it would add a library to the start-up being measured.
void clickAtCentre(QWidget *widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF inWindow = widget->mapTo(widget->window(), centre);
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, inWindow, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inWindow, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget->window()->windowHandle(), &press);
    QCoreApplication::sendEvent(widget->window()->windowHandle(), &release);
}

} // namespace

int main(int argc, char *argv[])
{
    const double entered = wallClockMs();
    const int soakLoads = argc > 2 ? QByteArray(argv[2]).toInt() : 0;
    int argumentCount = 1;
    CourseApplication application(argumentCount, argv);
    const auto window = showProgramWindow(argc, argv);

    auto *pane = window->findChild<QWidget *>(QStringLiteral("WebBrowser1"))->findChild<QWebEngineView *>();
    auto clickButton = [&window](bool toContact) {
        clickAtCentre(window->findChild<QWidget *>(toContact ? QStringLiteral("suiButton7") : QStringLiteral("suiButton2")));
    };
    auto navigate = [&window](bool toContact) {
        window->NavigateLocalPage(toContact ? QStringLiteral("data\\联系我们.htm") : QStringLiteral("data\\课程资料.htm"));
    };
    runScenario(window.get(), pane, {{QStringLiteral("clickToPageMs"), clickButton}, {QStringLiteral("navigateToPageMs"), navigate}},
                soakLoads, entered);
    return application.exec();
}
