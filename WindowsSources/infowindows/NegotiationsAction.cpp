// The negotiations dialog: which tabs a side may use, what it could give, the rows that move
// onto and off the table, the resource sliders, the deal read back, and the drawing.
#include "infowindows/NegotiationsAction.h"

#include <strings.h>

#include <cstdio>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/Input.h"
#include "graphics/Palette.h"
#include "graphics/Slider.h"
#include "graphics/font.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/Player.h"
#include "politics/Diplomacy.h"
#include "politics/Technology.h"
#include "session/EventClasses.h"

namespace {

// The sliders' resources (VLTResource) in slider order: supplies, oil, energy, rare materials,
// metal, money; their large icons and the deal's amounts.
constexpr int kResources[6] = {5, 0, 1, 3, 2, 4};
// Runs parallel to kResources: entry k is the icon drawn beside slider k. Changing the order of
// one table means changing the other, and the slider numbers in the drawn summary as well.
const char* const kIcons[6] = {
    "gfx\\interface\\icon_large_supplies.bmp", "gfx\\interface\\icon_large_oil.bmp",
    "gfx\\interface\\icon_large_energy.bmp",   "gfx\\interface\\icon_large_rubber.bmp",
    "gfx\\interface\\icon_large_metal.bmp",    "gfx\\interface\\icon_large_money.bmp"};

// True for allies and for a master and its subject, whichever of the two is the master. Both the
// province and the technology tab depend on it. A missing country or one without diplomacy data
// simply fails the test.
bool Related(const CVXCountry* own, const CVXCountry* other) {
  if (own == nullptr || other == nullptr) return false;
  const int o = own->GetCountryID(), t = other->GetCountryID();
  return other->IsAllied(o) || (other->m_pDiplomacy && other->m_pDiplomacy->m_Master == o) ||
         (own->m_pDiplomacy && own->m_pDiplomacy->m_Master == t);
}

bool Knows(const CVXCountry& c, const CVXID& tech) {
  for (auto it = c.m_KnownTechs.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() == tech) return true;
  return false;
}

}  // namespace

// Averages the two directions of trade and turns the result into percent: 0.6 one way and 0.8 the
// other give 70. A missing country or an id out of range gives 0.
float TradeEffectivity(int country) {
  const CVXCountry* player = gpPlayer;
  const CVXCountry* other = CVXCountry::Get(country);
  if (player == nullptr || other == nullptr || country < 0 || country >= COUNTRY_COUNT) return 0.0f;
  return (player->m_TAEffectivity[country] + other->m_TAEffectivity[player->GetCountryID()]) *
         0.5f * 100.0f;
}

// On false the chance is left untouched, so a caller must test the result before reading it.
bool DealChance(int target, const CTradeDeal& deal, int* chance) {
  CVXCountry* other = CVXCountry::Get(target);
  if (gpPlayer == nullptr || other == nullptr) return false;
  *chance = gpPlayer->CalcDiploDealSweetness(other, deal);
  return true;
}

// ---- A row ----

CNegEntry::CNegEntry(const char* name, int id, ENegEntryKind kind, CNewListBox* current,
                     CNewListBox* other, CIWTradeSide* side, bool group, bool onTable)
    : _pCurrent(current),
      _pOther(other),
      _ID(id),
      _Kind(kind),
      _Group(group),
      _OnTable(onTable),
      _pSide(side) {
  // A null name becomes an empty one, and a name longer than 255 characters is cut to fit.
  std::snprintf(_Name, sizeof _Name, "%s", name ? name : "");
}

