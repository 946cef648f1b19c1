// The launch settings and credits windows.
#include "GameWrapper/LaunchSettingsWindow.h"

#include <SDL.h>

#include <string_view>

#include "GameWrapper/BitmapFont.h"
#include "WindowsCompat/Logging.h"

namespace Kestrel {

namespace {

// Runs two modal SDL windows and paints both from the state of their control objects. The run
// method opens the settings window and enters runModal, which draws, waits for an event and hands
// it to a dispatch method; the control object turns the event into an action and a pressed method
// carries it out. Those methods end a loop by clearing the running flag of its Modal and hide the
// window at once, while its destruction waits for run or the destructor. The credits loop runs
// nested inside the settings loop, called from its dispatch, so both Modals can be running
// together.
constinit Logging gLog("code", sourceFileBaseName(__FILE__), Logging::kError);

using Control = LaunchSettingsDialog::Control;

constexpr int kScale = LaunchSettingsDialog::kTextScale;
constexpr int kTextHeight = BitmapFont::kGlyphHeight * kScale;
constexpr int kCharWidth = BitmapFont::kAdvance * kScale;

struct Colour {
  Uint8 r, g, b;
};
constexpr Colour kBackground{224, 224, 220};
constexpr Colour kInk{20, 20, 24};
constexpr Colour kPaper{255, 255, 255};
constexpr Colour kEdge{120, 120, 120};
constexpr Colour kFocus{40, 90, 200};
constexpr Colour kButton{200, 200, 196};
constexpr Colour kButtonDown{160, 160, 156};
constexpr Colour kHighlight{190, 210, 245};

SDL_Rect sdl(DialogRect const& r) { return {r.x, r.y, r.w, r.h}; }

void fill(SDL_Renderer* renderer, DialogRect const& r, Colour c) {
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
  SDL_Rect rect = sdl(r);
  SDL_RenderFillRect(renderer, &rect);
}

void frame(SDL_Renderer* renderer, DialogRect const& r, Colour c, int thickness = 1) {
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
  // Each pass draws one outline a pixel further in, so a thicker frame grows inwards and never
  // leaves the rectangle. For a 100 x 20 rectangle the second pass draws 98 x 18 at an offset of
  // 1, 1.
  for (int i = 0; i < thickness; ++i) {
    SDL_Rect rect{r.x + i, r.y + i, r.w - 2 * i, r.h - 2 * i};
    SDL_RenderDrawRect(renderer, &rect);
  }
}

void text(SDL_Renderer* renderer, int x, int y, std::string_view s, Colour c) {
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
  BitmapFont::drawText(renderer, x, y, s, kScale);
}

// Text vertically centred in the rectangle, from its left edge plus the inset.
void textIn(SDL_Renderer* renderer, DialogRect const& r, int inset, std::string_view s, Colour c) {
  text(renderer, r.x + inset, r.centreY() - kTextHeight / 2, s, c);
}

void button(SDL_Renderer* renderer, DialogRect const& r, char const* label, bool focused,
            bool pressed) {
  fill(renderer, r, pressed ? kButtonDown : kButton);
  frame(renderer, r, focused ? kFocus : kEdge, focused ? 2 : 1);
  int width = BitmapFont::textWidth(label, kScale);
  text(renderer, r.centreX() - width / 2, r.centreY() - kTextHeight / 2, label, kInk);
}

// The end of a long text, as much as fits the width.
std::string_view visibleTail(std::string_view s, int width) {
  // Counts in characters, not bytes: with room for 10 and a text of 14, four are decoded and
  // dropped from the front. The result is a view into the caller's text, so that text must outlive
  // it.
  size_t fits = static_cast<size_t>(width / kCharWidth);
  size_t count = BitmapFont::length(s);
  size_t pos = 0;
  while (count > fits) {
    BitmapFont::decode(s, pos);
    --count;
  }
  return s.substr(pos);
}

// Picks the window ID out of whichever member of the event union its type makes valid; reading
// another member would give unrelated bytes. SDL gives no window the ID 0, so 0 can stand for an
// event without a window, which isFor accepts.
Uint32 windowOf(SDL_Event const& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    case SDL_TEXTEDITING: return event.edit.windowID;
    case SDL_TEXTINPUT: return event.text.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEWHEEL: return event.wheel.windowID;
    default: return 0;
  }
}

}  // namespace

