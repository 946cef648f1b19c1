// The province as a receiver of events: the clock, battles, damage, weather patterns and the
// province-change events; and its list of battles.
#include <cstdio>
#include <cstring>

#include "combat/Combat.h"
#include "core/Debug.h"
#include "core/Random.h"
#include "core/TextFormat.h"
#include "map/CountryView.h"
#include "map/MapLinks.h"
#include "map/Province.h"
#include "map/ProvinceSprites.h"
#include "map/Weather.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "politics/Building.h"
#include "politics/Construction.h"
#include "script/NewText.h"
#include "session/EventData.h"
#include "session/WorldLinks.h"
#include "session/event.h"

namespace {

// Indexed by building kind, so the order must follow the project numbering. A kind added without a
// key here would leave a null entry.
constexpr const char* kBombardKeys[PROJECT_COUNT] = {
    "BOMB_NONE", "BOMB_IC",   "BOMB_COAST", "BOMB_LAND", "BOMB_AA", "BOMB_INFRA",
    "BOMB_AIRB", "BOMB_NAVB", "BOMB_RAD",   "BOMB_NUC",  "BOMB_ROC"};

// The damages travel as the bits of 32-bit floats (infrastructure takes fractions, a phase's
// bombs hundredths of a resource).
float AsFloat(int32_t bits) {
  float value;
  // Copies the bits unchanged. The integer 1065353216 comes out as 1.0, where an ordinary
  // conversion would give 1065353216.0.
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}
float BuildingDamage(const CVXBombardData& data, int kind) { return AsFloat(data.buildings[kind]); }

// An event whose data is shorter than the expected struct yields null, so callers must test the
// result before reading any field. Longer data is accepted.
template <class Data>
const Data* Payload(CVXEvent* event) {
  if (event->GetDataSize() < static_cast<int>(sizeof(Data))) return nullptr;
  return reinterpret_cast<const Data*>(event->pData);
}

// Scripted weather events carry the pattern's number; patterns are ids of the weather type.
DynamicID PatternId(const CVXWeatherPatternData& data) {
  return DynamicID(WEATHER_PATTERN_ID_TYPE, data.pattern.number);
}

// Recounts the usage of the province's air base, when it has one.
void CountAirBaseUsage(CProvince& province) {
  // The cast gives null both when there is no base and when the building is of another class, so
  // either case is skipped.
  if (auto* base = dynamic_cast<CAirBase*>(province.GetAirBase())) base->CalcUsage();
}

}  // namespace

