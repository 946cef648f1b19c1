// The launch settings dialog's controls, apart from any window.
#include "GameWrapper/LaunchSettingsDialog.h"

#include <SDL.h>

#include <algorithm>

#include "GameWrapper/BitmapFont.h"

namespace Kestrel {

namespace {

// Holds the state of the settings dialog and of the credits box, and turns SDL events into changes
// of that state or into an action for the caller. Layout, hit testing and input share the same
// control numbers and rectangles. Mouse clicks go through a press and a release, keys act on the
// focused control, and both end in activate() for boxes and buttons. The edited values stay in the
// dialog's own members until choices() collects them, so nothing outside changes while the user
// edits.
constexpr int kMargin = 20;
constexpr int kValueX = 200;  // the chooser and the text fields
// With a pitch of 28 the four box rows start at 60, 88, 116 and 144; the last ends at 168, above
// the first text field at 190.
constexpr int kCheckBoxTop = 60;
constexpr int kCheckBoxPitch = 28;
constexpr int kListItemHeight = 24;
constexpr int kButtonTop = 276;

}  // namespace

// Brings the incoming values into range first, so the editing code can rely on a valid language
// index and on texts within their limits.
LaunchSettingsDialog::LaunchSettingsDialog(LaunchSettingsChoices const& choices)
    : mLanguage(choices.language >= 0 && choices.language < LaunchSettingsFile::kLanguageCount
                    ? choices.language
                    : 0),
      mPlayBackgroundMusic(choices.music),
      mStretchedVideoModes(choices.stretched),
      mWindowedMode(choices.windowed),
      mDontShowThisDialog(choices.dontShowDialog),
      mServerHostname(choices.serverHost.substr(0, fieldLimit(kServerHostname))),
      mScenarioFolder(choices.modFolder.substr(0, fieldLimit(kScenarioFolder))) {}

LaunchSettingsChoices LaunchSettingsDialog::choices() const {
  LaunchSettingsChoices choices;
  choices.language = mLanguage;
  choices.music = mPlayBackgroundMusic;
  choices.serverHost = mServerHostname;
  choices.dontShowDialog = mDontShowThisDialog;
  choices.modFolder = mScenarioFolder;
  choices.stretched = mStretchedVideoModes;
  choices.windowed = mWindowedMode;
  return choices;
}

DialogRect LaunchSettingsDialog::rect(Control control) {
  switch (control) {
    case kLanguage: return {kValueX, 18, 200, 26};
    case kPlayBackgroundMusic:
    case kStretchedVideoModes:
    case kWindowedMode:
    case kDontShowThisDialog:
      // Needs the four box controls to be numbered consecutively. The box two after the first gets
      // 60 + 2 * 28 = 116 as its top.
      return {kMargin, kCheckBoxTop + (control - kPlayBackgroundMusic) * kCheckBoxPitch,
              kWidth - 2 * kMargin, 24};
    case kServerHostname: return {kValueX, 190, 300, 26};
    case kScenarioFolder: return {kValueX, 224, 300, 26};
    case kCreditsButton: return {kMargin, kButtonTop, 110, 32};
    case kCancelButton: return {270, kButtonTop, 110, 32};
    case kOKButton: return {390, kButtonTop, 110, 32};
    default: return {};
  }
}

// Items hang directly below the chooser: the first starts at 18 + 26 = 44 and the sixth ends at
// 188, so the open list covers the check boxes.
DialogRect LaunchSettingsDialog::languageItemRect(int index) {
  DialogRect chooser = rect(kLanguage);
  return {chooser.x, chooser.y + chooser.h + index * kListItemHeight, chooser.w, kListItemHeight};
}

char const* LaunchSettingsDialog::label(Control control) {
  switch (control) {
    case kLanguage: return "Language";
    case kPlayBackgroundMusic: return "Play background music";
    case kStretchedVideoModes: return "Stretched video modes";
    case kWindowedMode: return "Windowed mode";
    case kDontShowThisDialog: return "Don't show this dialog at start";
    case kServerHostname: return "Lobby server";
    case kScenarioFolder: return "Mod folder";
    case kCreditsButton: return "Credits";
    case kCancelButton: return "Cancel";
    case kOKButton: return "OK";
    default: return "";
  }
}

size_t LaunchSettingsDialog::fieldLimit(Control control) {
  // The host is also a line of the file: longer than the reader takes, it would come back as
  // the default at the next start.
  size_t const host = std::min(LaunchSettingsFile::kServerHostSize, LaunchSettingsFile::kLineSize);
  // The last byte is for the terminating zero, giving 299 for the host and 255 for the folder.
  // Every control other than the host gets the folder's limit, so callers ask for text fields
  // only.
  return (control == kServerHostname ? host : LaunchSettingsFile::kModDirSize) - 1;
}

// A range test, like isButton(): a control inserted between the first and last box would count as
// a box too.
bool LaunchSettingsDialog::isCheckBox(Control control) {
  return control >= kPlayBackgroundMusic && control <= kDontShowThisDialog;
}
bool LaunchSettingsDialog::isField(Control control) {
  return control == kServerHostname || control == kScenarioFolder;
}
bool LaunchSettingsDialog::isButton(Control control) {
  return control >= kCreditsButton && control <= kOKButton;
}

// Null for anything that is not a check box; activate() uses that to tell boxes from other
// controls.
bool* LaunchSettingsDialog::checkBox(Control control) {
  switch (control) {
    case kPlayBackgroundMusic: return &mPlayBackgroundMusic;
    case kStretchedVideoModes: return &mStretchedVideoModes;
    case kWindowedMode: return &mWindowedMode;
    case kDontShowThisDialog: return &mDontShowThisDialog;
    default: return nullptr;
  }
}

bool LaunchSettingsDialog::isChecked(Control control) const {
  switch (control) {
    case kPlayBackgroundMusic: return mPlayBackgroundMusic;
    case kStretchedVideoModes: return mStretchedVideoModes;
    case kWindowedMode: return mWindowedMode;
    case kDontShowThisDialog: return mDontShowThisDialog;
    default: return false;
  }
}

std::string* LaunchSettingsDialog::field(Control control) {
  if (control == kServerHostname) return &mServerHostname;
  if (control == kScenarioFolder) return &mScenarioFolder;
  return nullptr;
}

std::string const& LaunchSettingsDialog::fieldText(Control control) const {
  // The result is a reference, so the empty text for other controls has to outlive the call.
  static std::string const kNone;
  if (control == kServerHostname) return mServerHostname;
  if (control == kScenarioFolder) return mScenarioFolder;
  return kNone;
}

LaunchSettingsDialog::Control LaunchSettingsDialog::controlAt(int x, int y) {
  // The lowest-numbered control wins where rectangles overlap. The open language list is not
  // considered here; mouseDown() deals with it beforehand.
  for (int c = 0; c < kControlCount; ++c) {
    if (rect(static_cast<Control>(c)).contains(x, y)) return static_cast<Control>(c);
  }
  return kNoControl;
}

DialogAction LaunchSettingsDialog::handleEvent(SDL_Event const& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return DialogAction::kNone;
      return mouseDown(event.button.x, event.button.y);
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return DialogAction::kNone;
      return mouseUp(event.button.x, event.button.y);
    case SDL_KEYDOWN: return keyDown(event.key.keysym.sym, event.key.keysym.mod);
    case SDL_TEXTINPUT: typeText(event.text.text); return DialogAction::kNone;
    default: return DialogAction::kNone;
  }
}