void drawLaunchSettingsDialog(SDL_Renderer* renderer, LaunchSettingsDialog const& dialog) {
  SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, 255);
  SDL_RenderClear(renderer);
  Control const focus = dialog.focus();

  DialogRect chooser = LaunchSettingsDialog::rect(LaunchSettingsDialog::kLanguage);
  // A width of 0 does no harm here, because textIn uses only the left edge and the vertical
  // extent.
  textIn(renderer, {20, chooser.y, 0, chooser.h}, 0,
         LaunchSettingsDialog::label(LaunchSettingsDialog::kLanguage), kInk);
  fill(renderer, chooser, kPaper);
  frame(renderer, chooser, focus == LaunchSettingsDialog::kLanguage ? kFocus : kEdge,
        focus == LaunchSettingsDialog::kLanguage ? 2 : 1);
  textIn(renderer, chooser, 8, LaunchSettingsFile::kLanguageNames[dialog.language()], kInk);
  SDL_SetRenderDrawColor(renderer, kInk.r, kInk.g, kInk.b, 255);
  for (int i = 0; i < 5; ++i) {  // the pop-up's arrow
    // Each row starts one pixel further right and ends one further left, so the five rows are 11,
    // 9, 7, 5 and 3 pixels wide and form a triangle pointing down.
    int x = chooser.x + chooser.w - 20 + i;
    SDL_RenderDrawLine(renderer, x, chooser.centreY() - 3 + i, x + 10 - 2 * i,
                       chooser.centreY() - 3 + i);
  }

  for (int c = 0; c < LaunchSettingsDialog::kControlCount; ++c) {
    auto const control = static_cast<Control>(c);
    DialogRect r = LaunchSettingsDialog::rect(control);
    bool focused = control == focus;
    if (LaunchSettingsDialog::isCheckBox(control)) {
      DialogRect box{r.x + 2, r.centreY() - 8, 16, 16};
      fill(renderer, box, dialog.pressed() == control ? kButtonDown : kPaper);
      frame(renderer, box, focused ? kFocus : kEdge, focused ? 2 : 1);
      if (dialog.isChecked(control)) fill(renderer, {box.x + 4, box.y + 4, 8, 8}, kInk);
      textIn(renderer, r, 30, LaunchSettingsDialog::label(control), kInk);
    } else if (LaunchSettingsDialog::isField(control)) {
      textIn(renderer, {20, r.y, 0, r.h}, 0, LaunchSettingsDialog::label(control), kInk);
      fill(renderer, r, kPaper);
      frame(renderer, r, focused ? kFocus : kEdge, focused ? 2 : 1);
      // The 16 pixels held back are the left inset of 6, the caret's 2 and a right margin of 8, so
      // the caret stays inside the frame even when the text fills the field. Showing the tail
      // keeps the end of the text, where the caret stands, in view.
      std::string_view shown = visibleTail(dialog.fieldText(control), r.w - 16);
      textIn(renderer, r, 6, shown, kInk);
      if (focused) {
        int caret = r.x + 6 + BitmapFont::textWidth(shown, kScale);
        fill(renderer, {caret, r.centreY() - kTextHeight / 2, 2, kTextHeight}, kInk);
      }
    } else if (LaunchSettingsDialog::isButton(control)) {
      button(renderer, r, LaunchSettingsDialog::label(control), focused,
             dialog.pressed() == control);
    }
  }

  // The open list is painted last because it lies over the controls below the chooser; drawn
  // earlier, it would be covered by them.
  if (dialog.languageListOpen()) {
    for (int i = 0; i < LaunchSettingsFile::kLanguageCount; ++i) {
      DialogRect item = LaunchSettingsDialog::languageItemRect(i);
      fill(renderer, item, i == dialog.language() ? kHighlight : kPaper);
      textIn(renderer, item, 8, LaunchSettingsFile::kLanguageNames[i], kInk);
    }
    DialogRect first = LaunchSettingsDialog::languageItemRect(0);
    DialogRect last =
        LaunchSettingsDialog::languageItemRect(LaunchSettingsFile::kLanguageCount - 1);
    // One frame spans all the items, from the top of the first to the bottom of the last.
    frame(renderer, {first.x, first.y, first.w, last.y + last.h - first.y}, kEdge);
  }
}

