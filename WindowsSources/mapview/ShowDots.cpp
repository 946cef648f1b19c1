// The minimap's dots over provinces.
#include "mapview/ShowDots.h"

#include "country/Country.h"
#include "graphics/Sprite.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "mapview/UnitQueries.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/event.h"

// Marks provinces on the minimap from two sources: a stored list of packed entries, filled by
// SetMode, ShowNeighbors and AddProvinceID, or, in battle mode, a fresh scan of the provinces at
// each Draw. The object owns both dot sprites.
CShowDots::CShowDots(int playerCountry) : _Player(playerCountry) {
  _Dots[SHOWDOTS_RED] = new CSprite("gfx\\interface\\dot_red.bmp");
  _Dots[SHOWDOTS_PINK] = new CSprite("gfx\\interface\\dot_pink.bmp");
}

CShowDots::~CShowDots() {
  delete _Dots[0];
  delete _Dots[1];
}

void CShowDots::AddUnits(int kind) {
  std::vector<int> where(4096);
  const int n = UnitLocations(_Player, kind, where.data(), int(where.size()));
  // The loop is bounded by the buffer as well as by n, so a larger count cannot read past the 4096
  // slots.
  for (int i = 0; i < n && i < int(where.size()); ++i)
    AddProvinceID(where[size_t(i)], SHOWDOTS_RED);
}

void CShowDots::SetMode(CVXShowDotsMode mode) {
  _Mode = mode;
  _Entries.clear();
  // The mode value itself is passed on as the unit kind, so the numbers 1 to 3 must agree with
  // UnitLocations.
  if (mode >= SHOWDOTS_ARMIES && mode <= SHOWDOTS_AIRS) AddUnits(mode);
}

void CShowDots::ShowNeighbors(int id) {
  // SetMode must select neighbour mode first. Entries are appended here; only SetMode empties the
  // list.
  if (_Mode != SHOWDOTS_NEIGHBORS) return;
  const CProvince* province = CProvince::GetProvince(id);
  if (province == nullptr) return;
  for (int i = 0; i < province->GetUsableNeighborCount(); ++i)
    AddProvinceID(province->GetNeighborRecord(i).neighbor, SHOWDOTS_RED);
}

void CShowDots::AddProvinceID(int id, ShowDotsColor color) {
  if (!IsProvinceRow(id)) return;  // an id from outside never names a slot beyond the table
  // Province 300 in pink packs to 0x1012C: 0x012C is 300 and the high half is 1.
  _Entries.push_back(uint32_t(id & 0xFFFF) | uint32_t(color) << 16);
}

void CShowDots::ShowNothingSoon() {
  CDate when = CVXGame::GetCurrentDate();
  when.AddDays(kCancelAfterDays);
  ScheduleLocalEvent(
      new CVXGenericEvent(_CVXEVT_CANCEL_SHOWDOT_, StaticID(ID_COUNTRY, uint32_t(_Player))), when);
}

void CShowDots::DrawDot(int x, int y, ShowDotsColor color) {
  CSprite* dot = _Dots[color == SHOWDOTS_PINK ? 1 : 0];
  if (gpMap == nullptr || dot == nullptr) return;
  const CPoint at = gpMap->WorldToMinimap(x, y);
  dot->MoveTo(at.x, at.y);
  dot->Draw(DRAW_NORMAL);
}

int CShowDots::Draw(CVXDrawType) {
  // Without a player nothing hides the map.
  if (gpPlayer && !gpPlayer->IsMapShown()) return 0;
  auto dotAt = [&](int id, ShowDotsColor color) {
    const CPoint centre = CGameMapBase::GetCenterPoint(id);
    DrawDot(centre.x, centre.y, color);
  };
  if (_Mode != SHOWDOTS_BATTLES) {
    // A zero entry, which is province 0 in red, is skipped.
    for (uint32_t entry : _Entries)
      if (entry != 0) dotAt(int(entry & 0xFFFF), ShowDotsColor(entry >> 16));
    return 0;
  }
  const CVXCountry* player = CVXCountry::Get(_Player);
  if (player == nullptr || !player->AmIAtWar() || CGameMapProvince::Province == nullptr) return 0;
  for (int id = 0; id < PROVINCE_ROWS; ++id) {
    const CProvince& p = CGameMapProvince::Province[id];
    const CVXCountry* owner = p.GetOwner();
    const CVXCountry* controller = p.GetController();
    // Keeps provinces the player owns or controls; the next test then demands that the two differ
    // and that combat is under way. The player's land under another's control qualifies, and so
    // does land the player has taken.
    if (owner != player && controller != player) continue;
    if (owner == controller || !p.HasCombat()) continue;
    dotAt(id, SHOWDOTS_RED);
  }
  return 0;
}
