#pragma once
// The launch settings dialog's controls apart from any window: where each control lies, what
// it holds (the chosen language, the boxes, the two text fields, the focus) and what a click,
// a key or typed text does to it. The window that shows it is LaunchSettingsWindow.
#include <string>

#include "GameWrapper/LaunchSettings.h"

union SDL_Event;

namespace Kestrel {

struct DialogRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  int centreX() const { return x + w / 2; }
  int centreY() const { return y + h / 2; }
};

// What the user asked the dialog to do.
enum class DialogAction { kNone, kOK, kCancel, kCredits };

class LaunchSettingsDialog {
 public:
  // The controls, in the order Tab moves the focus.
  enum Control {
    kLanguage,
    kPlayBackgroundMusic,
    kStretchedVideoModes,
    kWindowedMode,
    kDontShowThisDialog,
    kServerHostname,
    kScenarioFolder,
    kCreditsButton,
    kCancelButton,
    kOKButton,
    kControlCount,
    kNoControl = kControlCount
  };

  static constexpr int kWidth = 520;
  static constexpr int kHeight = 330;
  static constexpr int kTextScale = 2;  // font pixels are 2 x 2

  // Fills the controls from the choices.
  explicit LaunchSettingsDialog(LaunchSettingsChoices const& choices);
  // The controls' values as choices.
  LaunchSettingsChoices choices() const;

  static DialogRect rect(Control control);
  // The language list's items, shown below the chooser while it is open.
  static DialogRect languageItemRect(int index);
  static char const* label(Control control);
  // The most bytes a text field keeps: what the game's buffer holds, less its terminator.
  static size_t fieldLimit(Control control);

  // Mouse buttons, keys and typed text; other events are the window's.
  DialogAction handleEvent(SDL_Event const& event);

  int language() const { return mLanguage; }
  bool isChecked(Control control) const;
  std::string const& fieldText(Control control) const;
  Control focus() const { return mFocus; }
  bool languageListOpen() const { return mLanguageListOpen; }
  Control pressed() const { return mPressed; }

  static bool isCheckBox(Control control);
  static bool isField(Control control);
  static bool isButton(Control control);

 private:
  static Control controlAt(int x, int y);

  DialogAction mouseDown(int x, int y);
  DialogAction mouseUp(int x, int y);
  DialogAction keyDown(int key, unsigned modifiers);
  void typeText(char const* text);
  DialogAction activate(Control control);
  bool* checkBox(Control control);
  std::string* field(Control control);

  int mLanguage;
  bool mPlayBackgroundMusic;
  bool mStretchedVideoModes;
  bool mWindowedMode;
  bool mDontShowThisDialog;
  std::string mServerHostname;
  std::string mScenarioFolder;
  Control mFocus = kLanguage;
  Control mPressed = kNoControl;  // where the left button went down
  bool mLanguageListOpen = false;
};

// The credits: our text and an OK button.
class CreditsDialog {
 public:
  static constexpr int kWidth = 420;
  static constexpr int kHeight = 230;
  static constexpr int kLineCount = 7;
  static char const* const kLines[kLineCount];

  static DialogRect okRect();
  // True once OK was clicked or Enter, Escape or Space pressed.
  bool handleEvent(SDL_Event const& event);
  bool okPressed() const { return mPressed; }

 private:
  bool mPressed = false;  // the left button went down on OK
};

}  // namespace Kestrel
