#pragma once
// The start-up sequence of the desktop program.

namespace brevora {

// Runs the program: splash, main window, command-line document, message loop.
int runDesktop(int argc, char** argv);

} // namespace brevora
