// The player's screen: the draw passes (top bar, popups, selection markers, drag box, tool tip),
// the placing of the top-bar and side-bar buttons and what each button does.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/Identity.h"
#include "graphics/ButtonDB.h"
#include "graphics/ConfirmDialog.h"
#include "graphics/Input.h"
#include "graphics/Interface.h"
#include "graphics/InterfaceButton.h"
#include "graphics/NewListBox.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/Window.h"
#include "graphics/font.h"
#include "infowindows/InformationWindow.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/Chat.h"
#include "mapview/ChatShowText.h"
#include "mapview/GameMap.h"
#include "mapview/PauseHandler.h"
#include "mapview/Player.h"
#include "mapview/ShowDots.h"
#include "mapview/SpriteWorld.h"
#include "mapview/Tutorial.h"
#include "mapview/UnitFigure.h"
#include "mapview/UnitStatusBar.h"
#include "messages/InGameMenu.h"
#include "messages/PopupDialog.h"
#include "messages/RightClickMenu.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Construction.h"
#include "reports/EndOfYearReport.h"
#include "script/NewText.h"
#include "session/Cheats.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Settings.h"
#include "session/StartUp.h"
#include "session/event.h"
#include "session/timer.h"

namespace {

// Lays out and paints the player's screen and turns button ids into actions. AddButtons puts the
// buttons in place by id; a press arrives in HandleButtonPressed, which in many cases switches the
// player's state, and that state picks the information window Draw paints. Draw is given one layer
// at a time and passes it to the matching helper. The helpers paint on the shared back buffer and
// read the mouse, the timer and the player's figures afresh on each pass. Text is left out when
// its font is missing.
constexpr int kSideBarX = 0;
constexpr uint16_t kWhite16 = 0xFFFF;

// Gives null when there is no font database, so the drawing code tests the font before it prints
// or measures with it.
CFont* Font(const char* file) { return gpFontDB ? gpFontDB->GetFont(file) : nullptr; }
CFont* Plain() { return Font("gfx\\fonts\\eurostilecond14.bmp"); }
CFont* Bold() { return Font("gfx\\fonts\\eurostilecond14bold.bmp"); }

// An id without a button is passed over, so the layout tables may name buttons that do not exist.
// The button database itself must be there.
void Place(CVXButtonDB* buttons, int id, int x, int y) {
  if (CVXInterfaceBaseBtn* button = buttons->GetButton(id)) button->MoveTo(x, y);
}

// One top-bar figure: its icon, the resource it shows, its x.
struct Figure {
  // Index into _pResourceIcons. It is not the resource number in the next field: the first stock
  // pairs icon 5 with resource 1.
  int icon;
  int resource;
  // The icon's x; the text starts 22 pixels further right, so the first stock has its icon at 200
  // and its text at 222.
  int x;
};
// Energy, metal, rare materials, oil, supplies, money.
constexpr Figure kStocks[] = {{5, 1, 200}, {1, 2, 272}, {2, 3, 344},
                              {0, 0, 416}, {7, 5, 488}, {3, 4, 560}};

}  // namespace

// ---- Buttons ----

void CVXPlayer::RemoveAllButtons() { _pButtons->HideAll(); }

void CVXPlayer::AddButtons() {
  const int x = kSideBarX;
  if (!IsMapShown()) {
    // With the map hidden these buttons are parked at a negative position, not destroyed, so a
    // later call with the map shown brings them back through PlaceMapButtons.
    for (int id : {34, 33, 32, 35, 36, 5, 6, 26, 27, 28, 29, 30, 31})
      Place(_pButtons, id, -100, -100);
  } else {
    PlaceMapButtons();
  }
  Place(_pButtons, 23, 952, 48);
  // Pairs of button id and x offset from the side bar; the whole row shares y 24.
  const int top[][2] = {{44, 16}, {2, 380}, {3, 540}, {4, 700}, {25, 860}};
  for (const auto& pair : top) {
    Place(_pButtons, pair[0], x + pair[1], 24);
    if (CVXInterfaceBaseBtn* button = _pButtons->GetButton(pair[0]))
      button->SetRepeatNeedsHold(true);
  }
  // Buttons 46 and 47 get a place far outside the screen, so this layout keeps them out of sight.
  Place(_pButtons, 46, x + 10000, 10000);
  Place(_pButtons, 47, x + 10000, 10000);
  // The tutorial's lock comes after the placing and walks ids 0 to 62, skipping the unused ones. A
  // blocked button is released before it is disabled, so that it is not left pressed.
  if (CVXGame::IsTutorial()) {
    for (int id = 0; id <= 62; ++id) {
      CVXInterfaceBaseBtn* button = _pButtons->GetButton(id);
      if (button == nullptr || !TutorialBlocksButton(id)) continue;
      _pButtons->Up(id);
      _pButtons->Disable(id);
    }
  }
}

