#pragma once

// Reads the system's font list on a worker thread, so that the main thread can build
// the window meanwhile instead of waiting for fontconfig when it first needs a font.
// Needs the application object.
void preloadFontDatabase();
