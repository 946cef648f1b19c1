/*
 * Stands in for the sound service so that a test can read back which sounds were added and played;
 * the other overrides do nothing, and IsPlaying answers false. The constructor saves the current
 * gpSound and the destructor puts it back, so nested recorders must be destroyed in reverse order
 * of creation.
 */
#pragma once
// A CSound that records every service call, installed as gpSound for the test's lifetime.
#include <string>
#include <vector>

#include "graphics/Sound.h"

struct PlayCall {
  int id;
  PlayType type;
  int volume;
  int pan;
};

class RecordingSound final : public CSound {
 public:
  using CSound::Play;
  using CSound::Volume;
  RecordingSound() {
    previous = gpSound;
    gpSound = this;
  }
  ~RecordingSound() override { gpSound = previous; }
  int AddSound(int id, char* file, Voices voices) override {
    // The name is copied into a std::string, so file must not be null.
    added.push_back({id, file, int(voices)});
    return 1;
  }
  void RemoveSound(int) override {}
  void Play(int id, PlayType type, int volume, int pan) override {
    plays.push_back({id, type, volume, pan});
  }
  void Stop(int) override {}
  void Pause(int) override {}
  void Resume(int) override {}
  void Pitch(int, int) override {}
  void Pan(int, int) override {}
  void Volume(int, int) override {}
  bool IsPlaying(int) override { return false; }

  struct Added {
    int id;
    std::string file;
    int voices;
  };
  std::vector<Added> added;
  std::vector<PlayCall> plays;
  CSound* previous;
};
