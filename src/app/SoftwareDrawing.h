#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Where OpenGL is only an emulation on the processor (Mesa's llvmpipe in a virtual
// machine, Windows' fallback renderer), the engine and Qt Quick are faster drawing
// in plain software: no OpenGL set-up before the first frame, and no compositing
// pass through the emulation for each repaint of the window. With a real graphics
// processor nothing changes.
//
// An explicit QT_QUICK_BACKEND or QSG_RHI_BACKEND in the environment is left to Qt.

// Call before the application object exists. On Linux without any graphics device,
// OpenGL could only be an emulation: draw in software from the start and keep Qt's
// X11 plug-in from loading OpenGL at all, for the engine would set up a context
// there that nothing uses (Mesa and LLVM loaded, about 60 ms of start-up). An
// explicit QT_XCB_GL_INTEGRATION is left to Qt as well.
void drawInSoftwareWithoutGraphicsDevice();

// Call first thing after the application object is made, while no other thread of
// ours runs: Qt has read the switch by then, and the programs we start (the default
// browser) must find OpenGL as the machine has it.
void handBackOpenGLSwitch();

// Call once, after the application object exists and before the first web view.
void drawInSoftwareWhereOpenGLIsEmulated();

// The OpenGL renderer's name (GL_RENDERER); empty where there is no OpenGL.
QByteArray openGLRenderer();

// Whether an OpenGL renderer's name is one of a software emulation.
bool isEmulatedRenderer(QByteArrayView renderer);

// Whether the device folder (/dev) holds a node of a graphics processor's driver.
bool hasGraphicsDevice(const QString &deviceFolder);
