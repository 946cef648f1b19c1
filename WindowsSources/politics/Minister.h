#pragma once
// A minister: one person of a country's government or of its pool of candidates, with the
// vocabulary of government (positions, ideologies, cabinets, loyalty words) and the table of
// personalities with their effects.
#include <cstdint>
#include <string>

#include "core/Identity.h"
#include "core/List.h"
#include "core/VXObj.h"
#include "country/CountryTypes.h"
#include "script/Script.h"

class CVXParser;

// The ten government positions are the countries' VLTGovernmentPosition; 10 is none.
constexpr int GOV_NONE = 10;

enum VLTMinisterCategory : int32_t {
  CAT_NATIONAL_SOCIALIST = 0,
  CAT_FASCIST,
  CAT_PATERNAL_AUTOCRAT,
  CAT_SOCIAL_CONSERVATIVE,
  CAT_MARKET_LIBERAL,
  CAT_SOCIAL_LIBERAL,
  CAT_SOCIAL_DEMOCRAT,
  CAT_LEFT_WING_RADICAL,
  CAT_LENINIST,
  CAT_STALINIST,
};

enum VLTCabinet : int32_t {
  CABINET_RULING = 0,
  CABINET_A,
  CABINET_B,
  CABINET_SHADOW_FASCIST,
  CABINET_SHADOW_COMMUNIST,
  CABINET_SHADOW_CE,
  CABINET_SHADOW_RS,
  CABINET_SHADOW_LC,
  CABINET_REPLACEMENT,
};

enum VLTShadow : int32_t { SHADOW_0 = 0, SHADOW_1, SHADOW_2, SHADOW_3, SHADOW_4 };

using VLTMinisterPersonality = int32_t;
constexpr int MINISTER_TYPE_ID = 9;
constexpr int LAST_PERSONALITY = 80;

// One row of a minister file, as the world's databases read it.
struct SMinisterRow {
  int32_t id = 0;
  int32_t country = 0;
  int32_t position = 10;
  int32_t section = 0;
  int32_t startYear = 0;
  const char* name = "";
  const char* category = "";
  const char* personality = "";
  const char* loyalty = "";
  const char* picture = "";
};

class CMinister : public CVXObj, public CVXDynamicObject, public CLScripter {
 public:
  CMinister();
  ~CMinister() override;
  CMinister(const CMinister&) = delete;
  CMinister& operator=(const CMinister&) = delete;

  int Update(CVXEvent* event) override { return CVXObj::Update(event); }
  int ParseFields(CVXParser& parser) override;
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  // The minister of a row of the minister tables: the one already known under the row's id is
  // updated (isNew false), or a new one is made.
  static CMinister* MakeFromRow(const SMinisterRow& row, bool* isNew);

  // ---- Conversions ----
  static const char* GetToken(int position);
  static int FindType(const char* token);
  static const char* GetCategoryToken(int category);
  static int FindCategoryType(const char* token);
  static int FindCategory(const char* abbreviation);
  static int FindLoyalty(const char* word);
  static int FindPersonality(const char* name);
  static const char* GetCategoryName(int category);
  const char* GetCategoryName() const { return GetCategoryName(m_Category); }
  static const char* GetGovernmentName(int position);
  const char* GetLoyaltyName() const { return nullptr; }
  static int GetShadowCabinetType(int shadow);
  static int GetAlignmentType(int category);
  static bool IsFascist(int category) { return category < 3; }
  static bool IsDemocratic(int category) { return category >= 3 && category <= 6; }
  static bool IsCommunist(int category) { return category > 6; }
  bool IsFascist() const { return IsFascist(m_Category); }
  bool IsDemocratic() const { return IsDemocratic(m_Category); }
  bool IsCommunist() const { return IsCommunist(m_Category); }

  // ---- Setters and queries ----
  void SetPicName(const char* text);
  const char* GetPicName() const { return m_Picture; }
  void SetLoyalty(int loyalty);
  int GetLoyalty() const { return m_Loyalty; }
  void SetPersonality(int personality);
  int GetPersonality() const { return m_Personality; }
  void SetCategory(int category) { m_Category = category; }
  int GetCategory() const { return m_Category; }
  void AddAcceptedCategory(int category);
  bool AcceptsCategory(int category) const { return m_AcceptedCategories.Contains(category); }
  void SetStartYear(int year) { m_StartYear = year; }
  int GetStartYear() const { return m_StartYear; }
  void SetCountry(int country) { m_Country = country; }
  int GetCountry() const { return m_Country; }
  void SetPosition(int position) { m_Position = position; }
  int GetPosition() const { return m_Position; }
  void AddCabinet(int cabinet) { m_Cabinets.AddTail(cabinet); }
  bool IsInCabinet(int cabinet) const { return m_Cabinets.Contains(cabinet); }
  CList<int>& GetCabinets() { return m_Cabinets; }
  CList<int>& GetAcceptedCategories() { return m_AcceptedCategories; }
  CList<int>& GetAYears() { return m_AYears; }
  CList<int>& GetBYears() { return m_BYears; }

  // ---- Personalities ----
  const char* GetPersonalityName() const;
  const char* GetPersonalityDesc() const;
  // The effect text; null for a personality above 80. The text lives in the minister's own
  // buffer until the next call.
  const char* GetPersonalityEffects() const;
  const char* GetPersonalityFullDesc() const;
  static float GetDiploBonus(int personality, int action, bool sameAlignment, bool smallTarget);
  static int GetSpecialCondition(int personality, int action);
  // The suffix of a personality's text keys ("NPERSONALITY_" and "DPERSONALITY_" + suffix) and
  // its first table name; null outside 0-80.
  static const char* GetPersonalitySuffix(int personality);
  static const char* GetPersonalityTableName(int personality);
  static bool IsForeignMinisterPersonality(int personality) {
    return personality >= 1 && personality <= 7;
  }

 private:
  int32_t m_Personality = 0;
  int32_t m_Loyalty = 5;
  int32_t m_StartYear = 0;
  int32_t m_Category = CAT_MARKET_LIBERAL;
  char m_Picture[64] = {};
  CList<int> m_AcceptedCategories;
  int32_t m_Country = 164;
  int32_t m_Position = GOV_NONE;
  CList<int> m_Cabinets;
  CList<int> m_AYears;
  CList<int> m_BYears;
  mutable std::string m_Effects;
  mutable std::string m_FullDesc;
};
