#pragma once
// A country's base victory points by source.

class CVXCountry;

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

class CVXBaseVP {
 public:
  explicit CVXBaseVP(CVXCountry* owner = nullptr) : m_pOwner(owner) {}
  // Adds the amount to the source; a source outside the six changes nothing.
  void Add(int source, float amount);
  float Get(int source) const;

  CVXCountry* m_pOwner;
  float m_Values[VP_SOURCE_COUNT] = {};
};
