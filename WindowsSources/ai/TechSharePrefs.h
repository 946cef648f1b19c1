#pragma once
// The tech-sharing block of a country's computer-player preferences: countries never given
// technology, technologies never given, countries favoured in exchanges and technologies whose
// receipt is worth more.
#include "core/List.h"
#include "country/Country.h"
#include "script/Script.h"
#include "session/Global.h"

class CVXParser;

class CVXTechSharePrefs : public CLScripter {
 public:
  CVXTechSharePrefs() = default;
  ~CVXTechSharePrefs() override { Cleanup(); }
  CVXTechSharePrefs(const CVXTechSharePrefs&) = delete;
  CVXTechSharePrefs& operator=(const CVXTechSharePrefs&) = delete;

  // Deletes the records and empties every list.
  void Cleanup();
  // The block up to its "}" (taken) or the end of the file; its "{" read. Always 0.
  int ParseFields(CVXParser& parser);
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  // The first "favored" entry's value for the country; 0 without one.
  int GetFavoredVal(int country) const;
  // The first "prioritized" entry's value for the technology number; 0 without one.
  int GetPriorityVal(int technology) const;
  bool IsEmbargoed(int country) const { return m_Embargo.Contains(country); }
  bool IsNeverGiven(int technology) const { return m_Not.Contains(technology); }

  CVXCountryList m_Embargo;
  CList<int> m_Not;
  CList<VLTCountryValue*> m_Favored;
  CList<VLTProvinceValue*> m_Prioritized;  // technology number and value
};
