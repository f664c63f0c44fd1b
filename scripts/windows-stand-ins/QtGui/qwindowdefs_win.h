// Stand-in used only by check-windows-build.sh, and only where the Qt headers lack this
// file: Qt's Linux packages from 6.8 on leave out this Windows-only header, which
// <QtGui/qwindowdefs.h> includes for a Windows target. It declares the Windows handle
// types Qt's headers name, the way the Windows headers declare them in STRICT mode, so a
// later <windows.h> agrees with it.
#pragma once

#ifndef STRICT
#define STRICT 1
#endif

#define COURSEWARE_WINDOWS_HANDLE(name) \
    struct name##__;                    \
    typedef struct name##__ *name

COURSEWARE_WINDOWS_HANDLE(HINSTANCE);
COURSEWARE_WINDOWS_HANDLE(HDC);
COURSEWARE_WINDOWS_HANDLE(HWND);
COURSEWARE_WINDOWS_HANDLE(HFONT);
COURSEWARE_WINDOWS_HANDLE(HPEN);
COURSEWARE_WINDOWS_HANDLE(HBRUSH);
COURSEWARE_WINDOWS_HANDLE(HBITMAP);
COURSEWARE_WINDOWS_HANDLE(HICON);
COURSEWARE_WINDOWS_HANDLE(HPALETTE);
COURSEWARE_WINDOWS_HANDLE(HRGN);
COURSEWARE_WINDOWS_HANDLE(HMONITOR);
COURSEWARE_WINDOWS_HANDLE(HGLRC);
#undef COURSEWARE_WINDOWS_HANDLE

typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;
typedef long HRESULT;
typedef struct tagMSG MSG;
