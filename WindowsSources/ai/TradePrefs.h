#pragma once
// The trade block of a country's computer-player preferences: countries never traded with,
// countries favoured in trade, when a running deal is cancelled and what each resource is worth.
#include "core/List.h"
#include "country/Country.h"
#include "script/Script.h"
#include "session/Global.h"

class CVXParser;

class CVXTradePrefs : public CLScripter {
 public:
  CVXTradePrefs();
  ~CVXTradePrefs() override { Cleanup(); }
  CVXTradePrefs(const CVXTradePrefs&) = delete;
  CVXTradePrefs& operator=(const CVXTradePrefs&) = delete;

  // Deletes the records and empties every list.
  void Cleanup();
  // The block up to its "}" (taken) or the end of the file; its "{" read. Always 0.
  int ParseFields(CVXParser& parser);
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  // The first "favored" entry's value for the country; 0 without one.
  int GetFavoredVal(int country) const;
  // A resource's worth in a deal; below 0 the game's standard worth stands.
  float GetResourceValue(int resource) const {
    return resource >= 0 && resource < RESOURCE_COUNT ? m_ResourceValues[resource] : -1.0f;
  }

  CVXCountryList m_Embargo;
  CList<VLTCountryValue*> m_Favored;
  float m_CancelDealThreshold = 4.0f;
  // Oil, energy, metal, rare materials, money, supplies.
  float m_ResourceValues[RESOURCE_COUNT];
};
