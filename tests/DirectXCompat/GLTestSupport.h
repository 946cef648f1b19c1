#pragma once
// An OpenGL window for the tests: SDL's off-screen driver with Mesa, a hidden window, and the
// stage window of the DirectX emulation over it. Creating it fails the test loudly when OpenGL
// cannot be had.
#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DirectXCompat/dx7/DirectDraw.h"
#include "DirectXCompat/dx7/IDirect3DDeviceImp7.h"
#include "DirectXCompat/dx7/IDirectDrawSurfaceImp7.h"
#include "RenderStuff/CachedRendering.h"
#include "RenderStuff/StageWindow.h"

namespace gltest {

struct Pixel {
  uint8_t r, g, b, a;
};

inline SDL_Window*& Window() {
  static SDL_Window* window = nullptr;
  return window;
}

inline Kestrel::SDLStageWindow*& Stage() {
  static Kestrel::SDLStageWindow* stage = nullptr;
  return stage;
}

// Opens SDL video with the off-screen driver and a GL context once per process.
inline ::testing::AssertionResult OpenGL() {
  if (Stage()) return ::testing::AssertionSuccess();
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    return ::testing::AssertionFailure() << "SDL_Init: " << SDL_GetError();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  // The off-screen driver keeps the drawable at its first size: make it as large as any mode
  // the tests set; smaller modes draw into its lower-left part.
  Window() = SDL_CreateWindow("test", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!Window()) return ::testing::AssertionFailure() << "SDL_CreateWindow: " << SDL_GetError();
  auto* stage = new Kestrel::SDLStageWindow(Window());
  if (!stage->CreateContext()) {
    const char* why = stage->error();
    delete stage;
    return ::testing::AssertionFailure() << "no OpenGL context: " << why;
  }
  Stage() = stage;
  Kestrel::SetStageWindow(stage);
  // The first device would open the recorder's file in the working folder: keep it private.
  if (!Recorder::me) {
    const std::string path =
        ::testing::TempDir() + "rendering_" + std::to_string(getpid()) + ".3dmf";
    Recorder::me = new Recorder(path.c_str());
    std::remove(path.c_str());  // the open stream keeps it alive while the test runs
  }
  return ::testing::AssertionSuccess();
}

// Pixel (x, y) of the stage's frame, y counted from the top.
inline Pixel ReadStage(int x, int y) {
  Kestrel::UseStageContext();
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(Window(), &w, &h);
  Pixel p{};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, h - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
  return p;
}

inline bool IsColor(const Pixel& p, int r, int g, int b, int tolerance = 9) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
         std::abs(p.b - b) <= tolerance;
}

// Resets the display state the DirectDraw object keeps for the whole process.
inline void ResetDisplay() {
  using Kestrel::IDirectDrawImp7;
  if (Kestrel::gStage) {
    Kestrel::IDirectDrawStandardSurfaceImp7* surface = Kestrel::gStage->mTarget;
    delete Kestrel::gStage;
    delete surface;
  }
  Kestrel::gStage = nullptr;
  IDirectDrawImp7::gWindowOpen = false;
  IDirectDrawImp7::gDisplaySizeX = IDirectDrawImp7::gDisplaySizeY = 0;
  IDirectDrawImp7::gIsFullscreen = IDirectDrawImp7::gFullscreenReq = false;
}

// A new DirectDraw object.
inline Windows::IDirectDraw7* NewDirectDraw() {
  void* out = nullptr;
  EXPECT_EQ(Windows::DirectDrawCreateEx(nullptr, &out, Windows::IID_IDirectDraw7, nullptr), 0);
  return static_cast<Windows::IDirectDraw7*>(out);
}

// A fixture with GL and a fresh display state.
class GLFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenGL());
    ResetDisplay();
  }
  void TearDown() override { ResetDisplay(); }
};

// A fixture with a 640 x 480 x 16 display mode set and its stage device current.
class StageDeviceFixture : public GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    dd = NewDirectDraw();
    ASSERT_NE(dd, nullptr);
    ASSERT_EQ(dd->SetDisplayMode(640, 480, 16, 0, 0), 0);
    ASSERT_NE(Kestrel::gStage, nullptr);
    device = Kestrel::gStage;
    Kestrel::UseStageContext();
  }
  void TearDown() override {
    if (dd) dd->Release();
    GLFixture::TearDown();
  }
  Windows::IDirectDraw7* dd = nullptr;
  Kestrel::IDirect3DDeviceImp7* device = nullptr;
};

inline Windows::DDSURFACEDESC2 Desc(Windows::DWORD flags, Windows::DWORD caps, Windows::DWORD w,
                                    Windows::DWORD h) {
  Windows::DDSURFACEDESC2 d;
  std::memset(&d, 0, sizeof d);
  d.dwSize = sizeof d;
  d.dwFlags = flags;
  d.ddsCaps.dwCaps = caps;
  d.dwWidth = w;
  d.dwHeight = h;
  return d;
}

}  // namespace gltest