void CVXPlayer::PlaceMapButtons() {
  const int x = kSideBarX;
  Place(_pButtons, 5, x + 230, 672);
  Place(_pButtons, 6, x + 230, 720);
  const int lists[][2] = {{26, 8}, {27, 48}, {28, 128}, {29, 88}, {30, 168}, {31, 208}};
  for (const auto& pair : lists) Place(_pButtons, pair[0], pair[1], 62);
  // The order here is the order on screen, not that of the ids: button 34 comes first at x 8, 33
  // next at 32, and 41 last at 8 + 24 * 9 = 224.
  const int modes[] = {34, 33, 32, 35, 36, 37, 38, 39, 40, 41};
  for (int i = 0; i < 10; ++i) Place(_pButtons, modes[i], x + 8 + 24 * i, 744);
}

// Expects a button from 32 to 41, since the id minus 32 indexes the table without a check;
// HandleButtonPressed tests that range first. Button 35, for example, takes entry 3 and so colour
// mode 6.
void CVXPlayer::SetMapMode(int button) {
  static constexpr int kModes[] = {2, 0, 1, 6, 9, 11, 14, 12, 3, 10};  // buttons 32 to 41
  const int mode = kModes[button - 32];
  // The active country is set before SetColorCoding runs, so the recolouring already finds it.
  // Buttons 33 and 34 leave it as it was.
  if (button != 33 && button != 34) CGameMap::_pActiveCountry = this;
  if (gpMap) gpMap->SetColorCoding(GetCountryID(), mode);
  // Button 35 also drops the unit selection. The state is worked out after that, from the emptied
  // selection; with nothing selected both steps are skipped.
  if (button == 35 && !_pSelection->IsEmpty()) {
    _pSelection->DeSelectAll();
    SwitchToCorrectUnitState();
  }
  // The buttons are laid out again once the mode has changed, which also applies the tutorial's
  // lock again.
  _pButtons->HideAll();
  AddButtons();
  RefreshFogOfWar();
}

