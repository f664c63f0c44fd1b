#include "app/NoSettings.h"

#include <QSettings>

void keepNoSettings()
{
    // A file names no folder: nothing can be made below it.
#ifdef Q_OS_WIN
    const QString nowhere = QStringLiteral("NUL");
#else
    const QString nowhere = QStringLiteral("/dev/null");
#endif
    // Qt's dialogs ask for the native format, which is a file everywhere but on Windows
    // (the registry there, which no path redirects).
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, nowhere);
        QSettings::setPath(format, QSettings::SystemScope, nowhere);
    }
}