// Events without data are dropped at the top, even for kinds that never read it. The result
// depends on the kind of event, not on success: a payload that is too short returns the same value
// as one that was applied.
int CProvince::Update(CVXEvent* event) {
  if (event == nullptr || event->pData == nullptr) return 0;
  switch (event->GetType()) {
    case _CVXEVT_TIMER_HOUR_: {
      // The day's drawn totals start again at midnight, before anything else in that hour.
      if (event->GetDate().hour == 0) _OilDrawnToday = _SuppliesDrawnToday = 0.0f;
      HandleHourlyControl();
      CountAirBaseUsage(*this);
      return 0;
    }
    case _CVXEVT_TIMER_DAY_:
      if (IsLand()) HandleDaily(event->GetDate());
      return 0;
    case _CVXEVT_TIMER_MONTH_:
      HandleMonthly();
      DetemineStrategicValue();
      return 0;
    case _CVXEVT_TIMER_TICK_LOOP_: {
      const CDate* now = MapGameDate();
      // A control date later than the present is pulled back to now.
      if (now != nullptr && _ControlDate > *now) _ControlDate = *now;
      if (_pConstructions != nullptr) ConstructionUpdate(*this, event);
      return 0;
    }
    case _CVXEVT_TICK_ANIMATIONS_:
      for (auto it = _pUnits->Head(); !it.IsNone(); it = it.Next()) (*it)->Update(event);
      if (_pConstructions != nullptr) ConstructionUpdate(*this, event);
      if (_pSprites != nullptr) _pSprites->TickAnimations(event);
      return 0;
    case _CVXEVT_COMBAT_CREATE_: {
      const auto* data = Payload<CVXCombatEventData>(event);
      if (data != nullptr) CombatStarted(data->date, static_cast<int>(data->kind), data->combat);
      return 0;
    }
    case _CVXEVT_COMBAT_DELETE_: {
      const auto* data = Payload<CVXCombatEventData>(event);
      if (data != nullptr) CombatEnded(data->date, static_cast<int>(data->kind), data->combat);
      return 0;
    }
    case _CVXEVT_FORTRESS_DAMAGE_: {
      const auto* data = Payload<CVXFortressEventData>(event);
      if (data == nullptr) return 0;
      SetLandFortressLevel(GetLandFortressLevel() - static_cast<float>(data->landLevels));
      SetCoastalFortressLevel(GetCoastalFortressLevel() - static_cast<float>(data->coastalLevels));
      return 0;
    }
    case _CVXEVT_GAME_STARTED_:
      // Must come first: it fills in a missing owner or controller before the strategic value and
      // the air base are worked out.
      HandleGameStarted();
      DetemineStrategicValue();
      CountAirBaseUsage(*this);
      return 0;
    case _CVXEVT_EXPIRE_CONSTRUCTION_:
      if (_pConstructions != nullptr) ConstructionUpdate(*this, event);
      return 3;
    case _CVXEVT_BOMBARD_DAMAGE_: {
      const auto* data = Payload<CVXBombardData>(event);
      if (data == nullptr) return 0;
      // One kind of event serves two purposes: during the raid it carries damage to apply, at the
      // end it carries figures to report. The closing event must not reach ApplyBombardDamage, as
      // its figures would then be taken off as well.
      if (data->atEnd)
        ShowBombardMessage(*data);
      else
        ApplyBombardDamage(*data);
      return 0;
    }
    case _CVXEVT_CHANGE_MANPOWER_PROVINCE_: {
      const auto* data = Payload<CVXProvinceIncomeData>(event);
      if (data == nullptr) return 3;
      // The fraction is dropped towards zero, so 2.9 counts as 2 and -2.9 as -2. Manpower and its
      // maximum then stop at zero separately: 3 and 10 with a change of -5 become 0 and 5.
      const int change = static_cast<int>(data->change);
      _Manpower = _Manpower + change < 0 ? 0 : _Manpower + change;
      _MaxManpower = _MaxManpower + change < 0 ? 0 : _MaxManpower + change;
      return 3;
    }
    case _CVXEVT_CHANGE_PROVINCE_RRISK_: {
      const auto* data = Payload<CVXProvinceIncomeData>(event);
      if (data == nullptr) return 3;
      const int risk = _BaseRevoltRisk + static_cast<int>(data->change);
      _BaseRevoltRisk = risk < 0 ? 0 : risk;
      return 3;
    }
    case _CVXEVT_SET_CAPITAL_:
      // The capital is set for the owner, even while another country controls the province.
      if (_pOwner != nullptr) MapCountry::SetCapital(*_pOwner, _Number);
      return 3;
    case _CVXEVT_START_PATTERN_:
    case _CVXEVT_ADD_TO_PATTERN_:
    case _CVXEVT_END_PATTERN_: {
      const auto* data = Payload<CVXWeatherPatternData>(event);
      if (data == nullptr) return 3;
      // The three pattern events share one payload, and only the event type tells them apart.
      // Ending a pattern needs just its id.
      if (event->GetType() == _CVXEVT_START_PATTERN_)
        CWeather::StartPattern(PatternId(*data), data->value1, data->value2);
      else if (event->GetType() == _CVXEVT_ADD_TO_PATTERN_)
        CWeather::AddToPattern(PatternId(*data), data->value1, data->value2);
      else
        CWeather::KillPattern(PatternId(*data));
      return 3;
    }
    case _CVXEVT_SET_GROUND_: {
      const auto* data = Payload<CVXIntFloatEventData>(event);
      if (data != nullptr) SetWeather(static_cast<int>(data->value));
      return 3;
    }
    default: return 0;
  }
}

