// The convoy info window: the goods' check boxes and the ship buttons sent to the host as convoy
// requests, what was shipped and what is available, the sea areas of the path and its tool tips.
#include "infowindows/ConvoyInfoWindow.h"

#include <cstdio>
#include <string>
#include <vector>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/GenericButton.h"
#include "graphics/font.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/ProvSlot.h"
#include "infowindows/WindowKit.h"
#include "map/AreaDB.h"
#include "map/Province.h"
#include "mapview/Player.h"
#include "politics/Convoy.h"
#include "politics/Diplomacy.h"
#include "session/EventClasses.h"

namespace {

// Shows one convoy and turns the player's edits into host requests. The convoy is kept as an id
// and looked up again by Update, Draw and the tool tips, so a convoy that has gone makes Update
// answer 1 (close) and Draw do nothing. Update offers an event to the controls in turn, and a
// nonzero answer keeps it from those that follow. CalcPotential refills the shipped and available
// figures before Draw or a goods tool tip reads them. Composed tool tips share this buffer, so the
// next one overwrites the last.
char gInfoText[2048];

// The meaning of value depends on the type: the new state 1 or 0 for a goods toggle, one ship for
// the ship events, and an unused 0 for a cancel.
void Send(unsigned type, const DynamicID& convoy, uint32_t value) {
  auto* event = new CVXConvoyEvent(type, ALLSERVER);
  event->GetBlock()->convoy = convoy;
  event->GetBlock()->value = value;
  PostToHostEvent(event);
}

// Maps a check box column to the convoy's own flag, so the pointer is good only while the convoy
// lives. Column 4, like any number outside 0 to 3, falls to supplies.
bool* Carried(CConvoy& convoy, int column) {
  switch (column) {
    case 0: return &convoy.m_bOil;
    case 1: return &convoy.m_bRareMaterials;
    case 2: return &convoy.m_bEnergy;
    case 3: return &convoy.m_bMetal;
    default: return &convoy.m_bSupplies;
  }
}

// Indexed by the same column as Carried and _pChecks; reordering one of them alone would toggle a
// different good from the one shown.
constexpr unsigned kToggles[5] = {_CVXEVT_CONVOY_TOGGLE_OIL_, _CVXEVT_CONVOY_TOGGLE_RARE_MATERIALS_,
                                  _CVXEVT_CONVOY_TOGGLE_ENERGY_, _CVXEVT_CONVOY_TOGGLE_METAL_,
                                  _CVXEVT_CONVOY_TOGGLE_SUPPLIES_};

}  // namespace

// Takes the convoy id from the player at this moment, so CVXPlayer::SetConvoy must have run
// before; later changes to the player's choice do not reach this window. Without a player the id
// is NOID and the first Update asks to be closed.
CConvoyInfoWindow::CConvoyInfoWindow(CVXPlayer* player)
    : CSprite("gfx\\interface\\bg_convoysedit.bmp"), _Convoy(player ? player->GetConvoy() : NOID) {
  for (CVXBtn*& check : _pChecks) {
    check = new CVXBtn("gfx\\interface\\btn_kryssruta_small.bmp", 0, 0);
    check->SetRepeatNeedsHold(false);
  }
  _pShips[0] = new CVXBtn("gfx\\interface\\button area\\btn_plus_small.bmp", 0, 0);
  _pShips[1] = new CVXBtn("gfx\\interface\\button area\\btn_minus_small.bmp", 0, 0);
  _pShips[2] = new CVXBtn("gfx\\interface\\button area\\btn_plus_small.bmp", 0, 0);
  _pShips[3] = new CVXBtn("gfx\\interface\\button area\\btn_minus_Small.bmp", 0, 0);
  CConvoy* convoy = GetConvoy();
  _pStart = new CIWProvSlot(convoy ? convoy->m_Start : 0, false);
  _pEnd = new CIWProvSlot(convoy ? convoy->m_End : 0, false);
  CFont* bold = iw::Font(iw::kFont14Bold);
  _pDelete = new CVXGenericButton(iw::Text("CONVOY_DELETE"), bold, 0);
  _pClose = new CVXGenericButton(iw::Text("CLOSE"), bold, 120);
  // The boxes take their state from the convoy here and nowhere else; after this a click changes
  // the box itself and posts the new state to the host.
  for (int i = 0; i < 5; ++i) {
    _pChecks[i]->Up();
    if (convoy != nullptr && *Carried(*convoy, i)) _pChecks[i]->Down();
  }
  MoveTo(616, 136);
  Place();
}

