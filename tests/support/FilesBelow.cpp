#include "support/FilesBelow.h"

#include <QDirIterator>

QStringList filesBelow(const QString &folder)
{
    QStringList found;
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (!path.contains(QStringLiteral("mesa_shader_cache")))
            found.append(path.mid(folder.size()));
    }
    return found;
}
