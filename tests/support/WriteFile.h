#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to a new or emptied file; whether all of them were written.
bool writeFile(const QString &path, const QByteArray &bytes);