// A left button release inside the row moves it across. It returns 0 when nothing happened, 3 when
// the row changed lists, and 1 when it went to the side's stash to be deleted.
int CNegEntry::Update(CVXEvent* event) {
  if (event == nullptr || event->GetType() != _CVXEVT_MOUSELBUP_) return 0;
  const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
  if (!Within(block->x, block->y)) return 0;
  bool reinsert = true;
  if (!_OnTable) {
    // A row may go onto the table while fewer than five of its kind and group are there, which
    // matches the five places per kind that GetTradeDeal fills. With five provinces on the table a
    // sixth click does nothing, but a technology can still be added.
    int count = 0;
    for (auto it = _pOther->Head(); !it.IsNone(); it = it.Next()) {
      if (it.IsRemoved()) continue;
      const auto* row = static_cast<CNegEntry*>(it.Get());
      if (row->_Group == _Group && row->_Kind == _Kind) ++count;
    }
    if (count >= 5) return 0;
  } else {
    // Tab numbers and row kinds share their values. A row leaving the table goes back to the
    // available list if that list is showing its kind; otherwise it has no place there.
    reinsert = _pSide->GetTab() == _Kind;
  }
  _OnTable = !_OnTable;
  // Remove has to unlink the row without freeing it, since the row goes on using its own members
  // below.
  _pCurrent->Remove(static_cast<CNewListBoxEntry*>(this));
  if (reinsert) {
    CIWNegotiationsAction::SortInsert(this, _pOther);
    // The two list pointers follow the row, so the next click carries it back the other way.
    std::swap(_pCurrent, _pOther);
    _pCurrent->ResetPos();
    _pOther->ResetPos();
    return 3;
  }
  _pCurrent->ResetPos();
  // The row cannot delete itself while its own Update is running, so it is parked for the side to
  // delete. BuildSelection makes a fresh row when the matching tab is opened again.
  _pSide->GetStash().AddTail(this);
  return 1;
}

int CNegEntry::Draw(CVXDrawType) {
  char text[300];
  const char* shown = _OnTable ? iw::Format(text, sizeof text, iw::Text("NEG_GIV"), _Name) : _Name;
  iw::Print(iw::kFont14, shown, _X, _Y, IsHighlighted() ? iw::kWhite : iw::kBlack);
  return 0;
}

// ---- A side ----

CIWTradeSide::CIWTradeSide(int own, int other, bool ours) : _Own(own), _Other(other), _Ours(ours) {
  _pAvailable = new CNewListBox(184, 150, LISTBOX_DEFAULT, 0);
  _pTable = new CNewListBox(184, 128, LISTBOX_DEFAULT, 0);
  static const char* const kTabs[3] = {"NEG_PROV", "NEG_TECH", "NEG_RES"};
  CFont* font = iw::Font(iw::kFont14);
  for (int i = 0; i < 3; ++i)
    _pTabs[i] = new CVXBtn("gfx\\interface\\tab_diplomacy.bmp", iw::Text(kTabs[i]), font, 0, 0,
                           iw::Colour(190, 189, 190));
  // The lists and tabs have to exist by now: BuildSelection clears the available list, searches
  // the table and presses a tab. As _Tab starts at 1, technologies are listed first.
  EnableButtons();
  BuildSelection();
  _pAvailable->ResetPos();
  _pTable->ResetPos();
  _pShield = new CSprite(CVXCountry::GetShieldName(own));
  _pShield->SetTotalFrames(4);
  _pShield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
  const CVXCountry* c = GetCountry();
  for (int k = 0; k < 6; ++k) {
    _pSliders[k] = new CSlider(
        0.0f, 5000.0f, 0.0f, 1.0f, "gfx\\interface\\button area\\btn_minus_small.bmp",
        "gfx\\interface\\button area\\btn_plus_small.bmp",
        "gfx\\interface\\button area\\btn_slider.bmp", "gfx\\interface\\sprite_slider.bmp");
    _pSliders[k]->SetAccelerated(true);
    const float stock = c ? c->GetResource(kResources[k]) : 0.0f;
    // The limit is a fraction of the slider's 5000 maximum, so that a side cannot offer more than
    // it has. A stock of 1250 gives 0.25, one of 8000 is held at 1, and a negative one at 0.
    float upper = stock / 5000.0f;
    upper = upper < 0.0f ? 0.0f : upper > 1.0f ? 1.0f : upper;
    _pSliders[k]->SetLimits(0.0f, upper);
    _pIcons[k] = new CSprite(kIcons[k]);
  }
}

