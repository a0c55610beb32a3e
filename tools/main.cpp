// The game's desktop program: runs the game in a window.

#include "app/run.h"

int main(int argc, char** argv) { return crosstap::runGame(argc, argv); }
