// What the saved-game blocks need of the three unit kinds: new units, the statements of each
// kind, the units aboard fleets and air units, the unit put in its province and its path set
// going.
#include "military/UnitSaveKinds.h"

#include <vector>

#include "WindowsCompat/Logging.h"
#include "core/Text.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/event.h"

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

constexpr int kLastProvince = 2607;

// A province number of a block: 0 for none, and for a number that names no province.
int ProvinceNumber(const CVXUnit& unit, const char* key, const char* text) {
  const int number = ScriptAtoi(text);
  if (number >= 0 && number <= kLastProvince) return number;
  gLog.warn("unit \"%s\": %s %d is no province; taken as none",
            unit.GetName() ? unit.GetName() : "", key, number);
  return 0;
}

bool ReadArmyStatement(CVXLandUnit& army, CVXParser& parser) {
  const CToken& value = parser.GetValue();
  const bool number = value.type == TOK_NUMBER;
  switch (parser.GetKey().type) {
    case KW_PARATROOPER: army.hasJustDropped = value.type == KW_YES; return true;
    case KW_DIG_IN: army.digIn = parser.ValueFactor(); return true;
    case KW_ATTACK:
      if (value.type == TOK_LBRACE) army.lastAttackDate.ParseFields(parser);
      return true;
    case KW_INVASION: army.invasion = value.type == KW_YES; return true;
    case KW_TARGET: army.attackTarget = ProvinceNumber(army, "target", value.text); return true;
    case KW_STAGING_PROVINCE:
      army.stagingProvince = ProvinceNumber(army, "staging province", value.text);
      return true;
    case KW_INFANTRY:
      if (number) army.infantryShare = parser.ValueFactor();
      return true;
    case KW_CAVALRY:
      if (number) army.cavalryShare = parser.ValueFactor();
      return true;
    case KW_ARTILLERY:
      if (number) army.artilleryShare = parser.ValueFactor();
      return true;
    default: return false;
  }
}

// Off the map and out of its province's list: the unit is aboard.
void TakeOffMap(CVXUnit& unit) {
  if (CProvince* from = CProvince::GetProvince(unit.GetLocation())) from->RemoveUnit(&unit);
  unit.SetLocation(0);
}

}  // namespace

