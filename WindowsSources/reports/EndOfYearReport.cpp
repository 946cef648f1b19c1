// The end-of-year report window: its pages, page turning, drawing and the calls it passes on.
#include "reports/EndOfYearReport.h"

#include "graphics/Btn.h"
#include "graphics/DropDown.h"
#include "graphics/Sprite.h"
#include "infowindows/SummaryWindow.h"
#include "mapview/Player.h"
#include "reports/EconomyTables.h"
#include "reports/HistoryPage.h"
#include "reports/LeaderTables.h"
#include "reports/StatsTables.h"
#include "reports/SunkTable.h"
#include "reports/UnitTables.h"
#include "reports/ValueTables.h"
#include "session/Game.h"
#include "session/event.h"

// Runs the report window over a vector of pages whose index is the page number. InitEYR must come
// first: until then GetPage finds nothing, and Update and Draw return early. An event goes to the
// chooser, then the back and forward buttons, then the current page, and stops at the first that
// returns nonzero. Page turns go through ChangePage, which keeps _Current, the chooser and
// _isShown in step. The shown flag and the country are static, so all reports share them.
bool CVXEndOfYearReport::_isShown = false;
CVXCountry* CVXEndOfYearReport::_pCountry = nullptr;

namespace {

// The game's key codes of the arrows that turn pages.
constexpr char kKeyLeft = 3;
constexpr char kKeyRight = 4;

// A button that is down is let up first, so that it is not disabled while still pressed.
void SetButtonEnabled(CVXBtn* button, bool enabled) {
  if (enabled) {
    button->Enable();
    return;
  }
  if (button->isDown()) button->Up();
  button->Disable();
}

}  // namespace

// Makes only the controls and the background; the pages wait for InitEYR.
CVXEndOfYearReport::CVXEndOfYearReport()
    : _pChooser(new CDropDown(178, 200, DROPDOWN_NORMAL)),
      _pBackground(new CSprite("gfx\\interface\\eyr\\eyr.bmp")),
      _pBack(new CVXBtn("gfx\\interface\\eyr\\eyr_btn_back.bmp", 0, kKeyLeft)),
      _pForward(new CVXBtn("gfx\\interface\\eyr\\eyr_btn_forward.bmp", 0, kKeyRight)) {}

// The report owns its pages and controls. The country is only pointed to and is left alone.
CVXEndOfYearReport::~CVXEndOfYearReport() {
  for (CVXPage* page : _Pages) delete page;
  delete _pChooser;
  delete _pBackground;
  delete _pBack;
  delete _pForward;
}

void CVXEndOfYearReport::InitEYR() {
  for (CVXPage* page : _Pages) delete page;
  // The order must be that of EYRPage, because GetPage indexes with those numbers. The history
  // page has to stay at EYR_HISTORY, where GetHistoryPage casts without a check.
  _Pages = {
      new CVXEYRCountryVPTable,   new CVXEYRVPTable,         new CVXEYRProvinceTable,
      new CVXEYRResourceTable,    new CVXEYRConvoyTable,     new CVXEYRLandValueTable,
      new CVXEYRNavyValueTable,   new CVXEYRAirValueTable,   new CVXEYRArmyStatsTable,
      new CVXEYRNavyStatsTable,   new CVXEYRAirStatsTable,   new CVXEYRArmyLeadersTable,
      new CVXEYRNavyLeadersTable, new CVXEYRAirLeadersTable, new CVXEYRArmyTable,
      new CVXEYRNavyTable,        new CVXEYRAirTable,        new CVXEYRCompareArmyTable,
      new CVXEYRCompareNavyTable, new CVXEYRCompareAirTable, new CVXEYRSunkTable,
      new CVXEYRHistoryPage,
  };
  _Initialised = true;
  if (CVXPage* page = GetPage(_Current)) page->Hide();
  _isShown = false;
  // The entry's value is the page number, which lets Update use the chooser's GetInt directly as a
  // page.
  for (int n = 0; n < EYR_PAGE_COUNT; ++n) _pChooser->AddEntry(_Pages[n]->GetName(), n, true);
}

CVXPage* CVXEndOfYearReport::GetPage(int page) const {
  if (page < 0 || page >= static_cast<int>(_Pages.size())) return nullptr;
  return _Pages[page];
}

CVXEYRHistoryPage* CVXEndOfYearReport::GetHistoryPage() const {
  return static_cast<CVXEYRHistoryPage*>(GetPage(EYR_HISTORY));
}

