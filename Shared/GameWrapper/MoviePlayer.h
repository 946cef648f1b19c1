#pragma once
// Full-window movie playback: the MoviePlayer interface, the RealMoviePlayer that shows a movie
// centred in a black borderless window laid over the game window's content, and the
// MovieDecoder (FFmpeg) that reads and converts its frames.
#include <cstdint>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace Kestrel {

struct MovieSize {
  float width;
  float height;
};

// The display size of a movie of natural size in bounds by the nice-scaling rule: factors
// minimum, minimum + 0.5, ... below maximum, the last whose size fits (0 minimum counts as 1.5,
// 0 maximum as 100); the natural size when it already exceeds the bounds or nothing fits.
MovieSize scaleSizeNicely(MovieSize size, float minimum, float maximum, MovieSize bounds);

// Reads a movie's video frames and converts each to 32-bit BGRA pixels of a chosen size.
class MovieDecoder {
 public:
  MovieDecoder() = default;
  ~MovieDecoder();
  MovieDecoder(MovieDecoder const&) = delete;
  MovieDecoder& operator=(MovieDecoder const&) = delete;

  // 0 when the file opened as a movie with a video stream; else an error code with the failing
  // step's text in what.
  int open(char const* path, char const** what);
  void close();
  bool isOpen() const { return mCodec != nullptr; }
  int width() const;
  int height() const;
  // Back to the first frame.
  bool rewind();
  // Decodes the next frame and converts it to width x height BGRA into pixels (pitch width x 4);
  // its time in seconds goes to seconds. False at the end of the movie or on a decoding error.
  bool nextFrame(int width, int height, std::vector<uint8_t>& pixels, double* seconds);

 private:
  bool receive(int width, int height, std::vector<uint8_t>& pixels, double* seconds);

  AVFormatContext* mFormat = nullptr;
  AVCodecContext* mCodec = nullptr;
  AVFrame* mFrame = nullptr;
  AVPacket* mPacket = nullptr;
  SwsContext* mScaler = nullptr;
  int mStream = -1;
  bool mDraining = false;
};

class MoviePlayer {
 public:
  virtual ~MoviePlayer() = default;
  virtual int openFile(char const* path);
  virtual void hideDesktop(bool hide);
  virtual void show();
  virtual void showPoster();
  virtual int play(int mask);
  virtual void sizeChanged();

  void setNiceScaling(float minimum, float maximum);

  // A new RealMoviePlayer.
  static MoviePlayer* CreateMoviePlayer();

 protected:
  float mMinScale = 0;
  float mMaxScale = 0;
  bool mNiceScaling = false;
};

// Interrupt bits of play's mask.
enum MovieInterrupt {
  kInterruptClick = 1,
  kInterruptEscape = 2,
  kInterruptReturn = 4,
  kInterruptSpace = 8,
  kInterruptOtherKey = 16,
};

class RealMoviePlayer : public MoviePlayer {
 public:
  RealMoviePlayer();
  ~RealMoviePlayer() override;

  // 1 when the movie is loaded, 0 when the file does not exist, -1 for another failure (logged).
  int openFile(char const* path) override;
  void show() override;
  void showPoster() override;
  // Plays from the beginning: 1 when the movie played to its end, 0 when an interrupt bit in
  // the mask stopped it, -1 without a window to play in.
  int play(int mask) override;
  void sizeChanged() override;

  // What the window's content view reports: a mouse click.
  void clicked() { mInterrupt |= kInterruptClick; }

  MovieSize naturalSize() const { return mNaturalSize; }
  MovieSize displaySize() const { return mDisplaySize; }
  int cursorHideCount() const { return mCursorHideCount; }
  SDL_Window* window() const { return mWindow; }
  int framesShown() const { return mFramesShown; }

 private:
  bool handleEvent(void const* event);
  void drawFrame();

  MovieDecoder mMovie;
  SDL_Window* mWindow = nullptr;
  SDL_Renderer* mController = nullptr;
  SDL_Texture* mTexture = nullptr;
  int mInterrupt = 0;
  bool mFullScreen = false;
  MovieSize mNaturalSize{0, 0};
  MovieSize mDisplaySize{0, 0};
  int mCursorHideCount = 0;
  bool mVideoStarted = false;
  int mBoxX = 0, mBoxY = 0;
  std::vector<uint8_t> mPixels;
  int mFramesShown = 0;
};

// A path to a file location check: 0 when the file exists, -43 when it does not, -2020 when
// the path cannot be made into a file address.
int NativePathNameToFSSpec(char const* path, std::vector<char>* location, int flags);

}  // namespace Kestrel
