// The sea window: the zone's picture, units and water neighbours, the strait's indicator with its
// guard's shield, and the tool tips.
#include "infowindows/SeaWindow.h"

#include <cstdio>
#include <cstring>

#include "country/Country.h"
#include "graphics/NewListBox.h"
#include "graphics/Sprite.h"
#include "infowindows/ProvinceWindow.h"
#include "infowindows/UnitInfoSlot.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "military/Unit.h"

namespace {

// The strait zones and the provinces that guard them.
constexpr struct {
  // Compared with the selected province's number in GetBlocker.
  int zone;
  // The province whose controller's shield and name the window shows.
  int guard;
} kStraits[] = {{290, 294}, {397, 409}, {2430, 348}, {2453, 900}, {2575, 889}};
// The one strait with an extra line in its tool tip; the number must match its zone in kStraits.
constexpr int kBosporus = 397;

}  // namespace

CSeaWindow::CSeaWindow(CVXPlayer* player)
    : CInformationWindow(player),
      _pPicture(new CSprite("gfx\\interface\\ill_prov_sea.bmp")),
      _pOverlay(new CSprite("gfx\\interface\\ill_sea_overlay.bmp")),
      _pUnits(new CNewListBox(230, 370, LISTBOX_DEFAULT, 0)),
      _pAdjacent(new CNewListBox(224, 504, LISTBOX_DEFAULT, 0)),
      _pIndicator(new CSprite("gfx\\interface\\straits_indicator.bmp")),
      _pGuardShield(new CSprite) {
  _pIndicator->SetTotalFrames(2);
  _pIndicator->SetWholeBox(true);
  // The indicator and shield wait off the screen until Draw places them, so the mouse cannot hit
  // the indicator beforehand.
  _pIndicator->MoveTo(-1000, -1000);
  _pGuardShield->MoveTo(-1000, -1000);
}

CSeaWindow::~CSeaWindow() {
  iw::ClearList(_pUnits);
  iw::ClearList(_pAdjacent);
  delete _pUnits;
  delete _pAdjacent;
  delete _pPicture;
  delete _pOverlay;
  delete _pIndicator;
  delete _pGuardShield;
}

// Searches the short table in order: 397 gives 409, while a zone not listed gives 0. Callers use 0
// as the sign of no strait, so no guard may have that number.
int CSeaWindow::GetBlocker(int zone) {
  for (const auto& strait : kStraits)
    if (strait.zone == zone) return strait.guard;
  return 0;
}

int CSeaWindow::GetBlocker() const { return GetBlocker(CGameMap::nSelected); }

// Fills the window for the province selected at this moment. The neighbours, picture and shield
// are set only here, so a new selection needs another call.
void CSeaWindow::InitState() {
  if (_pPlayer) _pPlayer->SetRememberedProvince(CGameMap::nSelected);
  Rebuild();
  iw::ClearList(_pAdjacent);
  _pAdjacent->ClearSelection();
  CProvince* zone = CProvince::GetProvince(CGameMap::nSelected);
  if (zone != nullptr)
    for (int i = 0; i < zone->GetUsableNeighborCount() && _pAdjacent->GetSize() < kMostNeighbours;
         ++i) {
      const Adjacent& record = zone->GetNeighborRecord(i);
      CProvince* next = CProvince::GetProvince(record.neighbor);
      if (next == nullptr || !next->IsWater() || next->IsOffMap()) continue;
      _pAdjacent->AddTail(new CIWAdjacencySlot(record.neighbor, record.crossing));
    }
  _pAdjacent->ResetPos();
  char file[96];
  std::snprintf(file, sizeof file, "gfx\\interface\\ill_prov_%d.bmp", CGameMap::nSelected);
  // A zone without a picture of its own gets the general sea picture, so the last zone's picture
  // never stays.
  _pPicture->SetBitmap(iw::Opens(file) ? file : "gfx\\interface\\ill_prov_sea.bmp");
  CProvince* guard = CProvince::GetProvince(GetBlocker());
  // The check for 0 keeps an ordinary zone from being treated as a strait. The shield needs no
  // reset there, since Draw leaves it out when GetBlocker gives 0.
  if (GetBlocker() != 0 && guard != nullptr && guard->GetController() != nullptr) {
    _pGuardShield->SetBitmap(CVXCountry::GetShieldName(guard->GetController()->GetCountryID()));
    _pGuardShield->SetTotalFrames(4);
  }
}