// An unknown number changes nothing. A valid one also opens a hidden report, since _isShown ends
// up true. Asking for the current page hides it and shows it again, which builds its rows afresh.
void CVXEndOfYearReport::ChangePage(int page) {
  if (GetPage(page) == nullptr) return;
  if (CVXPage* shown = GetPage(_Current)) shown->Hide();
  _isShown = false;
  _Current = page;
  CVXPage* next = GetPage(_Current);
  next->Hide();
  next->Show();
  _isShown = true;
  // The chooser follows, or its old choice would turn the page back at the next event.
  _pChooser->SetSelection(_Current);
}

void CVXEndOfYearReport::SetPage(int page) { ChangePage(page); }

void CVXEndOfYearReport::Show() {
  if (CVXPage* page = GetPage(_Current)) page->Show();
  _isShown = true;
}

void CVXEndOfYearReport::Hide() {
  if (CVXPage* page = GetPage(_Current)) page->Hide();
  _isShown = false;
}

int CVXEndOfYearReport::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  const int type = event->GetType();
  // Answered before the shown test, so it gets 3 even from a hidden report.
  if (type == _CVXEVT_EYR_ADD_ANOTHER_YEAR_) return 3;
  if (!_isShown || !_Initialised) return 0;
  // Set before the buttons see the event. With 22 pages, forward works up to page 20 and is off on
  // page 21, the last; back is off on page 0.
  SetButtonEnabled(_pForward, _Current <= EYR_PAGE_COUNT - 2);
  SetButtonEnabled(_pBack, _Current != 0);
  int result = _pChooser->Update(event);
  const int chosen = _pChooser->GetInt();
  // A negative value means no choice and is ignored.
  if (chosen >= 0 && chosen != _Current) SetPage(chosen);
  if (result == 0) {
    result = _pBack->Update(event);
    if (_pBack->IsClicked() && _Current > 0) ChangePage(_Current - 1);
  }
  if (result == 0) {
    result = _pForward->Update(event);
    if (_pForward->IsClicked() && _Current < EYR_PAGE_COUNT - 1) ChangePage(_Current + 1);
  }
  _pChooser->SetSelection(_Current);
  // An event used by the chooser or a button does not reach the page as well.
  if (result != 0) return result;
  if (CVXPage* page = GetPage(_Current))
    if (int handled = page->Update(event)) return handled;
  // The report covers the map: mouse and key events under it stop here.
  switch (type) {
    case _CVXEVT_MOUSEMOVE_:
    case _CVXEVT_MOUSELBUP_:
    case _CVXEVT_MOUSELBDOWN_:
    case _CVXEVT_MOUSELBHELD_:
    case _CVXEVT_KEYUP_: return 3;
    default: return 0;
  }
}

int CVXEndOfYearReport::Draw(CVXDrawType type) {
  if (!_isShown || !_Initialised) return 0;
  _pBackground->DrawAt(0, 80);
  if (CVXPage* page = GetPage(_Current)) page->Draw(type);
  _pBack->MoveTo(404, 92);
  _pForward->MoveTo(608, 92);
  _pChooser->MoveTo(428, 92);
  _pBack->Draw(type);
  _pForward->Draw(type);
  // Last, so that an open list lies over the page.
  _pChooser->Draw(type);
  return 0;
}

const char* CVXEndOfYearReport::GetInstantRollover(int x, int y) {
  CVXPage* page = GetPage(_Current);
  if (page == nullptr) return nullptr;
  if (const char* text = page->GetInstantRollover(x, y)) return text;
  return nullptr;
}

const char* CVXEndOfYearReport::GetDelayedRollover(int x, int y) {
  CVXPage* page = GetPage(_Current);
  return page ? page->GetDelayedRollover(x, y) : nullptr;
}

void CVXEndOfYearReport::OnDoubleClick(CPoint point) {
  if (CVXPage* page = GetPage(_Current)) page->OnDoubleClick(point);
}

void CVXEndOfYearReport::BuildRCDM(CPoint point) {
  if (CVXPage* page = GetPage(_Current)) page->BuildRCDM(point);
}

// Lines are taken while the report is hidden too, but not before InitEYR has made the history
// page.
void CVXEndOfYearReport::AddHistory(const char* text) {
  if (!CVXGame::InGame() || gpPlayer == nullptr || !_Initialised) return;
  if (CVXEYRHistoryPage* history = GetHistoryPage()) history->AddString(text);
}

// Null also when the summary window is missing or of another type, so callers must test the
// result.
CVXEndOfYearReport* PlayerReport() {
  if (gpPlayer == nullptr) return nullptr;
  auto* summary = dynamic_cast<CSummaryWindow*>(gpPlayer->GetWindow(PS_SUMMARY));
  return summary ? summary->GetReport() : nullptr;
}
