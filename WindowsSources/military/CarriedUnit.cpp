// The attrition and boarding rule armies and air units share.
#include "military/CarriedUnit.h"

#include "military/UnitRules.h"
#include "savefiles/SaveBlocks.h"

using namespace unitrules;

float CVXCarriedUnit::GetAttritionValue(CProvince& province) {
  if (IsEmpty()) return 0.0f;
  return static_cast<float>(LandWeight(province.GetUnitList())) / 100.0f;
}

float CVXCarriedUnit::GetAttritionValue() {
  if (CVXUnit* fleet = GetCarrier()) return fleet->GetAttritionValue();
  CProvince* here = GetProvince();
  return here ? GetAttritionValue(*here) : 0.0f;
}

bool CVXCarriedUnit::CanLoadTo(CProvince& sea) {
  CProvince* here = GetProvince();
  if (!IsOcean(sea) || here == nullptr || owner == nullptr) return false;
  if (!IsNeighbour(*here, sea.GetNumber())) return false;
  CVXUnitList list;
  Fill(list, sea.GetUnitList());
  // The weights waiting are never below 0, so an air unit (weight 1) needs a free place too.
  return list.GetAvailableTPC(*owner) >= GetWeight() + list.GetLoadingWeight(*owner, sea);
}

int CVXCarriedUnit::ParseFields(CVXParser& parser) { return ReadUnitBlock(*this, parser); }