void CProvince::ApplyBombardDamage(const CVXBombardData& data) {
  // Damage only takes away: a negative value or one that is no number changes nothing.
  auto drop = [](float& output, float damage) {
    if (!(damage > 0.0f)) return;
    output -= damage;
    if (output < 0.0f) output = 0.0f;
  };
  // The pairing of fields and resources is not in numeric order and must agree with
  // ShowBombardMessage. Only present output is reduced, so HandleDaily can restore it up to the
  // maximum.
  drop(_Output[OUT_RARE], AsFloat(data.val2));
  drop(_Output[OUT_OIL], AsFloat(data.val4));
  drop(_Output[OUT_METAL], AsFloat(data.val3));
  drop(_Output[OUT_ENERGY], data.f);
  for (int kind = 0; kind < PROJECT_COUNT; ++kind) {
    CBuilding* building = _Buildings[kind];
    const float damage = BuildingDamage(data, kind);
    if (building->IsEmpty() || !(damage > 0.0f)) continue;
    // Damage lowers the current size alone, and SetLevel stops it at zero. A building of size 5
    // standing at 3 that takes 4 damage drops to 0 and can be repaired to 5.
    SetLevel(kind, building->GetCurrentSize() - damage, true);
  }
}

// Collects the non-zero damages into one comma-separated text, then shows at most one message,
// chosen by how the local player is involved. Nothing is shown for a province without a
// controller.
void CProvince::ShowBombardMessage(const CVXBombardData& data) {
  if (_pController == nullptr) return;
  char damage[1024] = "";
  char piece[256];
  auto add = [&](const char* key, auto value) {
    FormatText(piece, sizeof(piece), TextStrings.GetString(key), value);
    // The limit given to strncat is the room left, less one for the terminator it adds, so a long
    // list is cut short instead of overrunning the buffer.
    if (damage[0] != '\0') std::strncat(damage, ", ", sizeof(damage) - std::strlen(damage) - 1);
    std::strncat(damage, piece, sizeof(damage) - std::strlen(damage) - 1);
  };
  for (int kind = 0; kind < PROJECT_COUNT; ++kind) {
    const float value = BuildingDamage(data, kind);
    // Infrastructure is held in fractions and shown as hundredths, so 0.25 is reported as 25.
    if (value != 0.0f)
      add(kBombardKeys[kind], value * (kind == PROJECT_INFRASTRUCTURE ? 100.0f : 1.0f));
  }
  if (AsFloat(data.val4) != 0.0f) add("BOMB_OIL", AsFloat(data.val4));
  if (AsFloat(data.val2) != 0.0f) add("BOMB_RARE_MATERIALS", AsFloat(data.val2));
  if (AsFloat(data.val3) != 0.0f) add("BOMB_METAL", AsFloat(data.val3));
  if (data.f != 0.0f) add("BOMB_ENERGY", data.f);
  if (damage[0] == '\0')
    std::snprintf(damage, sizeof(damage), "%s", TextStrings.GetString("NODAMAGE"));

  CVXCountry* attacker = MapCountry::Get(data.val1);
  // An attacker that cannot be found is reported as -1, with an empty name in the messages below.
  const int attackerId = attacker != nullptr ? data.val1 : -1;
  // The order matters: a local attacker gets its own message even if it also controls the
  // province, then the controller is considered, and others are told only if the province is
  // viewable.
  if (attacker != nullptr && MapCountry::IsLocal(*attacker)) {
    WORLD_SHOW(ShowMapMessage, 142, attackerId, "", GetName(), damage, nullptr, _Number);
  } else if (MapCountry::IsLocal(*_pController)) {
    WORLD_SHOW(ShowMapMessage, 144, attackerId, "", attacker ? MapCountry::Name(*attacker) : "",
               GetName(), damage, _Number);
  } else if (IsViewable()) {
    WORLD_SHOW(ShowMapMessage, 143, attackerId, "", attacker ? MapCountry::Name(*attacker) : "",
               GetName(), damage, _Number);
  }
}

CVXCombat* CProvince::CombatStarted(const CDate& date, int kind, const CVXID& id) {
  if (kind < 1 || kind > 8) {
    ASSERTMSG(0, "Hey - what kind of combat is this!??");
    return nullptr;
  }
  CVXCombat* combat = MakeCombat(*this, kind, id);
  if (combat == nullptr) return nullptr;
  // The date is set before the combat joins the list, so a battle started here is never listed
  // without one.
  combat->SetStartDate(date);
  AddCombat(combat);
  return combat;
}

