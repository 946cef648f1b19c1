#pragma once
// The trade block of a computer player's preferences: countries never traded with, favoured
// partners, when a running trade agreement is cancelled, and the player's own resource values.
#include <cstdint>

#include "core/List.h"
#include "script/Script.h"
#include "session/Global.h"

class CVXParser;

class CVXTradePrefs : public CLScripter {
 public:
  // Oil, energy, metal, rare materials, money, supplies.
  static constexpr int RESOURCE_COUNT = 6;

  CVXTradePrefs();
  CVXTradePrefs(const CVXTradePrefs&) = delete;
  CVXTradePrefs& operator=(const CVXTradePrefs&) = delete;
  ~CVXTradePrefs() override { Cleanup(); }

  // Deletes the records and empties every list.
  void Cleanup();
  // The block's statements up to its "}" (taken) or the end of the file; always 0.
  int ParseFields(CVXParser& parser);
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  // The first "favored" record's value for the country; 0 when it has none.
  int GetFavoredVal(int country) const;
  bool IsEmbargoed(int country) const { return m_Embargo.Contains(country); }
  // The player's value of one unit of the resource; below 0 when the file sets none.
  float GetResourceValue(int resource) const;

  CList<int> m_Embargo;
  CList<VLTCountryValue*> m_Favored;
  float m_CancelDealThreshold = 4.0f;
  float m_ResourceValues[RESOURCE_COUNT];
};
