// The historical event window.
#include "messages/EventWindow.h"

#include <algorithm>

#include "country/Country.h"
#include "graphics/GenericButton.h"
#include "graphics/NewListBox.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteList.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "history/GameEvent.h"
#include "mapview/Player.h"
#include "messages/MessageFonts.h"
#include "script/NewText.h"
#include "session/Cheats.h"
#include "session/EventClasses.h"
#include "session/Game.h"

using namespace MessageFonts;

namespace {

// Lays out one historical event as a sheet of paper and turns the pressed button into the event's
// choice. The constructor copies what is shown into _Facts, and Init works from that copy alone:
// it measures the wrapped texts, picks the sheet they fit on, adds the buttons and paints
// everything into the window's image once. HandleButtonPressed then hands the action's number to
// the event and closes the window. Until that happens Update swallows clicks and key releases, and
// in single player the game is paused unless hands-off mode is on.
constexpr const char* k20Bold = "gfx\\fonts\\eurostilecond20bold.bmp";
constexpr int kActions = 4;
constexpr int kPapers[] = {96,  128, 176, 208, 224, 240, 256, 288,
                           320, 368, 384, 436, 468, 488, 532};

// The height in pixels that the wrapped text takes up, not a number of lines; 0 when the part has
// no font.
int Lines(const CNewListBox* part) {
  const int height = part->_pFont ? part->_pFont->GetHeight() : 0;
  return part->GetSize() * height;
}

}  // namespace

CEventWindow::CEventWindow(CVXGameEvent* event)
    : CInterfaceWindow(false, LocalPlayerCountry()), _pEvent(event) {
  if (event != nullptr) _Facts = FactsOf(*event);
  if (!CVXGame::IsMultiPlayer() && !CVXCheats::_isHandsOff) {
    SetLocalForcedPause(true);
    _RaisedPause = true;
  }
}

CEventWindow::~CEventWindow() {
  if (_RaisedPause && !CVXGame::IsMultiPlayer() && !CVXCheats::_isHandsOff)
    SetLocalForcedPause(false);
}

SEventFacts CEventWindow::FactsOf(const CVXGameEvent& event) {
  SEventFacts facts;
  facts.title = event.m_Title;
  facts.description = event.m_Description;
  facts.picture = event.m_Picture;
  for (int action = 0; action < kActions; ++action) {
    // The number of commands decides later whether the action gets a button at all.
    facts.commands[action] = event.m_Actions[action].GetSize();
    facts.buttons[action] = event.GetButtonName(action);
    event.m_Actions[action].BuildEffectStrings(facts.effects[action]);
  }
  return facts;
}

int CEventWindow::PaperHeight(int contents) {
  // Otherwise the smallest listed sheet that holds the contents: 64 gives 96, 200 gives 208, and
  // anything above 532 gives 620.
  if (contents <= 63) return 64;
  for (int paper : kPapers)
    if (paper >= contents) return paper;
  return 620;
}

const char* CEventWindow::GetButtonRollover(int id) {
  // Static so that the returned pointer outlives the call; the next call, from whichever window,
  // overwrites the text.
  static std::string text;
  text = id >= 0 && id < kActions ? _Facts.effects[id] : "";
  return text.c_str();
}

