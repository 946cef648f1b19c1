// DirectMoviePlayer: its operations posted to the main thread's default command queue.
#include "GameWrapper/DirectMoviePlayer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "GameWrapper/MoviePlayer.h"
#include "WindowsCompat/Threads.h"

namespace Kestrel {

// Keeps a list of the live movie streams and turns each operation on a stream into a command for
// the main thread's queue. The public methods store what the command needs and post the matching
// underscore method through post; those methods return true and, apart from _destroySelf, do
// nothing else. The constructor enters a stream in this list, and Delete or the destructor takes
// it out.
std::list<DirectMoviePlayer*> gAllStreams;

DirectMoviePlayer::DirectMoviePlayer() : mQueue(&gDefaultQueue) { gAllStreams.push_back(this); }

DirectMoviePlayer::~DirectMoviePlayer() { gAllStreams.remove(this); }

template <class F>
void DirectMoviePlayer::post(F function, void* argument) {
  mQueue->post(this, function, argument);
}

int DirectMoviePlayer::openFile(char const* path) {
  std::vector<char> location;
  int error = NativePathNameToFSSpec(path, &location, 0);
  if (error == -43) return 0;
  if (error != 0) return -1;
  // The location record holds the path as far as it fits, always terminated.
  std::memset(mLocation, 0, sizeof mLocation);
  // At most 69 of the 70 bytes are filled, so the zero written by memset survives as the
  // terminator.
  std::memcpy(mLocation, location.data(), std::min(location.size(), sizeof mLocation - 1));
  // Posted after mLocation is filled, so the command cannot run before the path is in place.
  continueOpen();
  return 1;
}

void DirectMoviePlayer::continueOpen() { post(&DirectMoviePlayer::_continueOpen, nullptr); }
void DirectMoviePlayer::prepareInOffscreen(int a, int b, int c, int d, int e) {
  int const arguments[5] = {a, b, c, d, e};
  // The command carries a pointer, so the numbers are kept in the object, where they outlive this
  // call.
  std::memcpy(mOffscreen, arguments, sizeof mOffscreen);
  post(&DirectMoviePlayer::_prepareInOffscreen, mOffscreen);
}
void DirectMoviePlayer::prepareInDebugWindow() {
  post(&DirectMoviePlayer::_prepareInDebugWindow, nullptr);
}
void DirectMoviePlayer::startPlaying() { post(&DirectMoviePlayer::_startPlaying, nullptr); }
void DirectMoviePlayer::stopPlaying() { post(&DirectMoviePlayer::_stopPlaying, nullptr); }
// The rate and volume travel as the bits of the argument word.
void DirectMoviePlayer::setPlayRate(float rate) {
  // Cleared first because a float fills only four bytes of a wider word.
  uintptr_t word = 0;
  std::memcpy(&word, &rate, sizeof rate);
  post(&DirectMoviePlayer::_setPlayRate, reinterpret_cast<void*>(word));
}
void DirectMoviePlayer::setVolume(float volume) {
  uintptr_t word = 0;
  std::memcpy(&word, &volume, sizeof volume);
  post(&DirectMoviePlayer::_setVolume, reinterpret_cast<void*>(word));
}

void DirectMoviePlayer::Delete() {
  stopPlaying();
  // The destructor removes the stream again, which does nothing for an entry already gone.
  gAllStreams.remove(this);
  mFlag = 0;
  post(&DirectMoviePlayer::_destroySelf, nullptr);
}

bool DirectMoviePlayer::_continueOpen(void*) { return true; }
bool DirectMoviePlayer::_prepareInOffscreen(void*) { return true; }
bool DirectMoviePlayer::_prepareInDebugWindow(void*) { return true; }
bool DirectMoviePlayer::_startPlaying(void*) { return true; }
bool DirectMoviePlayer::_stopPlaying(void*) { return true; }
bool DirectMoviePlayer::_setPlayRate(void*) { return true; }
bool DirectMoviePlayer::_setVolume(void*) { return true; }
bool DirectMoviePlayer::_destroySelf(void*) {
  // Requires a player created with new; no member may be touched after this.
  delete this;
  return true;
}

}  // namespace Kestrel
