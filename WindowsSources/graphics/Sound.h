#pragma once
// CSound: the game's sound-effect interface over the platform's sound service, the effect files
// registered at start-up, and the one sound object gpSound.
#include "GameWrapper/SimpleSound.h"

class CSound {
 public:
  CSound() = default;
  virtual ~CSound() = default;
  CSound(const CSound&) = delete;
  CSound& operator=(const CSound&) = delete;

  // Registers an effect file under an id (0-127); 1 when the file could be opened.
  virtual int AddSound(int id, char* file, Voices voices) = 0;
  virtual void RemoveSound(int id) = 0;
  // At the stored volume and middle pan.
  virtual void Play(int id);
  // One of the ids, chosen at random.
  virtual void Play(int a, int b);
  virtual void Play(int a, int b, int c);
  virtual void Play(int a, int b, int c, int d);
  virtual void Play(int a, int b, int c, int d, int e);
  virtual void Play(int id, PlayType type, int volume, int pan) = 0;
  virtual void Stop(int id) = 0;
  virtual void Pause(int id) = 0;
  virtual void Resume(int id) = 0;
  virtual void Pitch(int id, int pitch) = 0;
  virtual void Pan(int id, int pan) = 0;
  virtual void Volume(int id, int volume) = 0;
  // Stores the effect volume.
  virtual void Volume(int volume) { mVolume = volume; }
  virtual bool IsPlaying(int id) = 0;

  int GetVolume() const { return mVolume; }

 protected:
  int mVolume = 10000;
};

extern CSound* gpSound;

// An interface sound through gpSound; silent without the sound object.
void PlayInterfaceSound(int id);

// The effects registered at start-up: ids 0-33.
constexpr int kSoundEffectCount = 34;
extern const char* const kSoundEffectFiles[kSoundEffectCount];

// Makes gpSound over the platform's sound service (replacing an existing one); DeleteGameSound
// deletes it.
CSound* CreateGameSound();
void DeleteGameSound();
// Registers the 34 effect files with gpSound (effects 0-11 with Voices 1); returns how many
// could be opened.
int RegisterSoundEffects();