// An id without a case of its own is tried as a map mode, and one outside 32 to 41 then does
// nothing. The result is 0 whatever was pressed.
int CVXPlayer::HandleButtonPressed(int id) {
  switch (id) {
    case 0:
    case 1:
      if (_pShowDots) {
        _pShowDots->SetMode(id == 0 ? SHOWDOTS_ARMIES : SHOWDOTS_NAVIES);
        _pShowDots->ShowNothingSoon();
      }
      break;
    case 2: SwitchState(PS_TECHNOLOGY); break;
    case 3: SwitchState(PS_PRODUCTION); break;
    case 4:
      // The capital is selected on the map before the state changes, so it is already the selected
      // province when the politics screen opens.
      if (gpMap) gpMap->Select(GetCapital());
      SwitchState(PS_POLITICS);
      break;
    case 5:
      if (gpMap) gpMap->ZoomIn();
      break;
    case 6:
      if (gpMap) gpMap->ZoomOut();
      break;
    case 23:
      // A press does nothing while gpOptions is set, so a second options menu is not opened over
      // the first.
      if (gpOptions == nullptr) new COptMain;
      break;
    case 25: SwitchState(PS_SUMMARY); break;
    case 26: SwitchState(PS_PROVINCE_LIST); break;
    case 27: SwitchState(PS_ARMY_LIST); break;
    case 28: SwitchState(PS_NAVY_LIST); break;
    case 29: SwitchState(PS_AIR_LIST); break;
    case 30: SwitchState(PS_COMBAT_LIST); break;
    case 31: SwitchState(PS_FORCE_POOL); break;
    case 44: SwitchState(PS_PROVINCE_LIST); break;
    case 45:
      if (_pPickedConstruction)
        CancelConstruction(static_cast<CVXConstruction*>(_pPickedConstruction)->GetID());
      break;
    case 48: {
      // The old selection is cleared first, so the units of the menu's target replace it and do
      // not join it. CanSelectUnit filters them one by one, and the unit state is worked out once,
      // after the last of them.
      _pSelection->DeSelectAll();
      if (_pMenuTarget && _pMenuTarget != _pSelection) {
        for (auto it = _pMenuTarget->Head(); !it.IsNone(); it = it.Next())
          if (CanSelectUnit(it.Get())) SelectUnit(it.Get());
      }
      SwitchToCorrectUnitState();
      break;
    }
    case 50:
    case 51:
    case 54:
      // Three menu entries lead here. The province the menu was opened on is selected before the
      // switch, so the province screen starts from it.
      if (gpMap) gpMap->Select(_LastMenuProvince);
      SwitchState(PS_PROVINCE);
      break;
    case 52: SwitchState(PS_POLITICS); break;
    case 55: {
      CVXEndOfYearReport* report = GetEYR();
      if (report == nullptr) break;
      // A report already on show is not shown again, but its page still changes to the one stored
      // in button 55.
      if (!CVXEndOfYearReport::_isShown) report->Show();
      if (CVXInterfaceBaseBtn* button = _pButtons->GetButton(55))
        report->SetPage(button->GetData());
      break;
    }
    case 56: {
      // The pause is posted as an event and the timer is not touched here; the block carries the
      // local slot, which tells who asked.
      auto* pause = new CVXPauseEvent(_CVXEVT_PAUSE_, ALLID);
      pause->GetBlock()->player = PauseLocalSlot();
      PostGlobalEvent(pause);
      break;
    }
    default:
      if (id >= 32 && id <= 41) SetMapMode(id);
      break;
  }
  return 0;
}

// ---- Graphics made once ----

void CVXPlayer::InitGFX() {
  // Adds a sprite for each leader with a picture name. Leaders without one leave no gap, so a
  // position in _LeaderPictures is not a position in the leader table. The list is appended to and
  // not cleared, so the method is for a single call.
  if (m_pLeaderTable == nullptr) return;
  for (auto it = m_pLeaderTable->Head(); !it.IsNone(); it = it.Next()) {
    const CVXLeader* leader = it.Get();
    if (leader == nullptr || leader->GetPictureName() == nullptr ||
        leader->GetPictureName()[0] == '\0')
      continue;
    _LeaderPictures.AddTail(new CSprite(leader->GetPictureName()));
  }
}

void CVXPlayer::InitSmallFlag() {
  // Does nothing until the flag sprite exists, so that has to be made first. The country id must
  // be set too, as it picks the bitmap.
  if (_pSmallFlag == nullptr) return;
  _pSmallFlag->SetBitmap(GetFlagName(GetCountryID()));
  _pSmallFlag->SetTotalFrames(25);
  _pSmallFlag->SetFrameDelay(10);
  _pSmallFlag->SetScale(1);
  _pSmallFlag->SetLocalPalette(CPalette::FindPalette("flag palette.bmp"));
}

void CVXPlayer::SetHeader(const char* line1, const char* line2) {
  // A text too long for the fixed buffer is cut to fit, and null gives an empty line. Printing
  // through "%s" keeps a percent sign in the text from being read as a format.
  std::snprintf(_Header1, sizeof _Header1, "%s", line1 ? line1 : "");
  std::snprintf(_Header2, sizeof _Header2, "%s", line2 ? line2 : "");
}

void CVXPlayer::SetTextInformationArea(const char* text1, const char* text2) {
  // Frees the old text and makes a copy of its own, so the caller keeps its string. Null clears
  // the member. The extra byte holds the closing zero.
  auto copy = [](char*& target, const char* text) {
    delete[] target;
    target = nullptr;
    if (text == nullptr) return;
    target = new char[std::strlen(text) + 1];
    std::strcpy(target, text);
  };
  copy(_pInfoText1, text1);
  copy(_pInfoText2, text2);
}

void CVXPlayer::HideExtra() {
  // Moves the window past the top left corner by its own size and 10 pixels more: one of 200 by
  // 100 goes to -210, -110. Draw still draws it, just out of sight.
  if (_pExtra) _pExtra->MoveTo(-_pExtra->GetWidth() - 10, -_pExtra->GetHeight() - 10);
}

