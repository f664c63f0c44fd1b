// Bare web views for the outside probe, each ending itself after a lifetime and
// loading the benchmark's copy of the start page beside it.
// Arguments: MODE LIFETIME_MS [COUNTER_PORT], MODE one of
//   plain               the view as a developer writes it, everything left to Qt;
//   floor               the engine's floor: the program's choice of drawing, its
//                       kind of profile, no counter and none of the program's window;
//   floor-with-counter  the floor with the program's counter request;
//   floor-lectures      the floor with the two settings the program's pane has for
//                       lectures (for the playback benchmark).
#include "BareView.h"

#include "app/SoftwareDrawing.h"

#include <QApplication>
#include <QTimer>
#include <QWebEngineView>

int main(int argc, char *argv[])
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("plain");
    const int lifetimeMs = argc > 2 ? QByteArray(argv[2]).toInt() : 10000;
    const QString counterPort = argc > 3 && mode == "floor-with-counter" ? QString::fromLatin1(argv[3]) : QString();
    const bool plain = mode == "plain";
    if (!plain) {
        QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
        drawInSoftwareWithoutGraphicsDevice();
    }
    int argumentCount = 1;
    QApplication application(argumentCount, argv);
    QTimer::singleShot(lifetimeMs, &application, &QCoreApplication::quit);
    if (plain) {
        QWebEngineView view;
        view.load(dataPage(QStringLiteral("课程资料.htm")));
        view.showMaximized();
        return application.exec();
    }
    handBackOpenGLSwitch();
    drawInSoftwareWhereOpenGLIsEmulated();
    const BareView bare = showBareView(counterPort, mode == "floor-lectures");
    return application.exec();
}
