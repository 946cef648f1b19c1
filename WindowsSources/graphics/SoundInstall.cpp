// The sound's entries in the game's start-up and frame.
#include "graphics/SoundInstall.h"

#include "GameWrapper/SimpleSound.h"
#include "combat/CombatLinks.h"
#include "country/CountryLinks.h"
#include "graphics/CombatSoundPattern.h"
#include "graphics/Song.h"
#include "graphics/Sound.h"
#include "politics/ProductionLinks.h"
#include "session/EventHooks.h"
#include "session/SessionLinks.h"

namespace {

void InitSound(int volume) {
  CreateGameSound();
  // A missing effect leaves its number silent; start-up goes on.
  RegisterSoundEffects();
  if (gpSound) gpSound->Volume(volume);
  CreateSongHandler();
}

// The music handler goes before the sound service it plays through.
void ShutDownSound() {
  RemoveSongHandler();
  DeleteGameSound();
}

// A battle's pattern: its kind's script stepped every 4 timer ticks at the map position, taken
// out of the player at once so that the battle stays silent until it is turned on.
CPattern* NewBattlePattern(int kind, int x, int y) {
  SRow* rows = kind == 1                             ? _LandCombatPattern
               : kind == 2                           ? _NavalCombatPattern
               : kind == 3                           ? _AirCombatPattern
               : kind == 4 || kind == 5 || kind == 7 ? _BombardPattern
                                                     : nullptr;
  if (rows == nullptr) return nullptr;
  auto* pattern = new CPattern(rows, 4, CPoint{x, y});
  PatternPlayer.AddPattern(pattern);
  PatternPlayer.RemovePattern(pattern);
  return pattern;
}

void UpdateMusic() {
  if (gpSongHandler) gpSongHandler->Update();
}

}  // namespace

void InstallSoundLinks() {
  CSessionLinks& links = gSessionLinks;
  if (links.InitSound == nullptr) links.InitSound = &InitSound;
  if (links.UpdateMusic == nullptr) links.UpdateMusic = &UpdateMusic;
  if (links.ShutDownSound == nullptr) links.ShutDownSound = &ShutDownSound;
  if (links.Tickle == nullptr) links.Tickle = &TickleQTSoundtrack;
  if (gProductionLinks.PlaySound == nullptr)
    gProductionLinks.PlaySound = [](int id) {
      if (gpSound) gpSound->Play(id);
    };
  if (gEventHooks.UpdateSoundPatterns == nullptr)
    gEventHooks.UpdateSoundPatterns = [] { PatternPlayer.UpdatePatterns(); };
  if (gCombatLinks.NewSoundPattern == nullptr) {
    gCombatLinks.NewSoundPattern = &NewBattlePattern;
    gCombatLinks.SoundPatternOn = [](CPattern* pattern) {
      PatternPlayer.RemovePattern(pattern);
      pattern->Init();
      PatternPlayer.AddPattern(pattern);
    };
    gCombatLinks.SoundPatternOff = [](CPattern* pattern) { PatternPlayer.RemovePattern(pattern); };
    gCombatLinks.DeleteSoundPattern = [](CPattern* pattern) {
      PatternPlayer.RemovePattern(pattern);
      delete pattern;
    };
  }
  if (gCountryLinks.ChangeSongs == nullptr)
    gCountryLinks.ChangeSongs = [](const char* file) {
      if (gpSongHandler == nullptr) return;
      gpSongHandler->LoadPlayList(PLAYLIST_CUSTOM, file);
      gpSongHandler->SwitchSong();
    };
}