// ---- Drawing ----

int CVXPlayer::Draw(CVXDrawType type) {
  // Needed for the layer 1 case: DrawDragBox uses the back buffer without a test, while DrawTopBar
  // and DrawToolTip test it themselves.
  CImage* back = CVideo::pBackBuffer;
  switch (type) {
    case DRAW_LAYER2: DrawTopBar(); break;
    case DRAW_LAYER5:
      if (_pMenu) _pMenu->Draw(type);
      DrawToolTip();
      break;
    case DRAW_LAYER4:
      if (_pPauseHandler) _pPauseHandler->Draw(type);
      if (_pChatShowText) _pChatShowText->Draw(type);
      if (CChat* chat = OpenChatBox()) chat->Draw(type);
      break;
    case DRAW_LAYER3: DrawSelectionMarkers(); break;
    case DRAW_LAYER1:
      if (back) DrawDragBox();
      break;
    default: {
      // The order decides what covers what: the extra window lies under the state's window, and
      // the confirm dialog comes last, on top. _Windows must hold a window for the current state,
      // as it is used without a test.
      if (_pExtra) _pExtra->Draw(type);
      CInformationWindow* window = _Windows[_State];
      window->Draw(type);
      if (window->IsPrevNext()) window->DrawPrevNext(DRAW_NORMAL, 640);
      if (_pConfirm) _pConfirm->Draw(type);
      break;
    }
  }
  return 0;
}

