#pragma once
// What armies and air units share as the units a fleet may carry: one troop point, power and
// upkeep, their divisions as their size, their attrition (their fleet's while aboard), boarding
// from a coast, and their placing with or without a fleet.
#include "military/Unit.h"

class CVXNavalUnit;

class CVXCarriedUnit : public CVXUnit {
 public:
  // The unit block: the common statements and the kind's own (savefiles/UnitBlock.cpp).
  int ParseFields(CVXParser& parser) override;
  int GetTroopPoints() const override { return 1; }
  float GetMaintenanceCost() override { return 1.0f; }
  float GetPower() override { return 1.0f; }
  int GetUnitSize() const override { return GetSize(); }
  float GetInternalUnitSize() const override { return 1.0f; }
  float GetInternalTotalSize() const override { return GetInternalUnitSize(); }
  float GetAttritionValue(CProvince& province) override;
  float GetAttritionValue() override;
  void SetInProvince(int province) override { SetInProvince(province, nullptr); }
  // Without a fleet the unit is placed; with one it leaves the fleet when aboard (an air unit:
  // when aboard or placed elsewhere), else it boards.
  virtual void SetInProvince(int province, CVXNavalUnit* fleet) = 0;
  // The room the unit takes aboard a fleet.
  virtual int GetWeight() const = 0;
  // Whether the owner's fleets in an ocean province next to the unit have room for it and for the
  // armies already waiting to board there.
  bool CanLoadTo(CProvince& sea);

  static float GetPower(float, float) { return 1.0f; }
  static int GetPower(CVXCountry&, int a, int b, int c) { return a + b + c; }
  int GetBuildCost() const { return 1; }
};
