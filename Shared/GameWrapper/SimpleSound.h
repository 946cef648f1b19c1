#pragma once
// CSimpleSound: the platform's sound service. Effects are read by the game's own WAV parser and
// mixed by SDL2_mixer in 128 slots (one mixer channel each); the one music track (MP3) plays
// through the mixer's music stream.
#include <cstdint>

#include "WindowsCompat/WindowsTypes.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

constexpr int NUM_BUFFERS_SOURCES = 128;

// How an effect is played: the service plays every request once.
enum PlayType { _Once_ = 0, _Loop_ = 1 };
// A flag given with each registration; the service does not use it.
enum Voices : int {};

namespace Kestrel {
// The movie volume (8.8 fixed point, 256 = full) for a game volume of 0-100: volume x 256 / 100,
// so the scale has no jump at 100; clamped to 0-256.
int SoundVolumeScale(int volume);
}  // namespace Kestrel

class CSimpleSound {
 public:
  // Opens the audio device; without one (a normal state, warned once) every sound stays silent
  // but calls still answer.
  CSimpleSound();
  virtual ~CSimpleSound();
  CSimpleSound(CSimpleSound const&) = delete;
  CSimpleSound& operator=(CSimpleSound const&) = delete;

  // 1 when the file could be opened, else 0; a file that is no usable WAV leaves the slot empty.
  int AddSound(int handle, char* file, Voices voices);
  void RemoveSound(int handle);
  void Play(int id, PlayType type, int volume, int pan);
  void Stop(int id);
  void Pause(int id);
  void Resume(int id);
  void Pitch(int id, int pitch);
  void Pan(int id, int pan);
  void Volume(int id, int volume);
  void Volume(int volume);
  bool IsPlaying(int id);

  int MusicPlay(char const* file);
  void StopMusic();
  void MusicVolume(int volume);
  bool MusicPlaying();
  void MusicUpdate();
  void PeriodicMusicUpdate();

  // The game's music switch (nomusic); null reads the launch settings' variable.
  void SetNoMusicFlag(bool const* flag) { mNoMusicFlag = flag; }
  bool MusicSwitchedOff() const;

  // What the tests look at: whether a slot holds a sound, its movie volume (8.8), the music's.
  bool HasSound(int id) const;
  int SlotVolume(int id) const;
  int MusicMovieVolume() const { return mMusicVolume; }
  bool AudioOpen() const { return mAudioOpen; }

  // The live service (the game makes one), or null.
  static CSimpleSound* Current();

 private:
  struct Slot {
    Mix_Chunk* chunk = nullptr;
    // Added while there is no audio device: it plays as silence.
    bool muted = false;
    int volume = 256;
  };
  void ReleaseSlot(Slot& slot);

  Slot mSounds[NUM_BUFFERS_SOURCES];
  bool mPlaying[NUM_BUFFERS_SOURCES] = {};
  Mix_Music* mMusic = nullptr;
  bool mMusicPlaying = false;
  int mMusicVolume = 256;
  bool mAudioOpen = false;
  bool const* mNoMusicFlag = nullptr;
};

// Links of the soundtrack pump to the network, which the game registers when it runs.
struct CSoundtrackLinks {
  // CDirectPlay::ReceiveTick on gpNetwork's session; false when there is no session.
  bool (*NetworkReceiveTick)() = nullptr;
};
extern CSoundtrackLinks gSoundtrackLinks;
// The folder that fills every entry of the table.
inline constexpr const char* kSoundtrackLinksFolder = "multiplayer";

// Called from the game's waiting loops: gives the music time, then the network session its
// periodic receive.
void TickleQTSoundtrack();
