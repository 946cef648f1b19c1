#pragma once
// DirectMoviePlayer: a movie stream whose operations are handed to the main thread through the
// default command queue; its main-thread halves do nothing yet, and the game makes none.
#include <list>

namespace Kestrel {
class CommandQueue_MainThread;
}

namespace Kestrel {

class DirectMoviePlayer {
 public:
  DirectMoviePlayer();
  virtual ~DirectMoviePlayer();
  DirectMoviePlayer(DirectMoviePlayer const&) = delete;
  DirectMoviePlayer& operator=(DirectMoviePlayer const&) = delete;

  // 0 for a missing file, -1 for a path that is no file address; else 1 after posting the open.
  int openFile(char const* path);
  void continueOpen();
  void prepareInOffscreen(int a, int b, int c, int d, int e);
  void prepareInDebugWindow();
  void startPlaying();
  void stopPlaying();
  void setPlayRate(float rate);
  void setVolume(float volume);
  // Stops, leaves gAllStreams and posts its own destruction.
  void Delete();

  void setStartSegment(float start) { mStart = start; }
  void setEndSegment(float end) { mEnd = end; }
  void gotoStart() {
    mStart = 0;
    mEnd = mLength;
  }
  float getMovieLength() const { return mLength; }
  float getPosition() const { return 0; }
  bool isPlaying() const { return mIsPlaying; }
  void setHintWillScrub(bool hint) { mWillScrub = hint; }
  void idle() {}
  void prepareInNowhere() {}
  void cleanupSubclass() {}

  float startSegment() const { return mStart; }
  float endSegment() const { return mEnd; }
  bool active() const { return mFlag != 0; }
  int const* offscreenArguments() const { return mOffscreen; }

  // The main-thread halves: each returns true.
  bool _continueOpen(void*);
  bool _prepareInOffscreen(void*);
  bool _prepareInDebugWindow(void*);
  bool _startPlaying(void*);
  bool _stopPlaying(void*);
  bool _setPlayRate(void*);
  bool _setVolume(void*);
  bool _destroySelf(void*);

 private:
  template <class F>
  void post(F function, void* argument);

  void* mWords[2] = {nullptr, nullptr};
  unsigned char mFlag = 1;
  bool mWillScrub = false;
  bool mIsPlaying = false;
  unsigned char mSpare = 0;
  float mLength = 1.0f;
  float mStart = 0;
  float mEnd = -1.0f;
  CommandQueue_MainThread* mQueue;
  char mLocation[70] = {};
  int mOffscreen[5] = {};
};

extern std::list<DirectMoviePlayer*> gAllStreams;

}  // namespace Kestrel
