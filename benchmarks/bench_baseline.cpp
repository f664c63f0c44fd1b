// The baseline: a bare window holding one web view that loads the same start page,
// and the counter's one request, with the same Qt, profile and engine settings. Arguments: COUNTER_PORT [SOAK_LOADS] [without-opengl].
// "without-opengl" makes the program's start-up choice as well: no OpenGL at all where
// the machine has no graphics device. Left out, it starts as any bare program does.
#include "BareView.h"
#include "Moments.h"

#include "app/SoftwareDrawing.h"

#include <QApplication>
#include <QWebEngineView>

int main(int argc, char *argv[])
{
    const double entered = wallClockMs();
    const QString counterPort = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("9");
    const int soakLoads = argc > 2 ? QByteArray(argv[2]).toInt() : 0;
    const bool withoutOpenGL = argc > 3 && QByteArray(argv[3]) == "without-opengl";
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    if (withoutOpenGL)
        drawInSoftwareWithoutGraphicsDevice();
    int argumentCount = 1;
    QApplication application(argumentCount, argv);
    if (withoutOpenGL)
        handBackOpenGLSwitch();
    drawInSoftwareWhereOpenGLIsEmulated(); // the program's choice of drawing, so that both draw alike

    const BareView bare = showBareView(counterPort);
    const QUrl startPage = dataPage(QStringLiteral("课程资料.htm"));
    const QUrl contactPage = dataPage(QStringLiteral("联系我们.htm"));
    auto load = [view = bare.view, startPage, contactPage](bool toContact) { view->load(toContact ? contactPage : startPage); };
    // The baseline has no button: both measures are a plain load.
    runScenario(bare.window.get(), bare.view, {{QStringLiteral("clickToPageMs"), load}, {QStringLiteral("navigateToPageMs"), load}},
                soakLoads, entered);
    return application.exec();
}