void CVXPlayer::DrawTopBar() {
  CImage* back = CVideo::pBackBuffer;
  if (back == nullptr) return;
  const int width = back->GetWidth(), height = back->GetHeight();
  const CPoint mouse = CInput::MousePosition();
  CFont* bold = Bold();
  // 1. The cheats' read-outs.
  if (bold) {
    char text[64];
    // The picker runs again for the present mouse position, so that nHitProvince is fresh when it
    // is printed.
    if (CVXCheats::_isShowID) {
      _Picking.GetWhichProvince(mouse);
      std::snprintf(text, sizeof text, "PROV #%d", _Picking.nHitProvince);
      bold->PrintDropRight(text, width - 4, height - bold->GetHeight() - 1, back, kWhite16);
    }
    // The lines stack upwards from the bottom. With a font 14 high on a screen 768 high, the
    // province number sits at 753, the screen position at 739 and the world position at 725.
    // Holding shift hides the last two.
    if (CVXCheats::_isShowXY && !CInput::_isShift) {
      const int line = bold->GetHeight();
      std::snprintf(text, sizeof text, "ScrX:%d ScrY:%d", mouse.x, mouse.y);
      bold->PrintDropRight(text, width - 4, height - 2 * line - 1, back, kWhite16);
      const CPoint world = CGameMapBase::ScreenToWorld(mouse);
      std::snprintf(text, sizeof text, "Wx:%d Wy:%d", world.x, world.y);
      bold->PrintDropRight(text, width - 4, height - 3 * line - 1, back, kWhite16);
    }
  }
  // 2. The popups' tabs, a column down from the anchor.
  _PopupAnchor = CPoint{width - 48, 44};
  // Set before the popups are drawn, because the column depends on the screen's width: 1024 gives
  // x 976.
  CPopupDialog::SetColumn(_PopupAnchor.x, _PopupAnchor.y);
  _Popups.Draw(DRAW_LAYER2);
  // 3. The save label.
  const char* label = nullptr;
  // The autosave label wins over a pending normal save. Its flag is cleared below on each pass,
  // even when the font is missing, so it lasts one pass unless it is set again.
  if (_AutosaveLabel)
    label = TextStrings.GetString("AUTOSAVE");
  else if (gpGame && gpGame->m_SavePending)
    label = TextStrings.GetString("NORMALSAVE");
  // Centred on the area right of the first 256 pixels: at width 1024 the middle is 256 + 768 / 2 =
  // 640.
  if (CFont* big = Font("gfx\\fonts\\eurostilecond24bold.bmp"); big && label)
    big->PrintDropCenter(label, 256 + (width - 256) / 2, 76, back, kWhite16);
  _AutosaveLabel = false;
  // 4. The date beside the pause button.
  if (gpTimer && bold) {
    char date[128] = {};
    ConvertToLocaleTime(date, gpTimer->GetDate());
    if (CVXInterfaceBaseBtn* pause = _pButtons->GetButton(56)) {
      pause->MoveTo(784, 48);
      pause->Draw(DRAW_NORMAL);
    }
    // Black while the clock runs, grey while it stands.
    const uint16_t colour =
        gpTimer->IsRunning() ? CVideo::TrueToHigh(0, 0, 0) : CVideo::TrueToHigh(128, 128, 128);
    bold->PrintCenter(date, 864, 51, back, colour);
  }
  // 5. The figures.
  CFont* font = Plain();
  const uint16_t red = CVideo::TrueToHigh(255, 100, 100), green = CVideo::TrueToHigh(100, 255, 100);
  const uint16_t white = CVideo::TrueToHigh(255, 255, 255);
  // Icon and text are tested apart, so a missing icon does not suppress its figure.
  auto figure = [&](CSprite* icon, int x, const char* text, uint16_t colour, int textX) {
    if (icon) {
      icon->MoveTo(x, 4);
      icon->Draw(DRAW_NORMAL);
    }
    if (font) font->PrintDrop(text, textX, 8, back, colour);
  };
  char text[64];
  for (const Figure& f : kStocks) {
    std::snprintf(text, sizeof text, "%s",
                  TextifyNumber(static_cast<int>(GetResource(f.resource))));
    // The colour tells the trend, not the stock: even a large stock turns red once the daily
    // expense exceeds the daily income. Equal amounts stay green.
    const bool short_ = GetDailyExpense(f.resource) > GetDailyIncome(f.resource);
    figure(_pResourceIcons[f.icon], f.x, text, short_ ? red : green, f.x + 22);
  }
  // Adding a half before the cast rounds to the nearest whole number, so 41.6 shows as 42; the
  // stocks above are cut off instead.
  std::snprintf(text, sizeof text, "%s", TextifyNumber(static_cast<int>(GetManPower() + 0.5f)));
  figure(_pResourceIcons[4], 632, text, m_ReinforceManPowerNeed > GetManPower() ? red : green, 654);
  std::snprintf(text, sizeof text, "%d", m_Nukes);
  figure(_pNukeIcon, 704, text, white, 728);
  // The font reads "%" as a colour code; a backslash before it prints the sign itself.
  std::snprintf(text, sizeof text, "%.2f\\%%", static_cast<double>(m_Dissent));
  figure(_pResourceIcons[8], 752, text, GetDissentProgress() > 0.0f ? red : green, 774);
  std::snprintf(text, sizeof text, "%d/%d", m_TransportCapacityUsed, m_TransportCapacity);
  figure(_pResourceIcons[9], 824, text, m_TransportCapacityUsed > m_TransportCapacity ? red : green,
         846);
  const int available = GetAvailableIC();
  std::snprintf(text, sizeof text, "%d", available);
  // Here red means that something is still available: 1 or more is red, 0 is green.
  figure(_pResourceIcons[6], 908, text, available >= 1 ? red : green, 930);
  if (font) {
    char rest[64];
    // These two totals follow straight after the available figure, so text must still hold that
    // figure when its length is measured. They are printed apart because they have a colour of
    // their own.
    std::snprintf(rest, sizeof rest, "/%d/%d", m_TotalIC, m_BaseIC);
    font->PrintDrop(rest, 930 + font->Length(text), 8, back, m_BaseIC > m_TotalIC ? red : green);
  }
  // 6. The map's frame pieces.
  if (IsMapShown()) {
    if (_pBlackStripe) _pBlackStripe->DrawAt(248, 68);
    if (_pMinimapOverlay) _pMinimapOverlay->DrawAt(8, 664);
  }
}

