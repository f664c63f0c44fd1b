#pragma once

#include <QtGlobal>

// Ends a process at once, as a crash would; true when it was asked to.
bool killProcess(qint64 pid);