CConvoyInfoWindow::~CConvoyInfoWindow() {
  for (CVXBtn* b : _pChecks) delete b;
  for (CVXBtn* b : _pShips) delete b;
  delete _pStart;
  delete _pEnd;
  delete _pDelete;
  delete _pClose;
}

// An id that resolves to nothing, or to an object that is not a convoy, gives null through the
// dynamic_cast, so callers must test the result.
CConvoy* CConvoyInfoWindow::GetConvoy() const {
  return _Convoy == NOID ? nullptr
                         : dynamic_cast<CConvoy*>(CVXDynamicObject::GetObjectFromID(_Convoy));
}

void CConvoyInfoWindow::Place() {
  const int x = GetX(), y = GetY();
  _pShips[3]->MoveTo(x + 288, y + 40);
  _pShips[2]->MoveTo(x + 302, y + 40);
  _pShips[1]->MoveTo(x + 288, y + 60);
  _pShips[0]->MoveTo(x + 302, y + 60);
  for (int i = 0; i < 5; ++i) _pChecks[i]->MoveTo(x + 24 + 32 * i, y + 56);
  _pDelete->MoveTo(x + 120, y + 288);
  _pClose->MoveTo(x + 120, y + 320);
}

// Fills both arrays in check box order. They are zeroed first, so a missing convoy, start or end
// leaves zeros rather than figures from an earlier call.
void CConvoyInfoWindow::CalcPotential() {
  for (int i = 0; i < 5; ++i) _Shipped[i] = _Available[i] = 0.0f;
  const CConvoy* convoy = GetConvoy();
  if (convoy == nullptr) return;
  // m_Moved: oil, rare materials, metal, supplies, energy.
  _Shipped[0] = convoy->m_Moved[0];
  _Shipped[1] = convoy->m_Moved[1];
  // From here the two orders differ: energy is column 2 but sits at index 4 of m_Moved, which
  // moves metal and supplies to columns 3 and 4.
  _Shipped[2] = convoy->m_Moved[4];
  _Shipped[3] = convoy->m_Moved[2];
  _Shipped[4] = convoy->m_Moved[3];
  if (const CProvince* start = convoy->GetStartProvince()) {
    const int area = start->GetArea();
    // Available goods are summed over the whole area of the start province: three provinces
    // producing 2, 0 and 3 oil give 5. The range test guards the index into _Areas.
    if (area >= 0 && area < AREA_COUNT)
      for (auto it = CVXAreaDB::_Areas[area].Head(); !it.IsNone(); it = it.Next()) {
        const CProvince* p = it.Get();
        _Available[0] += p->GetProducedOil();
        _Available[1] += p->GetProducedRareMaterials();
        _Available[2] += p->GetProducedEnergy();
        _Available[3] += p->GetProducedMetal();
      }
  }
  // Supplies are measured at the other end, by what the destination drew today, not by what the
  // start produces.
  if (const CProvince* end = convoy->GetEndProvince()) _Available[4] = end->GetSuppliesDrawnToday();
}

