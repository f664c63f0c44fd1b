// The baseline: a bare window holding one web view that loads the same start page,
// and one hidden page that loads the counter address, with the same Qt, profile and
// engine settings. Arguments: COUNTER_PORT [SOAK_LOADS] [without-opengl].
// "without-opengl" makes the program's start-up choice as well: no OpenGL at all where
// the machine has no graphics device. Left out, it starts as any bare program does.
#include "Moments.h"

#include "platform/BrowserProfile.h"
#include "app/SoftwareDrawing.h"

#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEnginePage>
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

    const QString data = QCoreApplication::applicationDirPath() + QStringLiteral("/data/");
    const auto profile = newOffTheRecordProfile(data); // before the window: it outlives the pages
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new QWebEngineView(&window);
    layout->addWidget(view);
    view->setPage(new QWebEnginePage(profile.get(), view));
    auto *counter = new QWebEnginePage(profile.get(), view);
    counter->load(QUrl(QStringLiteral("http://127.0.0.1:%1/count/softcount/?教师资格#综合素质(幼儿园)").arg(counterPort)));

    const QUrl startPage = QUrl::fromLocalFile(data + QStringLiteral("课程资料.htm"));
    const QUrl contactPage = QUrl::fromLocalFile(data + QStringLiteral("联系我们.htm"));
    view->load(startPage);
    window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();

    auto load = [=](bool toContact) { view->load(toContact ? contactPage : startPage); };
    // The baseline has no button: both measures are a plain load.
    runScenario(&window, view, {{QStringLiteral("clickToPageMs"), load}, {QStringLiteral("navigateToPageMs"), load}},
                soakLoads, entered);
    return application.exec();
}