// An open language list takes the next click: an item chooses that language; a click anywhere
// else only closes the list.
DialogAction LaunchSettingsDialog::mouseDown(int x, int y) {
  mPressed = kNoControl;
  // This comes before controlAt() because the items lie over the check boxes. mPressed stays
  // clear, so releasing the button after choosing an item cannot toggle the box beneath.
  if (mLanguageListOpen) {
    mLanguageListOpen = false;
    for (int i = 0; i < LaunchSettingsFile::kLanguageCount; ++i) {
      if (languageItemRect(i).contains(x, y)) mLanguage = i;
    }
    return DialogAction::kNone;
  }
  Control control = controlAt(x, y);
  if (control == kNoControl) return DialogAction::kNone;
  mFocus = control;
  // The chooser opens on the press and is not remembered as pressed; otherwise the release would
  // reach activate() and close the list again.
  if (control == kLanguage)
    mLanguageListOpen = true;
  else
    mPressed = control;
  return DialogAction::kNone;
}

// Boxes and buttons act when the button is released over the control it went down on.
DialogAction LaunchSettingsDialog::mouseUp(int x, int y) {
  Control pressed = mPressed;
  // Cleared before the position is tested, so a release outside the control also ends the click.
  mPressed = kNoControl;
  if (pressed == kNoControl || !rect(pressed).contains(x, y)) return DialogAction::kNone;
  return activate(pressed);
}

