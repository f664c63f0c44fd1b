#pragma once

// The window is designed in Windows font families; where one is missing, these
// stand in for it, ending in a CJK family so that Chinese text always has glyphs.
void installFontSubstitutes();

// The window's Song where SimSun is missing: Noto Serif CJK SC cut to the glyphs of its
// texts, so that the window neither opens nor maps two collections of 65,535 glyphs
// each for some 180 characters; Noto Serif CJK itself stands in for any other text.
// Adding them reads the font configuration first (6-7 ms), so the preload's worker
// does it while the main thread sets up the drawing; the application object waits for
// it before anything asks for a font.
void addWindowFaces();
