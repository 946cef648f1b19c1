// The province row: its drawing in the compact and full forms, the click that selects the
// province and its tool tips.
#include "infowindows/ProvSlot.h"

#include <cstdio>

#include "graphics/Btn.h"
#include "graphics/Rect.h"
#include "graphics/Sprite.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/GameMapBase.h"
#include "mapview/Player.h"
#include "military/UnitList.h"

namespace {

// Outlives the call, so GetInstantRollover can hand out text built here. Rows share it, and the
// next resource tip overwrites the last one.
char gProvText[256];

// Hover tests go by a sprite's position, so an icon that is not drawn is parked far away; left in
// place, it would still answer with its tip.
void OffScreen(CSprite* sprite) { sprite->MoveTo(-1000, -1000); }

}  // namespace

CIWProvSlot::CIWProvSlot(int province, bool compact)
    : _Province(province),
      _Compact(compact),
      _pPlate(new CVXBtn("gfx\\interface\\plate_prov.bmp", 0, 0)),
      _pProvinceIcon(new CSprite("gfx\\interface\\icon_prov.bmp")),
      _pCombatIcon(new CSprite("gfx\\interface\\icon_combat.bmp")),
      _pUpgradeIcon(new CSprite("gfx\\interface\\icon_upgrade.bmp")),
      _pMetal(new CSprite("gfx\\interface\\icon_steel.bmp")),
      _pEnergy(new CSprite("gfx\\interface\\icon_coal.bmp")),
      _pOil(new CSprite("gfx\\interface\\icon_oil.bmp")),
      _pRare(new CSprite("gfx\\interface\\icon_rubber.bmp")) {
  _pProvinceIcon->SetTotalFrames(2);
  // The compact form never places these icons, and no icon has a place before the first Draw, so
  // they start where the mouse cannot hit them.
  for (CSprite* icon : {_pCombatIcon, _pUpgradeIcon, _pMetal, _pEnergy, _pOil, _pRare})
    OffScreen(icon);
}

CIWProvSlot::~CIWProvSlot() {
  delete _pPlate;
  delete _pProvinceIcon;
  delete _pCombatIcon;
  delete _pUpgradeIcon;
  delete _pMetal;
  delete _pEnergy;
  delete _pOil;
  delete _pRare;
}

// Also lays out what GetInstantRollover and Update test against, so a row must be drawn at its
// current position before its tips and clicks match the screen.
int CIWProvSlot::Draw(CVXDrawType type) {
  CProvince* p = CProvince::GetProvince(_Province);
  if (p == nullptr) return 0;
  const int x = GetX(), y = GetY();
  // Frame 1 marks a province whose controller is not its owner. The tip reads this frame back
  // instead of comparing the two again.
  _pProvinceIcon->SetFrame(p->GetOwner() != p->GetController() ? 1 : 0);
  const char* name = p->GetName() ? p->GetName() : "";
  if (_Compact) {
    _pPlate->MoveTo(x + 6, y);
    _pPlate->Draw(type);
    _pProvinceIcon->DrawAt(x + 6, y);
    iw::PrintCenter(iw::kFont14, name, x + GetWidth() / 2, y + 4, iw::kBlack);
    return 0;
  }
  _pPlate->MoveTo(x, y);
  _pPlate->Draw(type);
  _pProvinceIcon->DrawAt(x, y);
  // Ends the name at x + 100, just short of the combat icon at x + 102.
  CRect clip(x + 16, y + 4, x + 100, y + 100);
  iw::Print(iw::kFont14, name, x + 16, y + 4, iw::kBlack, &clip);
  if (p->HasCombat())
    _pCombatIcon->DrawAt(x + 102, y);
  else
    OffScreen(_pCombatIcon);
  if (!p->GetProductionLines().IsEmpty())
    _pUpgradeIcon->DrawAt(x + 112, y);
  else
    OffScreen(_pUpgradeIcon);
  char ic[16];
  // The cast drops the fraction, so 7.9 shows as 7.
  std::snprintf(ic, sizeof ic, "%d", static_cast<int>(p->GetCurrentIC()));
  iw::Print(iw::kFont14, ic, x + 128, y + 4, iw::kBlack);
  // Resource icons start 4 pixels past the IC figure and pack to the left: with a figure 14 wide
  // the first lands at x + 146, and a resource with zero output leaves no gap.
  int at = x + 132 + iw::TextLength(iw::kFont14, ic);
  const struct {
    CSprite* icon;
    int slot;
  } resources[] = {{_pMetal, CProvince::OUT_METAL},
                   {_pEnergy, CProvince::OUT_ENERGY},
                   {_pOil, CProvince::OUT_OIL},
                   {_pRare, CProvince::OUT_RARE}};
  for (const auto& r : resources) {
    if (p->GetOutput(r.slot) != 0.0f) {
      r.icon->DrawAt(at, y);
      at += r.icon->GetWidth();
    } else {
      OffScreen(r.icon);
    }
  }
  char divisions[16];
  std::snprintf(divisions, sizeof divisions, "%d", TotalLandSize(p->GetUnitList(), false));
  iw::PrintRight(iw::kFont14, divisions, x + 200, y + 4, iw::kBlack);
  return 0;
}

int CIWProvSlot::Update(CVXEvent* event) {
  const int result = _pPlate->Update(event);
  // While the player is in the production state, a click neither selects the province nor leaves
  // that state.
  if (gpPlayer && gpPlayer->GetState() == PS_PRODUCTION) return result;
  if (_pPlate->IsClicked()) {
    if (gpMap) gpMap->Select(_Province);
    const CPoint centre = CGameMapBase::GetCenterPoint(_Province);
    CGameMapBase::SetFocus(centre.x, centre.y);
    CGameMap::InvalidateMap();
    // In battle the map still selects and centres on the province, but the state stays as it is.
    if (gpPlayer && gpPlayer->GetState() != PS_BATTLE) gpPlayer->SwitchState(PS_PROVINCE);
  }
  return result;
}

const char* CIWProvSlot::GetInstantRollover(int x, int y) {
  CProvince* p = CProvince::GetProvince(_Province);
  if (p == nullptr || !_pPlate->Within(x, y)) return nullptr;
  if (_pProvinceIcon->Within(x, y))
    return iw::Text(_pProvinceIcon->GetFrame() == 1 ? "PSL_CONTROLLED" : "PSL_OWNED");
  if (_pCombatIcon->Within(x, y)) return iw::Text("PSL_COMBAT");
  const struct {
    CSprite* icon;
    float amount;
    const char* key;
  } resources[] = {{_pOil, p->GetProducedOil(), "RESOURCE_OIL"},
                   {_pMetal, p->GetProducedMetal(), "RESOURCE_METAL"},
                   {_pRare, p->GetProducedRareMaterials(), "RESOURCE_RARE_MATERIALS"},
                   {_pEnergy, p->GetProducedEnergy(), "RESOURCE_ENERGY"}};
  for (const auto& r : resources)
    if (r.icon->Within(x, y))
      return iw::Format(gProvText, sizeof gProvText, "%.2f %s", r.amount, iw::Text(r.key));
  // The figures are plain text without a sprite, so fixed spans stand in for them. They come after
  // the icons because the two can overlap: an IC figure 7 wide puts the first resource icon at x +
  // 139, inside the IC span.
  if (x > GetX() + 180 && x < GetX() + 200) return iw::Text("PSL_NODIVS");
  if (x > GetX() + 128 && x < GetX() + 148) return iw::Text("PSL_IC");
  return nullptr;
}
