// The sound's entries in the game's start-up and frame.
#include "graphics/SoundInstall.h"

#include "GameWrapper/SimpleSound.h"
#include "graphics/CombatSoundPattern.h"
#include "graphics/GraphicsLinks.h"
#include "graphics/Song.h"
#include "graphics/Sound.h"
#include "politics/ProductionLinks.h"
#include "session/EventHooks.h"
#include "session/SessionLinks.h"
#include "session/Settings.h"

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
  if (gGraphicsLinks.PlaySound == nullptr)
    gGraphicsLinks.PlaySound = [](int id) {
      if (gpSound) gpSound->Play(id);
    };
  if (gProductionLinks.PlaySound == nullptr)
    gProductionLinks.PlaySound = [](int id) {
      if (gpSound) gpSound->Play(id);
    };
  if (gEventHooks.UpdateSoundPatterns == nullptr)
    gEventHooks.UpdateSoundPatterns = [] { PatternPlayer.UpdatePatterns(); };
  if (gSongLinks.MusicVolumeSetting == nullptr)
    gSongLinks.MusicVolumeSetting = [] {
      return gpSettings ? static_cast<int>(gpSettings->Record().musicVolume) : 0;
    };
}
