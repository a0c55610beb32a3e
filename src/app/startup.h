#pragma once

// What the window and the driver both set up at start: the log, the save and the device facts.

#include <memory>
#include <string>

#include "app/settings.h"
#include "engine/device.h"
#include "engine/prefs.h"

namespace crosstap {

/// The debug log, on standard error with --verbose and off otherwise; what the player must know
/// (a save that falls behind, a sound that cannot play) is said on standard error either way.
void setUpLog(bool verbose);

/// The save in the data folder; a folder that cannot be written is said, and play goes on
/// without saving.
std::unique_ptr<StoreBackend> openStore(const std::string& dataDir);

/// The device facts from the settings, with the system's language unless one was asked for.
DeviceInfo deviceFor(const Settings& settings, const std::string& systemLanguage);

}  // namespace crosstap
