#pragma once
// The launch settings dialog in its own small SDL window, run modally like the game's other
// start-up dialogs, and the credits window it opens. The controls themselves are
// LaunchSettingsDialog; this class owns the windows, the modal runs and the drawing.
#include "GameWrapper/LaunchSettingsDialog.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Kestrel {

class LaunchSettingsWindow {
 public:
  enum class Result { kOK, kCancel, kNoWindow };

  explicit LaunchSettingsWindow(LaunchSettingsChoices const& choices);
  ~LaunchSettingsWindow();
  LaunchSettingsWindow(LaunchSettingsWindow const&) = delete;
  LaunchSettingsWindow& operator=(LaunchSettingsWindow const&) = delete;

  // Opens the dialog and runs it until OK or Cancel ends the run. Events without a window
  // (such as those a program pushes) go to the window being run; events of other windows are
  // dropped while it runs. kNoWindow when no window could be opened.
  Result run();
  LaunchSettingsChoices choices() const { return mControls.choices(); }
  LaunchSettingsDialog const& controls() const { return mControls; }

  // The buttons' actions.
  void pressedOKButton();
  void pressedCancelButton();
  void pressedCreditsButton();
  void pressedCreditsOKButton();

 private:
  struct Modal {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool running = false;
  };
  static bool open(Modal& modal, char const* title, int width, int height);
  static void close(Modal& modal);
  static bool isFor(Modal const& modal, SDL_Event const& event);
  void runModal(Modal& modal);
  void draw(Modal const& modal) const;
  void dispatchDialog(SDL_Event const& event);
  void dispatchCredits(SDL_Event const& event);

  LaunchSettingsDialog mControls;
  CreditsDialog mCredits;
  Modal mCKSettings;
  Modal mCreditsDialog;
  bool mPressedCancel = false;
};

// The dialogs' pictures, drawn with the renderer (the window's or any other).
void drawLaunchSettingsDialog(SDL_Renderer* renderer, LaunchSettingsDialog const& dialog);
void drawCreditsDialog(SDL_Renderer* renderer, CreditsDialog const& dialog);

}  // namespace Kestrel
