#pragma once
// The "admiral" block of a computer player's preferences: when ships count as worn, and the
// provinces and sea areas its admiral attacks, holds, bases at and leaves alone.
#include "core/List.h"
#include "script/Script.h"
#include "session/Global.h"

class CVXParser;

class CVXAdmiralPrefs : public CLScripter {
 public:
  CVXAdmiralPrefs() = default;
  ~CVXAdmiralPrefs() override;
  CVXAdmiralPrefs(const CVXAdmiralPrefs&) = delete;
  CVXAdmiralPrefs& operator=(const CVXAdmiralPrefs&) = delete;

  // Statements up to the block's "}" (its "{" read); the lists it names are emptied first. A
  // key the block has not stops the reading. Always 0.
  int ParseFields(CVXParser& parser);
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  bool Ignores(int area) const { return m_Ignore.Contains(area); }

  float m_MinOrg = 100.0f;
  float m_MinDmg = 100.0f;
  float m_ReturnOrg = 25.0f;
  float m_ReturnDmg = 25.0f;
  CList<int> m_Ignore;
  CList<VLTProvinceValue*> m_Targets;
  CList<int> m_Bases;
  CList<int> m_Core;
};
