// brevora, the desktop program.
#include "shell/Startup.h"

int main(int argc, char** argv) { return brevora::runDesktop(argc, argv); }
