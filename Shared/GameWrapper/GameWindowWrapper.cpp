// The game's one window, its OpenGL context and its display modes.
#include "GameWrapper/GameWindowWrapper.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "GameWrapper/DrawingChainReport.h"
#include "GameWrapper/GameOpenGLView.h"
#include "GameWrapper/mainWrapper.h"
#include "RenderStuff/Basics.h"
#include "RenderStuff/StageWindow.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/Threads.h"
#include "WindowsCompat/WindowMessages.h"

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kError);

constexpr char const* kWindowTitle = "Veltara 2";

// The single live wrapper, and the handle the rest of the program reaches it by. The constructor
// sets it and close() clears it, so the free functions below test it for null before use. Being
// set does not mean a window exists: window() stays null until a display mode has been opened.
BasicHWNDImpOBJC* gLastWind = nullptr;
// Set by makeToState when a new context could not share the stage context's textures, and cleared
// by the next needRecreateResources call.
bool gRecreateResources = false;
// True only while a thread is inside goodSuspendPoint waiting for the suspend lock.
bool gIsSuspended = false;
bool gWasSuspended = false;

// Bits per pixel of the desktop's mode on that display, with 32 as the fallback when SDL gives no
// mode or a format without a bit count.
int desktopColorBits(int display) {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(display, &mode) == 0 && SDL_BITSPERPIXEL(mode.format) != 0)
    return static_cast<int>(SDL_BITSPERPIXEL(mode.format));
  return 32;
}

// The live wrapper a handle stands for: the wrapper itself, or the handle the views post
// with; null for the desktop's pseudo handle, a closed window or anything else.
BasicHWNDImpOBJC* liveWrapper(Windows::HWND hwnd) {
  // The handle is only compared, never dereferenced, so a stale handle to a deleted wrapper gives
  // null instead of a read of freed memory.
  if (!hwnd || !gLastWind) return nullptr;
  return hwnd == gLastWind || hwnd == Windows::viewWindowHandle() ? gLastWind : nullptr;
}

// Called by PeekMessageA on an empty queue.
bool suspendPointHook() { return Kestrel::goodSuspendPoint(); }

SDL_Cursor* waitCursor() {
  // Created on the first call, once SDL is in use, and kept for the rest of the run. SDL may fail
  // to make it, so callers must accept null.
  static SDL_Cursor* cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAITARROW);
  return cursor;
}

}  // namespace

// The wrapper as the display emulation reaches it: setting a display mode opens the window on
// the main display, and its context becomes the stage context.
class BasicHWNDImpOBJC::Stage : public Kestrel::StageWindow {
 public:
  // The wrapper is still being constructed when it passes itself in here, so only the reference
  // may be stored; calling into the wrapper has to wait until later.
  explicit Stage(BasicHWNDImpOBJC& wrapper) : mWrapper(wrapper) {}
  bool openOnAdapter(int width, int height, int depth, bool fullscreen, int rate, bool sync,
                     int fsaa, bool stretched) override {
    // The game always asks for full screen; the player's launch settings decide.
    const bool full = fullscreen && !Kestrel::launchSettingsWantWindow();
    // Always display 0. The size is the game's picture size; in full screen the window takes the
    // desktop's size instead and the picture is scaled into it.
    return mWrapper.openOnAdapter(0, static_cast<float>(width), static_cast<float>(height), depth,
                                  full, rate, sync, fsaa, stretched);
  }
  void present() override { mWrapper.present(); }
  void clientSize(int* width, int* height) override {
    Windows::RECT rect{};
    // The rectangle starts zeroed, so a wrapper that is no longer the live one reports 0 by 0.
    Windows::GetClientRect(&mWrapper, &rect);
    if (width) *width = rect.right;
    if (height) *height = rect.bottom;
  }

 private:
  BasicHWNDImpOBJC& mWrapper;
};

// Constructing the wrapper opens nothing. It records the requested size, gives the view a
// provisional geometry and registers the stage through which openOnAdapter is called later.
BasicHWNDImpOBJC::BasicHWNDImpOBJC(int width, int height, char const* name)
    : mView(std::make_unique<GameOpenGLView>()),
      mStage(std::make_unique<Stage>(*this)),
      mWidth(width),
      mHeight(height),
      mName(name ? name : "") {
  // The returned mutex is not used here; the call constructs the function's static lock before the
  // suspend hook can need it.
  Kestrel::suspendLock();
  Windows::setSuspendPoint(&suspendPointHook);
  updateViewGeometry();
  gLastWind = this;
  // The stage is lent, not given away: mStage still owns it, so close() has to withdraw the
  // pointer before the wrapper dies.
  Kestrel::SetStageWindow(mStage.get());
}