void CVXPlayer::DrawToolTip() {
  CImage* back = CVideo::pBackBuffer;
  if (back == nullptr || _pRollover == nullptr) return;
  // The list leaves its entries to its owner.
  for (auto it = _pRollover->Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved()) delete *it;
  _pRollover->RemoveAll();
  const bool instant = _InstantRollover[0] != '\0';
  // Ticks since the mouse last moved. The delayed text needs more than 50, about 0.7 seconds at 70
  // ticks a second; without a timer the value is 0 and that text stays hidden.
  const int still = gpTimer ? gpTimer->GetAnimTicks() - CInput::_LastMoved : 0;
  const bool delayed = _DelayedRollover[0] != '\0' && still > 50;
  if (!instant && !delayed) return;
  CFont* font = Plain();
  int widest = 0;
  if (instant) {
    _pRollover->AddText(_InstantRollover, CVideo::TrueToHigh(255, 255, 255));
    if (font) widest = font->Length(_InstantRollover);
  }
  if (delayed) {
    if (instant)
      _pRollover->AddEntry(new CNewListBoxDivider(4, 272 - 23, CVideo::TrueToHigh(0, 0, 0)));
    _pRollover->AddText(_DelayedRollover, CVideo::TrueToHigh(255, 255, 255));
    if (font) widest = std::max(widest, font->Length(_DelayedRollover));
  }
  // The frame is 23 pixels wider than the longer text, up to a limit of 292: a text 100 long gives
  // 123, one 400 long gives 292.
  const int width = std::min(widest + 23, 292);
  const int height = std::min(_pRollover->GetTotalHeight() + 14, 590);
  const CPoint mouse = CInput::MousePosition();
  int x = mouse.x + 32, y = mouse.y + 32;
  // A tip that would cross the right or lower edge is pushed back to leave 8 pixels. With the
  // mouse at x 900, a width of 200 and a screen 1024 wide, 932 becomes 816.
  if (x + width > back->GetWidth() - 8) x = back->GetWidth() - 8 - width;
  if (y + height > back->GetHeight() - 8) y = back->GetHeight() - 8 - height;
  // Rounds x down to an even number. Coming after the clamp, it can only widen the right margin.
  x &= ~1;
  SetHelpWindow(width, height);
  if (_pHelpWindow) {
    _pHelpWindow->MoveTo(x, y);
    _pHelpWindow->Draw(DRAW_NORMAL);
  }
  // The text goes on after the frame, which would otherwise cover it.
  _pRollover->MoveTo(x + 10, y + 5);
  _pRollover->Draw(DRAW_NORMAL);
}

// Marks the selected units by moving a shared sprite to each and drawing it at once. The same
// sprite may serve the next unit, so Draw has to follow its MoveTo directly. A unit without a
// province or a figure gets no mark.
void CVXPlayer::DrawSelectionMarkers() {
  if (_pSelection == nullptr) return;
  const bool counters = gpSettings && gpSettings->Record().unitCounters != 0;
  for (auto it = _pSelection->Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    CProvince* province = unit->GetProvince();
    CUnitFigure* figure = CUnitFigure::Of(unit);
    if (province == nullptr || figure == nullptr) continue;
    // The mark stands where the unit is seen: its status bar with counters shown, a ship in
    // port at the port, every other unit at its counter.
    CSpriteWorld* marker = nullptr;
    CPoint at = figure->GetPosition();
    if (counters) {
      marker = _pSelectCounter;
      figure->Bar(unit).GetPosition(&at.x, &at.y);
    } else if (unit->isNavalUnit() && province->IsLand()) {
      marker = _pSelectNew[2];
      at = CPoint{province->GetPortPoint().x, province->GetPortPoint().y};
    } else {
      marker = unit->isNavalUnit() ? _pSelectNew[0] : _pSelectNew[1];
    }
    marker->MoveTo(at.x, at.y);
    marker->Draw(DRAW_LAYER3);
  }
}

void CVXPlayer::DrawDragBox() {
  if (!CInput::LeftButtonHold() || !_Picking.IsTrulyDragBoxing(CInput::MousePosition())) return;
  CImage* back = CVideo::pBackBuffer;
  // The press point and the mouse are opposite corners. The four edges are built from their
  // coordinates alone, so the box comes out right whichever way the mouse was dragged.
  const CPoint a = _Picking.DragPress, b = CInput::MousePosition();
  back->SetLineColor(kWhite16);
  back->DrawLine16(a, CPoint{b.x, a.y});
  back->DrawLine16(a, CPoint{a.x, b.y});
  back->DrawLine16(CPoint{b.x, a.y}, b);
  back->DrawLine16(CPoint{a.x, b.y}, b);
}
