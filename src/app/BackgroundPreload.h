#pragma once

#include <future>

// Fills, on a worker thread, process-wide caches the window needs first: the window's
// own faces, the system's font list and the image-format plug-ins Qt asks at the first
// picture. The main thread goes on meanwhile instead of waiting for fontconfig and the
// plug-ins. Needs the application object.
// The returned future is ready once the window's faces are added: nothing may look a
// font up before, or it gets the stand-in face and keeps it.
[[nodiscard]] std::future<void> startBackgroundPreload();
