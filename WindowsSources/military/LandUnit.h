#pragma once
// An army: a unit of land divisions that marches province by province, digs in, boards fleets
// and lands from them, rides in transport planes and retreats by its own rule.
#include "military/CarriedUnit.h"

class CVXNavalUnit;
class CVXAirUnit;

class CVXLandUnit : public CVXCarriedUnit {
 public:
  explicit CVXLandUnit(CVXCountry* owner = nullptr);
  ~CVXLandUnit() override;

  CVXUnit* GetArmy() override { return this; }
  bool isLandUnit() const override { return true; }
  float CalcCombinedArmsLevel(VLTDivisionType added, CDivision* removed) override;
  VLTDivisionType CalcMostNeededDivision() override;
  // The type of the division the army can best give up; DIV_NONE for none.
  VLTDivisionType CalcLeastNeededDivision() override;
  CDivision* LeastNeededDivision();
  void SetCountry(CVXCountry* country) override;
  float GetFit(CDivision* division) override;
  bool MayAttack() override;
  void SetTechSpriteLevel() override;
  // The picture of the army's counter and the division type it shows (also its strip frame).
  void SetCorrectSprite() override;
  VLTDivisionType GetSpriteType() const;
  VLTDivisionType GetUnitType() const override;
  CList<CVXUnit*>* GetProvinceUnitList() override;
  // The fleet the army is aboard (not the planes that carry paratroopers).
  CVXUnit* GetCarrier() const override;

  float GetMovementSpeed(CProvince& province) override;
  int GetRetreatProvinceID(bool stayIfAttacking) override;
  bool CanRetreatTo(int province) override;
  using CVXCarriedUnit::SetInProvince;
  // Without a fleet: placing on land (province 0: aboard a transport plane). With a fleet: the
  // army lands from it when aboard, else boards it.
  void SetInProvince(int province, CVXNavalUnit* fleet) override;
  int GetWeight() const override { return GetSize(); }

  void DigIn();
  bool HasAttackableEnemiesIn(CProvince& province) const;
  bool IsInCombatIn(CProvince& province) const;
  float CalcSupplyDistanceMod() const;
  SDivisionUnitFacts GetDivisionFacts() const override;
  SDivisionUnitFacts GetDivisionPlaceFacts() const override;

  // Set by the computer players.
  int32_t stagingProvince = 0;
  int32_t attackTarget = 0;
  bool invasion = false;
  float digIn = 0.0f;  // 0 to 20
  // The shares of infantry, cavalry and artillery a scenario gives; never written.
  float infantryShare = 0.0f;
  float cavalryShare = 0.0f;
  float artilleryShare = 0.0f;
  CVXNavalUnit* carryingFleet = nullptr;
  CVXAirUnit* carryingAir = nullptr;

 private:
  bool HasStaticDivision() const;
  float FastShare(int extraFast, int extraOther) const;
};
