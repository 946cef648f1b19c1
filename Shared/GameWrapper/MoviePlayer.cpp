// Movie playback: the FFmpeg frame reader, the black movie window over the game window, the
// event pump that runs while a movie plays, and the nice-scaling rule.
#include "GameWrapper/MoviePlayer.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "GameWrapper/GameWindowWrapper.h"
#include "GameWrapper/mainWrapper.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/Paths.h"
#include "WindowsCompat/UserFiles.h"

namespace Kestrel {
namespace {

// Decodes a movie's video stream with FFmpeg and shows it in a borderless SDL window placed over
// the game window. RealMoviePlayer checks the path and opens the decoder in openFile, which must
// succeed before there is anything to show; show then creates the window and fixes the display
// size and position. The play method decodes one frame ahead into mPixels and holds it until its
// timestamp is due, handling events between frames. The decoder scales straight to the display
// size, so mPixels, mDisplaySize and the texture have to agree on their dimensions.
constinit Logging gLog("movie", sourceFileBaseName(__FILE__), Logging::kError);

// openFile reports this code as 0, a movie that is merely missing, while other errors, kBadPath
// among them, are logged and become -1.
constexpr int kFileNotFound = -43;
constexpr int kBadPath = -2020;

}  // namespace

// --- Nice scaling -------------------------------------------------------------------------

MovieSize scaleSizeNicely(MovieSize size, float minimum, float maximum, MovieSize bounds) {
  // The limits are cut to whole numbers first, so a minimum of 0.9 becomes 0 and then the default
  // 1.5, while 1.9 becomes 1. A zero limit therefore means the default.
  float low = std::trunc(minimum);
  float high = std::trunc(maximum);
  if (low == 0) low = 1.5f;
  if (high == 0) high = 100;
  if (size.width > bounds.width || size.height > bounds.height || high <= low) return size;
  float kept = 0;
  // Tries factors in steps of a half and keeps the last that fits; the upper limit itself is never
  // tried. With default limits and bounds of 1024 x 768, a 320 x 240 movie passes 1.5, 2, 2.5 and
  // 3, fails at 3.5 (1120 wide) and becomes 960 x 720.
  for (float factor = low; factor < high; factor += 0.5f) {
    if (size.width * factor > bounds.width || size.height * factor > bounds.height) break;
    kept = factor;
  }
  // Not even the smallest factor fitted: 800 x 600 in 1024 x 768 would need 1200 at 1.5, so it
  // keeps its own size.
  if (kept == 0) return size;
  return MovieSize{size.width * kept, size.height * kept};
}

// --- File locations -----------------------------------------------------------------------

int NativePathNameToFSSpec(char const* path, std::vector<char>* location, int) {
  // The longest accepted path is 1023 bytes, which leaves room for a terminator in 1024.
  if (!path || !*path || std::strlen(path) >= 1024) return kBadPath;
  std::string copy = Windows::winToMacPathCW(path);
  std::string onDisk = Windows::GetFileSystemSuitablePath(copy.c_str());
  struct stat info;
  // A pipe, a device or a folder is no movie: skipped as a missing one.
  if (::stat(onDisk.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return kFileNotFound;
  if (location) location->assign(onDisk.begin(), onDisk.end() + 1);
  return 0;
}

// --- Decoder ------------------------------------------------------------------------------

MovieDecoder::~MovieDecoder() { close(); }

void MovieDecoder::close() {
  // This call takes the pointer by value, so mScaler has to be cleared by hand; the FFmpeg calls
  // below take its address and clear it themselves. All of them accept null, which lets close run
  // on a decoder that is unopened or only partly opened.
  sws_freeContext(mScaler);
  mScaler = nullptr;
  av_packet_free(&mPacket);
  av_frame_free(&mFrame);
  avcodec_free_context(&mCodec);
  avformat_close_input(&mFormat);
  mStream = -1;
  mDraining = false;
}

int MovieDecoder::open(char const* path, char const** what) {
  close();
  // The library's own diagnostics are not the game's: failures are reported by the caller.
  av_log_set_level(AV_LOG_QUIET);
  char const* failed = nullptr;
  int code = 0;
  // The library opens the file that was checked to be a regular one, never what a name may have
  // become since: a pipe swapped in would block it.
  std::FILE* checked = path ? Kestrel::OpenRegularFile(path, "rb") : nullptr;
  // For descriptor 7 this gives /proc/self/fd/7, which leads to the file already held open,
  // whatever its name now refers to. The descriptor must stay open until avformat_open_input has
  // returned.
  const std::string opened =
      checked ? "/proc/self/fd/" + std::to_string(::fileno(checked)) : std::string();
  if (!checked) {
    failed = "OpenMovieFile failed";
    code = -1;
  } else if ((code = avformat_open_input(&mFormat, opened.c_str(), nullptr, nullptr)) < 0) {
    failed = "OpenMovieFile failed";
  } else if ((code = avformat_find_stream_info(mFormat, nullptr)) < 0 ||
             (code = av_find_best_stream(mFormat, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)) < 0) {
    failed = "NewMovieFromFile failed";
  } else {
    // On success av_find_best_stream returns the stream's index, so code holds an index here and
    // not an error until it is reset.
    mStream = code;
    code = 0;
    AVCodecParameters* parameters = mFormat->streams[mStream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    mCodec = codec ? avcodec_alloc_context3(codec) : nullptr;
    mFrame = av_frame_alloc();
    mPacket = av_packet_alloc();
    if (!mCodec || !mFrame || !mPacket || avcodec_parameters_to_context(mCodec, parameters) < 0 ||
        avcodec_open2(mCodec, codec, nullptr) < 0 || mCodec->width <= 0 || mCodec->height <= 0) {
      failed = "NewMovieFromFile failed";
      code = -1;
    }
  }
  if (checked) std::fclose(checked);
  if (failed) {
    // A failure at any step releases whatever the earlier steps allocated, so the decoder is
    // either fully open or empty.
    close();
    if (what) *what = failed;
    return code ? code : -1;
  }
  return 0;
}

int MovieDecoder::width() const { return mCodec ? mCodec->width : 0; }
int MovieDecoder::height() const { return mCodec ? mCodec->height : 0; }

bool MovieDecoder::rewind() {
  if (!mCodec) return false;
  bool ok = av_seek_frame(mFormat, mStream, 0, AVSEEK_FLAG_BACKWARD) >= 0;
  // Drops frames buffered from the old position, which would otherwise come out after the seek. It
  // also takes the decoder out of its end-of-stream state, so a movie played to the end can start
  // again.
  avcodec_flush_buffers(mCodec);
  mDraining = false;
  return ok;
}

bool MovieDecoder::receive(int width, int height, std::vector<uint8_t>& pixels, double* seconds) {
  if (avcodec_receive_frame(mCodec, mFrame) != 0) return false;
  // The source size and format come from the frame, as they can change within a stream; the scaler
  // is rebuilt only when one of the parameters differs from the last call.
  mScaler =
      sws_getCachedContext(mScaler, mFrame->width, mFrame->height, AVPixelFormat(mFrame->format),
                           width, height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  bool ok = mScaler != nullptr;
  if (ok) {
    pixels.resize(size_t(width) * size_t(height) * 4);
    uint8_t* planes[4] = {pixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    ok = sws_scale(mScaler, mFrame->data, mFrame->linesize, 0, mFrame->height, planes, strides) ==
         height;
  }
  if (seconds) {
    int64_t pts = mFrame->best_effort_timestamp;
    *seconds =
        pts == AV_NOPTS_VALUE ? 0 : double(pts) * av_q2d(mFormat->streams[mStream]->time_base);
  }
  av_frame_unref(mFrame);
  return ok;
}

bool MovieDecoder::nextFrame(int width, int height, std::vector<uint8_t>& pixels, double* seconds) {
  if (!mCodec || width <= 0 || height <= 0) return false;
  while (true) {
    // Finished frames are taken out before more data goes in, since one packet may yield no frame
    // or several, and a decoder with a full output refuses new packets.
    if (receive(width, height, pixels, seconds)) return true;
    if (mDraining) return false;
    int r = av_read_frame(mFormat, mPacket);
    if (r < 0) {
      // A null packet tells the decoder that the input is over, so it releases the frames it still
      // holds back. The loop goes on collecting those, and mDraining ends it when none are left.
      avcodec_send_packet(mCodec, nullptr);
      mDraining = true;
      continue;
    }
    if (mPacket->stream_index == mStream) avcodec_send_packet(mCodec, mPacket);
    // Packets of other streams, such as sound, are skipped but still have to be released.
    av_packet_unref(mPacket);
  }
}

// --- The base player ----------------------------------------------------------------------

int MoviePlayer::openFile(char const*) { return -1; }
void MoviePlayer::hideDesktop(bool) {}
void MoviePlayer::show() {}
void MoviePlayer::showPoster() {}
int MoviePlayer::play(int) { return -1; }
void MoviePlayer::sizeChanged() {}

void MoviePlayer::setNiceScaling(float minimum, float maximum) {
  mMinScale = minimum;
  mMaxScale = maximum;
  mNiceScaling = true;
  sizeChanged();
}

// The object comes from new and is handed out as a bare pointer, so the caller owns it.
MoviePlayer* MoviePlayer::CreateMoviePlayer() { return new RealMoviePlayer(); }

// --- The real player ----------------------------------------------------------------------

RealMoviePlayer::RealMoviePlayer() = default;

RealMoviePlayer::~RealMoviePlayer() {
  // The system's cursor is shown or hidden, not counted: one show undoes every hide.
  if (mCursorHideCount > 0) SDL_ShowCursor(SDL_ENABLE);
  mCursorHideCount = 0;
  // Goes from the dependent to what it depends on: texture, renderer, window, then video.
  // Destroying the renderer frees its textures as well, so the texture has to be destroyed first.
  if (mTexture) SDL_DestroyTexture(mTexture);
  if (mController) SDL_DestroyRenderer(mController);
  if (mWindow) SDL_DestroyWindow(mWindow);
  if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int RealMoviePlayer::openFile(char const* path) {
  try {
    std::vector<char> location;
    int error = NativePathNameToFSSpec(path, &location, 0);
    if (error != 0) throw osExcept("NativePathNameToFSSpec failed", (unsigned long)error);
    char const* what = nullptr;
    error = mMovie.open(location.data(), &what);
    if (error != 0) throw osExcept(what ? what : "NewMovieFromFile failed", (unsigned long)error);
    mNaturalSize = MovieSize{float(mMovie.width()), float(mMovie.height())};
    mDisplaySize = mNaturalSize;
    return 1;
  } catch (osExcept const& e) {
    mMovie.close();
    // The negative code was stored as unsigned long; converting it back to long restores -43 for
    // the comparison.
    if (long(e.code()) == kFileNotFound) return 0;
    gLog.message("ERROR", e);
    return -1;
  } catch (std::exception const& e) {
    mMovie.close();
    gLog.message("ERROR", e);
    return -1;
  }
}

void RealMoviePlayer::sizeChanged() {
  // Nice scaling needs the window's size as its bounds, so without a window the size is left alone
  // until show calls this again.
  if (!mNiceScaling || !mWindow) {
    if (!mNiceScaling) mDisplaySize = mNaturalSize;
    return;
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(mWindow, &w, &h);
  mDisplaySize = scaleSizeNicely(mNaturalSize, mMinScale, mMaxScale, MovieSize{float(w), float(h)});
}

void RealMoviePlayer::show() {
  if (!mWindow) {
    // SDL counts subsystem starts, so the player takes its own even when the game has video
    // running. The destructor gives back exactly that one.
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !mVideoStarted) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        gLog.error("no video for the movie: %s", SDL_GetError());
        return;
      }
      mVideoStarted = true;
    }
    // The game window's content, or a window of the game's usual size when there is none.
    int x = 0, y = 0, w = 1024, h = 768;
    if (SDL_Window* game = getSDLWindow()) {
      SDL_GetWindowPosition(game, &x, &y);
      SDL_GetWindowSize(game, &w, &h);
    }
    // Created hidden, so that nothing appears before the size and the renderer are ready.
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    BasicHWNDImpOBJC* wrapper = getGameWindowWrapper();
    if (wrapper && wrapper->isFullscreen()) {
      mFullScreen = true;
      flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    }
    mWindow = SDL_CreateWindow("", x, y, w, h, flags);
    if (!mWindow) {
      gLog.error("cannot make the movie window: %s", SDL_GetError());
      return;
    }
    sizeChanged();
    // Centres the picture: a width of 960 in 1024 gives 32. A movie wider than the window gives a
    // negative offset and is cropped equally on both sides.
    mBoxX = int(float(w) / 2 - mDisplaySize.width / 2);
    mBoxY = int(float(h) / 2 - mDisplaySize.height / 2);
    mController = SDL_CreateRenderer(mWindow, -1, 0);
    if (!mController) mController = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!mController) {
      gLog.error("cannot draw into the movie window: %s", SDL_GetError());
      return;
    }
  }
  // Testing the flag means that play after showPoster neither hides the cursor nor raises the
  // window a second time.
  if (!(SDL_GetWindowFlags(mWindow) & SDL_WINDOW_SHOWN)) {
    SDL_ShowCursor(SDL_DISABLE);
    ++mCursorHideCount;
    SDL_ShowWindow(mWindow);
    SDL_RaiseWindow(mWindow);
  }
}

void RealMoviePlayer::drawFrame() {
  if (!mController) return;
  const int w = int(mDisplaySize.width), h = int(mDisplaySize.height);
  int tw = 0, th = 0;
  if (mTexture) SDL_QueryTexture(mTexture, nullptr, nullptr, &tw, &th);
  if (!mTexture || tw != w || th != h) {
    if (mTexture) SDL_DestroyTexture(mTexture);
    mTexture =
        SDL_CreateTexture(mController, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  }
  SDL_SetRenderDrawColor(mController, 0, 0, 0, 255);
  SDL_RenderClear(mController);
  // A buffer decoded for another size would be read with the wrong row length, or past its end, so
  // it is not uploaded and the window stays black.
  if (mTexture && mPixels.size() == size_t(w) * size_t(h) * 4) {
    SDL_UpdateTexture(mTexture, nullptr, mPixels.data(), w * 4);
    SDL_Rect box{mBoxX, mBoxY, w, h};
    SDL_RenderCopy(mController, mTexture, nullptr, &box);
  }
  SDL_RenderPresent(mController);
  ++mFramesShown;
}

void RealMoviePlayer::showPoster() {
  mMovie.rewind();
  show();
  if (mMovie.nextFrame(int(mDisplaySize.width), int(mDisplaySize.height), mPixels, nullptr))
    drawFrame();
  mMovie.rewind();
}

// The movie window's content view takes mouse clicks only; its other events are dropped, and
// everything else goes to the application as usual.
bool RealMoviePlayer::handleEvent(void const* data) {
  SDL_Event const& event = *static_cast<SDL_Event const*>(data);
  const Uint32 movieWindow = mWindow ? SDL_GetWindowID(mWindow) : 0;
  Uint32 windowID = 0;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.windowID == movieWindow) {
        clicked();
        return true;
      }
      windowID = event.button.windowID;
      break;
    case SDL_MOUSEBUTTONUP: windowID = event.button.windowID; break;
    case SDL_MOUSEMOTION: windowID = event.motion.windowID; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: windowID = event.key.windowID; break;
    case SDL_WINDOWEVENT: windowID = event.window.windowID; break;
    default: break;
  }
  // Events that carry no window ID, such as a quit request, have 0 here and go on to the
  // application.
  if (windowID != 0 && windowID == movieWindow) return true;
  handleSDLEvent(event);
  return true;
}

int RealMoviePlayer::play(int mask) {
  mMovie.rewind();
  show();
  if (!mController) return -1;
  // Forgets interrupts from before this run, which would otherwise stop the movie at once.
  mInterrupt = 0;
  const int w = int(mDisplaySize.width), h = int(mDisplaySize.height);
  double frameTime = 0;
  bool pending = mMovie.nextFrame(w, h, mPixels, &frameTime);
  // Times are measured from the first frame's timestamp, so a movie that starts at 0.5 shows its
  // first frame immediately and one stamped 0.6 after 0.1 seconds.
  const double firstTime = frameTime;
  const Uint64 start = SDL_GetPerformanceCounter();
  const double frequency = double(SDL_GetPerformanceFrequency());
  SDL_Window* game = getSDLWindow();
  while (true) {
    // At most one event; waiting a millisecond for it keeps the loop from spinning a core.
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 1)) handleEvent(&event);
    const double now = double(SDL_GetPerformanceCounter() - start) / frequency;
    // After a delay, every overdue frame is drawn in turn until playback has caught up; none is
    // skipped.
    while (pending && frameTime - firstTime <= now) {
      drawFrame();
      pending = mMovie.nextFrame(w, h, mPixels, &frameTime);
    }
    // The end is tested before the interrupt, so a movie that has drawn its last frame returns 1
    // even if it was interrupted in the same pass. An interrupted one returns 0.
    if (!pending) return 1;
    // Only interrupt bits also set in mask count: an interrupt of 2 with a mask of 1 is ignored.
    if (mInterrupt & mask) break;
    // Keeps the movie over the game window when that one is moved during playback.
    if (game) {
      int gx = 0, gy = 0, mx = 0, my = 0;
      SDL_GetWindowPosition(game, &gx, &gy);
      SDL_GetWindowPosition(mWindow, &mx, &my);
      if (gx != mx || gy != my) SDL_SetWindowPosition(mWindow, gx, gy);
    }
  }
  return 0;
}

}  // namespace Kestrel
