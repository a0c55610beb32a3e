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

const std::vector<SceneEntry>& allScenes() {
  static const std::vector<SceneEntry> kScenes{
      {"STARTpop", buildTitle<Theme::Pop>},      {"Start_glass", buildTitle<Theme::Glass>},
      {"start_cyber", buildTitle<Theme::Cyber>}, {"start_digital", buildTitle<Theme::Digital>},
      {"Start_neon", buildTitle<Theme::Neon>},   {"Main_pop", buildPopPlay},
      {"Main_glass4", buildGlassPlay},           {"Main_cyber3", buildCyberPlay},
      {"Main_digital3", buildDigitalPlay},       {"Main_neon", buildNeonPlay},
      {"diagnostics", buildDiagnostics},         {"legacy_effects", buildLegacyEffects},
      {"legacy_glass", buildLegacyGlass},        {"legacy_tenslot", buildLegacyTenSlot},
      {"legacy_circle", buildLegacyCircle},      {"legacy_degital", buildLegacyDegital},
      {"legacy_cyber", buildLegacyCyber},        {"legacy_digital1", buildLegacyDigital1},
      {"legacy_digital2", buildLegacyDigital2},  {"piano_main", buildPianoMain},
      {"GAMEOVER", buildLegacyGameOver},
  };
  return kScenes;
}

bool buildScene(std::string_view name, World& world, GameState& game) {
  for (const SceneEntry& entry : allScenes()) {
    if (entry.name != name) continue;
    world.beginScene(std::string(name));
    // A new scene is heard again, whatever silenced the last one.
    world.audio().setListenerVolume(1);
    entry.build(world, game);
    return true;
  }
  return false;
}

}  // namespace crosstap
