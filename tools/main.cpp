#include "app/run.h"

int main(int argc, char** argv) { return crosstap::runGame(argc, argv); }
