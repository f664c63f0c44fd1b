// The program as it starts, for the outside probe: its own start-up with the counter
// on the loopback server, ending itself after a lifetime. It sits beside the
// benchmark's copy of the pages, whose start page paints the probe's marker.
// Arguments: COUNTER_PORT LIFETIME_MS [without-texts].
#include "ProgramWindow.h"

#include "app/CourseApplication.h"
#include "mainwindow/Unit1.h"

#include <QTimer>

int main(int argc, char *argv[])
{
    const int lifetimeMs = argc > 2 ? QByteArray(argv[2]).toInt() : 10000;
    int argumentCount = 1;
    CourseApplication application(argumentCount, argv);
    const auto window = showProgramWindow(argc, argv);
    QTimer::singleShot(lifetimeMs, &application, &QCoreApplication::quit);
    return application.exec();
}