// Answers 1 when the window should be closed, 3 for a click inside that no control took, 0 when
// nothing happened, and otherwise the code of the control that answered.
int CConvoyInfoWindow::Update(CVXEvent* event) {
  CConvoy* convoy = GetConvoy();
  if (convoy == nullptr) return 1;
  if (event == nullptr) return 0;
  Place();
  int code = _pClose->Update(event);
  if (_pClose->IsClicked()) return 1;
  const bool click =
      event->GetType() == _CVXEVT_MOUSELBUP_ || event->GetType() == _CVXEVT_MOUSELBDOWN_;
  CPoint at{0, 0};
  // The cast is valid only for mouse events, so the position is read for those alone and stays 0,0
  // for others, which is why later uses of it test the event type too.
  if (click) {
    const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
    at = CPoint{block->x, block->y};
  }
  if (code == 0) {
    code = _pDelete->Update(event);
    if (_pDelete->IsClicked()) {
      Send(_CVXEVT_CONVOY_CANCEL_, _Convoy, 0);
      return 1;
    }
    // Releasing the button outside the window closes it, unless Close or Delete has already
    // answered the event.
    if (code == 0 && event->GetType() == _CVXEVT_MOUSELBUP_ && !Within(at.x, at.y)) return 1;
  }
  // The goods react only for a convoy that starts where the player or a puppet of his holds.
  const CProvince* start = convoy->GetStartProvince();
  // The province's controller decides here, so the right to change the goods follows occupation.
  const CVXCountry* holder = start ? start->GetController() : nullptr;
  const bool ours =
      holder != nullptr &&
      (holder == gpPlayer || (holder->m_pDiplomacy && gpPlayer &&
                              holder->m_pDiplomacy->m_Master == gpPlayer->GetCountryID()));
  for (int i = 0; i < 5; ++i) {
    _pChecks[i]->Enable();
    if (code != 0) continue;
    const bool down = _pChecks[i]->isDown();
    if (!ours) continue;
    code = _pChecks[i]->Update(event);
    // Comparing the state before and after Update posts one request per real change, whatever code
    // the box returned.
    if (_pChecks[i]->isDown() != down) Send(kToggles[i], _Convoy, _pChecks[i]->isDown() ? 1u : 0u);
  }
  for (CVXBtn* b : _pShips) b->Enable();
  // A minus button needs a ship in the convoy, a plus button one in the player's pool. The pool is
  // cut to whole ships, so 0.9 transports count as none.
  if (convoy->m_Escorts <= 0) iw::DisableButton(_pShips[1]);
  if (convoy->m_Transports <= 0) iw::DisableButton(_pShips[3]);
  if (gpPlayer == nullptr || static_cast<int>(gpPlayer->m_Transports) < 1)
    iw::DisableButton(_pShips[2]);
  if (gpPlayer == nullptr || static_cast<int>(gpPlayer->m_Escorts) < 1)
    iw::DisableButton(_pShips[0]);
  for (int i = 0; i < 4 && code == 0; ++i) code = _pShips[i]->Update(event);
  static const unsigned kShipEvents[4] = {_CVXEVT_ADD_ESCORTS_, _CVXEVT_REM_ESCORTS_,
                                          _CVXEVT_ADD_TRANSPORTS_, _CVXEVT_REM_TRANSPORTS_};
  // The index ties button to event: 0 and 1 change escorts, 2 and 3 transports. Counts are not
  // altered here; the figures drawn change when the convoy itself does.
  for (int i = 0; i < 4; ++i)
    if (_pShips[i]->IsPressed()) Send(kShipEvents[i], _Convoy, 1);
  if (code == 0) return click && Within(at.x, at.y) ? 3 : 0;
  return code;
}

