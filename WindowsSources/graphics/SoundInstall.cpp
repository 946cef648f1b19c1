// The sound's entries in the game's start-up and frame.
#include "graphics/SoundInstall.h"

#include "GameWrapper/SimpleSound.h"
#include "graphics/CombatSoundPattern.h"
#include "graphics/Song.h"
#include "graphics/Sound.h"
#include "session/WorldLinks.h"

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
  CWorldLinks& links = gWorldLinks;
  if (links.InitSound == nullptr) links.InitSound = &InitSound;
  if (links.UpdateMusic == nullptr) links.UpdateMusic = &UpdateMusic;
  if (links.ShutDownSound == nullptr) links.ShutDownSound = &ShutDownSound;
  if (links.Tickle == nullptr) links.Tickle = &TickleQTSoundtrack;
  if (gWorldLinks.PlaySound == nullptr)
    gWorldLinks.PlaySound = [](int id) {
      if (gpSound) gpSound->Play(id);
    };
  if (gWorldLinks.UpdateSoundPatterns == nullptr)
    gWorldLinks.UpdateSoundPatterns = [] { PatternPlayer.UpdatePatterns(); };
  if (gWorldLinks.NewSoundPattern == nullptr) {
    gWorldLinks.NewSoundPattern = &NewBattlePattern;
    gWorldLinks.SoundPatternOn = [](CPattern* pattern) {
      PatternPlayer.RemovePattern(pattern);
      pattern->Init();
      PatternPlayer.AddPattern(pattern);
    };
    gWorldLinks.SoundPatternOff = [](CPattern* pattern) { PatternPlayer.RemovePattern(pattern); };
    gWorldLinks.DeleteSoundPattern = [](CPattern* pattern) {
      PatternPlayer.RemovePattern(pattern);
      delete pattern;
    };
  }
  if (gWorldLinks.ChangeSongs == nullptr)
    gWorldLinks.ChangeSongs = [](const char* file) {
      if (gpSongHandler == nullptr) return;
      gpSongHandler->LoadPlayList(PLAYLIST_CUSTOM, file);
      gpSongHandler->SwitchSong();
    };
}