BasicHWNDImpOBJC::~BasicHWNDImpOBJC() {
  close();
}

// Turns the caller's loose parameters into one ScreenState, lets prepareScreenStateForUse fill in
// what depends on the desktop, then applies it. False means that no usable mode was found or that
// applying it failed.
bool BasicHWNDImpOBJC::openOnAdapter(int display, float width, float height, int depth,
                                     bool fullscreen, int rate, bool sync, int fsaa,
                                     bool stretched) {
  Kestrel::ScreenState state;
  state.mFullscreen = fullscreen;
  state.mWide = static_cast<int>(width);
  state.mHigh = static_cast<int>(height);
  state.mColorBits = depth;
  // The value -1 means no preference; prepareScreenStateForUse replaces it with 24.
  state.mDepthBits = -1;
  state.mStencilBits = 0;
  state.mAntiAlias = fsaa;
  state.mRefreshRate = rate;
  state.mForceSync = sync;
  state.mStretched = stretched;
  if (!prepareScreenStateForUse(state, display)) return false;
  return resetToState(state, display);
}

// Full screen runs in the desktop's mode; the picture keeps the game's size and is scaled.
// The pixel format is settled when the window is made, degrading until one exists.
bool BasicHWNDImpOBJC::prepareScreenStateForUse(Kestrel::ScreenState& state, int display) {
  // Two sizes are kept apart in full screen. With a 1920 by 1080 desktop and an 800 by 600 game,
  // mFullModeWidth and mFullModeHeight become 1920 and 1080 while mWide and mHigh stay 800 and
  // 600. Only a missing game size is filled from the desktop.
  if (state.mFullscreen) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0 || mode.w <= 0 || mode.h <= 0) {
      gLog.error("Cannot find a fullscreen display mode!");
      return false;
    }
    state.mFullModeWidth = mode.w;
    state.mFullModeHeight = mode.h;
    if (state.mWide <= 0 || state.mHigh <= 0) {
      state.mWide = mode.w;
      state.mHigh = mode.h;
    }
    state.mColorBits = desktopColorBits(display);
  } else {
    // A window has no desktop size to fall back on, so a zero or negative size is refused.
    if (state.mWide <= 0 || state.mHigh <= 0) return false;
    state.mFullModeWidth = state.mFullModeHeight = 0;
    // The depth asked for by the caller is overwritten in both branches, because the window lives
    // on the desktop in its current mode.
    state.mColorBits = desktopColorBits(display);
  }
  if (state.mDepthBits == -1) state.mDepthBits = 24;
  return true;
}

// Hides the window so that the steps of a mode change or a close are not seen. After a mode change
// resetToState shows it again; it does nothing before the first window exists.
void BasicHWNDImpOBJC::prepareForReset() {
  gLog.info("prepareForReset start");
  gLog.info("prepareForReset stuff");
  if (mWindow) SDL_HideWindow(mWindow);
  gLog.info("prepareForReset ending");
}

// Applies a prepared state, either by altering the open window or by making the first one. Only
// osExcept is turned into a false result. The lock is recursive, so a thread that already holds it
// may call this.
bool BasicHWNDImpOBJC::resetToState(Kestrel::ScreenState const& wanted, int display) {
  std::lock_guard<std::recursive_mutex> lock(Kestrel::appLock());
  Kestrel::ScreenState state = wanted;
  try {
    prepareForReset();
    // An existing window and context are kept, since the textures belong to the context; a new
    // pair is made only when one of them is missing.
    if (mWindow && mContext) {
      changeToState(state);
    } else if (!makeToState(state, display)) {
      return false;
    }
    // The local copy is stored, not the argument, because makeToState writes back the attempt that
    // succeeded, which may have fewer samples or less depth than was wanted. The geometry and
    // viewport code below reads mNow, so it must be set first.
    mNow = state;
    mDisplay = display;
    gLog.info("make visible...");
    SDL_ShowWindow(mWindow);
    SDL_RaiseWindow(mWindow);
    mView->setKeyWindow(true);
    // Must be cleared before updateViewGeometry, which leaves the OpenGL viewport alone while this
    // is still true.
    mFirstTimeEver = false;
    updateViewGeometry();
    // Comes after the geometry update because it takes its viewport from the view's picture
    // rectangle.
    glReset();
    return true;
  } catch (Kestrel::osExcept const& failure) {
    gLog.message("ERROR", failure);
    return false;
  }
}

