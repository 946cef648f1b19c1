#pragma once
// The foreign minister of a computer player: every few days it weighs the diplomatic actions
// open toward every other country and carries out the best one; it makes war and peace, and
// answers the peace and trade offers the country receives.
#include "ai/AIPlan.h"
#include "country/Country.h"
#include "country/CountryTypes.h"
#include "politics/TradeDeal.h"

class CVXWar;
class CVXDipRelation;
class CVXPeaceOffer;
class CVXPeaceSide;

// One candidate action.
struct DiplomaticProposal {
  VLTDiplomacyAction action = DIPLO_DECLARE_WAR;
  int32_t type = 0;
  CVXCountryID target = 0;
  float score = 0.0f;
  float cost = 0.0f;
};

class CAIForeignMinister : public CAIMinister {
 public:
  explicit CAIForeignMinister(CAIKing& king) : CAIMinister(king) {}

  const char* GetName() override { return "Foreign minister"; }
  void Start() override;
  void Cleanup() override;
  void NotifyTick(int value) override;
  void SetNextTick();

  // Replaces the best proposal when the score is strictly higher; the cost is the action's.
  void Propose(VLTDiplomacyAction action, int type, CVXCountryID target, float score);
  void Propose(const DiplomaticProposal& proposal);
  // The single best proposal carried out, when it is worth it and affordable.
  void CarryOutBest();
  void WarAI();
  void PeaceAI();
  // Whether the minister may send diplomats to the target now.
  bool PassesSendGate(CVXCountryID target) const;
  // The same on the given day number (the round's, read once).
  bool PassesSendGate(CVXCountryID target, int today) const;

  // --- War and peace ---------------------------------------------------------------------
  // w is the country's EvaluateWar of the target, weighed with what the round read once.
  void ConsiderWar(CVXCountryID target, float w);
  // ConsiderWar of a target the country may declare war on, weighed with the round's facts.
  void WeighWar(CVXCountryID target, const CVXCountry::SWarFacts& facts);
  // WeighWar of the target when the country may declare war on it now (CanDeclareWarIn).
  void WeighWarIfDeclarable(CVXCountryID target, const CVXCountry::SWarFacts& facts);
  bool EvaluatePeaceOffer(CVXCountryID target);
  bool OfferPeace(CVXCountryID target, bool a, bool b, bool whitePeace);
  bool SueForPeace(CVXCountryID target, bool a, bool b, bool c);
  bool ShallWeAcceptPeaceOffer(CVXCountryID sender, const DynamicID& offer);
  // The candidates with a priority each, best first (a list of province and priority pairs,
  // the caller's).
  CList<VLTProvinceFloat*>* GetPrioSortedEligibleProvs(CVXWar& war, CVXPeaceOffer* offer,
                                                       CVXPeaceSide* side, CList<int>* candidates,
                                                       CList<int>* taken, bool loserGives,
                                                       bool widen);
  // The next pass's candidates: the narrow search first, the wide one once it has none (widen
  // then stays set); null when even that finds none.
  CList<VLTProvinceFloat*>* NextEligibleProvs(CVXWar& war, CVXPeaceOffer* offer, CVXPeaceSide* side,
                                              CList<int>* candidates, CList<int>* taken,
                                              bool loserGives, bool& widen);
  int PercOccupied(CVXCountryID country) const;
  int PercOccupiedNational(CVXCountryID country) const;
  bool IsAccessGoodIdea(CVXCountry* country);
  bool IsVassalGoodIdea(CVXCountry* country);
  bool IsDisarmGoodIdea(CVXCountry* country);
  float EvaluatePuppet(CVXCountryID target);

  // --- Alliances, access and influence -------------------------------------------------------
  void CalcNationalOccupiers();
  void CheckAccessNeeded(CVXCountryList* list);
  void AllianceChoice(CVXCountryID target);
  float EvaluateAlliance(CVXCountryID target);
  float EvaluateLeaveAlliance(CVXCountryID target);
  float EvaluateInfluenceNation(CVXCountryID target);
  float EvaluateCoup(CVXCountryID target);
  // The conditions of a coup that read no random draw: without them it scores -1.
  bool CoupPossible(CVXCountryID target) const;
  float EvaluateMilitaryAccess(CVXCountryID target);
  float EvaluateGuaranteeIndependence(CVXCountryID target);
  float EvaluateDemandTerritory(CVXCountryID target);
  float EvaluateOpenNegotiations(CVXCountryID target);
  bool ShouldWeAcceptTrade(CVXCountryID proposer, const CTradeDeal& deal);
  void CheckLiberation();
  // The country's GetGovernmentType (the country of the id), kept for the rounds while no
  // policy's type may have changed.
  static int GovernmentOf(CVXCountryID id, const CVXCountry& country);

  DiplomaticProposal m_Best;
  CVXCountryID m_LastTarget = 0;
  int32_t m_LastAction = 0;
  CVXCountryID m_WarCandidate = 0;
  float m_WarValue = 0.0f;
  CVXCountryList m_NationalOccupiers;
  CTradeDeal m_PreparedDeal;
  CVXCountryList m_AccessList;
  float m_PeaceSentValue = 0.0f;
  CVXCountryID m_PeaceSentTarget = 0;
  bool m_PeaceSentOffered = false;
  float m_PeaceReceivedValue = 0.0f;
  CVXCountryID m_PeaceReceivedSender = 0;
  bool m_PeaceReceivedDemanding = false;
  int32_t m_LastDemandDay = 0;

 private:
  // The war value of a target, when the country's evaluation exists; false otherwise.
  bool WarValue(CVXCountryID target, float& value);
  // EvaluateOpenNegotiations of a round that read the target, the flags of the own record of it
  // (CVXDiplomacy::RecordFlags, 0 without diplomacy) and the own master once. Asked of every
  // target of every round, most ending at its first checks: compiled into the rounds, where it
  // is defined (ForeignMinister.cpp) and only asked.
  [[gnu::always_inline]] inline float OpenNegotiationsWith(CVXCountryID target, CVXCountry* partner,
                                                           uint8_t flags, int master);
  // EvaluateOpenNegotiations past its first checks: a master, a puppet or an ally. Kept apart
  // from the rounds.
  [[gnu::noinline]] float NegotiationsWith(CVXCountryID target, CVXCountry& partner);
};