CIWTradeSide::~CIWTradeSide() {
  // Stashed rows are in neither list any more, so they have to be deleted here.
  for (auto it = _Stash.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  delete _pShield;
  delete _pAvailable;
  delete _pTable;
  for (CVXBtn* tab : _pTabs) delete tab;
  for (CSlider* slider : _pSliders) delete slider;
  for (CSprite* icon : _pIcons) delete icon;
}

// The side keeps country ids and looks the objects up on every call, so callers have to allow for
// null.
CVXCountry* CIWTradeSide::GetCountry() const { return CVXCountry::Get(_Own); }
CVXCountry* CIWTradeSide::GetOther() const { return CVXCountry::Get(_Other); }

// Starts with every tab enabled and then takes away what does not apply. Provinces need a related
// country and a controlled province other than the capital; technologies need a related country
// and at least one technology the other side lacks. The resource tab stays enabled.
void CIWTradeSide::EnableButtons() {
  for (CVXBtn* tab : _pTabs) tab->Enable();
  const CVXCountry* own = GetCountry();
  const CVXCountry* other = GetOther();
  const bool related = Related(own, other);
  bool provinces = related;
  if (own != nullptr) {
    bool beyondCapital = false;
    for (auto it = const_cast<CVXCountry*>(own)->GetControlledProvinces().Head(); !it.IsNone();
         it = it.Next())
      if (it.Get() != own->GetCapital()) beyondCapital = true;
    provinces = provinces && beyondCapital;
  }
  if (!provinces) iw::DisableButton(_pTabs[NEG_PROVINCE]);
  bool technologies = false;
  if (related && own != nullptr && other != nullptr)
    for (auto it = own->m_KnownTechs.Head(); !it.IsNone() && !technologies; it = it.Next())
      technologies = !Knows(*other, it.Get());
  if (!technologies) iw::DisableButton(_pTabs[NEG_TECHNOLOGY]);
}

// Kind and id must both match, because a province and a technology can carry the same number.
// BuildSelection relies on this to avoid offering a row that is already on the table.
bool CIWTradeSide::OnTable(ENegEntryKind kind, int id) const {
  for (auto it = _pTable->Head(); !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved()) continue;
    const auto* row = static_cast<CNegEntry*>(it.Get());
    if (row->GetKind() == kind && row->GetID() == id) return true;
  }
  return false;
}

void CIWTradeSide::PressTab(int tab) {
  // A disabled tab shows its disabled frame whatever its state.
  if (!_pTabs[tab]->IsDisabled()) _pTabs[tab]->Down();
}

// Throws away the available rows and makes new ones for the open tab, leaving the table alone. It
// must run after EnableButtons, since it reads which tabs are disabled.
void CIWTradeSide::BuildSelection() {
  for (CVXBtn* tab : _pTabs)
    if (!tab->IsDisabled()) tab->Up();
  iw::ClearList(_pAvailable);
  CVXCountry* own = GetCountry();
  CVXCountry* other = GetOther();
  if (_Tab == NEG_TECHNOLOGY) {
    PressTab(NEG_TECHNOLOGY);
    if (_pTabs[NEG_TECHNOLOGY]->IsDisabled()) return;
    if (own != nullptr && other != nullptr)
      for (auto it = own->m_KnownTechs.Head(); !it.IsNone(); it = it.Next()) {
        CTechnologyApp* tech = CTechnology::FindApp(it.Get());
        const int id = static_cast<int>(it.Get().number);
        if (tech == nullptr || !other->CanTradeForTech(tech) || OnTable(NEG_TECHNOLOGY, id))
          continue;
        CIWNegotiationsAction::SortInsert(new CNegEntry(tech->GetName(), id, NEG_TECHNOLOGY,
                                                        _pAvailable, _pTable, this, true, false),
                                          _pAvailable);
      }
  } else if (_Tab == 2) {
    // Resources have no rows: the sliders take the place of the list while this tab is open.
    PressTab(2);
  } else {
    PressTab(NEG_PROVINCE);
    if (own != nullptr)
      for (auto it = own->GetOwnedProvinces().Head(); !it.IsNone(); it = it.Next()) {
        const int id = it.Get();
        CProvince* p = CProvince::GetProvince(id);
        // A province is offered if the side both owns and controls it, it is neither the capital
        // nor national territory of that side, and it is not on the table yet.
        if (p == nullptr || id == own->GetCapital() || p->GetController() != own ||
            p->IsNational(*own) || OnTable(NEG_PROVINCE, id))
          continue;
        CIWNegotiationsAction::SortInsert(
            new CNegEntry(p->GetName(), id, NEG_PROVINCE, _pAvailable, _pTable, this, true, false),
            _pAvailable);
      }
  }
  _pAvailable->ResetPos();
}

