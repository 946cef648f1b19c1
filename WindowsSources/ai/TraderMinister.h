#pragma once
// The trade minister of a computer player: what the country lacks and has to spare, the trade
// agreements that cost it too much, one new agreement with the best partner, and help for allies.
#include <vector>

#include "ai/AIPlan.h"
#include "core/List.h"
#include "session/Global.h"

class CTradeDeal;
class CVXTreaty;

class CAITraderMinister : public CAIMinister {
 public:
  static constexpr int RESOURCE_COUNT = 6;

  explicit CAITraderMinister(CAIKing& king) : CAIMinister(king) {}
  ~CAITraderMinister() override { ClearCoolDown(); }

  const char* GetName() override { return "Trade minister"; }
  void Start() override;
  void NotifyTick(int value) override;
  void Cleanup() override;

  void CalcResourceNeeds();
  void CheckExistingDeals();
  void MakeNewDeals();
  void HelpAllies();

  // What a treaty costs the country to keep, and whether it gives anything away.
  float CostOfTreaty(const CVXTreaty& treaty, bool& gives) const;
  // The daily balance of a raw material for a partner, less what it receives through deals.
  static float PartnerBalance(const CVXCountry& partner, int resource);
  // The worth of trading with the candidate; 0 or less when it is no partner.
  float ScorePartner(const CVXCountry& candidate) const;
  // What weighs a partner's trade into its score: the preferences, relation, distance and the
  // agreement's efficiency.
  struct SPartnerWeight {
    float Score(float value) const;
    bool preferred = false;
    float favored = 1.0f;
    float eradicate = 0.0f;  // 0: none
    float share = 0.0f;
  };
  SPartnerWeight WeightOf(const CVXCountry& candidate) const;
  // The worth of the candidate's trade, before it is weighed: what it can sell of what the
  // country lacks, and up to as much again by what it would take of the surplus. The raw
  // materials' worths to the country are given, as Mod reads them.
  float TradeWorth(const CVXCountry& candidate, const float* mod) const;
  // The partner offered an agreement, the best scoring; null for none, or when a player's
  // country was asked too lately. It counts down the waits of the decliners it meets.
  const CVXCountry* ChoosePartner();
  // The same scan weighing nobody: it only counts down the waits of the decliners it meets, and
  // ends where a player's country asked too lately would end it.
  void CountWaits();
  // The agreement offered to the partner; false when there is nothing to ask or pay with.
  bool BuildDeal(const CVXCountry& partner, CTradeDeal& deal) const;
  // The same, with the supplies to spare given as SpareSupplies gives them.
  bool BuildDeal(const CVXCountry& partner, CTradeDeal& deal, float spare) const;
  // The supplies the country can spare to pay with, in a day's output of IC; below 0 for none.
  float SpareSupplies() const;
  // Whether no agreement can be built with any partner, as BuildDeal would find with these
  // supplies to spare: no raw material to spare and the supplies worth nothing or less, while
  // every lacking raw material is worth more than nothing.
  bool NothingToPayWith(float spare) const;
  // A country that declined an offer is passed over for the next scans.
  void AddDecliner(int country);

  float m_Need[RESOURCE_COUNT] = {};
  bool m_NeedsTrade = false;
  bool m_CanHelp = false;
  CList<VLTCountryValue*> m_CoolDown;

 private:
  // What a scan weighs every candidate against: the raw materials' worths, and which of them the
  // country lacks or has to spare (bit r for raw material r).
  struct SScanTerms {
    float mod[4] = {};  // oil, energy, metal, rare materials
    unsigned lacking = 0;
    unsigned spare = 0;
    bool noneBelowNothing = true;  // no worth below 0
  };
  SScanTerms ScanTerms(const float* mod) const;
  // With the candidate's raw balances and the raw materials it has to spare, as a scan reads
  // them.
  float TradeWorth(const CVXCountry& candidate, const SScanTerms& terms, const float* raw,
                   unsigned surplus) const;
  // ChoosePartner, or CountWaits when it weighs nobody.
  const CVXCountry* Scan(bool weigh);
  void ClearCoolDown();
  float Mod(int resource) const;

  // The room of the treaties CheckExistingDeals gathers.
  std::vector<CVXTreaty*> m_Gathered;
};
