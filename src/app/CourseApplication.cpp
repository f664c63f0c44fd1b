#include "app/CourseApplication.h"

#include "app/BackgroundPreload.h"
#include "app/ErrorText.h"
#include "app/FontSubstitutes.h"
#include "app/NoSettings.h"
#include "app/QuietEngine.h"
#include "app/ScreenReaderAccess.h"
#include "app/SessionBus.h"
#include "app/SoftwareDrawing.h"

#include <QMessageBox>
#include <exception>

namespace {

// Attributes that only take effect before the application object exists.
int &prepareProcess(int &argc)
{
    // The program writes no files, and Qt's shader cache would be one.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    keepNoSettings();
    keepEngineQuiet();
    drawInSoftwareWithoutGraphicsDevice();
    stayOffAbsentSessionBus();
    exposePagesToScreenReaders();
    return argc;
}

void showErrorBox(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, CourseApplication::title(), errorBoxText(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace

CourseApplication::CourseApplication(int &argc, char **argv)
    : QApplication(prepareProcess(argc), argv)
{
    handBackOpenGLSwitch();
    // The class in the window's WM_CLASS, which the menu entry names as its
    // StartupWMClass: plain ASCII, as taskbars compare it. No display name: it would
    // be appended to every window title.
    setApplicationName(QStringLiteral("kelvaro-courseware"));
    // The menu entry, by the name of its file, for taskbars and Wayland's app id.
    setDesktopFileName(QStringLiteral("example.kelvaro.Courseware"));
    installFontSubstitutes();
    const std::future<void> windowFacesAdded = startBackgroundPreload();
    drawInSoftwareWhereOpenGLIsEmulated();
    // Everything after this may ask for the window's fonts.
    windowFacesAdded.wait();
}

QString CourseApplication::title()
{
    return QStringLiteral("Kelvaro考试Torvinel");
}

bool CourseApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
    }
    return false;
}

void CourseApplication::reportCurrentException()
{
    try {
        throw;
    } catch (const std::exception &error) {
        showErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("发生了未知错误。"));
    }
}