// Shared by mouse release and the space bar. The chooser gets here by the space bar, which both
// opens and closes its list; text fields do nothing.
DialogAction LaunchSettingsDialog::activate(Control control) {
  if (bool* box = checkBox(control)) {
    *box = !*box;
    return DialogAction::kNone;
  }
  switch (control) {
    case kLanguage: mLanguageListOpen = !mLanguageListOpen; return DialogAction::kNone;
    case kOKButton: return DialogAction::kOK;
    case kCancelButton: return DialogAction::kCancel;
    case kCreditsButton: return DialogAction::kCredits;
    default: return DialogAction::kNone;
  }
}

DialogAction LaunchSettingsDialog::keyDown(int key, unsigned modifiers) {
  switch (key) {
    case SDLK_RETURN:
    // Enter means OK whichever control has the focus, even the Cancel button.
    case SDLK_KP_ENTER: mLanguageListOpen = false; return DialogAction::kOK;
    case SDLK_ESCAPE: mLanguageListOpen = false; return DialogAction::kCancel;
    case SDLK_TAB: {
      // Going back adds kControlCount - 1 instead of subtracting 1, so the remainder is never
      // negative: from control 0 it gives the last one.
      int step = (modifiers & KMOD_SHIFT) ? kControlCount - 1 : 1;
      mFocus = static_cast<Control>((mFocus + step) % kControlCount);
      mLanguageListOpen = false;
      return DialogAction::kNone;
    }
    case SDLK_BACKSPACE:
      if (std::string* text = field(mFocus)) {
        // Back to the start of the last character.
        size_t end = text->size();
        while (end > 0 && (static_cast<unsigned char>((*text)[end - 1]) & 0xC0) == 0x80) --end;
        // The loop has stepped over UTF-8 continuation bytes, and this drops the lead byte as
        // well. For C3 B1, end goes from 2 to 1 and the text shrinks to 0 bytes; an empty text
        // stays empty.
        text->resize(end > 0 ? end - 1 : 0);
      }
      return DialogAction::kNone;
    case SDLK_SPACE:
      // In a text field the space comes as typed text.
      return isField(mFocus) ? DialogAction::kNone : activate(mFocus);
    case SDLK_UP:
    case SDLK_DOWN:
      if (mFocus == kLanguage) {
        int next = mLanguage + (key == SDLK_UP ? -1 : 1);
        // Stops at either end instead of wrapping round, and works whether the list is open or
        // closed.
        if (next >= 0 && next < LaunchSettingsFile::kLanguageCount) mLanguage = next;
      }
      return DialogAction::kNone;
    default: return DialogAction::kNone;
  }
}

// Whole characters are added while they fit the game's buffer; control characters are not.
void LaunchSettingsDialog::typeText(char const* text) {
  std::string* target = field(mFocus);
  // Typed text is ignored unless a text field has the focus.
  if (!target || !text) return;
  std::string_view typed(text);
  size_t limit = fieldLimit(mFocus);
  for (size_t pos = 0; pos < typed.size();) {
    size_t start = pos;
    // decode() moves pos past the character, so pos - start is its length in bytes, and skipping a
    // character still advances the loop.
    uint32_t c = BitmapFont::decode(typed, pos);
    if (c < 32 || c == 127 || c == 0xFFFD) continue;
    // The limit counts bytes: with 254 of 255 used, a two-byte character does not fit. Stopping
    // here drops the rest of the input too, so no later, shorter character slips in after a gap.
    if (target->size() + (pos - start) > limit) break;
    target->append(typed.substr(start, pos - start));
  }
}

char const* const CreditsDialog::kLines[kLineCount] = {
    "Veltara 2",          "", "Design, programming, art,", "music and sound:",
    "the Veltara 2 team", "", "Thank you for playing.",
};

// Centred across the box, with its lower edge 20 above the bottom: 52 less its height of 32.
DialogRect CreditsDialog::okRect() { return {(kWidth - 110) / 2, kHeight - 52, 110, 32}; }

// Gives true once the box is to be closed: by a left click that both starts and ends on OK, or by
// Enter, Escape or Space.
bool CreditsDialog::handleEvent(SDL_Event const& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Every press sets this anew, so pressing another button while the left one is held cancels
      // the click.
      mPressed = event.button.button == SDL_BUTTON_LEFT &&
                 okRect().contains(event.button.x, event.button.y);
      return false;
    case SDL_MOUSEBUTTONUP: {
      // Worked out before mPressed is cleared below, since the result depends on it.
      bool clicked = mPressed && event.button.button == SDL_BUTTON_LEFT &&
                     okRect().contains(event.button.x, event.button.y);
      if (event.button.button == SDL_BUTTON_LEFT) mPressed = false;
      return clicked;
    }
    case SDL_KEYDOWN:
      return event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER ||
             event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_SPACE;
    default: return false;
  }
}

}  // namespace Kestrel
