#pragma once
// An army: a unit of land divisions that marches province by province, digs in, boards fleets
// and lands from them, rides in transport planes and retreats by its own rule.
#include "military/Unit.h"

class CVXNavalUnit;
class CVXAirUnit;

class CVXLandUnit : public CVXUnit {
 public:
  explicit CVXLandUnit(CVXCountry* owner = nullptr);
  ~CVXLandUnit() override;

  int ParseFields(CVXParser& parser) override { return CVXObj::ParseFields(parser); }
  CVXUnit* GetArmy() override { return this; }
  bool isLandUnit() const override { return true; }
  float CalcCombinedArmsLevel(VLTDivisionType added, CDivision* removed) override;
  VLTDivisionType CalcMostNeededDivision() override;
  // The type of the division the army can best give up; DIV_NONE for none.
  VLTDivisionType CalcLeastNeededDivision() override;
  CDivision* LeastNeededDivision();
  int GetTroopPoints() const override { return 1; }
  void SetCountry(CVXCountry* country) override;
  float GetMaintenanceCost() override { return 1.0f; }
  float GetFit(CDivision* division) override;
  bool MayAttack() override;
  void SetTechSpriteLevel() override;
  // The picture of the army's counter and the division type it shows (also its strip frame).
  void SetCorrectSprite() override;
  VLTDivisionType GetSpriteType() const;
  float GetPower() override { return 1.0f; }
  int GetUnitSize() const override { return GetSize(); }
  float GetInternalUnitSize() const override { return 1.0f; }
  float GetInternalTotalSize() const override { return GetInternalUnitSize(); }
  VLTDivisionType GetUnitType() const override;
  CList<CVXUnit*>* GetProvinceUnitList() override;
  // The fleet the army is aboard (not the planes that carry paratroopers).
  CVXUnit* GetCarrier() const override;

  float GetMovementSpeed(CProvince& province) override;
  float GetAttritionValue(CProvince& province) override;
  float GetAttritionValue() override;
  int GetRetreatProvinceID(bool stayIfAttacking) override;
  bool CanRetreatTo(int province) override;
  void SetInProvince(int province) override { SetInProvince(province, nullptr); }
  // Without a fleet: placing on land (province 0: aboard a transport plane). With a fleet: the
  // army lands from it when aboard, else boards it.
  void SetInProvince(int province, CVXNavalUnit* fleet);

  static float GetPower(float, float) { return 1.0f; }
  static int GetPower(CVXCountry&, int a, int b, int c) { return a + b + c; }
  int GetBuildCost() const { return 1; }
  int GetWeight() const { return GetSize(); }

  void DigIn();
  bool HasAttackableEnemiesIn(CProvince& province) const;
  bool IsInCombatIn(CProvince& province) const;
  float CalcSupplyDistanceMod();
  bool CanLoadTo(CProvince& sea);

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