// Tries window and context together for each format in turn and keeps the first pair that works.
// On success the state is overwritten with that attempt and the new context becomes the stage
// context; when every attempt fails it throws.
bool BasicHWNDImpOBJC::makeToState(Kestrel::ScreenState& state, int display) {
  // Pixel formats from the wanted one down: fewer samples, then no stencil, then less depth.
  std::vector<Kestrel::ScreenState> tries{state};
  // Each step changes the last entry, so reductions add up, and a step that changes nothing is
  // dropped. From 8 samples, depth 24 and no stencil the list is 8, 4, 2 and 0 samples, then depth
  // 16, then depth 0: six attempts, as the stencil step adds none.
  auto degrade = [&tries](auto change) {
    Kestrel::ScreenState next = tries.back();
    change(next);
    if (!(next == tries.back())) tries.push_back(next);
  };
  if (state.mAntiAlias > 4) degrade([](auto& s) { s.mAntiAlias = 4; });
  if (state.mAntiAlias > 2) degrade([](auto& s) { s.mAntiAlias = 2; });
  degrade([](auto& s) { s.mAntiAlias = 0; });
  degrade([](auto& s) { s.mStencilBits = 0; });
  if (state.mDepthBits > 16) degrade([](auto& s) { s.mDepthBits = 16; });
  degrade([](auto& s) { s.mDepthBits = 0; });

  // Every context shares the stage context's textures, so a new window keeps them.
  Kestrel::OurContext stage = Kestrel::GetStageContext();
  bool share = !stage.IsNull();
  bool anyFormat = false;  // a window takes its pixel format when it is made
  for (Kestrel::ScreenState const& attempt : tries) {
    // SDL reads the format attributes when the window is created, so they have to be set again for
    // each attempt, ahead of SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attempt.mDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attempt.mStencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attempt.mAntiAlias ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attempt.mAntiAlias);
    // The window is made hidden and stays so until resetToState has stored the state and shows it.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (attempt.mFullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    gLog.info("creating window...");
    SDL_Window* window = SDL_CreateWindow(
        kWindowTitle, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
        SDL_WINDOWPOS_CENTERED_DISPLAY(display), attempt.mWide, attempt.mHigh, flags);
    if (!window) continue;
    anyFormat = true;
    // SDL shares with whichever context is current at creation, so the stage context has to be
    // made current first.
    if (share) Kestrel::UseContext(stage);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, share ? 1 : 0);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context && share) {
      // Textures must then be made again in the new context.
      gRecreateResources = true;
      SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
      context = SDL_GL_CreateContext(window);
    }
    // The attribute is global to SDL and would otherwise also apply to contexts created later.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (!context) {
      // This window's format is fixed, so it is of no use to the next attempt and is destroyed
      // before moving on.
      SDL_DestroyWindow(window);
      continue;
    }
    mWindow = window;
    mContext = context;
    mView->setWindow(window);
    state = attempt;
    Kestrel::OurContext made(window, context);
    made.use_();  // creating it made it current
    Kestrel::SetStageContext(made);
    return true;
  }
  // The two messages tell the cases apart: either no window could be made at all, or at least one
  // was made but none accepted a context.
  if (!anyFormat)
    throw Kestrel::osExcept("Unable to find a pixel format matching these specifications.",
                            static_cast<unsigned long>(-1), __FILE__, __LINE__);
  throw Kestrel::osExcept("Unable to create an OpenGL context.", static_cast<unsigned long>(-1),
                          __FILE__, __LINE__);
}

// Reuses the open window, so its context and textures survive the change. For full screen only the
// window changes size; the game's size reaches the view later through updateViewGeometry.
void BasicHWNDImpOBJC::changeToState(Kestrel::ScreenState const& state) {
  if (state.mFullscreen) {
    gLog.info("altering for inState->mFullscreen...");
    SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    gLog.info("altering for windowed...");
    // Full screen has to be left first, since the size and position set next are those of an
    // ordinary window.
    SDL_SetWindowFullscreen(mWindow, 0);
    SDL_SetWindowSize(mWindow, state.mWide, state.mHigh);
    SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED_DISPLAY(mDisplay),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(mDisplay));
  }
}

