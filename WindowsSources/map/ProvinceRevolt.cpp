// Province revolt risk with its explanation, the monthly fall of the base risk, the strategic
// value, and the province's worth in war and peace.
#include <cmath>
#include <cstdlib>

#include "core/TextFormat.h"
#include "map/CountryView.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "script/NewText.h"
#include "session/Global.h"

namespace {
// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int RoundHalfAway(float x) { return static_cast<int>(std::lround(x)); }
int Clamp100(int x) { return x < 0 ? 0 : (x > 100 ? 100 : x); }
}  // namespace

// Only units of the ruler or of a country allied with it hold the province down. A land division
// with suppression 2 at strength 100 gives 2 under divisor 100 and 0.4 under divisor 500.
float CProvince::UnitSuppression(CVXUnit* unit, CVXCountry* ruler, float divisor) const {
  CVXCountry* owner = unit->GetCountry();
  if (owner == nullptr) return 0.0f;
  if (owner != ruler && !MapCountry::IsAllied(*owner, MapCountry::Id(ruler))) return 0.0f;
  const float f = unit->GetMission().type == MISSION_ANTI_PARTISAN_DUTY
                      ? 2.0f * MapCountry::AntiPartisanFactor(*owner)
                      : 1.0f;
  float s = 0.0f;
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) {
    const CDivision* division = *it;
    if (division == nullptr || !division->IsLand()) continue;
    s += static_cast<const CLandDivision*>(division)->GetSuppression() * f * division->strength /
         divisor;
  }
  return s;
}

// Stores the risk without units and the risk with them, and returns the second. With no owner or
// no controller it returns 0 and leaves both stored values as they were.
int CProvince::CalcRevoltRisk() {
  if (_pOwner == nullptr || _pController == nullptr) return 0;
  // Under rebel control the owner's dissent, modifiers and units are the ones that count.
  CVXCountry* ruler = MapCountry::Id(_pController) == MAP_REBEL_COUNTRY ? _pOwner : _pController;
  float x = static_cast<float>(_BaseRevoltRisk) + MapCountry::Dissent(*ruler);
  if (!IsNational(*ruler)) {
    float y = x + 1.0f;
    // A foreign ruler adds the distance between the two government types plus one: types 2 and 5
    // add 4. The fascist and communist terms below come on top.
    if (ruler != _pOwner) {
      const int rulerType = MapCountry::GovernmentType(*ruler);
      y += static_cast<float>(std::abs(MapCountry::GovernmentType(*_pOwner) - rulerType) + 1);
      if (MapCountry::IsFascist(*ruler))
        y += static_cast<float>((3 - rulerType) * 3);
      else if (MapCountry::IsCommunist(*ruler))
        y += static_cast<float>(rulerType - 6) * 1.5f;
    }
    x = y * MapCountry::OccupiedDissentMod(*ruler);
    // The first 30 points are forgiven here, as for national provinces below: 45 becomes 15 and 20
    // becomes 0.
    if (IsColonial()) x = x >= 30.0f ? x - 30.0f : 0.0f;
  } else {
    x = x * MapCountry::NationalDissentMod(*ruler);
    x = x >= 30.0f ? x - 30.0f : 0.0f;
  }
  x = x * MapCountry::PartisanRiskMod(*ruler);
  float s = 0.0f;
  if (x > 0.0f) {
    for (auto it = _pUnits->Head(); !it.IsNone(); it = it.Next())
      s += UnitSuppression(*it, ruler, 100.0f);
    for (int i = 0; i < _UsableNeighbors; ++i) {
      const CProvince* n = GetNeighbor(i);
      if (n == nullptr || !n->IsLand()) continue;
      for (auto it = n->_pUnits->Head(); !it.IsNone(); it = it.Next())
        s += UnitSuppression(*it, ruler, 500.0f);
    }
  }
  // Suppression is taken from the unclamped risk, so units must first wear down what lies above
  // 100: x = 130 with s = 50 stores 100 before and 80 after.
  _RevoltRiskBefore = Clamp100(RoundHalfAway(x));
  float after = x - s;
  if (after < 0.0f) after = 0.0f;
  if (after > 100.0f) after = 100.0f;
  _RevoltRisk = RoundHalfAway(after);
  return _RevoltRisk;
}

// Recalculates first, so the text matches the current units. The buffer is shared by all
// provinces, so the next call overwrites it.
const char* CProvince::GetRevoltRiskString() {
  static char text[512];
  CalcRevoltRisk();
  FormatText(text, sizeof(text), TextStrings.GetString("PARTISAN_EXPL"), _RevoltRiskBefore,
             _RevoltRisk - _RevoltRiskBefore);
  return text;
}

void CProvince::HandleMonthly() {
  // The cast drops the fraction: a base of 5 less 0.5 is stored as 4.
  const int risk =
      static_cast<int>(static_cast<float>(_BaseRevoltRisk) - gGlobal.m_EconomyVars[28]);
  _BaseRevoltRisk = risk < 0 ? 0 : risk;
}

void CProvince::DetemineStrategicValue() {
  _StrategicValue = 0;
  if (IsWater() || _pOwner == nullptr) return;
  int value = _UsableNeighbors / 2;
  if (_pOwnerArea != nullptr && _pOwnerArea->GetProvinces().GetSize() < 2)
    value += _UsableNeighbors > 0 ? 2 : 1;
  for (int i = 0; i < _UsableNeighbors; ++i) {
    const CProvince* n = GetNeighbor(i);
    if (n == nullptr || n->_pController == nullptr || n->_pController == _pController) continue;
    // Truncating on each pass loses the fraction instead of adding it up: value 3 beside a
    // fortress of level 10 gives 4.2, kept as 4.
    value =
        static_cast<int>(static_cast<float>(value) + (n->GetLandFortressLevel() * 0.02f + 1.0f));
  }
  _StrategicValue = value;
}

// Three victory points and nothing else give 11, or 5.5 for a country to which the province is not
// national. The result is at least 1 unless c is null.
float CProvince::GetWarValue(CVXCountry* c) const {
  if (c == nullptr) return 0.0f;
  float v = GetMaximumIC() + _Output[OUT_OIL] + _Output[OUT_RARE] * 0.5f +
            _Output[OUT_ENERGY] * 0.25f + _Output[OUT_METAL] / 3.0f +
            static_cast<float>(2 * _VictoryPoints + 5) + GetLandFortressLevel() * 0.5f;
  if (HasPort()) v += 2.0f;
  if (!IsNational(*c)) v = v * 0.5f;
  return v < 1.0f ? 1.0f : v;
}

float CProvince::GetPeaceCost(CVXCountry* c) const {
  if (c == nullptr) return 0.0f;
  const float cost = GetWarValue(c) / 3.0f;
  return cost < 1.0f ? 1.0f : cost;
}
