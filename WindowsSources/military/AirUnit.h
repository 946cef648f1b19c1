/*
 * Gives shared unit code the answers of the air kind, mostly as overrides of CVXCarriedUnit and
 * CVXUnit. GetCarrier decides whose attrition counts: when it returns a fleet, the base class
 * passes the question on to that fleet, otherwise it works from the province. Placing goes through
 * the two-argument SetInProvince, and boarding from a coast asks GetWeight. The paratroopers, the
 * carrier and the two plans are public fields, so other code can change them without the methods
 * here.
 */
#pragma once
// An air unit: wings that live at an air base (or on a carrier), fly within a range counted from
// it, carry paratroopers and drop them, and fall back to their base.
#include "military/CarriedUnit.h"
#include "military/UnitList.h"

class CVXLandUnit;
class CVXNavalUnit;
class CBuilding;
class CAIAirPlan;

class CVXAirUnit : public CVXCarriedUnit {
 public:
  explicit CVXAirUnit(CVXCountry* owner = nullptr);
  ~CVXAirUnit() override;

  CVXUnit* GetAir() override { return this; }
  bool isAirUnit() const override { return true; }
  void SetCountry(CVXCountry* country) override;
  bool HasNuke() const override;
  bool TryDetect(CVXNavalUnit* fleet) override;
  void SetTechSpriteLevel() override;
  void SetCorrectSprite() override;
  void SetBase(int province) override;
  VLTDivisionType GetUnitType() const override { return DIV_NONE; }
  CList<CVXUnit*>* GetProvinceUnitList() override;
  // The carrier fleet the air unit sits on.
  CVXUnit* GetCarrier() const override;

  float GetMovementSpeed(CProvince& province) override;
  int GetRetreatProvinceID(bool stayIfAttacking) override;
  bool CanRetreatTo(int province) override;
  using CVXCarriedUnit::SetInProvince;
  // The base's one-argument form calls this one with a null fleet. The using line above is needed
  // because an override hides the base overloads of the same name; without it a call with a
  // province alone would not compile on a CVXAirUnit.
  void SetInProvince(int province, CVXNavalUnit* carrierFleet) override;
  int GetWeight() const override { return 1; }

  bool IsStrategic() const;
  bool IsPureFighter() const;
  bool IsPureTactical() const;
  bool IsPureNaval() const;
  bool IsPureStrategic() const;
  bool IsFighter() const;
  bool IsTactical() const;
  bool IsNaval() const;
  bool NeedsEscortFighters() const;
  bool IsAtBase() const override;
  int GetCarriedLandUnits(bool paratroopers) const override;
  bool CarriesGarrison() const override;
  SDivisionUnitFacts GetDivisionFacts() const override;
  bool IsInAir() const;

  float GetRange() const;
  bool WithinRange(CProvince& province);
  bool WithinRebaseRange(CProvince& province);
  CBuilding* GetAirBase() const;
  void AssignAirBase();

  int GetAvailableCapacity() const;
  bool CanAddParatrooper(CVXLandUnit* army) const;
  void AddParatrooper(CVXLandUnit* army);
  void RemoveParatrooper(CVXLandUnit* army);
  bool CanParadrop() const;
  float GetSupplyTransportCapacity() const;

  void SetNewAirPlan(CAIAirPlan* plan) { newAirPlan = plan; }
  CAIAirPlan* GetNewAirPlan() const { return newAirPlan; }
  void SetCurrentAirPlan(CAIAirPlan* plan) { currentAirPlan = plan; }
  CAIAirPlan* GetCurrentAirPlan() const { return currentAirPlan; }

  CVXUnitList paratroopers;
  CVXID carrierId = NOID;
  CAIAirPlan* newAirPlan = nullptr;  // owned; the computer player deletes its plans
  CAIAirPlan* currentAirPlan = nullptr;
  CVXNavalUnit* carrier = nullptr;
};
