#pragma once

// Running the game in a real window.

namespace crosstap {

/// The game in a real window: reads the options, opens the window, the sound and the save, and
/// runs the frame loop until the window closes. Returns the process's exit code.
int runGame(int argc, const char* const* argv);

}  // namespace crosstap
