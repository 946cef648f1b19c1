// The kinds of battle as far as the battle object needs them: their kind numbers and sides.
#include "combat/CombatKinds.h"

#include <string>

#include "combat/AirCombat.h"
#include "combat/Bombardment.h"
#include "combat/LandCombat.h"
#include "combat/NavalCombat.h"
#include "core/NotBuilt.h"
#include "map/Province.h"
#include "session/WorldLinks.h"

// Builds the battle object for a kind number and ties sounding battles to the sound code through
// hooks in gWorldLinks. The constructor requests a pattern at the province's centre, and the
// handle it keeps is what SoundOn, SoundOff and the destructor pass back. Each hook is tested
// before its call, so a battle can run silently without them.
CVXSoundCombat::CVXSoundCombat(CProvince& province, const DynamicID& id, CVXCombatant* attacker,
                               CVXCombatant* defender, int kind)
    : CVXCombat(province, id, attacker, defender) {
  // The base constructor is not given the kind, so it is set here.
  m_Kind = kind;
  const CMapPoint centre = province.GetCenter();
  if (gWorldLinks.NewSoundPattern) m_pSound = gWorldLinks.NewSoundPattern(kind, centre.x, centre.y);
}

CVXSoundCombat::~CVXSoundCombat() {
  if (m_pSound != nullptr && gWorldLinks.DeleteSoundPattern)
    gWorldLinks.DeleteSoundPattern(m_pSound);
}

void CVXSoundCombat::SoundOn() {
  if (m_pSound != nullptr && gWorldLinks.SoundPatternOn) gWorldLinks.SoundPatternOn(m_pSound);
}

void CVXSoundCombat::SoundOff() {
  if (m_pSound != nullptr && gWorldLinks.SoundPatternOff) gWorldLinks.SoundPatternOff(m_pSound);
}

CVXLandCombat::CVXLandCombat(CProvince& province, const DynamicID& id)
    : CVXSoundCombat(province, id, new CVXLandCombatant(true), new CVXLandCombatant(false),
                     COMBAT_LAND) {}

CVXCombat* MakeCombat(CProvince& province, int kind, const DynamicID& id) {
  switch (kind) {
    case COMBAT_LAND: return new CVXLandCombat(province, id);
    case COMBAT_NAVAL: return new CVXNavalCombat(province, id);
    case COMBAT_AIR: return new CVXAirCombat(province, id);
    // These classes serve several kinds and need the number passed on: 7 builds a CVXBombardment,
    // as 4 and 5 do, while 8 shares CVXStrategicBombardment with 6.
    case COMBAT_TACTICAL_BOMBER:
    case COMBAT_NAVAL_BOMBER:
    case COMBAT_NAVAL_PORT_STRIKE: return new CVXBombardment(province, id, kind);
    case COMBAT_STRATEGIC_BOMBER:
    case COMBAT_NAVAL_AIRBASE_STRIKE: return new CVXStrategicBombardment(kind, province, id);
    default: return nullptr;
  }
}