int CConvoyInfoWindow::Draw(CVXDrawType type) {
  CConvoy* convoy = GetConvoy();
  if (convoy == nullptr) return 0;
  CalcPotential();
  CSprite::Draw(type);
  // The controls hold absolute positions, so they are placed again in case the window has moved
  // since the last event.
  Place();
  const int x = GetX(), y = GetY();
  CFont* font = iw::Font(iw::kFont14);
  char text[128];
  _pShips[3]->Draw(type);
  _pShips[2]->Draw(type);
  if (font)
    font->PrintDropCenter(
        iw::Format(text, sizeof text, "%d/%d", convoy->m_Transports, convoy->GetNeededTransports()),
        x + 268, y + 40, CVideo::pBackBuffer, iw::kWhite);
  _pShips[1]->Draw(type);
  _pShips[0]->Draw(type);
  if (font)
    font->PrintDropCenter(iw::Format(text, sizeof text, "%d", convoy->m_Escorts), x + 268, y + 60,
                          CVideo::pBackBuffer, iw::kWhite);
  _pStart->MoveTo(x + 24, y + 88);
  _pStart->Draw(type);
  _pEnd->MoveTo(x + 120, y + 128);
  _pEnd->Draw(type);
  // The distinct sea areas of the path, in order of first appearance.
  std::vector<int> seas;
  // Repeats are dropped even when not adjacent: a path through areas 450, 450, 12, 460, 450 gives
  // 450, 460, with 12 left out by the area test.
  for (auto it = convoy->m_Path.Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* p = CProvince::GetProvince(it.Get());
    if (p == nullptr || p->GetArea() <= 441) continue;
    bool known = false;
    for (int a : seas) known = known || a == p->GetArea();
    if (!known) seas.push_back(p->GetArea());
  }
  std::string through = iw::Text("CONVOY_THROUGH");
  for (size_t i = 0; i < seas.size(); ++i) {
    if (i > 0) through += ", ";
    through += CVXAreaDB::GetAreaName(seas[i]);
  }
  gov::DrawTextBox(through.c_str(), x + 24, y + 176, 300, 140, gov::Orange(), iw::kFont14);
  for (int i = 0; i < 5; ++i) {
    _pChecks[i]->Draw(type);
    iw::PrintCenter(iw::kFont14,
                    iw::Format(text, sizeof text, "%.0f/%.0f", static_cast<double>(_Shipped[i]),
                               static_cast<double>(_Available[i])),
                    x + 32 + 32 * i, y + 41, iw::kWhite);
  }
  _pDelete->Draw(type);
  _pClose->Draw(type);
  return 0;
}

const char* CConvoyInfoWindow::GetInstantRollover(int x, int y) {
  // These bounds are screen positions, not offsets, and hold for the window at x 616, y 136: the
  // oil box is then placed at 640 and its column starts at 641. Moving the window or the boxes
  // means changing them as well.
  static const struct {
    int left, right;
    const char* name;
  } kColumns[5] = {{641, 654, "RESOURCE_OIL"},
                   {671, 689, "RESOURCE_RARE_MATERIALS"},
                   {703, 719, "RESOURCE_ENERGY"},
                   {736, 752, "RESOURCE_METAL"},
                   {767, 784, "RESOURCE_SUPPLY"}};
  if (y >= 158 && y <= 187)
    for (int i = 0; i < 5; ++i)
      if (x >= kColumns[i].left && x <= kColumns[i].right) {
        CalcPotential();
        const char* name = iw::Text(kColumns[i].name);
        // The localized text serves as the format, so its placeholders must take number, string,
        // number, string in this order.
        return iw::Format(gInfoText, sizeof gInfoText, iw::Text("COV_EDIT_RES"),
                          static_cast<double>(_Shipped[i]), name,
                          static_cast<double>(_Available[i]), name);
      }
  if (x >= 836 && x <= 866 && y >= 172 && y <= 187) {
    const CConvoy* convoy = GetConvoy();
    if (convoy == nullptr) return nullptr;
    // An inactive convoy gets the number of transports it needs instead of a list of shipments.
    if (!convoy->IsActive())
      return iw::Format(gInfoText, sizeof gInfoText, iw::Text("CONVOY_TRANSPORTSNEEDED"),
                        convoy->GetNeededTransports());
    std::string text = iw::Text("CONVOY_DAILYSHIPPING");
    char line[256];
    const struct {
      const char* key;
      float amount;
    } goods[5] = {{"CONVOY_ENERGY", convoy->m_Moved[4]},
                  {"CONVOY_RARE_MATERIALS", convoy->m_Moved[1]},
                  {"CONVOY_OIL", convoy->m_Moved[0]},
                  {"CONVOY_METAL", convoy->m_Moved[2]},
                  {"CONVOY_SUPPLIES", convoy->m_Moved[3]}};
    bool any = false;
    for (const auto& g : goods)
      if (g.amount > 0.0f) {
        text += iw::Format(line, sizeof line, iw::Text(g.key), static_cast<double>(g.amount));
        any = true;
      }
    if (!any) text += iw::Text("CONVOY_NADA");
    // Passing the text through "%s" keeps any percent sign in it from being read as a format, and
    // cuts it to 2047 characters.
    std::snprintf(gInfoText, sizeof gInfoText, "%s", text.c_str());
    return gInfoText;
  }
  if (_pDelete->Within(x, y)) return iw::Text("CONVOY_DELETE_IRO");
  return nullptr;
}
