#pragma once
// A peace offer between the two sides of a war: provinces with their new owners, a puppet
// regime, military access, disarmament, annexation, and whether either side makes a separate
// peace; the operations the peace window and the computer players build offers with.
#include <cstdint>

#include "core/Identity.h"
#include "core/List.h"
#include "core/VXID.h"
#include "core/VXObj.h"
#include "script/Script.h"
#include "session/Global.h"

class CVXAlliance;
class CVXParser;
class CVXWar;
class CVXWarScoreDB;
struct CVXCreatePeaceOfferEventData;

// One side of a negotiation.
class CVXPeaceSide {
 public:
  // The war's side and score table of the side's country.
  void updateSideFromWar(CVXWar* war);

  CVXAlliance* m_pAlliance = nullptr;
  CVXWarScoreDB* m_pScores = nullptr;
  bool m_bSeparate = false;
  int32_t m_Country = 0;
};

class CVXPeaceOffer : public CVXObj, public CVXDynamicObject, public CLScripter {
 public:
  CVXPeaceOffer() = default;
  CVXPeaceOffer(const CVXPeaceOffer&) = delete;
  CVXPeaceOffer& operator=(const CVXPeaceOffer&) = delete;

  using CVXObj::Update;
  int ParseFields(CVXParser& parser) override;
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  // The terms of a creation event whose data block holds size bytes: the named fields and the
  // province pairs, as many as the count, the 2,608 slots and the block itself allow.
  void SetFromEvent(const CVXCreatePeaceOfferEventData& data, int size);
  // Names a province and its new owner; false when the 2,608 slots are full.
  bool AddProvince(int province, int newOwner);
  void CalculateScore();
  bool IsWhitePeace() const { return m_Score == 0; }
  // Who would own the province under the offer, for the side given.
  int GetPotentialNewOwner(const CVXPeaceSide& side, int province) const;
  // The other side's country's provinces that may still be named (a new list, the caller's).
  CList<int>* GetEligibleProvinces(const CVXPeaceSide& side, const CVXPeaceSide& other,
                                   bool flag) const;
  bool NamesProvince(int province) const;

  int32_t m_Type = 0;
  CVXID m_War = NOID;
  int32_t m_From = 0;
  int32_t m_To = 0;
  int32_t m_WarScore = 0;
  int32_t m_ProvinceCount = 0;
  int32_t m_Provinces[PROVINCE_SLOTS] = {};
  int32_t m_NewOwners[PROVINCE_SLOTS] = {};
  bool m_bSeparateFrom = false;
  bool m_bSeparateTo = false;
  int32_t m_AnswersExpected = 0;
  int32_t m_Acceptances = 0;
  int32_t m_Refusals = 0;
  bool m_bAnnexation = false;
  bool m_bDemanding = false;
  float m_Value = 0.0f;
  int32_t m_Score = 0;
  int32_t m_Continent = 0;
  bool m_bPuppet = false;
  bool m_bAccess = false;
  bool m_bDisarm = false;
};
