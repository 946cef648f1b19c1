// The loss factors of the special combat events.
#include "combat/CombatEvent.h"

namespace {

// Strength on the attacker, strength on the defender, organisation on the attacker, organisation
// on the defender; the last row is "none".
constexpr float kFactors[CE_NONE + 1][4] = {
    {1.0f, 1.25f, 1.5f, 1.0f}, {1.25f, 1.0f, 1.0f, 1.5f}, {1.0f, 1.75f, 0.9f, 1.0f},
    {0.8f, 1.2f, 0.8f, 1.2f},  {1.0f, 0.5f, 1.0f, 1.0f},  {0.5f, 0.5f, 0.75f, 0.25f},
    {0.8f, 1.0f, 1.0f, 1.5f},  {1.0f, 1.0f, 1.0f, 1.0f},
};

int Row(VLTCombatEvent kind) { return kind >= 0 && kind < CE_NONE ? kind : CE_NONE; }

}  // namespace

float CCombatEvent::GetSTRModifier(bool attackerHit) const {
  return kFactors[Row(m_Kind)][attackerHit ? 0 : 1];
}

float CCombatEvent::GetORGModifier(bool attackerHit) const {
  return kFactors[Row(m_Kind)][attackerHit ? 2 : 3];
}
