#pragma once

// Where the game looks for its music and sounds.

#include <string>

namespace crosstap {

/// Where the game's music and sounds are: beside the program when it was installed
/// that way, else in the source tree it was built from.
std::string defaultAssetDir();

}  // namespace crosstap
