// The sound's entries in the game's start-up and frame.
#include "graphics/SoundInstall.h"

#include "graphics/Song.h"
#include "graphics/Sound.h"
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

void UpdateMusic() {
  if (gpSongHandler) gpSongHandler->Update();
}

}  // namespace

void InstallSoundLinks() {
  CSessionLinks& links = gSessionLinks;
  if (links.InitSound == nullptr) links.InitSound = &InitSound;
  if (links.UpdateMusic == nullptr) links.UpdateMusic = &UpdateMusic;
  if (links.ShutDownSound == nullptr) links.ShutDownSound = &ShutDownSound;
}
