#pragma once
// The tech-sharing block of a computer player's preferences: countries never given technology,
// technologies never given away, favoured partners and technologies worth more when received.
#include "core/List.h"
#include "script/Script.h"
#include "session/Global.h"

class CVXParser;

class CVXTechSharePrefs : public CLScripter {
 public:
  CVXTechSharePrefs() = default;
  CVXTechSharePrefs(const CVXTechSharePrefs&) = delete;
  CVXTechSharePrefs& operator=(const CVXTechSharePrefs&) = delete;
  ~CVXTechSharePrefs() override { Cleanup(); }

  // Deletes the records and empties every list.
  void Cleanup();
  // The block's statements up to its "}" (taken) or the end of the file; always 0.
  int ParseFields(CVXParser& parser);
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  // The first "favored" record's value for the country; 0 when it has none.
  int GetFavoredVal(int country) const;
  // The first "prioritized" record's value for the technology number; 0 when it has none.
  int GetPriorityVal(int technology) const;
  bool IsEmbargoed(int country) const { return m_Embargo.Contains(country); }
  bool IsNeverGiven(int technology) const { return m_Not.Contains(technology); }

  CList<int> m_Embargo;
  CList<int> m_Not;
  CList<VLTCountryValue*> m_Favored;
  // Technology number and value.
  CList<VLTProvinceValue*> m_Prioritized;
};
