#pragma once
// The header of a scenario or saved game: its name and start date, the switches and session
// options it sets, the selectable countries and one record per playable country with the keys
// of its description texts and its propaganda picture.
#include <cstdint>

#include "core/Date.h"
#include "core/List.h"
#include "core/VXID.h"
#include "savefiles/Script.h"

class CVXParser;

constexpr int NATION_SLOTS = 186;
constexpr int VICTORY_CONDITIONS = 7;

class CVXSelectableNation : public CLScripter {
 public:
  CVXSelectableNation() = default;
  ~CVXSelectableNation() override;
  CVXSelectableNation(const CVXSelectableNation&) = delete;
  CVXSelectableNation& operator=(const CVXSelectableNation&) = delete;

  // Reads the record's block up to and including its "}"; 0.
  int ParseFields(CVXParser& parser);
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  // Takes the id and chooses the description keys by the scenario's start year.
  void ChangeID(int country);
  void SetDefaultPicture();
  // The text of the file the description key names, owned by the record; null when it cannot
  // be read or names a file outside the data folder.
  const char* GetDescription();

  const CVXID& GetID() const { return m_ID; }

  CVXID m_ID{ID_COUNTRY, 0};
  bool m_Bottom = false;
  int32_t m_IDAsRead = 0;
  char m_Movie[256] = {};
  char m_Songs[256] = {};
  char m_DescKey[1024] = {};
  char m_TacticsKey[1024] = {};
  char m_Picture[256] = {};
  char m_PlayerName[256] = {};
  int32_t m_VictoryConditions[VICTORY_CONDITIONS] = {};
  int32_t m_VictoryCount = 0;
  int32_t m_Difficulty = 0;
  int32_t m_Economy = 0;
  int32_t m_Military = 0;
  int32_t m_Diplomacy = 0;

 private:
  char* _pDescription = nullptr;
};

class CVXScenarioInformation : public CLScripter {
 public:
  CVXScenarioInformation();
  ~CVXScenarioInformation() override;
  CVXScenarioInformation(const CVXScenarioInformation&) = delete;
  CVXScenarioInformation& operator=(const CVXScenarioInformation&) = delete;

  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
  // Reads the header block up to and including its "}"; 0.
  int ParseFields(CVXParser& parser);

  // Reads the first "header" block of a file; false when the file has none.
  bool Open(const char* file);
  void Close();
  const char* ParseOnlyName(CVXParser& parser);
  bool ParseOnlyHeader(CVXParser& parser);

  bool IsPlayable(int country) const;
  const char* GetCountryDesc(int n);
  const char* GetPicture(int n) const;
  void ChangeCountry(int to, int from);
  void SwitchCountry(int to, int from);

  CVXSelectableNation* GetNation(int country) const;

  int32_t m_NationOrder[NATION_SLOTS] = {};
  CList<int> m_Selectable;
  CDate m_StartDate{};
  bool m_Combat = false;
  char m_Name[8192] = {};
  char m_OptionFile[256] = {};
  char m_TutorialFile[256] = {};
  bool m_Tutorial = false;
  CVXSelectableNation* m_pNations[NATION_SLOTS] = {};
  int32_t m_NationCount = 0;
  bool m_Saved = false;
  int32_t m_OptionMode = 0;
  bool m_Free = true;
  int32_t m_AiAggressiveness = -1;
  int32_t m_Difficulty = -1;
  int32_t m_GameSpeed = -1;
  int32_t m_ShareCountry = -1;

 private:
  void DeleteNations();
  void ReadNation(CVXParser& parser, int country);
  void SortSelectable();
};

// Orders country ids by their shown names, without regard to case.
int SortCountries(const void* a, const void* b);
