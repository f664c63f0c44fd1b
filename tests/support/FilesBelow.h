#pragma once

#include <QString>
#include <QStringList>

// Every file and folder below a folder, hidden ones included, relative to it; the
// graphics driver's own shader cache, which is not the program's doing, left out.
QStringList filesBelow(const QString &folder);