void drawCreditsDialog(SDL_Renderer* renderer, CreditsDialog const& dialog) {
  SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, 255);
  SDL_RenderClear(renderer);
  for (int i = 0; i < CreditsDialog::kLineCount; ++i) {
    char const* line = CreditsDialog::kLines[i];
    int width = BitmapFont::textWidth(line, kScale);
    text(renderer, (CreditsDialog::kWidth - width) / 2, 18 + i * 22, line, kInk);
  }
  button(renderer, CreditsDialog::okRect(), "OK", true, dialog.okPressed());
}

LaunchSettingsWindow::LaunchSettingsWindow(LaunchSettingsChoices const& choices)
    : mControls(choices) {}

LaunchSettingsWindow::~LaunchSettingsWindow() {
  close(mCreditsDialog);
  close(mCKSettings);
}

bool LaunchSettingsWindow::open(Modal& modal, char const* title, int width, int height) {
  modal.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_SHOWN);
  if (modal.window) modal.renderer = SDL_CreateRenderer(modal.window, -1, SDL_RENDERER_SOFTWARE);
  if (modal.renderer) return true;
  // The error is logged before close, whose SDL calls could replace the message. If only the
  // renderer failed, close also destroys the window, so a failed open leaves an empty Modal.
  gLog.error("the window \"%s\" cannot be opened: %s", title, SDL_GetError());
  close(modal);
  return false;
}

void LaunchSettingsWindow::close(Modal& modal) {
  // The renderer goes before the window it draws into.
  if (modal.renderer) SDL_DestroyRenderer(modal.renderer);
  if (modal.window) SDL_DestroyWindow(modal.window);
  // Clearing the pointers makes a second close harmless; the destructor relies on this after run
  // has already closed both windows.
  modal = Modal{};
}

bool LaunchSettingsWindow::isFor(Modal const& modal, SDL_Event const& event) {
  Uint32 id = windowOf(event);
  return id == 0 || id == SDL_GetWindowID(modal.window);
}

LaunchSettingsWindow::Result LaunchSettingsWindow::run() {
  mPressedCancel = false;
  // Video is shut down at the end only if it was not running beforehand, so a caller that already
  // uses it keeps it.
  bool const ownVideo = SDL_WasInit(SDL_INIT_VIDEO) == 0;
  if (ownVideo && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    gLog.error("no video for the settings dialog: %s", SDL_GetError());
    return Result::kNoWindow;
  }
  Result result = Result::kNoWindow;
  if (open(mCKSettings, "Veltara 2 Settings", LaunchSettingsDialog::kWidth,
           LaunchSettingsDialog::kHeight)) {
    // Typed characters arrive as SDL_TEXTINPUT events only while text input is active. The earlier
    // state is remembered so that it is switched off afterwards only if it was off before.
    bool const textInput = SDL_IsTextInputActive();
    SDL_StartTextInput();
    runModal(mCKSettings);
    if (!textInput) SDL_StopTextInput();
    result = mPressedCancel ? Result::kCancel : Result::kOK;
  }
  // Both windows must be gone before the video subsystem that made them is shut down.
  close(mCreditsDialog);
  close(mCKSettings);
  if (ownVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return result;
}

void LaunchSettingsWindow::runModal(Modal& modal) {
  // The Modal's address tells which dialog this is, so callers must pass one of the two members
  // and never a copy.
  bool const credits = &modal == &mCreditsDialog;
  modal.running = true;
  while (modal.running) {
    draw(modal);
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) {
      // No events can come any more: nothing can be chosen.
      gLog.error("waiting for events failed: %s", SDL_GetError());
      // A failed wait in the credits loop ends only that loop. The settings loop then carries on,
      // and if its own wait fails too, it ends as Cancel.
      if (credits)
        pressedCreditsOKButton();
      else
        pressedCancelButton();
      break;
    }
    // Handles everything already queued before drawing again, so a burst of events costs one
    // redraw. The running flag is tested before SDL_PollEvent so that no event is taken off the
    // queue and lost once the dialog has ended; the quit event that dispatchCredits pushes back
    // depends on this order.
    do {
      if (credits)
        dispatchCredits(event);
      else
        dispatchDialog(event);
    } while (modal.running && SDL_PollEvent(&event));
  }
}

