#pragma once
// Where a country's victory points came from: economy, peace, battle, diplomacy, establishment
// and events. Whatever is added to a source is added to the country's total at once.
#include "script/Script.h"

class CVXCountry;
class CVXParser;

// The sources of base victory points.
enum BaseVPSource {
  VP_ECONOMY = 0,
  VP_PEACE,
  VP_BATTLE,
  VP_DIPLOMACY,
  VP_ESTABLISHED,
  VP_EVENTS,
  VP_SOURCE_COUNT
};

class CVXBaseVP : public CLScripter {
 public:
  explicit CVXBaseVP(CVXCountry* owner = nullptr) : m_pOwner(owner) {}

  // Adds the amount (may be negative) to the source and to the owner's total; a source outside
  // the six changes nothing.
  void Add(int source, float amount);
  float Get(int source) const;
  // The display text of the source.
  static const char* GetName(int source);
  void AddMonthly() {}

  // The six values as a list of floats.
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
  // Up to six numbers, by blanks or commas, into the sources in order, up to the "}".
  int ParseFields(CVXParser& parser);

  float m_Values[VP_SOURCE_COUNT] = {};
  CVXCountry* m_pOwner;
};