namespace unitsave {

CVXUnit* New(int kind) {
  if (kind == 1) return new CVXNavalUnit(nullptr);
  if (kind == 2) return new CVXAirUnit(nullptr);
  return new CVXLandUnit(nullptr);
}

bool ReadStatement(CVXUnit& unit, CVXParser& parser) {
  const CToken& value = parser.GetValue();
  // A block where a number or a word belongs is passed over whole: its statements are not the
  // unit's, and its "}" must not end the unit's block.
  if (value.type == TOK_LBRACE && parser.GetKey().type != KW_ATTACK) {
    parser.SkipBlock();
    return true;
  }
  if (parser.GetKey().type == KW_MORALE) {
    unit.retreatMorale = parser.ValueFactor();
    return true;
  }
  if (auto* army = dynamic_cast<CVXLandUnit*>(&unit)) return ReadArmyStatement(*army, parser);
  if (auto* fleet = dynamic_cast<CVXNavalUnit*>(&unit);
      fleet && parser.GetKey().type == KW_TRANSPORTS) {
    if (value.type == TOK_NUMBER) fleet->transports = parser.ValueFloat();
    return true;
  }
  return false;
}

// The statements of one key as the unit's block writes them; the shares and the transports are
// read from scenarios and never written.
void Scripts(const CVXUnit& unit, uint32_t key, CLSList* block) {
  auto add = [block](CVXTokenType k, CLScript* value) { block->Append(new CLSymbol(k, value)); };
  if (key == KW_MORALE) return add(KW_MORALE, new CLFloat(unit.retreatMorale));
  const auto* army = dynamic_cast<const CVXLandUnit*>(&unit);
  if (army == nullptr) return;
  switch (key) {
    case KW_PARATROOPER:
      if (army->hasJustDropped) add(KW_PARATROOPER, new CLBool(true));
      break;
    case KW_DIG_IN: add(KW_DIG_IN, new CLFloat(army->digIn)); break;
    case KW_ATTACK: add(KW_ATTACK, army->lastAttackDate.GetScript()); break;
    case KW_INVASION:
      if (army->invasion) add(KW_INVASION, new CLBool(true));
      break;
    case KW_TARGET:
      if (army->attackTarget > 0) add(KW_TARGET, new CLInteger(army->attackTarget));
      break;
    case KW_STAGING_PROVINCE:
      if (army->stagingProvince >= 1)
        add(KW_STAGING_PROVINCE, new CLInteger(army->stagingProvince));
      break;
    default: break;
  }
}

// A carried unit read from its carrier's block goes aboard as its block left it: the boarding
// of play (which clears the army's mission and dig-in and gives an air unit the fleet's
// province as its base) happened before the game was saved.
void Load(CVXUnit& carrier, CVXUnit& cargo) {
  auto* army = dynamic_cast<CVXLandUnit*>(&cargo);
  if (auto* fleet = dynamic_cast<CVXNavalUnit*>(&carrier)) {
    if (army != nullptr) {
      if (fleet->carriedLand.Contains(army)) return;
      fleet->carriedLand.AddTail(army);
      army->carryingFleet = fleet;
    } else if (auto* air = dynamic_cast<CVXAirUnit*>(&cargo)) {
      if (fleet->carriedAir.Contains(air)) return;
      fleet->carriedAir.AddTail(air);
      air->carrier = fleet;
      air->carrierId = fleet->GetID();
    } else {
      return;
    }
  } else if (auto* plane = dynamic_cast<CVXAirUnit*>(&carrier); plane && army) {
    if (plane->paratroopers.Contains(army)) return;
    plane->paratroopers.AddTail(army);
    army->carryingAir = plane;
  } else {
    return;
  }
  TakeOffMap(cargo);
}

void Cargo(const CVXUnit& carrier, CList<CVXUnit*>& aboard) {
  auto copy = [&aboard](const CVXUnitList& list) {
    for (auto it = list.Head(); !it.IsNone(); it = it.Next()) aboard.AddTail(it.Get());
  };
  if (const auto* fleet = dynamic_cast<const CVXNavalUnit*>(&carrier)) {
    copy(fleet->carriedLand);
    copy(fleet->carriedAir);
  } else if (const auto* air = dynamic_cast<const CVXAirUnit*>(&carrier)) {
    copy(air->paratroopers);
  }
}

bool IsAboard(const CVXUnit& unit) {
  if (const auto* army = dynamic_cast<const CVXLandUnit*>(&unit))
    return army->carryingFleet != nullptr || army->carryingAir != nullptr;
  if (const auto* air = dynamic_cast<const CVXAirUnit*>(&unit)) return air->carrier != nullptr;
  return false;
}

// The unit enters the province's list (a fleet in a port enters the port) as it stood when
// saved, and its counter stands where an arrival puts it; what an arrival sets off in play (a
// fleet landing its armies, the home province worked out again, battles) happened before the
// game was saved.
void Place(CVXUnit& unit, int province) {
  unit.SetLocation(province);
  if (CProvince* here = CProvince::GetProvince(province)) here->AddUnit(&unit);
  unit.SetStack(STACK_ORDINARY);
  unit.RefreshStatusBar();
}

void StartPath(CVXUnit& unit, bool retreat) {
  if (unit.path.IsEmpty()) return;
  if (retreat) unit.ShowRetreatFlag();
  CList<int> steps;
  for (auto it = unit.path.Head(); !it.IsNone(); it = it.Next()) steps.AddTail(it.Get());
  unit.handleUnitMovePathEvent(true, steps);
  if (!CVXGame::IsHost()) return;
  auto* update = new CVXUnitServerMoveUpdateEvent(_CVXEVT_UNITSERVERUPDATE_, UNIT_SERVER);
  update->GetBlock()->unit = unit.GetID();
  update->GetBlock()->province = static_cast<uint16_t>(unit.GetNextProv());
  unit.scheduledServerUpdate = update;
  ScheduleLocalEvent(update, unit.stepArrivalDate);
}

// On the host, the wings beyond the limit leave for a new air unit of the owner in the same
// province, in list order, through the owner's global events so every machine does the same.
void SplitAir(CVXUnit& unit, int limit) {
  CVXCountry* owner = unit.GetCountry();
  if (owner == nullptr || limit <= 0 || unit.GetSize() <= limit) return;
  const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
  owner->CreateAir(id, unit.GetLocation(), NOID, "");
  CVXUnit* split = owner->GetUnit(id);
  if (split == nullptr) {
    gLog.warn("an air unit's wings beyond %d stay: no new unit was made", limit);
    return;
  }
  std::vector<CDivision*> beyond;
  int index = 0;
  for (auto it = unit.Head(); !it.IsNone(); it = it.Next(), ++index)
    if (index >= limit) beyond.push_back(it.Get());
  for (CDivision* wing : beyond) owner->AddDivision(split, wing);
}

}  // namespace unitsave
