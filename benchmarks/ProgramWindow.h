#pragma once

#include "mainwindow/Unit1.h"

#include <memory>

// The program's window as its entry point shows it, with the counter on 127.0.0.1
// at the port given as the first argument. With "without-texts" as the third
// argument the tree's, the buttons' and the caption's texts are blanked before it is
// shown: the same start-up minus drawing text, to show what the text costs.
// The application object must exist.
std::unique_ptr<TForm1> showProgramWindow(int argc, char *argv[]);
