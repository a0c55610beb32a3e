#pragma once

// The keys the save stores: the game count, the best and last score, what a continue needs, the
// points, the unlocked themes, and the round starts and prompts of the review requests.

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
inline constexpr const char* kPoint = "Point";  // points: pop scores and gift boxes

// 1 once the theme is unlocked.
inline constexpr const char* kGlassRelease = "glassrelease";
inline constexpr const char* kCyberRelease = "cyberrelease";
inline constexpr const char* kDigitalRelease = "digitalrelease";
inline constexpr const char* kNeonRelease = "neonrelease";

// 1 once the theme's review prompt has been shown (cyber's is set without a prompt).
inline constexpr const char* kGlassReviewShown = "reviewgamenglass";
inline constexpr const char* kDigitalReviewShown = "reviewgamendigital";
inline constexpr const char* kCyberReviewShown = "reviewgamencyber";
inline constexpr const char* kStarClick = "starclick";  // 1 once the star opened the store page

}  // namespace crosstap::keys
