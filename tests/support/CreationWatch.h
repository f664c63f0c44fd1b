#pragma once

#include <QStringList>

// Notes every file or folder made directly inside some folders from the moment it is
// made, even one removed again at once, which a look at the folder afterwards would
// miss. Linux only (inotify); elsewhere it notes nothing.
class CreationWatch
{
public:
    explicit CreationWatch(const QStringList &folders);
    ~CreationWatch();
    CreationWatch(const CreationWatch &) = delete;
    CreationWatch &operator=(const CreationWatch &) = delete;

    // What was made so far, as "folder/name"; the graphics driver's shader cache left out.
    QStringList made();

private:
    int watch = -1;
    QStringList folders; // by watch descriptor - 1
    QStringList seen;
};
