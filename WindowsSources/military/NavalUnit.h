/*
 * Ties together a list of ships, inherited from CVXUnit, and two further unit lists for what those
 * ships carry. The short questions about cargo are answered straight from these lists, while free
 * room is worked out from total and used capacity at each call. The overrides let code that holds
 * a plain CVXUnit get a fleet's answers, some of them fixed values.
 */
#pragma once
// A fleet: ships that sail between sea provinces and ports, keep a naval base their range counts
// from, carry armies in transport ships and air units on carriers, and choose whom to fight.
#include "military/Unit.h"
#include "military/UnitList.h"

class CVXLandUnit;
class CVXAirUnit;
class CBuilding;

class CVXNavalUnit : public CVXUnit {
 public:
  explicit CVXNavalUnit(CVXCountry* owner = nullptr);
  ~CVXNavalUnit() override;

  // The unit block: the common statements and the kind's own (savefiles/UnitBlock.cpp).
  int ParseFields(CVXParser& parser) override;
  int Update(CVXEvent* event) override;
  CVXUnit* GetFleet() override { return this; }
  // CVXUnit::CommanderType picks an admiral on this answer, and IsGoodAtASW looks at the ships
  // only when it is true.
  bool isNavalUnit() const override { return true; }
  float CalcCombinedArmsLevel(VLTDivisionType added, CDivision* removed) override;
  int GetTroopPoints() const override { return 1; }
  // CVXUnit's version reports the change of owner to CVXPort, whose gathered set of ship countries
  // would otherwise go stale, so that step has to be kept here.
  void SetCountry(CVXCountry* country) override;
  float GetMaintenanceCost() override { return 1.0f; }
  bool ShouldAttack(CVXNavalUnit* other) override;
  bool TryDetect(CVXNavalUnit* other) override;
  bool IsPureSubmarine() const override;
  void SetTechSpriteLevel() override;
  void SetCorrectSprite() override;
  void SetBase(int province) override;
  float GetPower() override { return 1.0f; }
  int GetUnitSize() const override { return GetSize(); }
  float GetInternalUnitSize() const override { return 1.0f; }
  float GetInternalTotalSize() const override { return 1.0f; }
  VLTDivisionType GetUnitType() const override;
  CList<CVXUnit*>* GetProvinceUnitList() override;

  float GetMovementSpeed(CProvince& province) override;
  float GetAttritionValue(CProvince& province) override;
  float GetAttritionValue() override;
  int GetRetreatProvinceID(bool stayIfAttacking) override;
  bool CanRetreatTo(int province) override;
  void SetInProvince(int province) override;
  void CancelAllMovement() override;

  // Transport.
  int GetTPC() const;
  int GetTransportUnitSize() const { return GetTPC(); }
  int GetUsedTPC() const;
  // Not clamped: with room for 10 and 14 in use it gives -4.
  int GetFreeTPC() const { return GetTPC() - GetUsedTPC(); }
  bool CanLoad(CVXLandUnit* army);
  bool CanLoad(CVXUnitList* armies);
  bool HasTroopsOn() const { return !carriedLand.IsEmpty(); }
  bool HasPlanesOn() const { return !carriedAir.IsEmpty(); }
  // Counts armies, not their divisions: two armies of three divisions each give 2. Air units are
  // left out.
  int GetUnitsOnBoard() const { return carriedLand.GetSize(); }
  bool LoadArmy(CVXLandUnit& army);
  bool UnloadArmy(CVXLandUnit& army);
  bool CanUnload(CProvince& province);
  bool CanUnload();
  bool isRemainOnBoard() const { return remainOnBoard; }
  bool LoadAir(CVXAirUnit& air);
  bool UnloadAir(CVXAirUnit& air);
  bool CanLoadPlane(CVXAirUnit*) const { return false; }
  // Looks at ship types only, so a carrier with nothing in carriedAir still counts.
  bool HasCarriers() const { return GetDivision(DIV_CARRIER) != nullptr; }
  bool HasCarriersWithCag() const;
  // With two armies aboard, false gives 2 and true gives 0, whatever divisions they hold.
  int GetCarriedLandUnits(bool paratroopers) const override {
    return paratroopers ? 0 : carriedLand.GetSize();
  }
  bool CarriesGarrison() const override { return carriedLand.IsGarrison(); }

  // Range and base.
  float GetRange(VLTMissionType mission) const;
  bool IsOutOfRange() const;
  float GetMaxTravelled() const;
  bool WithinRange(CProvince& province, VLTMissionType mission);
  CBuilding* GetNavalBase() const;
  void AssignNavalBase();
  bool CanAttackConvoys() const;

  CDate nextConvoyAttack{};
  // HasTroopsOn, GetUnitsOnBoard and CarriesGarrison keep no copy of their own, so a change to
  // this list shows in them at once.
  CVXUnitList carriedLand;
  CVXUnitList carriedAir;
  bool remainOnBoard = true;
  // The transports a scenario gives; never written.
  float transports = 0.0f;
};