void CEventWindow::Init() {
  const uint16_t black = CVideo::TrueToHigh(0, 0, 0);
  for (int n = 0; n < kParts; ++n) {
    const char* font = n == 1 ? k20Bold : n == 3 ? k14Bold : k14;
    SetNewPart(n, FontOf(font), black, n == 1 ? 216 : 336);
    _Parts[n]->_Centred = false;
  }
  auto* picture = new CSprite(("gfx\\events_pics\\" + _Facts.picture + ".bmp").c_str());
  _Parts[1]->AddText(_Facts.title.c_str());
  _Parts[1]->MoveTo(32, 32);
  // The description starts 60 pixels below the title's height but never above y 116: a title 40
  // high gives 116, one 70 high gives 130.
  int y = std::max(Lines(_Parts[1]) + 60, 116);
  _Parts[2]->AddText(_Facts.description.c_str());
  _Parts[2]->MoveTo((kWidth - _Parts[2]->GetListWidth()) / 2, y);
  y += 21 + Lines(_Parts[2]);
  // When A is the only action and has one to four commands, its effects are written on the sheet
  // itself; otherwise a general text stands there.
  const bool oneAction = _Facts.commands[0] >= 1 && _Facts.commands[0] <= 4 &&
                         _Facts.commands[1] == 0 && _Facts.commands[2] == 0 &&
                         _Facts.commands[3] == 0;
  _Parts[3]->AddText(oneAction ? GetButtonRollover(0) : TextStrings.GetString("EVENTBUTTON_INFO"));
  _Parts[3]->MoveTo((kWidth - _Parts[3]->GetListWidth()) / 2, y);
  y += Lines(_Parts[3]);
  y += _Facts.commands[0] > 0 ? 28 : 5;
  for (int action = 1; action < kActions; ++action)
    if (_Facts.commands[action] > 0) y += 23;
  // Rounded up to a multiple of 16 plus one more 16: y = 250 becomes 256, then 272, which needs
  // the sheet of 288.
  _Paper = PaperHeight((y + 15) / 16 * 16 + 16);
  // The buttons from the bottom up: D, C, B, A.
  int bottom = _Paper - 31, buttons = 0;
  CVXGenericButton* last = nullptr;
  for (int action = kActions - 1; action >= 0; --action) {
    if (_Facts.commands[action] <= 0) continue;
    auto* button = new CVXGenericButton(_Facts.buttons[action].c_str(), FontOf(k14Bold), kWidth);
    // The button carries its action's index, so the choice stays right even when an action before
    // it is empty and has no button.
    button->SetNumber(action);
    button->MoveTo(kWidth / 2 - button->GetWidth() / 2, bottom);
    bottom -= button->GetHeight() + 4;
    AddButton(button);
    last = button;
    ++buttons;
  }
  // The hot key is set only when there is nothing to choose between.
  if (buttons == 1) last->SetHotKey(13);
  // The window's image can be made only now that the sheet's height is known, and everything below
  // paints into it.
  CWindow::Init(nullptr, CPoint{kWidth, _Paper}, 16);
  auto* paper =
      new CSprite(("gfx\\interface\\paper_400_" + std::to_string(_Paper) + ".bmp").c_str());
  auto* clip = new CSprite("gfx\\interface\\paperclip.bmp");
  for (CSprite* sprite : {paper, picture, clip}) sprite->SetDestinationImage(_pImage);
  // The order matters: the paper covers the whole sheet, the clip lies over the picture, and the
  // texts come last. Once painted, the sprites are no longer needed.
  paper->DrawAt(0, 0);
  picture->DrawAt(216, 0);
  clip->DrawAt(250, 0);
  for (CNewListBox* part : _Parts) {
    part->SetDestinationImage(_pImage);
    part->Draw(DRAW_NORMAL);
  }
  delete paper;
  delete picture;
  delete clip;
}

int CEventWindow::HandleButtonPressed(int id) {
  if (id < 0 || id >= kActions) return 0;
  // The pressing player's own country acts for the event.
  if (_pEvent != nullptr) {
    _pEvent->m_pCurrentCountry = CVXCountry::Get(LocalPlayerCountry());
    _pEvent->SetSelection(id);
  }
  return UPDATE_DELETE_ME;
}

int CEventWindow::Update(CVXEvent* event) {
  if (const int result = CInterfaceWindow::Update(event)) return result;
  // A sheet without buttons could never be answered, so it closes on the first event the base
  // class leaves over.
  const bool hasButtons = _pButtons->GetSize() > 0;
  switch (event->GetType()) {
    case _CVXEVT_MOUSELBUP_:
    case _CVXEVT_MOUSELBDOWN_:
    case _CVXEVT_MOUSELBDOUBLECLICK_:
    case _CVXEVT_KEYUP_:
      // Nothing behind the sheet takes a click or a key while it waits for an answer.
      return hasButtons ? UPDATE_HANDLED : UPDATE_DELETE_ME;
    default: return hasButtons ? 0 : UPDATE_DELETE_ME;
  }
}
