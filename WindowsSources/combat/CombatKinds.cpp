// The kinds of battle as far as the battle object needs them: their kind numbers and sides.
#include "combat/CombatKinds.h"

#include <string>

#include "combat/CombatLinks.h"
#include "combat/LandCombat.h"
#include "core/NotBuilt.h"
#include "map/Province.h"

namespace {

// The bombardments' own phases belong to their part of the game: until it is built the phase
// reports so and only waits for the battle's end.
void WaitingPhase(CVXCombat& battle, const char* kind) {
  ReportNotBuilt((std::string(kind) + "::ExecuteCombatPhase").c_str());
  if (battle.TerminationCheck())
    battle.EndCombat();
  else
    battle.ScheduleNextPhase();
}

}  // namespace

void CVXListCombatant::CalculateModifiers(CVXUnit*, CVXCombatant&) {
  ReportNotBuilt((std::string(m_pKind) + "::CalculateModifiers").c_str());
}

CVXSoundCombat::CVXSoundCombat(CProvince& province, const DynamicID& id, CVXCombatant* attacker,
                               CVXCombatant* defender, int kind)
    : CVXCombat(province, id, attacker, defender) {
  m_Kind = kind;
  const CMapPoint centre = province.GetCenter();
  if (gCombatLinks.NewSoundPattern)
    m_pSound = gCombatLinks.NewSoundPattern(kind, centre.x, centre.y);
  else
    ReportNotBuilt("the battles' sound patterns");
}

CVXSoundCombat::~CVXSoundCombat() {
  if (m_pSound != nullptr && gCombatLinks.DeleteSoundPattern)
    gCombatLinks.DeleteSoundPattern(m_pSound);
}

void CVXSoundCombat::SoundOn() {
  if (m_pSound != nullptr && gCombatLinks.SoundPatternOn) gCombatLinks.SoundPatternOn(m_pSound);
}

void CVXSoundCombat::SoundOff() {
  if (m_pSound != nullptr && gCombatLinks.SoundPatternOff) gCombatLinks.SoundPatternOff(m_pSound);
}

CVXLandCombat::CVXLandCombat(CProvince& province, const DynamicID& id)
    : CVXSoundCombat(province, id, new CVXLandCombatant(true), new CVXLandCombatant(false),
                     COMBAT_LAND) {}

CVXNavalCombat::CVXNavalCombat(CProvince& province, const DynamicID& id)
    : CVXSoundCombat(province, id, new CVXNavalCombatant(true), new CVXNavalCombatant(false),
                     COMBAT_NAVAL) {}

CVXAirCombat::CVXAirCombat(CProvince& province, const DynamicID& id)
    : CVXSoundCombat(province, id, new CVXAirCombatant(true), new CVXAirCombatant(false),
                     COMBAT_AIR) {}

CVXBombardment::CVXBombardment(CProvince& province, const DynamicID& id, int kind)
    : CVXSoundCombat(
          province, id,
          kind == COMBAT_NAVAL_PORT_STRIKE ? static_cast<CVXCombatant*>(new CVXNavalCombatant(true))
                                           : new CVXAirCombatant(true),
          kind == COMBAT_TACTICAL_BOMBER ? static_cast<CVXCombatant*>(new CVXLandCombatant(false))
                                         : new CVXNavalCombatant(false),
          kind) {}

void CVXBombardment::ExecuteCombatPhase() { WaitingPhase(*this, "CVXBombardment"); }

CVXStrategicBombardment::CVXStrategicBombardment(CProvince& province, const DynamicID& id, int kind)
    : CVXCombat(province, id,
                kind == COMBAT_NAVAL_AIRBASE_STRIKE
                    ? static_cast<CVXCombatant*>(new CVXNavalCombatant(true))
                    : new CVXAirCombatant(true),
                new CVXAirCombatant(false)) {
  m_Kind = kind;
}

void CVXStrategicBombardment::ExecuteCombatPhase() {
  WaitingPhase(*this, "CVXStrategicBombardment");
}

CVXCombat* MakeCombat(CProvince& province, int kind, const DynamicID& id) {
  switch (kind) {
    case COMBAT_LAND: return new CVXLandCombat(province, id);
    case COMBAT_NAVAL: return new CVXNavalCombat(province, id);
    case COMBAT_AIR: return new CVXAirCombat(province, id);
    case COMBAT_TACTICAL_BOMBER:
    case COMBAT_NAVAL_BOMBER:
    case COMBAT_NAVAL_PORT_STRIKE: return new CVXBombardment(province, id, kind);
    case COMBAT_STRATEGIC_BOMBER:
    case COMBAT_NAVAL_AIRBASE_STRIKE: return new CVXStrategicBombardment(province, id, kind);
    default: return nullptr;
  }
}
