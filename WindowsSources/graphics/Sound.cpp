// CSound's own operations, the effect table, and gpSound over the platform's sound service.
#include "graphics/Sound.h"

#include <string>

#include "core/File.h"
#include "core/Random.h"

// Plays effects by number through one object, gpSound, which passes its calls to a platform sound
// service it owns. The short Play forms narrow down to a single id and then to the full form with
// type, volume and pan, which reaches the service. CreateGameSound has to run before
// RegisterSoundEffects, which gives each file its place in the table as its id.
CSound* gpSound = nullptr;

void PlayInterfaceSound(int id) {
  if (gpSound) gpSound->Play(id);
}

// The position is the effect's id, so moving an entry changes what existing ids play, and moving
// one across position 12 also changes its Voices.
const char* const kSoundEffectFiles[kSoundEffectCount] = {
    "sfx\\wave\\CBA1.wav",  "sfx\\wave\\CBA2.wav",  "sfx\\wave\\CBA3.wav",  "sfx\\wave\\CGFB1.wav",
    "sfx\\wave\\CGFB2.wav", "sfx\\wave\\CGFB3.wav", "sfx\\wave\\CGFI1.wav", "sfx\\wave\\CGFI2.wav",
    "sfx\\wave\\CGFI3.wav", "sfx\\wave\\CGFP1.wav", "sfx\\wave\\CGFP2.wav", "sfx\\wave\\CGFP3.wav",
    "sfx\\wave\\CGFT1.wav", "sfx\\wave\\CGFT2.wav", "sfx\\wave\\CNB1.wav",  "sfx\\wave\\CRI1.wav",
    "sfx\\wave\\CRTA.wav",  "sfx\\wave\\CSA1.wav",  "sfx\\wave\\CSA2.wav",  "sfx\\wave\\GBME.wav",
    "sfx\\wave\\GCMI.wav",  "sfx\\wave\\GEC1.wav",  "sfx\\wave\\GFB1.wav",  "sfx\\wave\\GMWO.wav",
    "sfx\\wave\\GSB1.wav",  "sfx\\wave\\GVC1.wav",  "sfx\\wave\\UAFM1.wav", "sfx\\wave\\UAFS1.wav",
    "sfx\\wave\\UAM1.wav",  "sfx\\wave\\UAS1.wav",  "sfx\\wave\\UNM1.wav",  "sfx\\wave\\UNS1.wav",
    "sfx\\wave\\UTFR.wav",  "sfx\\wave\\UUFB.wav",
};

void CSound::Play(int id) { Play(id, _Once_, mVolume, 128); }

// Cosmetic choices draw from their own stream, so a sound never shifts the game's.
void CSound::Play(int a, int b) {
  const int ids[] = {a, b};
  // The single-id form adds the stored volume and the middle pan. An id given twice is chosen more
  // often: in the three-id form, 3, 3, 7 plays 3 for two of the three indexes.
  Play(ids[vxcosmeticrand() % 2]);
}
void CSound::Play(int a, int b, int c) {
  const int ids[] = {a, b, c};
  Play(ids[vxcosmeticrand() % 3]);
}
void CSound::Play(int a, int b, int c, int d) {
  const int ids[] = {a, b, c, d};
  Play(ids[vxcosmeticrand() % 4]);
}
void CSound::Play(int a, int b, int c, int d, int e) {
  const int ids[] = {a, b, c, d, e};
  Play(ids[vxcosmeticrand() % 5]);
}

namespace {

// The game's interface handed to the platform's service, one call each.
class CServiceSound final : public CSound {
 public:
  using CSound::Play;
  using CSound::Volume;
  int AddSound(int id, char* file, Voices voices) override {
    return mService.AddSound(id, file, voices);
  }
  void RemoveSound(int id) override { mService.RemoveSound(id); }
  void Play(int id, PlayType type, int volume, int pan) override {
    mService.Play(id, type, volume, pan);
  }
  void Stop(int id) override { mService.Stop(id); }
  void Pause(int id) override { mService.Pause(id); }
  void Resume(int id) override { mService.Resume(id); }
  void Pitch(int id, int pitch) override { mService.Pitch(id, pitch); }
  void Pan(int id, int pan) override { mService.Pan(id, pan); }
  void Volume(int id, int volume) override { mService.Volume(id, volume); }
  void Volume(int volume) override {
    // Play(id) and GetVolume read the stored value; without this call they would go on using the
    // old volume.
    CSound::Volume(volume);
    mService.Volume(volume);
  }
  bool IsPlaying(int id) override { return mService.IsPlaying(id); }

 private:
  // Held by value, so deleting gpSound ends the service too.
  CSimpleSound mService;
};

}  // namespace

CSound* CreateGameSound() {
  // The old object goes before the new one is built, so a pointer kept from an earlier call is no
  // longer valid.
  DeleteGameSound();
  gpSound = new CServiceSound();
  return gpSound;
}

void DeleteGameSound() {
  delete gpSound;
  // Cleared so that the null checks in PlayInterfaceSound and RegisterSoundEffects hold after
  // deletion.
  gpSound = nullptr;
}

int RegisterSoundEffects() {
  if (!gpSound) return 0;
  int opened = 0;
  for (int id = 0; id < kSoundEffectCount; ++id) {
    // AddSound takes a writable char*, so the path is held in a local string, which lasts only for
    // this pass of the loop.
    std::string path = DataFilePath(kSoundEffectFiles[id]);
    // Each opened file adds 1, so two files that fail to open give 32; the loop carries on past
    // them.
    opened += gpSound->AddSound(id, path.data(), Voices(id < 12 ? 1 : 0));
  }
  return opened;
}
