#pragma once
// The game's one window: the window wrapper the emulated CreateWindowExA returns as the
// window handle. It owns the SDL window, the OpenGL context the DirectX emulation draws in,
// and the game view with its input. A screen state says full screen or window, size and
// pixel format; the display emulation asks for one (openOnAdapter) and the wrapper completes
// it and resets window and context to it. Full screen is the desktop's own mode with the
// game's picture scaled onto it (stretched to fill when stretched modes are chosen, else
// scaled with its shape kept); a window has the game's size.
//
// The wrapper registers itself as the display emulation's stage window (Kestrel::StageWindow):
// a display mode opens it on the main display, its context becomes the stage context (a new
// context shares the old stage context's textures; when it cannot, needRecreateResources()
// says so once), the stage context's viewport is the part of the window the picture fills,
// and a flip presents through it. Kestrel::getSDLWindow and getGLContext give the window and
// its context (SDL_GLContext), null before the first open.
#include <memory>
#include <mutex>
#include <string>

#include "WindowsCompat/WindowsTypes.h"

struct SDL_Window;
class GameOpenGLView;

namespace Kestrel {

struct ScreenState {
  bool mFullscreen = false;
  int mRefreshRate = 0;
  bool mForceSync = true;
  int mWide = 0;
  int mHigh = 0;
  int mColorBits = 0;
  int mDepthBits = -1;  // -1: the default, 24
  int mStencilBits = 0;
  int mAntiAlias = 0;
  bool mStretched = false;
  int mFullModeWidth = 0;  // the desktop mode full screen runs in; 0 for a window
  int mFullModeHeight = 0;
  long mRendererID = 0;

  bool operator==(ScreenState const&) const = default;
};

}  // namespace Kestrel

class BasicHWNDImpOBJC {
 public:
  BasicHWNDImpOBJC(int width, int height, char const* name);
  ~BasicHWNDImpOBJC();  // closes it
  BasicHWNDImpOBJC(BasicHWNDImpOBJC const&) = delete;
  BasicHWNDImpOBJC& operator=(BasicHWNDImpOBJC const&) = delete;

  // display: the display index (0 the main display). Returns whether the state was applied.
  bool openOnAdapter(int display, float width, float height, int depth, bool fullscreen,
                     int rate = 0, bool sync = true, int fsaa = 0, bool stretched = false);
  bool isFullscreen() const { return mNow.mFullscreen; }
  Kestrel::ScreenState const& now() const { return mNow; }

  void present();
  // With the window's context current: blacks out what lies beside a scaled picture.
  void clearBars();
  static void presentLast();

  void startTemporaryWindowedMode();
  void doneTemporaryWindowedMode();
  int savedStateCount() const { return mStateUsed; }

  void startWaitState();
  void doneWaitState();

  void close();

  // For debugging: writes what the display, the application, the window and the view say
  // about drawing to the standard error stream. Nothing in the game calls it.
  void analyzeDrawingChain() const;

  // Completes a state: false when it cannot be used.
  static bool prepareScreenStateForUse(Kestrel::ScreenState& state, int display);
  bool resetToState(Kestrel::ScreenState const& state, int display);

  SDL_Window* window() const { return mWindow; }
  void* context() const { return mContext; }
  GameOpenGLView& view() { return *mView; }
  int width() const { return mWidth; }
  int height() const { return mHeight; }
  char const* name() const { return mName.c_str(); }
  void setSize(int width, int height) {
    mWidth = width;
    mHeight = height;
    updateViewGeometry();
  }

  // The window's size or focus changed.
  void updateViewGeometry();
  void focusChanged(bool focused);

 private:
  class Stage;

  void prepareForReset();
  bool makeToState(Kestrel::ScreenState& state, int display);
  void changeToState(Kestrel::ScreenState const& state);
  void glReset();

  SDL_Window* mWindow = nullptr;
  void* mContext = nullptr;
  std::unique_ptr<GameOpenGLView> mView;
  std::unique_ptr<Stage> mStage;  // what the display emulation opens and presents through
  int mDisplay = 0;
  Kestrel::ScreenState mNow;
  Kestrel::ScreenState mStateStack[3];
  int mStateUsed = 0;
  bool mWaiting = false;
  int mWidth;
  int mHeight;
  std::string mName;
  bool mFirstTimeEver = true;
};

namespace Kestrel {

// Each acts on the current wrapper; without one they give null, 0 or do nothing.
void presentScreen();
BasicHWNDImpOBJC* getGameWindowWrapper();
SDL_Window* getSDLWindow();
void* getGLContext();
int getDisplay();
void getPictureViewport(int* x, int* y, int* width, int* height);
void startOtherWindow();
void doneOtherWindow();
bool needRecreateResources();
void suspendGameThread(bool active);
bool goodSuspendPoint();
// The game is held at its next empty-queue check while another party holds this lock.
std::mutex& suspendLock();
// Top, left, bottom, right of the screen showing the window; in full screen its size is the
// game's.
void getScreenBounds(short* top, short* left, short* bottom, short* right);
// When the view owns the mouse: moves it to the view's centre, gives the centre in game
// coordinates and returns 1; otherwise 0.
int ResetMouseToCenter(int* x, int* y);

}  // namespace Kestrel
