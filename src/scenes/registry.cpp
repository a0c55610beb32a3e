// The list of every scene under the name it is loaded by, and building one after clearing the
// last.

#include "scenes/registry.h"

#include "scenes/diagnostics_scene.h"
#include "scenes/glass_scenes.h"
#include "scenes/legacy_scenes.h"
#include "scenes/pop_scenes.h"
#include "scenes/title_scenes.h"
#include "scenes/trio_scenes.h"

namespace crosstap {

// Built on the first call and shared from then on, so callers may keep the reference. Entries hold
// views of their names, so the text must outlive the list, as literals do. `SceneBuilder` is a
// plain function pointer with no room for a theme, which is why `buildTitle` takes its theme as a
// template argument.
const std::vector<SceneEntry>& allScenes() {
  static const std::vector<SceneEntry> kScenes{
      {scenesOf(Theme::Pop).title, buildTitle<Theme::Pop>},
      {scenesOf(Theme::Glass).title, buildTitle<Theme::Glass>},
      {scenesOf(Theme::Cyber).title, buildTitle<Theme::Cyber>},
      {scenesOf(Theme::Digital).title, buildTitle<Theme::Digital>},
      {scenesOf(Theme::Neon).title, buildTitle<Theme::Neon>},
      {scenesOf(Theme::Pop).play, buildPopPlay},
      {scenesOf(Theme::Glass).play, buildGlassPlay},
      {scenesOf(Theme::Cyber).play, buildCyberPlay},
      {scenesOf(Theme::Digital).play, buildDigitalPlay},
      {scenesOf(Theme::Neon).play, buildNeonPlay},
      {"diagnostics", buildDiagnostics},
      {"legacy_effects", buildLegacyEffects},
      {"legacy_glass", buildLegacyGlass},
      {"legacy_tenslot", buildLegacyTenSlot},
      {"legacy_circle", buildLegacyCircle},
      {"legacy_degital", buildLegacyDegital},
      {"legacy_cyber", buildLegacyCyber},
      {"legacy_digital1", buildLegacyDigital1},
      {"legacy_digital2", buildLegacyDigital2},
      {"piano_main", buildPianoMain},
      {"GAMEOVER", buildLegacyGameOver},
      {"pop_contact_clear", buildPopPlayWithContactClear},
      {"rising_fields", buildRisingFields},
  };
  return kScenes;
}

// Names are compared exactly, in list order, and the first match wins. An unknown name returns
// false before the world is touched, so the current scene stays up.
bool buildScene(std::string_view name, World& world, GameState& game) {
  for (const SceneEntry& entry : allScenes()) {
    if (entry.name != name) continue;
    // Must come before the builder runs, since it clears the last scene and would take the new
    // objects with it.
    world.beginScene(std::string(name));
    // A new scene is heard again, whatever silenced the last one.
    world.audio().setListenerVolume(1);
    entry.build(world, game);
    return true;
  }
  return false;
}

}  // namespace crosstap
