#pragma once

// The keys the save stores: the game count, the best and last score, what a continue needs and
// the round starts that the review prompts count.

namespace crosstap::keys {

// Stored keys. Their names are part of the save format: never rename one.
inline constexpr const char* kPlayCount = "playcount";            // games finished, all themes
inline constexpr const char* kBestScore = "Bestscore";            // one best score for all themes
inline constexpr const char* kScore = "Score";                    // the last game's score
inline constexpr const char* kContinueSpeed = "ContinueSpeed";    // ball speed for a continue
inline constexpr const char* kContinueOk = "ContinueOk";          // the fixed schedule had run out
inline constexpr const char* kGlassPlays = "glassplaycount";      // starts of the glass round
inline constexpr const char* kCyberPlays = "cyberplaycount";      // starts of the cyber round
inline constexpr const char* kDigitalPlays = "digitalplaycount";  // starts of the digital round

}  // namespace crosstap::keys
