#include "app/SoftwareDrawing.h"

#include <QDir>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <memory>

namespace {

// GL_RENDERER of the emulations we know: Mesa's, Google's, and the ones Windows and macOS fall back to.
constexpr QByteArrayView emulatedRenderers[] = {"llvmpipe", "softpipe", "swrast", "SwiftShader", "GDI Generic",
                                                "Microsoft Basic Render", "Apple Software Renderer"};

// The nodes a graphics processor's driver makes: DRM (Intel, AMD, Nouveau, virtual
// GPUs with 3D), NVIDIA's own, and the embedded ones with drivers of their own.
constexpr QStringView graphicsDeviceNodes[] = {u"dri", u"nvidiactl", u"mali0", u"galcore", u"kgsl-3d0"};

// What Qt's X11 plug-in and the engine say once each when there is no OpenGL, as asked;
// from Qt 6.8 on the engine also probes OpenGL and Vulkan for the graphics processor's maker.
constexpr QStringView noOpenGLNotices[] = {u"QXcbIntegration: Cannot create platform",
                                           u"No suitable graphics backend found",
                                           u"QRhiGles2: Failed to create",
                                           u"Failed to create Vulkan instance",
                                           u"Failed to create platform Vulkan instance",
                                           u"Unable to detect GPU vendor."};

bool leftToQt()
{
    return qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND");
}

// Qt's X11 plug-in reads this switch; the device nodes below are Linux's.
#ifdef Q_OS_LINUX
constexpr bool onLinux = true;
#else
constexpr bool onLinux = false;
#endif
constexpr char openGLSwitch[] = "QT_XCB_GL_INTEGRATION";
// Set once the switch is off: the handler the notices' filter passes the rest on to.
QtMessageHandler passOn = nullptr;

void withoutNoOpenGLNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    for (QStringView notice : noOpenGLNotices) {
        if (message.startsWith(notice))
            return;
    }
    passOn(type, context, message);
}

} // namespace

bool hasGraphicsDevice(const QString &deviceFolder)
{
    const QDir devices(deviceFolder);
    for (QStringView node : graphicsDeviceNodes) {
        const QFileInfo entry(devices.filePath(node.toString()));
        if (entry.exists() && !(entry.isDir() && QDir(entry.filePath()).isEmpty()))
            return true;
    }
    return false;
}

void drawInSoftwareWithoutGraphicsDevice()
{
    if (!onLinux || leftToQt() || qEnvironmentVariableIsSet(openGLSwitch) || hasGraphicsDevice(QStringLiteral("/dev")))
        return;
    qputenv(openGLSwitch, "none");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    passOn = qInstallMessageHandler(withoutNoOpenGLNotices);
}

void handBackOpenGLSwitch()
{
    if (passOn)
        qunsetenv(openGLSwitch);
}

QByteArray openGLRenderer()
{
    // Qt has made the context the engine will share when the engine asked for one; a
    // context of our own is the fallback.
    QOpenGLContext *context = QOpenGLContext::globalShareContext();
    std::unique_ptr<QOpenGLContext> ownContext;
    if (!context) {
        ownContext = std::make_unique<QOpenGLContext>();
        if (!ownContext->create())
            return {};
        context = ownContext.get();
    }
    if (!context->isValid())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context->format());
    surface.create();
    if (!context->makeCurrent(&surface))
        return {};
    const auto *name = reinterpret_cast<const char *>(context->functions()->glGetString(GL_RENDERER));
    const QByteArray renderer(name ? name : "");
    context->doneCurrent();
    return renderer;
}

bool isEmulatedRenderer(QByteArrayView renderer)
{
    for (QByteArrayView emulated : emulatedRenderers) {
        if (renderer.contains(emulated))
            return true;
    }
    return false;
}

void drawInSoftwareWhereOpenGLIsEmulated()
{
    if (leftToQt() || QQuickWindow::graphicsApi() == QSGRendererInterface::Software)
        return;
    const QByteArray renderer = openGLRenderer();
    if (renderer.isEmpty() || isEmulatedRenderer(renderer))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