// Brings the context to a known start for the state in mNow: swap interval, viewport, identity
// matrices and cleared buffers. It needs mNow and the view's geometry to be up to date.
void BasicHWNDImpOBJC::glReset() {
  gLog.info("gl reset...");
  Kestrel::SavedContext saved;
  Kestrel::UseContext(Kestrel::OurContext(mWindow, mContext));
  SDL_GL_SetSwapInterval(mNow.mForceSync ? 1 : 0);
  int x, y, w, h;
  Kestrel::getPictureViewport(&x, &y, &w, &h);
  glViewport(x, y, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  if (mNow.mAntiAlias) glEnable(GL_MULTISAMPLE);
  GLbitfield mask = GL_COLOR_BUFFER_BIT;
  // Only buffers the chosen format was asked to have are cleared; degrading may have brought
  // either count to 0.
  if (mNow.mDepthBits) mask |= GL_DEPTH_BUFFER_BIT;
  if (mNow.mStencilBits) mask |= GL_STENCIL_BUFFER_BIT;
  glClear(mask);
  glFlush();
  gLog.info("done.");
}

// Gives the view the window's real size and the game's size, from which input positions and the
// picture rectangle are worked out. Before a window exists both are the size given at creation or
// by setSize.
void BasicHWNDImpOBJC::updateViewGeometry() {
  int viewWidth = mWidth, viewHeight = mHeight;
  int gameWidth = mWidth, gameHeight = mHeight;
  if (mWindow) {
    SDL_GetWindowSize(mWindow, &viewWidth, &viewHeight);
    gameWidth = mNow.mWide;
    gameHeight = mNow.mHigh;
  }
  // Stretching counts in full screen only; in a window the flag is ignored.
  mView->setGeometry(viewWidth, viewHeight, gameWidth, gameHeight,
                     mNow.mFullscreen && mNow.mStretched);
  if (mWindow && mContext && !mFirstTimeEver) {
    // The picture is drawn into this part of the window.
    Kestrel::SavedContext saved;
    Kestrel::UseContext(Kestrel::OurContext(mWindow, mContext));
    int x, y, w, h;
    Kestrel::getPictureViewport(&x, &y, &w, &h);
    glViewport(x, y, w, h);
  }
}

void BasicHWNDImpOBJC::focusChanged(bool focused) { mView->setKeyWindow(focused); }

// The bars beside a scaled picture are cleared before the frame is shown, so nothing of an
// earlier frame remains in them.
void BasicHWNDImpOBJC::present() {
  if (!mWindow) return;
  clearBars();
  SDL_GL_SwapWindow(mWindow);
}

void BasicHWNDImpOBJC::clearBars() {
  // The clear goes to whichever context is current, so it is skipped unless that is this window's
  // own.
  if (mWindow && mContext && SDL_GL_GetCurrentContext() == mContext) {
    int x, y, w, h, drawW = 0, drawH = 0;
    Kestrel::getPictureViewport(&x, &y, &w, &h);
    SDL_GL_GetDrawableSize(mWindow, &drawW, &drawH);
    if (x > 0 || y > 0 || w < drawW || h < drawH) {
      GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
      GLfloat clear[4];
      glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
      glEnable(GL_SCISSOR_TEST);
      glClearColor(0, 0, 0, 1);
      // Left, right, bottom and top bars, as x, y, width and height from the bottom left. For a
      // 1920 by 1080 drawable with the picture at x 240, 1440 by 1080, the left bar is 0 to 240
      // and the right one 1680 to 1920; the other two have height 0 and are skipped.
      int const bars[4][4] = {{0, 0, x, drawH},
                              {x + w, 0, drawW - x - w, drawH},
                              {x, 0, w, y},
                              {x, y + h, w, drawH - y - h}};
      for (auto const& bar : bars) {
        if (bar[2] <= 0 || bar[3] <= 0) continue;
        glScissor(bar[0], bar[1], bar[2], bar[3]);
        glClear(GL_COLOR_BUFFER_BIT);
      }
      // The game's clear colour and scissor switch are put back, as its own drawing may rely on
      // them from frame to frame.
      glClearColor(clear[0], clear[1], clear[2], clear[3]);
      if (!scissor) glDisable(GL_SCISSOR_TEST);
    }
  }
}

void BasicHWNDImpOBJC::presentLast() {
  if (gLastWind) gLastWind->present();
}

// Saves the current state and leaves full screen, so that something else can appear over the game.
// Each call needs a matching doneTemporaryWindowedMode; up to three may be nested, and a further
// one is logged and ignored.
void BasicHWNDImpOBJC::startTemporaryWindowedMode() {
  if (mStateUsed == 3) {
    gLog.error("push() called when stack full");
    return;
  }
  // The newest state lives at index 0, so older ones move up by one, from the end so that none is
  // overwritten.
  for (int i = mStateUsed; i > 0; --i) mStateStack[i] = mStateStack[i - 1];
  mStateStack[0] = mNow;
  // The state is pushed even when the game is already windowed, which keeps the later pop
  // balanced.
  ++mStateUsed;
  if (mNow.mFullscreen) {
    Kestrel::ScreenState windowed = mNow;
    windowed.mFullscreen = false;
    if (prepareScreenStateForUse(windowed, mDisplay)) resetToState(windowed, mDisplay);
  }
}

void BasicHWNDImpOBJC::doneTemporaryWindowedMode() {
  if (mStateUsed == 0) {
    gLog.error("pop() called on empty stack");
    return;
  }
  Kestrel::ScreenState saved = mStateStack[0];
  // If the game was windowed all along, the saved state equals mNow and the window is left
  // untouched, without a hide and show.
  if (!(saved == mNow)) resetToState(saved, mDisplay);
  mNow = saved;
  for (int i = 0; i + 1 < mStateUsed; ++i) mStateStack[i] = mStateStack[i + 1];
  --mStateUsed;
}

// The wait state shows the busy cursor over the window.
void BasicHWNDImpOBJC::startWaitState() {
  // Waiting is a flag, not a count: repeated starts have no further effect and a single
  // doneWaitState ends them.
  if (!mWindow || mWaiting) return;
  mWaiting = true;
  if (SDL_Cursor* cursor = waitCursor()) SDL_SetCursor(cursor);
}

void BasicHWNDImpOBJC::doneWaitState() {
  if (!mWaiting) return;
  mWaiting = false;
  SDL_SetCursor(SDL_GetDefaultCursor());
}

// Releases the stage, context and window in that order. Every pointer is checked and then cleared,
// so the destructor may run it after an earlier call, or when no window was ever opened.
void BasicHWNDImpOBJC::close() {
  gLog.info("close start, calling prepareForReset");
  prepareForReset();
  gLog.info("close continues, calling prepareForReset");
  std::lock_guard<std::recursive_mutex> lock(Kestrel::appLock());
  // Withdrawn only if it is still ours, so a stage window registered since then is left in place.
  if (Kestrel::GetStageWindow() == mStage.get()) Kestrel::SetStageWindow(nullptr);
  if (mContext) {
    // A context must not be current when it is deleted. Both the program's own record and SDL's
    // are asked, and a match in either one releases it.
    if (Kestrel::OurContext::gCur.mContext == mContext || SDL_GL_GetCurrentContext() == mContext)
      Kestrel::OurContext().use_();
    Kestrel::OurContext none;
    // Otherwise the next makeToState would try to share textures with a deleted context.
    if (Kestrel::GetStageContext().mContext == mContext) Kestrel::SetStageContext(none);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    mContext = nullptr;
  }
  if (mWindow) {
    // The view keeps a plain pointer to the window, so it is told before the window goes.
    mView->setWindow(nullptr);
    SDL_DestroyWindow(mWindow);
    mWindow = nullptr;
  }
  if (gLastWind == this) gLastWind = nullptr;
  gLog.info("close done");
}

// Each question is put to SDL about our window: full screen on the desktop's mode stands for a
// captured display, the input focus for the active application and key window, and the view is
// the picture inside the window drawn through our context. It asks without changing anything:
// no context is made current.
void BasicHWNDImpOBJC::analyzeDrawingChain() const {
  Kestrel::DrawingChainReport report;
  Uint32 const flags = mWindow ? SDL_GetWindowFlags(mWindow) : 0;
  // SDL's desktop full screen flag contains the plain full screen bit, so this one test covers
  // both kinds.
  report.displayCaptured = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  // Before opening, or when SDL cannot name the window's display, the display remembered from the
  // last mode change is used.
  int display = mWindow ? SDL_GetWindowDisplayIndex(mWindow) : mDisplay;
  if (display < 0) display = mDisplay;
  SDL_Rect bounds{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(display, &bounds) != 0) bounds = SDL_Rect{0, 0, 0, 0};
  report.displayMinX = bounds.x;
  report.displayMaxX = bounds.x + bounds.w;
  report.displayMinY = bounds.y;
  report.displayMaxY = bounds.y + bounds.h;
  // Active: one of the application's windows has the keyboard.
  report.applicationActive = SDL_GetKeyboardFocus() != nullptr;
  report.applicationRunning = Kestrel::mainRunLoopKnown();

  // Created by CreateWindowExA and not opened yet: there is no window or view to describe.
  if (mWindow) {
    report.hasWindow = true;
    report.keyWindow = (flags & SDL_WINDOW_INPUT_FOCUS) != 0;
    float opacity = 0.0f;
    // A failed query counts as not opaque.
    report.opaque = SDL_GetWindowOpacity(mWindow, &opacity) == 0 && opacity >= 1.0f;
    report.miniaturized = (flags & SDL_WINDOW_MINIMIZED) != 0;
    SDL_GetWindowPosition(mWindow, &report.frameX, &report.frameY);
    SDL_GetWindowSize(mWindow, &report.frameWidth, &report.frameHeight);
    // Full screen is tested first, so a window that is also always on top is reported as
    // shielding.
    if (flags & SDL_WINDOW_FULLSCREEN)
      report.level = Kestrel::WindowLevel::kShielding;
    else if (flags & SDL_WINDOW_ALWAYS_ON_TOP)
      report.level = Kestrel::WindowLevel::kFloating;
    else
      report.level = Kestrel::WindowLevel::kNormal;

    bool const hidden = (flags & SDL_WINDOW_HIDDEN) != 0;
    report.viewCanDraw = mContext && (flags & SDL_WINDOW_SHOWN) && !hidden;
    // The view has no ancestor but its window.
    report.viewHidden = hidden;
    report.viewHiddenOrAncestorHidden = hidden;
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    // Both the context and the window must match, as a context can be current on a different
    // window.
    if (current && current == mContext && SDL_GL_GetCurrentWindow() == mWindow)
      report.focus = Kestrel::DrawingChainReport::Focus::kThisView;
    else if (current)
      report.focus = Kestrel::DrawingChainReport::Focus::kOtherView;
    else
      report.focus = Kestrel::DrawingChainReport::Focus::kNone;
    // The frame is where the picture lies in the window, as input is translated; the bounds
    // are the picture's own size.
    float x = 0, y = 0, w = 0, h = 0;
    mView->pictureRect(&x, &y, &w, &h);
    report.viewX = static_cast<int>(std::lround(x));
    report.viewY = static_cast<int>(std::lround(y));
    report.viewWidth = static_cast<int>(std::lround(w));
    report.viewHeight = static_cast<int>(std::lround(h));
    report.boundsWidth = mView->gameWidth();
    report.boundsHeight = mView->gameHeight();
    report.sharedContext = mContext && Kestrel::GetStageContext().mContext == mContext;
  }
  Kestrel::writeDrawingChainReport(report);
}

namespace Kestrel {

void presentScreen() { BasicHWNDImpOBJC::presentLast(); }
BasicHWNDImpOBJC* getGameWindowWrapper() { return gLastWind; }
SDL_Window* getSDLWindow() { return gLastWind ? gLastWind->window() : nullptr; }
void* getGLContext() { return gLastWind ? gLastWind->context() : nullptr; }
int getDisplay() {
  if (!gLastWind || !gLastWind->window()) return 0;
  int display = SDL_GetWindowDisplayIndex(gLastWind->window());
  return display < 0 ? 0 : display;
}

// In drawable pixels, origin at the bottom left as OpenGL counts.
void getPictureViewport(int* x, int* y, int* width, int* height) {
  int vx = 0, vy = 0, vw = 0, vh = 0;
  if (gLastWind) {
    float px, py, pw, ph;
    gLastWind->view().pictureRect(&px, &py, &pw, &ph);
    int windowW = gLastWind->width(), windowH = gLastWind->height();
    int drawW = windowW, drawH = windowH;
    if (SDL_Window* window = gLastWind->window()) {
      SDL_GetWindowSize(window, &windowW, &windowH);
      SDL_GL_GetDrawableSize(window, &drawW, &drawH);
    }
    // Drawable pixels per window unit, above 1 on high density displays. An 800 by 600 window with
    // a 1600 by 1200 drawable gives 2, so a picture at y 75, 450 high, becomes 900 high with its
    // lower edge at 1200 - 150 - 900 = 150.
    float sx = windowW > 0 ? static_cast<float>(drawW) / static_cast<float>(windowW) : 1.0f;
    float sy = windowH > 0 ? static_cast<float>(drawH) / static_cast<float>(windowH) : 1.0f;
    vx = static_cast<int>(px * sx + 0.5f);
    vw = static_cast<int>(pw * sx + 0.5f);
    vh = static_cast<int>(ph * sy + 0.5f);
    vy = drawH - static_cast<int>(py * sy + 0.5f) - vh;
  }
  if (x) *x = vx;
  if (y) *y = vy;
  if (width) *width = vw;
  if (height) *height = vh;
}

void startOtherWindow() {}

void doneOtherWindow() {
  if (gLastWind && gLastWind->window() && gLastWind->isFullscreen())
    SDL_RaiseWindow(gLastWind->window());
}

// Reading clears the flag, so one failed share is reported to one caller, which then has to
// rebuild the resources.
bool needRecreateResources() {
  bool recreate = gRecreateResources;
  gRecreateResources = false;
  return recreate;
}

// Only stores the flag and blocks nothing; the waiting is done in goodSuspendPoint.
void suspendGameThread(bool active) { gGameActive = active; }

std::mutex& suspendLock() {
  static std::mutex lock;
  return lock;
}

// Blocks for as long as another thread holds suspendLock, then lets it go at once; the lock serves
// purely as a gate. The mutex is not recursive, so the calling thread must not hold it already.
bool goodSuspendPoint() {
  gIsSuspended = true;
  { std::lock_guard<std::mutex> hold(suspendLock()); }
  gIsSuspended = false;
  bool was = gWasSuspended;
  gWasSuspended = false;
  return was;
}

// In full screen the screen is as big as the game's picture, which is scaled onto it.
void getScreenBounds(short* top, short* left, short* bottom, short* right) {
  SDL_Rect bounds{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(getDisplay(), &bounds) != 0) bounds = SDL_Rect{0, 0, 0, 0};
  // Only the size is replaced, the origin stays the display's. An 800 by 600 game on a 1920 by
  // 1080 display at 0, 0 gets right 800 and bottom 600.
  if (gLastWind && gLastWind->window() && gLastWind->isFullscreen()) {
    bounds.w = gLastWind->now().mWide;
    bounds.h = gLastWind->now().mHigh;
  }
  if (top) *top = static_cast<short>(bounds.y);
  if (left) *left = static_cast<short>(bounds.x);
  if (bottom) *bottom = static_cast<short>(bounds.y + bounds.h);
  if (right) *right = static_cast<short>(bounds.x + bounds.w);
}

// Returns 0 and leaves the outputs untouched unless a window is open and the view owns the mouse.
int ResetMouseToCenter(int* x, int* y) {
  if (!gLastWind || !gLastWind->window() || !gLastWind->view().ownMouse()) return 0;
  int w = 0, h = 0;
  SDL_GetWindowSize(gLastWind->window(), &w, &h);
  // The warp is in window coordinates while the results are in the game's. A 1920 by 1080 window
  // with an 800 by 600 picture warps to 960, 540 and reports 400, 300.
  SDL_WarpMouseInWindow(gLastWind->window(), w / 2, h / 2);
  if (x) *x = gLastWind->view().gameWidth() / 2;
  if (y) *y = gLastWind->view().gameHeight() / 2;
  return 1;
}

}  // namespace Kestrel

namespace Windows {

// Styles, class, position, parent, menu and parameter mean nothing: there is one window and
// every message goes to the game's window procedure.
HWND CreateWindowExA(DWORD, const char*, const char* windowName, DWORD, int, int, int width,
                     int height, HWND, HMENU, HINSTANCE, void*) {
  // A second window is refused while one is alive. The new wrapper belongs to the caller, who
  // frees it with CloseWindow or DestroyWindow; the SDL window itself appears only when a display
  // mode is set.
  if (gLastWind) return nullptr;
  return new BasicHWNDImpOBJC(width, height, windowName);
}

BOOL CloseWindow(HWND hwnd) {
  // Only the wrapper's own handle deletes it, not the one the views post with. Null, foreign and
  // already closed handles are ignored, and the result is 1 either way.
  if (hwnd && hwnd == gLastWind) delete hwnd;
  return 1;
}

BOOL DestroyWindow(HWND hwnd) { return CloseWindow(hwnd); }

// The client area is the game's picture, whatever size the window shows it at.
BOOL GetClientRect(HWND handle, RECT* rect) {
  if (!rect) return 0;
  *rect = RECT{0, 0, 0, 0};
  // A null handle succeeds with an empty rectangle, while an unknown one fails below with the
  // rectangle also zeroed.
  if (!handle) return 1;
  HWND hwnd = liveWrapper(handle);
  if (!hwnd) return 0;
  if (!hwnd->window()) {
    rect->right = hwnd->width();
    rect->bottom = hwnd->height();
  } else {
    rect->right = hwnd->now().mWide;
    rect->bottom = hwnd->now().mHigh;
  }
  return 1;
}

BOOL GetWindowRect(HWND handle, RECT* rect) {
  if (!rect) return 0;
  HWND hwnd = liveWrapper(handle);
  // Without an open window there is no position on the desktop, so the client rectangle, or its
  // failure, is returned instead.
  if (!hwnd || !hwnd->window()) return GetClientRect(handle, rect);
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(hwnd->window(), &x, &y);
  SDL_GetWindowSize(hwnd->window(), &w, &h);
  *rect = RECT{x, y, x + w, y + h};
  return 1;
}

BOOL SetWindowPos(HWND handle, HWND, int, int, int cx, int cy, UINT) {
  HWND hwnd = liveWrapper(handle);
  // Only the size is used, and only before the window opens; afterwards display modes decide it
  // and the call is refused.
  if (!hwnd || hwnd->window()) return 0;
  hwnd->setSize(cx, cy);
  return 1;
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return 0;
  *point = POINT{0, 0};
  if (!gLastWind) return 1;
  GameOpenGLView& view = gLastWind->view();
  // While another application is in front, the pointer is reported at the centre of the picture,
  // so its movement elsewhere does not reach the game.
  if (!Kestrel::gIsGameFrontmost) {
    point->x = view.gameWidth() / 2;
    point->y = view.gameHeight() / 2;
    return 1;
  }
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  uint32_t word = view.positionWord(static_cast<float>(x), static_cast<float>(y));
  // The word packs x in the low half and y in the high half: 0x012C0190 is x 400, y 300.
  point->x = static_cast<LONG>(word & 0xFFFF);
  point->y = static_cast<LONG>(word >> 16);
  return 1;
}

// The result is always 0, so callers cannot read a display count from it.
int ShowCursor(BOOL show) {
  if (gLastWind) gLastWind->view().setCursorVisible(show != 0);
  return 0;
}

int Win32ShowCursor(BOOL show) { return ShowCursor(show); }

// Shows a blocking message box, leaving full screen and revealing the cursor for its duration, and
// returns the Windows code of the pressed button, or 0 when there is none.
int MessageBoxA(HWND, const char* text, const char* caption, UINT type) {
  BasicHWNDImpOBJC* wrapper = gLastWind;
  bool cursorWasVisible = true;
  if (wrapper) {
    wrapper->startTemporaryWindowedMode();
    cursorWasVisible = wrapper->view().cursorVisible();
    wrapper->view().setCursorVisible(true);
    Kestrel::startOtherWindow();
  }
  struct Choice {
    char const* title;
    int result;
  };
  std::vector<Choice> choices;
  // The low four bits choose the buttons and the remaining bits are ignored: 0x23 gives 3, so Yes,
  // No and Cancel. The numbers are the Windows results: 1 OK, 2 Cancel, 6 Yes, 7 No.
  switch (type & 0xF) {
    case 0: choices = {{"OK", 1}}; break;
    case 3: choices = {{"Yes", 6}, {"No", 7}, {"Cancel", 2}}; break;
    case 4: choices = {{"Yes", 6}, {"No", 7}}; break;
    default: choices = {{"unsupported", 0}}; break;
  }
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (size_t i = 0; i < choices.size(); ++i) {
    Uint32 flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
    // Escape is bound only where there is a Cancel button, so a plain Yes or No question has no
    // key for backing out.
    if (choices[i].result == 2) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons.push_back(SDL_MessageBoxButtonData{flags, choices[i].result, choices[i].title});
  }
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION;
  box.window = wrapper ? wrapper->window() : nullptr;
  box.title = caption ? caption : "";
  box.message = text ? text : "";
  box.numbuttons = static_cast<int>(buttons.size());
  box.buttons = buttons.data();
  int pressed = -1;
  int result = 0;
  if (SDL_ShowMessageBox(&box, &pressed) == 0) {
    // Only a code that was offered is passed on; a box closed without a button leaves the result
    // at 0.
    for (Choice const& choice : choices)
      if (choice.result == pressed) result = pressed;
  } else {
    // No display to show it on: the text still reaches the user.
    gLog.error("%s: %s", box.title, box.message);
  }
  // The wrapper may have been closed while the box was up, so the pointer is compared with the
  // live one before it is used again.
  if (wrapper && wrapper == gLastWind) {
    wrapper->doneTemporaryWindowedMode();
    wrapper->view().setCursorVisible(cursorWasVisible);
    Kestrel::doneOtherWindow();
  }
  return result;
}

}  // namespace Windows