int CIWTradeSide::Update(CVXEvent* event) {
  EnableButtons();
  for (int tab = 0; tab < 3; ++tab) {
    const int r = _pTabs[tab]->Update(event);
    if (_pTabs[tab]->IsClicked()) {
      _Tab = tab;
      EnableButtons();
      BuildSelection();
    }
    if (r != 0) return r;
  }
  const int table = _pTable->Update(event);
  // The table's Update has returned, so no stashed row is still executing and they can be deleted.
  // This has to come before the return below, because a row that stashed itself may have caused a
  // non-zero result.
  for (auto it = _Stash.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  _Stash.RemoveAll();
  if (table != 0) return table;
  if (_Tab == 2) {
    for (CSlider* slider : _pSliders)
      if (const int r = slider->Update(event)) return r;
    return 0;
  }
  return _pAvailable->Update(event);
}

int CIWTradeSide::Draw(CVXDrawType type) {
  // The lists, sliders and summary columns follow x, while the shield, the tabs, the table's
  // height and the summary rows use fixed screen positions.
  const int x = GetX(), y = GetY();
  _pShield->DrawAt(_Ours ? 396 : 856, 124);
  _pTabs[0]->DrawAt(_Ours ? 396 : 708, 204);
  _pTabs[1]->DrawAt(_Ours ? 460 : 772, 204);
  _pTabs[2]->DrawAt(_Ours ? 524 : 836, 204);
  if (_Tab == 2) {
    for (int k = 0; k < 6; ++k) {
      _pSliders[k]->MoveTo(x + 56, y + 124 + 32 * k);
      _pSliders[k]->Draw(type);
      _pIcons[k]->DrawAt(x, y + 120 + 32 * k);
    }
  } else {
    _pAvailable->MoveTo(x, y + 124);
    _pAvailable->Draw(type);
  }
  _pTable->MoveTo(x, 444);
  _pTable->Draw(type);
  // The summary: rare materials, energy, metal; oil, supplies, money.
  const struct {
    int icon, slider, dx, row;
  } summary[6] = {{2, 3, 20, 564}, {5, 2, 100, 564}, {1, 4, 180, 564},
                  {0, 1, 20, 584}, {7, 0, 100, 584}, {3, 5, 180, 584}};
  char text[32];
  // The amounts are drawn whichever tab is open. The slider field is an index in slider order: the
  // second entry reads slider 2, energy, and prints it at x + 124, right of its icon at x + 100.
  for (const auto& s : summary) {
    if (CSprite* icon = gov::ResourceIcon(s.icon)) icon->DrawAt(x + s.dx, s.row);
    iw::Print(
        iw::kFont14,
        iw::Format(text, sizeof text, "%.0f", static_cast<double>(_pSliders[s.slider]->GetValue())),
        x + s.dx + 24, s.row, iw::Colour(190, 190, 190));
  }
  return 0;
}

// ---- The dialog ----

CIWNegotiationsAction::CIWNegotiationsAction(VLTDiplomacyAction action, int country,
                                             const char* bitmap)
    : CIWAction(action, country, bitmap),
      _pOurs(new CIWTradeSide(LocalPlayerCountry(), country, true)),
      _pTheirs(new CIWTradeSide(country, LocalPlayerCountry(), false)) {}

CIWNegotiationsAction::~CIWNegotiationsAction() {
  delete _pOurs;
  delete _pTheirs;
}

void CIWNegotiationsAction::SortInsert(CNegEntry* entry, CNewListBox* list) {
  for (auto it = list->Head(); !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved()) continue;
    const auto* row = static_cast<CNegEntry*>(it.Get());
    // Provinces sort ahead of technologies because their kind is smaller. Within a kind, adding
    // "Delta" to "alpha", "Echo" places it before "Echo".
    if (row->GetKind() > entry->GetKind() ||
        (row->GetKind() == entry->GetKind() && strcasecmp(row->GetName(), entry->GetName()) > 0)) {
      list->InsertBefore(entry, it);
      return;
    }
  }
  list->AddEntry(entry);
}

