#pragma once
// The game window as the DirectX emulation sees it. The application shell registers its window
// here; setting a display mode opens it, and the primary surface's flip presents through it.
#include "RenderStuff/Basics.h"

struct SDL_Window;

namespace Kestrel {

class StageWindow {
 public:
  virtual ~StageWindow() = default;
  // Opens or resets the window to the mode; afterwards the window's GL context is the stage
  // context (SetStageContext). False when the mode cannot be used.
  virtual bool openOnAdapter(int width, int height, int depth, bool fullscreen, int rate, bool sync,
                             int fsaa, bool stretched) = 0;
  // Shows the drawn frame.
  virtual void present() = 0;
  // The size of the drawing area in pixels.
  virtual void clientSize(int* width, int* height) = 0;
};

void SetStageWindow(StageWindow* window);
StageWindow* GetStageWindow();
void presentStage();

// A stage window over an SDL window made with SDL_WINDOW_OPENGL: it creates an OpenGL
// compatibility context on it, makes that the stage context and sizes the window to the modes.
class SDLStageWindow : public StageWindow {
 public:
  explicit SDLStageWindow(SDL_Window* window);
  ~SDLStageWindow() override;

  // Creates the context when there is none; false (with the reason in error()) when OpenGL
  // cannot be had.
  bool CreateContext();
  const char* error() const { return mError; }

  bool openOnAdapter(int width, int height, int depth, bool fullscreen, int rate, bool sync,
                     int fsaa, bool stretched) override;
  void present() override;
  void clientSize(int* width, int* height) override;

  SDL_Window* mWindow;
  void* mContext = nullptr;
  const char* mError = "";
};

}  // namespace Kestrel
