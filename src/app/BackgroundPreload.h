#pragma once

// Fills, on a worker thread, process-wide caches the window needs first: the system's
// font list and the image-format plug-ins Qt asks at the first picture. The main
// thread builds the window meanwhile instead of waiting for fontconfig and the plug-ins.
// Needs the application object.
void startBackgroundPreload();
