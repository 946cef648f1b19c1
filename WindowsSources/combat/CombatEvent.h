#pragma once
// A battle's special combat event: its kind, the date it ends, and the factors by which it
// changes the losses that land divisions inflict on each side.
#include <cstdint>

#include "core/Date.h"

enum VLTCombatEvent : int32_t {
  CE_COUNTERATTACK = 0,
  CE_ASSAULT,
  CE_ENCIRCLEMENT,
  CE_AMBUSH,
  CE_DELAY,
  CE_TACTICAL_WITHDRAWAL,
  CE_BREAKTHROUGH,
  CE_NONE
};

class CCombatEvent {
 public:
  CCombatEvent() = default;
  CCombatEvent(VLTCombatEvent kind, const CDate& end) : m_Kind(kind), m_EndDate(end) {}

  static bool IsDefenderOnly(VLTCombatEvent kind) {
    return kind == CE_COUNTERATTACK || kind == CE_DELAY || kind == CE_TACTICAL_WITHDRAWAL;
  }
  // The factors for a loss taken by the attacking side (true) or the defending side.
  float GetSTRModifier(bool attackerHit) const;
  float GetORGModifier(bool attackerHit) const;
  VLTCombatEvent GetKind() const { return m_Kind; }
  const CDate& GetEndDate() const { return m_EndDate; }

 private:
  VLTCombatEvent m_Kind = CE_NONE;
  CDate m_EndDate{};
};