int CIWNegotiationsAction::Update(CVXEvent* event) {
  if (CSprite::Update(event) != 0) return 0;
  int r = _pOurs->Update(event);
  // A result of 1 counts as unhandled here, so the other side still gets the event. Other non-zero
  // results end the update.
  if (r == 1) r = 0;
  if (r != 0) return r;
  r = _pTheirs->Update(event);
  return r == 1 ? 0 : r;
}

// Rebuilds the deal from both tables and all sliders on each call. The pointer leads to the
// dialog's own member, which the next call overwrites.
CTradeDeal* CIWNegotiationsAction::GetTradeDeal() {
  _Deal = CTradeDeal();
  _Deal.m_bFlag = false;
  auto fill = [&](CIWTradeSide* side, int provinces, int technologies) {
    int p = 0, t = 0;
    for (auto it = side->GetTable()->Head(); !it.IsNone(); it = it.Next()) {
      if (it.IsRemoved()) continue;
      const auto* row = static_cast<CNegEntry*>(it.Get());
      // The first index picks the list: 0 and 1 are our and their provinces, 2 and 3 our and their
      // technologies. Rows beyond the fifth of a kind are left out.
      if (row->GetKind() == NEG_PROVINCE && p < 5) _Deal.m_Ids[provinces][p++] = row->GetID();
      if (row->GetKind() == NEG_TECHNOLOGY && t < 5) _Deal.m_Ids[technologies][t++] = row->GetID();
    }
  };
  fill(_pOurs, 0, 2);
  fill(_pTheirs, 1, 3);
  // One net amount goes in per resource: 300 oil from us against 100 from them is stored as 200,
  // and a negative number means that we receive.
  for (int k = 0; k < 6; ++k)
    _Deal.SetResource(kResources[k],
                      _pOurs->GetSlider(k)->GetValue() - _pTheirs->GetSlider(k)->GetValue());
  return &_Deal;
}

int CIWNegotiationsAction::Draw(CVXDrawType type) {
  CSprite::Draw(type);
  // The deal must be read back before DealChance further down, which judges _Deal as it stands.
  GetTradeDeal();
  const int x = GetX(), y = GetY();
  _pOurs->DrawAt(x + 20, y + 8);
  _pTheirs->DrawAt(x + 300, y + 8);
  iw::PrintCenter(iw::kFont14, iw::Text("FINAL_DEAL"), 648, 424, iw::Colour(190, 190, 190));
  if (GetCountry() == nullptr) return 0;
  char text[512];
  iw::PrintDropCenter(iw::kFont24Bold, Title("DEAL_TITLE", text, sizeof text), x + GetWidth() / 2,
                      y + 36, iw::kWhite);
  iw::PrintDropCenter(iw::kFont14,
                      iw::Format(text, sizeof text, iw::Text("TA_EFF_EST"),
                                 static_cast<double>(TradeEffectivity(target))),
                      x + GetWidth() / 2, 638, iw::kWhite);
  int chance = 0;
  if (DealChance(target, _Deal, &chance)) {
    _Chance = chance;
    DrawChance(chance, 612);
  }
  return 0;
}