// Keeps only units whose country is the player, so foreign units in the zone are not revealed.
// With no zone or no player the list ends up empty.
void CSeaWindow::Rebuild() {
  iw::ClearList(_pUnits);
  CProvince* zone = CProvince::GetProvince(CGameMap::nSelected);
  if (zone != nullptr && _pPlayer != nullptr)
    for (auto it = zone->GetUnitList().Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->GetCountry() == _pPlayer)
        _pUnits->AddTail(new CIWUnitInfoSlot(it.Get(), _pUnits));
  _pUnits->ResetPos();
}

int CSeaWindow::Draw(CVXDrawType type) {
  CInformationWindow::Draw(type);
  CProvince* zone = CProvince::GetProvince(CGameMap::nSelected);
  _pPicture->DrawAt(0, 104);
  _pOverlay->DrawAt(0, 104);
  if (zone != nullptr)
    iw::Print(iw::kFont14Bold, zone->GetName() ? zone->GetName() : "", 8, 112, iw::kBlack);
  _pAdjacent->MoveTo(76, 126);
  _pAdjacent->Draw(type);
  // Taken off the screen on every draw and put back only for a strait. Otherwise its old place
  // would still answer the mouse after another zone was selected.
  _pIndicator->MoveTo(-1000, -1000);
  if (zone != nullptr && GetBlocker() != 0) {
    _pGuardShield->DrawAt(160, 568);
    _pIndicator->SetFrame(zone->IsBlockedForUs(_pPlayer) ? 1 : 0);
    _pIndicator->DrawAt(56, 568);
  }
  _pUnits->MoveTo(8, 278);
  _pUnits->Draw(type);
  return 0;
}

int CSeaWindow::Update(CVXEvent* event) {
  // Looks for a row whose unit is gone; the entry type is checked before the cast. The loop must
  // stop after Rebuild, because its iterator belongs to the rows just cleared.
  for (auto it = _pUnits->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetEntryType() == CIWUnitInfoSlot::kEntryType &&
        static_cast<CIWUnitInfoSlot*>(it.Get())->GetUnit() == nullptr) {
      Rebuild();
      break;
    }
  int result = _pUnits->Update(event);
  if (result == 0) result = _pAdjacent->Update(event);
  return result != 0 ? result : CInformationWindow::Update(event);
}

const char* CSeaWindow::GetInstantRollover(int x, int y) {
  // The unit list answers first, then the neighbour rows, and the indicator last.
  if (const char* text = _pUnits->GetInstantRollover(x, y)) return text;
  for (auto it = _pAdjacent->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->Within(x, y)) return it.Get()->GetInstantRollover(x, y);
  if (_pIndicator->Within(x, y)) {
    CProvince* guard = CProvince::GetProvince(GetBlocker());
    CVXCountry* holder = guard ? guard->GetController() : nullptr;
    const char* key = _pIndicator->GetFrame() == 1 ? "STRAIT_NOT_BLOCKED" : "STRAIT_BLOCKED";
    iw::Format(_Text, sizeof _Text, iw::Text(key),
               holder && holder->GetName() ? holder->GetName() : "");
    // Each part is written over the terminating zero of the one before, with the room left as its
    // limit: after 30 characters the next may use 2048 - 30 = 2018 bytes. The result lives in the
    // window and is overwritten by the next indicator tool tip.
    const size_t used = std::strlen(_Text);
    iw::Format(_Text + used, sizeof _Text - used, iw::Text("STRAIT_CONTROLLER"),
               guard && guard->GetName() ? guard->GetName() : "");
    if (CGameMap::nSelected == kBosporus) {
      const size_t all = std::strlen(_Text);
      std::snprintf(_Text + all, sizeof _Text - all, "%s", iw::Text("STRAIT_BOS"));
    }
    return _Text;
  }
  return nullptr;
}

const char* CSeaWindow::GetDelayedRollover(int x, int y) {
  if (_pUnits->Within(x, y)) return _pUnits->GetDelayedRollover(x, y);
  for (auto it = _pAdjacent->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->Within(x, y)) return it.Get()->GetDelayedRollover(x, y);
  return nullptr;
}