void LaunchSettingsWindow::draw(Modal const& modal) const {
  if (&modal == &mCreditsDialog)
    drawCreditsDialog(modal.renderer, mCredits);
  else
    drawLaunchSettingsDialog(modal.renderer, mControls);
  SDL_RenderPresent(modal.renderer);
}

// A quit request or closing the window is Cancel.
void LaunchSettingsWindow::dispatchDialog(SDL_Event const& event) {
  if (event.type == SDL_QUIT) {
    pressedCancelButton();
    return;
  }
  // The quit test comes first since a quit event belongs to no window. This check then drops what
  // is still queued for the hidden credits window.
  if (!isFor(mCKSettings, event)) return;
  if (event.type == SDL_WINDOWEVENT) {
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) pressedCancelButton();
    return;
  }
  switch (mControls.handleEvent(event)) {
    case DialogAction::kOK: pressedOKButton(); break;
    case DialogAction::kCancel: pressedCancelButton(); break;
    // This call returns only after the credits have been closed, as it runs their loop itself.
    case DialogAction::kCredits: pressedCreditsButton(); break;
    case DialogAction::kNone: break;
  }
}

// Closing the credits is OK; a quit request closes them and then cancels the dialog.
void LaunchSettingsWindow::dispatchCredits(SDL_Event const& event) {
  if (event.type == SDL_QUIT) {
    // Ending the credits loop first leaves the pushed event in the queue for the settings loop,
    // which reads it as Cancel. The copy is needed because SDL_PushEvent takes a pointer to a
    // non-const event.
    pressedCreditsOKButton();
    SDL_Event quit = event;
    SDL_PushEvent(&quit);
    return;
  }
  if (!isFor(mCreditsDialog, event)) return;
  if (event.type == SDL_WINDOWEVENT) {
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) pressedCreditsOKButton();
    return;
  }
  if (mCredits.handleEvent(event)) pressedCreditsOKButton();
}

void LaunchSettingsWindow::pressedOKButton() {
  SDL_HideWindow(mCKSettings.window);
  mCKSettings.running = false;
}

void LaunchSettingsWindow::pressedCancelButton() {
  // run reads this flag once the loop has ended; without it the result would be OK.
  mPressedCancel = true;
  SDL_HideWindow(mCKSettings.window);
  mCKSettings.running = false;
}

void LaunchSettingsWindow::pressedCreditsButton() {
  SDL_HideWindow(mCKSettings.window);
  // The credits window is only hidden when closed, so a second visit shows the same one again
  // instead of creating another.
  if (mCreditsDialog.window) {
    SDL_ShowWindow(mCreditsDialog.window);
  } else {
    open(mCreditsDialog, "Veltara 2 Credits", CreditsDialog::kWidth, CreditsDialog::kHeight);
  }
  // If the window could not be opened, the loop is skipped and the settings simply come back.
  if (mCreditsDialog.window) {
    // A fresh control object forgets any button press left from the previous visit.
    mCredits = CreditsDialog{};
    runModal(mCreditsDialog);
  }
  SDL_ShowWindow(mCKSettings.window);
  SDL_RaiseWindow(mCKSettings.window);
}

void LaunchSettingsWindow::pressedCreditsOKButton() {
  SDL_HideWindow(mCreditsDialog.window);
  mCreditsDialog.running = false;
}

}  // namespace Kestrel