// The list exists only while there are battles: it is made for the first one and DeleteCombat
// frees it with the last. A null list therefore means no battles.
void CProvince::AddCombat(CVXCombat* combat) {
  _NoUnitsOrBattles = false;
  if (_pCombats == nullptr) _pCombats = new CList<CVXCombat*>;
  _pCombats->AddHead(combat);
  MarkCombatSlot();
}

// The province owns its combats, so this also destroys the object and the caller's pointer is dead
// afterwards. It does not check membership while a list exists; CombatEnded does so beforehand.
void CProvince::DeleteCombat(CVXCombat* combat) {
  if (_pCombats == nullptr) return;
  _pCombats->Remove(combat);
  delete combat;
  if (_pCombats->IsEmpty()) {
    delete _pCombats;
    _pCombats = nullptr;
    MarkCombatSlot();
  }
}

void CProvince::CombatEnded(const CDate&, int, const CVXID& id) {
  CVXCombat* combat = FindCombat(id);
  // The combat is looked up by id alone, so its presence in this province's own list is confirmed
  // before it is destroyed.
  if (combat != nullptr && _pCombats != nullptr && _pCombats->Contains(combat))
    DeleteCombat(combat);
}

void CProvince::FireAAGuns(CList<CDivision*>* targets, bool noStrengthDamage) {
  if (targets == nullptr || _pController == nullptr) return;
  CDivision* picked[1024];
  int count = 0;
  // Copying to an array allows a random pick by index. Divisions after the first 1024 cannot be
  // hit in this call.
  for (auto it = targets->Head(); !it.IsNone() && count < 1024; it = it.Next())
    picked[count++] = *it;
  if (count == 0) return;
  const float firepower = GetAAGuns() * MapCountry::AAEfficiency(*_pController);
  // A fraction of firepower still gives a whole shot: 2.5 fires three times, and 0 does not fire.
  for (int shot = 0; static_cast<float>(shot) < firepower; ++shot) {
    CDivision* target = nullptr;
    // A division whose pending losses already use up both strength and organisation is passed
    // over, which spreads the fire. The third pick stands whatever its state, so the search always
    // ends.
    for (int pick = 0; pick < 3; ++pick) {
      target = picked[vxrand() % count];
      if (pick == 2) break;
      const float strength = target->strength - target->m_PendingStrengthLoss;
      const float organisation = target->organisation - target->m_PendingOrgLoss;
      if (strength > 0.0f || organisation > 0.0f) break;
    }
    FireAA(target, noStrengthDamage);
  }
}

void CProvince::FireAA(CDivision* division, bool noStrengthDamage) {
  if (division == nullptr) return;
  const bool air = division->IsAir();
  const bool naval = !air && division->IsNaval();
  if (air || naval) {
    const float defence = air ? static_cast<const CAirDivision*>(division)->GetSurfaceDefence()
                              : division->GetAirDefence();
    // Each point of defence allows one chance to escape, and the chance is spent even if it fails.
    // Defence 3.7 with 2 used leaves 1.7, so a roll is made and 75 in 100 escape; with 3 used, 0.7
    // is cut to 0 and the hit is certain.
    if (static_cast<int>(defence - static_cast<float>(division->m_DefenceRollsUsed)) > 0) {
      const int r = vxrand();
      ++division->m_DefenceRollsUsed;
      if (r % 100 < 75) return;
    }
  }
  // A hit costs 1 to 3 strength. Ships also lose 0.30 or 0.45 organisation, and once below 50
  // strength they lose organisation only.
  float strength = static_cast<float>(vxrand() % 3 + 1);
  float organisation = 0.0f;
  if (naval) {
    organisation = static_cast<float>(vxrand() % 2 + 2) * 0.15f;
    if (division->strength < 50.0f) strength = 0.0f;
  }
  // Losses are only added to the pending totals, which FireAAGuns reads when picking later
  // targets. noStrengthDamage cancels the strength part alone, so ships still lose organisation.
  division->m_PendingStrengthLoss += noStrengthDamage ? 0.0f : strength;
  division->m_PendingOrgLoss += organisation;
}
