#pragma once
// A battle's special combat event: its kind, the date it ends, and the factors by which it
// changes the losses that land divisions inflict on each side; its texts, keyword and block.
#include <cstdint>

#include "core/Date.h"

class CLScript;
class CVXParser;
struct CToken;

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
  // The texts of the kind's name and description; empty for "none" or any other value.
  static const char* GetName(VLTCombatEvent kind);
  static const char* GetDesc(VLTCombatEvent kind);
  // The keyword of a kind (every value past tactical withdrawal writes "breakthrough"), and the
  // kind of a keyword ("none" for any other).
  static uint32_t GetToken(VLTCombatEvent kind);
  static VLTCombatEvent FindType(const CToken& token);
  // The block of the battle's saved "event": its kind and end date.
  int ParseFields(CVXParser& parser);
  CLScript* GetScript() const;

  // The factors for a loss taken by the attacking side (true) or the defending side.
  float GetSTRModifier(bool attackerHit) const;
  float GetORGModifier(bool attackerHit) const;
  VLTCombatEvent GetKind() const { return m_Kind; }
  const CDate& GetEndDate() const { return m_EndDate; }

 private:
  VLTCombatEvent m_Kind = CE_NONE;
  CDate m_EndDate{};
};
