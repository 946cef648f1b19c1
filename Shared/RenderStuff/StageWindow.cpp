// The game window as the DirectX emulation sees it.
#include "RenderStuff/StageWindow.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include "RenderStuff/BasicTexture.h"

namespace Kestrel {

namespace {
// Holds the registered game window and implements it over SDL. Opening a mode creates the GL
// context on first use, makes it the stage context and resets viewport, matrices and buffers;
// presentStage then swaps through whichever window is registered. The pointer does not own the
// window, and an SDLStageWindow clears it when destroyed while registered.
StageWindow* gStageWindow = nullptr;
}

void SetStageWindow(StageWindow* window) { gStageWindow = window; }
StageWindow* GetStageWindow() { return gStageWindow; }

void presentStage() {
  if (gStageWindow) gStageWindow->present();
}

SDLStageWindow::SDLStageWindow(SDL_Window* window) : mWindow(window) {}

SDLStageWindow::~SDLStageWindow() {
  if (gStageWindow == this) gStageWindow = nullptr;
  if (mContext) {
    // The current and stage contexts are let go, and the textures told to forget this one, before
    // the context is deleted; otherwise they would still refer to a dead handle.
    if (OurContext::gCur.mContext == mContext) OurContext().use_();
    OurContext none;
    if (GetStageContext().mContext == mContext) SetStageContext(none);
    BasicTexture::ForgetContext(OurContext(mWindow, mContext));
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
  }
}

bool SDLStageWindow::CreateContext() {
  // Later mode changes keep the existing context, and with it the GL objects made in it.
  if (mContext) return true;
  if (!mWindow) {
    mError = "no window";
    return false;
  }
  // SDL reads these attributes while creating a context, so they must be set before
  // SDL_GL_CreateContext.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  SDL_GLContext ctx = SDL_GL_CreateContext(mWindow);
  if (!ctx) {
    mError = SDL_GetError();
    return false;
  }
  mContext = ctx;
  OurContext stage(mWindow, ctx);
  SetStageContext(stage);
  return true;
}

bool SDLStageWindow::openOnAdapter(int width, int height, int, bool fullscreen, int, bool sync, int,
                                   bool) {
  if (width <= 0 || height <= 0) return false;
  if (!CreateContext()) return false;
  SDL_SetWindowFullscreen(mWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_SetWindowSize(mWindow, width, height);
  OurContext stage(mWindow, mContext);
  UseContext(stage);
  // The swap interval applies to the current context, hence after UseContext.
  SDL_GL_SetSwapInterval(sync ? 1 : 0);
  int w = width, h = height;
  // The drawable can have more pixels than the window has units on high-density displays, so the
  // viewport takes its size from here and not from the mode.
  SDL_GL_GetDrawableSize(mWindow, &w, &h);
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

void SDLStageWindow::present() {
  if (mWindow && mContext) SDL_GL_SwapWindow(mWindow);
}

void SDLStageWindow::clientSize(int* width, int* height) {
  int w = 0, h = 0;
  if (mWindow) SDL_GetWindowSize(mWindow, &w, &h);
  if (width) *width = w;
  if (height) *height = h;
}

}  // namespace Kestrel
