#pragma once
// The country object of a computer-run country: it owns the country's king, answers other
// countries' offers, and passes its manpower gains and changes of land areas to the king.
#include "country/Country.h"

class CAIKing;

class CVXAI : public CVXCountry {
 public:
  CVXAI();
  ~CVXAI() override;

  // The king's start, then the country's own.
  int Init() override;
  // Cancels the king and lets the units go; the country runs on without a king.
  void Cleanup() override;
  // The end of a game: the king's agents, then the king, go.
  int Shutdown() override;
  bool IsAI() const override { return true; }
  // Gains reach the king's pool; losses do not.
  void AddManPower(float amount) override;
  void DeleteUnit(const DynamicID& id) override;
  void AddLandArea(CVXLandArea& area) override;
  bool RemoveLandArea(CVXLandArea& area) override;

  // ---- Answers to other countries' offers (on the deciding machine) ----
  int handleDiplomaticEvent(CVXDiplomaticEvent* event) override;
  int handleOfferMilitaryAccess(CVXTwoCountryEvent* event) override;
  int handleOfferPeace(CVXPeaceOfferEvent* event) override;
  int handleInviteAlliance(CVXAllianceEvent* event) override;
  int handleAskJoinAlliance(CVXAllianceEvent* event) override;
  int handleAddDivision(CVXAddDivisionEvent* event) override;

  // ---- Air missions weighed by the air marshal's wishes ----
  float EvaluateAirSuperiorityCombat(CAirAiSample& own, CAirAiSample& enemy,
                                     CProvince& target) override;
  float SumAirSuperiorityCombats(const CAirAiSample& own, const CAirAiSample& enemy,
                                 CProvince& target, int times) override;
  float EvaluateInterdictionCombat(CAirAiSample& own, CAirAiSample& enemy,
                                   CProvince& target) override;
  float EvaluateLogisticalStrikeCombat(CAirAiSample& own, CAirAiSample& enemy,
                                       CProvince& target) override;
  // -1000 over land.
  float EvaluateNavalStrikeCombat(CAirAiSample& own, CAirAiSample& enemy,
                                  CProvince& target) override;

  virtual bool HasKing() const { return m_pKing != nullptr; }
  virtual void AddMerchants(float) {}
  virtual void AddColonists(float) {}
  virtual void AddDiplomats(float) {}
  virtual void ChangeTreasury(float amount, bool flag);

  // A unit of another country became this country's: the active king takes it; without one it
  // leaves the agent it had.
  void GainUnit(CVXUnit& unit);

  // The country handed military control to a country that is not computer-run.
  bool IsControlled() const;
  CAIKing* GetKing() const { return m_pKing; }

  // Every computer player hears of the wars under way when the game begins (host only).
  static void OnGameStarted();
  static void TotalShutdown();

  uint8_t m_CivilWar = 0;
  uint8_t m_ShuttingDown = 0;

 protected:
  bool KingActive() const;
  // The computer answers offers on the deciding machine while its king is active.
  bool Answers() const;

 private:
  CAIKing* m_pKing = nullptr;
};
