// How a country's forces come and go: finished production becomes divisions, brigades, convoy
// ships or buildings; divisions move between the force pool and units; brigades are attached and
// detached; units are built, redeployed, disbanded and emptied into the convoy pools. Every
// machine runs these on the same events; nothing here asks a server.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ai/ArmamentMinister.h"
#include "ai/Ministers.h"
#include "combat/Combat.h"
#include "combat/Combatant.h"
#include "core/NotBuilt.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "country/CountryNews.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "military/UnitServer.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/event.h"

namespace {

constexpr int kBuildFinishedMessage = 3;
constexpr int kDivisionDeployedMessage = 106;
// What one destroyer is worth in escorts when it goes to the convoys, whether it comes off a
// production line or out of a unit or pool.
constexpr float kDestroyerEscorts = 10.0f;
constexpr float kTransportShips = 20.0f;

template <class T>
T* Find(const CVXID& id) {
  // The lookup goes by id alone, and the cast turns an object of another kind into null. Handlers
  // therefore need one null test to cover both an unknown id and an id of the wrong kind.
  return dynamic_cast<T*>(CVXDynamicObject::GetObjectFromID(DynamicID(id)));
}

CVXUnit* FindUnit(const DynamicID& id) { return Find<CVXUnit>(id); }
CDivision* FindDivision(const DynamicID& id) { return Find<CDivision>(id); }

// One of the country's production lines, by id.
CDevelopment* FindLine(CVXCountry& country, const CVXID& id) {
  // Searches this country's own list, so the id of another country's line is not found and gives
  // null.
  for (auto it = country.m_Developments.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() && it.Get()->GetID() == DynamicID(id)) return it.Get();
  return nullptr;
}

// The series is done: out of the lines and gone.
void FinishSeries(CVXCountry& country, CDevelopment* line) {
  // The list holds plain pointers, so the line leaves it before it is deleted. The caller's
  // pointer is dead afterwards, and so is any name borrowed from the line.
  country.m_Developments.Remove(line);
  delete line;
}

// A division of the template's kind for the country under the id; null for a template of no
// known kind.
CDivision* MakeDivision(CVXCountry& country, CDivisionTemplate* templ, const DynamicID& id,
                        VLTDivisionExtra kind, int brigadeModel, bool bare) {
  // Callers may pass a failed template lookup straight in. Since both failures return null, a
  // caller that must tell a missing template from an unknown kind has to test the template itself,
  // as handleRemoveBrigade does.
  if (templ == nullptr) return nullptr;
  CDivision* division = nullptr;
  if (templ->IsLand())
    division = new CLandDivision;
  else if (templ->IsAir())
    division = new CAirDivision;
  else if (templ->IsNaval())
    division = new CNavalDivision;
  else
    return nullptr;
  division->SetCountry(&country);
  // The id comes from the event instead of being made up here, so all machines know the new
  // division by the same id. The qualified call runs the base class's Create and no override of
  // it.
  division->CVXDynamicObject::Create(id);
  division->Init(templ, kind, brigadeModel, bare);
  return division;
}

// A new division starts with the experience its country's professional army gives it.
float NewExperience(const CVXCountry& country) {
  // A policy factor of 1.25 gives 25 experience. A factor of 1 or less gives 0, because the floor
  // keeps a poor policy from making experience negative.
  const float mod = country.GetPolicyFactor(POLICY_MANPOWER_EXPERIENCE);
  return std::max(0.0f, (mod - 1.0f) * 100.0f);
}

float CappedStrength(const CDivision& division) {
  // NaN needs its own test: std::min would compare 100 with it, find it not smaller and hand the
  // NaN back. Otherwise a maximum of 80 gives 80 and one of 120 gives 100.
  if (std::isnan(division.max_strength)) return 100.0f;
  return std::min(division.max_strength, 100.0f);
}

// The next unit of the series is paid for now, or the series waits for manpower.
void ChargeNext(CVXCountry& country, CDevelopment& line) {
  // Manpower exactly equal to the price is enough and leaves 0. When it falls short nothing is
  // taken, and the line is marked halted instead.
  if (country.GetManPower() >= line.m_Manpower)
    country.AddManPower(-line.m_Manpower);
  else
    line.m_bHalted = true;
}

void Named(CDivision& division, const char* name) { division.SetName(name ? name : ""); }

// Takes the division out of the force pool that holds it: this country's or its owner's. True
// when it was pooled.
bool LeavePool(CVXCountry& country, CDivision* division) {
  // Both pools are tried even when the first one held the division. In the second step Remove
  // stands to the left of the ||, so it runs whatever pooled already says. The owner is found
  // through GetCountry, so callers must come here before they change or clear the division's
  // country.
  bool pooled = country.m_ForcePool.Remove(division);
  if (CVXCountry* owner = division->GetCountry())
    if (owner != &country) pooled = owner->m_ForcePool.Remove(division) || pooled;
  return pooled;
}

void RefreshBar(const CVXCountry& country, CVXUnit* unit) {
  if (unit && country.IsLocal()) unit->RefreshStatusBar();
}

// The id of a division or unit as a payload carries it.
const DynamicID& IdOf(const CVXDynamicObject* object) { return object->GetID(); }

}  // namespace

// ---- Finished production ----

int CVXCountry::handleDeployToPool(CVXDeployDevelopmentEvent* event) {
  // In this payload ids[1] names the production line and ids[2] is the id the new division will
  // carry.
  const CVXDeployDevelopmentEventData* block = event->GetBlock();
  CDevelopment* line = FindLine(*this, block->ids[1]);
  // Convoy and province lines stop here, before anything is created or counted.
  if (line == nullptr || !(line->IsDivisionDev() || line->IsBrigadeDev())) return 3;
  CDivisionTemplate* templ = nullptr;
  VLTDivisionExtra kind = EXTRA_NONE;
  int brigadeModel = 0;
  int type = DIV_NONE;
  // A division series brings its own template plus the brigade it is to be built with. A brigade
  // line has a template from FindExtra instead, and its type serves as the extra kind.
  if (auto* series = dynamic_cast<CDivisionDevelopment*>(line)) {
    type = series->m_Type;
    templ = FindTemplate(series->m_Type, series->m_Model);
    kind = static_cast<VLTDivisionExtra>(series->m_Extra);
    brigadeModel = series->m_BrigadeModel;
  } else if (auto* brigades = dynamic_cast<CBrigadeDevelopment*>(line)) {
    templ = FindExtra(brigades->m_Type, brigades->m_Model);
    kind = static_cast<VLTDivisionExtra>(brigades->m_Type);
    brigadeModel = brigades->m_Model;
  }
  if (templ == nullptr) return 3;
  CDivision* division = MakeDivision(*this, templ, DynamicID(block->ids[2]), kind, brigadeModel,
                                     line->IsBrigadeDev());
  if (division == nullptr) return 0;
  const char* name = line->GetName();
  // A division line's name of fewer than two characters counts as none: "A" is replaced by a
  // generated name, "AB" is kept. A brigade keeps whatever its line has, and null becomes an empty
  // name.
  if (line->IsDivisionDev() && (name == nullptr || std::strlen(name) < 2))
    name = CVXUnitServer::GetDivisionName(this, type);
  Named(*division, name);
  division->strength = CappedStrength(*division);
  division->location = 0;
  m_ForcePool.AddTail(division);
  division->organisation = 0.0f;
  division->experience = NewExperience(*this);
  // The count never ends up below 0: a stored -5 becomes 0, while 4 becomes 5.
  line->m_Done = std::max(0, line->m_Done + 1);
  if (line->m_Done == line->m_Size) {
    FinishSeries(*this, line);
    // The minister is run on the host alone, and after the finished line has left m_Developments,
    // so it plans without that line.
    if (IsAI() && CVXGame::IsHost())
      if (CAIArmamentMinister* minister = AIMinisters::ArmamentMinister(*this)) {
        minister->SetSliders();
        minister->ActOnPlans();
      }
  } else {
    // Reached only while the series goes on. After FinishSeries the line is deleted and could not
    // be charged.
    ChargeNext(*this, *line);
  }
  // The message takes the name from the division, because the local name pointer may belong to the
  // line, which is already gone if the series has just ended.
  if (IsLocal())
    CountryNews::Show(kBuildFinishedMessage, GetCountryID(), 0, {"", division->GetName()});
  return 3;
}

// Delivers one finished item to where it is used, with one branch for each kind of line. The
// payload is read differently in each: for a division series ids[2] is the id of a division to be
// made and ids[3] that of its unit, while for a brigade line ids[2] names a division that already
// exists. The value is a province, used for new units and for buildings.
int CVXCountry::handleDeployDevelopment(CVXDeployDevelopmentEvent* event) {
  const CVXDeployDevelopmentEventData* block = event->GetBlock();
  CDevelopment* line = FindLine(*this, block->ids[1]);
  if (line == nullptr) return 3;
  const int province = static_cast<int32_t>(block->value);

  if (auto* series = dynamic_cast<CDivisionDevelopment*>(line)) {
    CDivisionTemplate* templ = FindTemplate(series->m_Type, series->m_Model);
    if (templ == nullptr) return 3;
    // Straight into a unit the brigade comes with model 0; the pool path keeps the series'.
    CDivision* division = MakeDivision(*this, templ, DynamicID(block->ids[2]),
                                       static_cast<VLTDivisionExtra>(series->m_Extra), 0, false);
    if (division == nullptr) return 0;
    Named(*division, line->GetName());
    division->model = series->m_Model;
    // Three cases follow. If the id names a unit of this country, the division joins it; if it
    // names someone else's, the delivery is dropped; if it names no unit, a new one is constructed
    // under that same id.
    CVXUnit* unit = FindUnit(DynamicID(block->ids[3]));
    // An id that names another country's unit is not ours to fill, nor free for a new one.
    if (unit && !m_Units.Contains(unit)) {
      // The division is not yet in a unit or a pool, so no list has to let go of it first.
      delete division;
      return 3;
    }
    if (unit == nullptr) {
      // The province matters only when a unit must be made. Valid numbers run from 1 to
      // PROVINCE_SLOTS - 1, and joining an existing unit ignores the value.
      if (province <= 0 || province >= PROVINCE_SLOTS) {
        delete division;
        return 3;
      }
      const DynamicID id(block->ids[3]);
      const CDate now = CVXGame::GetCurrentDate();
      // The new unit takes its kind from the division, and starts with no leader and an empty
      // name.
      if (division->IsLand())
        unit = ConstructArmy(province, id, now, NOID, NOID, "");
      else if (division->IsAir())
        unit = ConstructAir(province, id, now, NOID, NOID, "");
      else if (division->IsNaval())
        unit = ConstructFleet(province, id, now, NOID, NOID, "");
      if (unit == nullptr) {
        delete division;
        return 0;
      }
    }
    // The link runs both ways: the unit lists the division and the division points to its unit.
    // Other handlers reach the unit through GetUnit, so both halves must be set.
    unit->AddTail(division);
    division->SetUnit(unit);
    division->strength = CappedStrength(*division);
    division->organisation = 0.0f;
    division->experience = NewExperience(*this);
    line->m_Done = std::max(0, line->m_Done + 1);
    unit->SetCorrectSprite();
    // This comes last because series and line are the same object, and its fields are read above.
    if (line->m_Done == line->m_Size) FinishSeries(*this, line);
    return 3;
  }

  if (auto* brigades = dynamic_cast<CBrigadeDevelopment*>(line)) {
    // If the division has disappeared in the meantime, the brigade still counts as delivered and
    // the series moves on.
    if (CDivision* division = FindDivision(DynamicID(block->ids[2])))
      division->AddExtra(static_cast<VLTDivisionExtra>(brigades->m_Type), brigades->m_Model);
    line->m_Done = std::max(0, line->m_Done + 1);
    if (line->m_Done == line->m_Size) FinishSeries(*this, line);
    return 3;
  }

  if (auto* convoys = dynamic_cast<CConvoyDevelopment*>(line)) {
    // Transports use entry 0 of the build sizes; any other convoy type is treated as escorts and
    // uses entry 1.
    const int kind = convoys->m_Type == CONVOY_DEV_TRANSPORTS ? 0 : 1;
    const float size = static_cast<float>(CConvoyDevelopment::_BuildSizes[kind]);
    if (kind == 0)
      m_Transports += size;
    else
      m_Escorts += size;
    line->m_Done = std::max(0, line->m_Done + 1);
    line->m_State = std::max(0, line->m_State - 1);
    // Both conditions are needed: a line that has reached its size but still has m_State above 0
    // is kept, not deleted.
    if (line->m_Done == line->m_Size && line->m_State == 0)
      FinishSeries(*this, line);
    else
      ChargeNext(*this, *line);
    return 3;
  }

  if (auto* project = dynamic_cast<CProvinceDevelopment*>(line)) {
    CProvince* where =
        province > 0 && province < PROVINCE_SLOTS ? CProvince::GetProvince(province) : nullptr;
    const int kind = project->m_Type;
    // The kind is used as an index into the build sizes below, so it is checked here along with
    // the province.
    if (where == nullptr || kind <= PROJECT_NONE || kind >= PROJECT_COUNT) return 3;
    const auto projectKind = static_cast<VLTProvinceProject>(kind);
    CBuilding* building = where->GetBuilding(kind);
    // A slot that is missing, empty or holding another kind gets a fresh building, so the code
    // below can rely on a building of the project's kind.
    if (building == nullptr || building->IsEmpty() || building->GetKind() != projectKind) {
      // Air and naval bases are made as their own kinds, which keep their units' ids.
      building = CBuilding::Make(kind, province);
      where->SetBuilding(projectKind, building);
    }
    const float maximum = CBuilding::GetMaxSize(projectKind);
    // The step is cut to the room left. With a maximum of 10 and a step of 1, a building at 9.5
    // grows by 0.5, and one at 10 gets an increment of 0 and takes the other branch.
    const float increment = std::min(CBuilding::_BuildSizes[kind], maximum - building->GetSize());
    if (increment > 0.0f) {
      building->SetSize(std::clamp(building->GetSize() + increment, 0.0f, maximum));
      // Progress and the next end date move on only while the line is tied to a site. Once
      // m_Location is 0, a delivery still lowers m_State but leaves m_Done alone.
      if (line->m_Location != 0) {
        line->m_Done = std::max(0, line->m_Done + 1);
        line->m_EndDate.AddDays(line->m_DaysForFirst);
      }
      line->m_State = std::max(0, line->m_State - 1);
    } else if (line->m_Location != 0) {
      // Its site no longer lists it, so no province keeps the series once it is gone.
      if (CProvince* site = CProvince::GetProvince(line->m_Location))
        site->GetProductionLines().Remove(project);
      line->m_Location = 0;
    }
    // The province drops the project from its list before FinishSeries can delete it, or the list
    // would keep a dead pointer. While m_State is above 0 the line itself lives on.
    if (line->m_Done == line->m_Size) {
      where->GetProductionLines().Remove(project);
      if (line->m_State == 0) FinishSeries(*this, line);
    }
    return 3;
  }
  return 3;
}

int CVXCountry::handleDeployToConvoys(CVXDeployDevelopmentEvent* event) {
  CDevelopment* line = FindLine(*this, event->GetBlock()->ids[1]);
  // Casting null gives null, so the single test below covers both an unknown id and a line that is
  // not a division series.
  auto* series = dynamic_cast<CDivisionDevelopment*>(line);
  if (series == nullptr) return 3;
  // The type has to be read before FinishSeries deletes the series.
  if (series->m_Type == DIV_DESTROYER) m_Escorts += kDestroyerEscorts;
  if (series->m_Type == DIV_TRANSPORT) m_Transports += kTransportShips;
  FinishSeries(*this, line);
  return 3;
}

// ---- Divisions ----

int CVXCountry::handleCreateDivision(CVXDivisionEvent* event) {
  // Makes a division straight from the payload, with no production line behind it, so no series is
  // counted and no manpower is charged here.
  const CVXDivisionEventData* block = event->GetBlock();
  const int type = block->divisionType;
  CDivisionTemplate* templ = FindTemplate(type, block->model);
  if (templ == nullptr) return 3;
  CDivision* division = MakeDivision(*this, templ, block->division,
                                     static_cast<VLTDivisionExtra>(block->extra), 0, false);
  if (division == nullptr) return 0;
  // The name's field runs over the fill byte: at most 64 characters.
  char name[sizeof block->name + 1] = {};
  // The buffer is one byte longer than the field and zero-filled, so a name that fills the field
  // without a terminator still ends properly. An empty name is replaced by a generated one.
  std::memcpy(name, block->name, sizeof block->name);
  Named(*division, name[0] ? name : CVXUnitServer::GetDivisionName(this, type));
  division->SetUnit(nullptr);
  division->model = block->model;
  division->experience = NewExperience(*this);
  m_ForcePool.AddTail(division);
  return 3;
}

// Moves a division into a unit, either from a pool or from another unit in the same place. It is
// also the end of a redeployment: the redep fields that handleRemoveDivision filled in are used
// and cleared here.
int CVXCountry::handleAddDivision(CVXAddDivisionEvent* event) {
  const CVXAddDivisionEventData* block = event->GetBlock();
  CDivision* division = FindDivision(block->division);
  if (division == nullptr) return 3;
  // An order naming the unit the division already serves in changes nothing: no cast needed.
  const CVXUnit* current = division->GetUnit();
  if (current != nullptr && static_cast<const CVXDynamicObject*>(current) ==
                                CVXDynamicObject::GetObjectFromID(DynamicID(block->unit)))
    return 3;
  CVXUnit* unit = FindUnit(block->unit);
  if (unit == nullptr || unit == current) return 3;
  // A fleet whose base province has no naval base any more loses its base. The resulting 0 lets
  // the fleet take over the old unit's base further down.
  if (unit->isNavalUnit()) {
    const CProvince* base = CProvince::GetProvince(unit->GetBase());
    if (base == nullptr || base->GetNavalBase() == nullptr) unit->SetBase(0);
  }
  CVXUnit* old = division->GetUnit();
  int oldBase = 0;
  if (old) {
    // Two units can exchange a division only where they stand together. The test comes before the
    // division is taken out, so a refused move leaves it in its old unit.
    if (old->GetLocation() != unit->GetLocation()) return 0;
    old->Remove(division);
    old->SetCorrectSprite();
    oldBase = old->GetBase();
    RefreshBar(*this, old);
  }
  // The pool that held it may be its former owner's: it leaves that one.
  if (LeavePool(*this, division)) division->organisation *= 0.5f;
  // A division lent by another country comes home to a unit that keeps its lender.
  const int lender = division->redep_target > 0 ? division->country : GetCountryID();
  // The country changes only now because the steps above need the old one: LeavePool finds the
  // former owner's pool through it, and the lender is read from the division. A division that came
  // out of a pool has also lost half its organisation, while a move between units costs none.
  division->SetCountry(this);
  if (auto* army = dynamic_cast<CVXLandUnit*>(unit)) {
    const auto* from = dynamic_cast<const CVXLandUnit*>(old);
    // The size is taken before the division is added, since the average needs the old count. Three
    // divisions dug in at 8, joined by one from the pool at 0, end at 8 + (0 - 8) / 4 = 6.
    const float before = static_cast<float>(unit->GetSize());
    army->digIn += ((from ? from->digIn : 0.0f) - army->digIn) / (before + 1.0f);
  } else if (unit->GetBase() == 0) {
    // A fleet or air unit without a base takes the base of the unit the division came from; a
    // division from a pool brings none, so the base stays 0.
    unit->SetBase(old ? oldBase : 0);
  }
  unit->AddTail(division);
  if (lender != GetCountryID()) unit->SetOriginalOwner(lender);
  // The journey is over on every machine: what it was to rejoin goes with it.
  division->redep_target = 0;
  division->redep_unit_leader = NOID;
  division->SetRedepUnitName("");
  division->location = 0;
  unit->SetCorrectSprite();
  division->SetUnit(unit);
  division->date = CDate{};
  if (IsLocal()) {
    // The key's text holds one %s: the old unit's name, given as an argument, never a format.
    std::string fromText;
    if (old) {
      const char* format = TextStrings.GetString("DIVFROM");
      const char* mark = std::strstr(format, "%s");
      // The name is put in place of the mark by joining strings: "a %s b" with a unit called U
      // gives "a U b". A text without the mark is used as it is, and a division from the pool
      // leaves it empty.
      fromText = mark ? std::string(format, mark) + old->GetName() + (mark + 2) : format;
    }
    CountryNews::Show(kDivisionDeployedMessage, GetCountryID(), 0,
                      {"", division->GetName(), unit->GetName(), fromText.c_str()});
    RefreshBar(*this, unit);
  }
  return 3;
}

// Sends a division to the force pool with a date on which its wait ends. A valid province in the
// value makes it a redeployment that remembers its old unit's name and commander; 0 or a number
// off the map means it simply goes to the pool.
int CVXCountry::handleRemoveDivision(CVXAddDivisionEvent* event) {
  const CVXAddDivisionEventData* block = event->GetBlock();
  CDivision* division = FindDivision(block->division);
  if (division == nullptr) return 3;
  const int target = block->value;
  CProvince* targetProvince =
      target > 0 && target < PROVINCE_SLOTS ? CProvince::GetProvince(target) : nullptr;
  if (CVXUnit* unit = division->GetUnit()) {
    unit->Remove(division);
    // A division of a borrowed unit is marked with the lender's id. When it rejoins a unit,
    // handleAddDivision reads this field as the lender, provided redep_target is set.
    if (CVXCountry* original = unit->GetOriginalOwner())
      division->country = original->GetCountryID();
    unit->SetCorrectSprite();
    CProvince* here = unit->GetProvince();
    // The location is settled in steps, and the later ones win: first where the unit stands, then
    // the owner's acting capital if that is in the owner's home area, and finally 0 if the
    // province is missing, closed to the unit, without a controller or held by an enemy.
    division->location = unit->GetLocation();
    CVXCountry* owner = unit->GetCountry();
    if (owner && here && here->GetOwnerArea() && here->GetOwnerArea() == owner->GetHomeArea())
      division->location = owner->GetActingCapital();
    if (here == nullptr || !unit->HaveAccess(*here) || here->GetController() == nullptr ||
        IsEnemy(here->GetController()->GetCountryID()))
      division->location = 0;
    if (targetProvince) {
      division->redep_target = target;
      division->SetRedepUnitName(unit->GetName());
      if (const CVXLeader* commander = unit->GetOwnCommander())
        division->redep_unit_leader = commander->GetID();
    }
  }
  CDate arrival = CVXGame::GetCurrentDate();
  if (division->IsNaval()) {
    const CBuilding* base = targetProvince ? targetProvince->GetNavalBase() : nullptr;
    // A larger base shortens the wait. At size 10 the divisor is 4, so a ship at 38 of 100 waits 1
    // + 62 / 4, cut to 16 days; with no base at the target it waits 63.
    const float f = base ? 1.0f + 0.3f * base->GetCurrentSize() : 1.0f;
    arrival.AddDays(1 + static_cast<int>((division->max_strength - division->strength) / f));
    // The ship is set to full strength at once, and the date alone stands for the repair time. The
    // days must therefore be worked out first.
    division->strength = division->max_strength;
  } else {
    // Despite its name, the field carries the travel days. A negative number counts as 0, and
    // without a target the wait is 7 days.
    const int days = static_cast<int>(block->minusOne);
    arrival.AddDays(targetProvince ? std::max(0, days) : 7);
  }
  division->date = arrival;
  m_TransportCapacityUsed += 2;
  division->SetUnit(nullptr);
  // The division may already be pooled, and a second entry would outlive a single Remove.
  if (!m_ForcePool.Contains(division)) m_ForcePool.AddTail(division);
  return 3;
}

// Ends a division that was lost or disbanded: it leaves its unit, returns part of its manpower and
// leaves the pools. After that it is deleted, unless it is a ship that was sunk.
int CVXCountry::handleKillDivision(CVXKillDivisionEvent* event) {
  const CVXKillDivisionEventData* block = event->GetBlock();
  CDivision* division = FindDivision(block->division);
  if (division == nullptr) return 3;
  CDivision* killer = FindDivision(DynamicID(block->cause));
  const bool disbanded = block->disbanded != 0;
  CVXUnit* unit = division->GetUnit();
  // Supply is read while the division is still in the unit, and is used twice below: for the
  // commander and for the manpower.
  const bool outOfSupply = unit && !unit->HasSupply();
  if (unit) {
    unit->Remove(division);
    unit->SetCorrectSprite();
    const CProvince* here = unit->GetProvince();
    // When the last division of a unit is lost on land without supply, its commander becomes
    // dormant.
    if (here && !here->IsWater() && outOfSupply && unit->IsEmpty())
      if (CVXLeader* commander = unit->GetOwnCommander()) commander->dormant = true;
  }
  if (division->strength > 0.0f) {
    float m = 0.0f;
    if (CDivisionTemplate* templ = FindTemplate(division->type, division->model))
      m = templ->manpower;
    if (division->extra != EXTRA_NONE)
      if (CDivisionTemplate* brigade = FindExtra(division->extra, -1)) m += brigade->manpower;
    if (outOfSupply) m *= 0.25f;
    // Strength works as a percentage, and a loss returns half of what disbanding does. With 10
    // manpower at strength 80, disbanding returns 8 and a loss 4; if the unit was also out of
    // supply, the loss returns only 1.
    const float amount = m * division->strength / (disbanded ? 100.0f : 200.0f);
    CVXCountry* original = unit ? unit->GetOriginalOwner() : nullptr;
    (original && original != this ? original : this)->AddManPower(amount);
  }
  // A pointer left in any pool would outlive the division.
  LeavePool(*this, division);
  division->SetUnit(nullptr);
  if (division->IsNaval() && !disbanded) {
    // A sunk ship stays as the record of its sinking.
    division->country = GetCountryID();
    if (!gGlobal.m_SunkShips.Contains(division)) gGlobal.m_SunkShips.AddTail(division);
    division->sunk = block->cause;
    division->m_pCountry = nullptr;
    CVXUnit* killerUnit = killer ? killer->GetUnit() : nullptr;
    if (killerUnit && unit) {
      // Tells whether the killer's unit is on either side of a battle. The sinking is noted only
      // in battles the victim's unit shares with it, not in others the unit is fighting at the
      // same time.
      auto fightsIn = [killerUnit](CVXCombat* battle) {
        for (bool attacker : {true, false}) {
          CVXCombatant* side = battle ? battle->GetSide(attacker) : nullptr;
          CVXUnitList* units = side ? side->GetUnits() : nullptr;
          if (units && units->Contains(killerUnit)) return true;
        }
        return false;
      };
      for (auto it = unit->combats.Head(); !it.IsNone(); it = it.Next())
        if (fightsIn(it.Get())) it.Get()->GetSunkShips().AddTail(IdOf(division));
      // The bombardment is held apart from the list of combats, so it needs its own check.
      if (unit->bombardment && fightsIn(unit->bombardment))
        unit->bombardment->GetSunkShips().AddTail(IdOf(division));
    }
    return 3;
  }
  // The unit and the pools have let go of the division by now, so it can be deleted.
  delete division;
  return 3;
}

// In this event the unit field holds the id of the division that receives the brigade, not that of
// a unit; the division field names the brigade.
int CVXCountry::handleAddBrigade(CVXAddDivisionEvent* event) {
  const CVXAddDivisionEventData* block = event->GetBlock();
  CDivision* division = FindDivision(block->unit);
  CDivision* brigade = FindDivision(block->division);
  if (division == nullptr || brigade == nullptr || division == brigade) return 3;
  // A division carries one brigade at most, so a second is refused and stays in its pool.
  if (division->extra != EXTRA_NONE) return 3;
  // Only a free brigade waiting in a pool is used up; a division of a unit is never deleted here.
  if (brigade->type != DIV_NONE || brigade->GetUnit() != nullptr) return 3;
  LeavePool(*this, brigade);
  // The kind and model are copied out of the brigade before it is deleted. Taking it on costs a
  // tenth of the organisation: 50 becomes 45.
  division->AddExtra(brigade->extra, brigade->brigade_model);
  division->organisation *= 0.9f;
  delete brigade;
  return 3;
}

// Turns an attached brigade back into a pooled division of its own. Here the unit field supplies
// the id for that new division.
int CVXCountry::handleRemoveBrigade(CVXAddDivisionEvent* event) {
  const CVXAddDivisionEventData* block = event->GetBlock();
  CDivision* division = FindDivision(block->division);
  if (division == nullptr || division->extra == EXTRA_NONE) return 3;
  CDivisionTemplate* templ = FindExtra(division->extra, division->brigade_model);
  CDivision* brigade =
      MakeDivision(*this, templ, block->unit, division->extra, division->brigade_model, true);
  if (brigade == nullptr) return templ ? 0 : 3;
  brigade->strength = CappedStrength(*brigade);
  brigade->location = division->GetUnit() ? division->GetUnit()->GetLocation() : 0;
  CDate arrival = CVXGame::GetCurrentDate();
  if (brigade->IsNaval()) {
    // A ship brigade waits one day plus one for each point of strength missing from 100: at 100 it
    // waits 1 day, at 80 it waits 21. Others wait 7.
    arrival.AddDays(static_cast<int>(100.0f - brigade->strength + 1.0f));
    brigade->strength = CappedStrength(*brigade);
  } else {
    arrival.AddDays(7);
  }
  brigade->date = arrival;
  m_ForcePool.AddTail(brigade);
  // The brigade is taken off last, because its kind and model are read from the division above,
  // and a failed creation must leave it attached.
  division->RemoveExtra();
  return 3;
}

// ---- Units ----

namespace {

// A template because the three build events have payloads of different types that share the same
// field names. It returns null, and makes nothing, for a province off the map.
template <class Block>
CVXUnit* BuildFrom(CVXCountry& country, const Block* block, bool air, bool fleet) {
  const int province = static_cast<int>(block->province);
  if (province <= 0 || province >= PROVINCE_SLOTS) return nullptr;
  char name[sizeof block->name + 1] = {};
  std::memcpy(name, block->name, sizeof block->name);
  const CDate now = CVXGame::GetCurrentDate();
  // Air is tested first, then fleet; with neither flag set the result is an army.
  if (air)
    return country.ConstructAir(province, block->unit, now, block->leader, block->agent, name);
  if (fleet)
    return country.ConstructFleet(province, block->unit, now, block->leader, block->agent, name);
  return country.ConstructArmy(province, block->unit, now, block->leader, block->agent, name);
}

}  // namespace

int CVXCountry::handleCreateArmy(CVXBuildArmyEvent* event) {
  if (CVXUnit* unit = BuildFrom(*this, event->GetBlock(), false, false)) unit->RefreshStatusBar();
  return 3;
}

int CVXCountry::handleCreateAir(CVXBuildAirEvent* event) {
  if (CVXUnit* unit = BuildFrom(*this, event->GetBlock(), true, false)) unit->RefreshStatusBar();
  return 3;
}

int CVXCountry::handleCreateFleet(CVXBuildFleetEvent* event) {
  if (CVXUnit* unit = BuildFrom(*this, event->GetBlock(), false, true)) unit->RefreshStatusBar();
  RefreshWindows();
  return 3;
}

int CVXCountry::handleCreateArmyOnFleet(CVXCreateArmyOnFleetEvent* event) {
  const CVXCreateArmyOnFleetEventData* block = event->GetBlock();
  auto* fleet = dynamic_cast<CVXNavalUnit*>(FindUnit(block->fleet));
  // The fleet must belong to this country. Otherwise no army is constructed, so none is left
  // without a ship.
  if (fleet && m_Units.Contains(fleet)) {
    // The army is made in province 0 and loaded at once. BuildFrom refuses province 0, so
    // ConstructArmy is called directly.
    auto* army = dynamic_cast<CVXLandUnit*>(
        ConstructArmy(0, block->army, CVXGame::GetCurrentDate(), NOID, NOID, ""));
    if (army) {
      fleet->LoadArmy(*army);
      army->RefreshStatusBar();
    }
  }
  RefreshWindows();
  return 3;
}

// Moves more than armies: between fleets both the land and the air units aboard change ships, and
// between air units the paratroopers do. A mixed pair, such as a fleet and an air unit, changes
// nothing.
int CVXCountry::handleTransferAllArmies(CVXTransferTroopsEvent* event) {
  const CVXTransferTroopsEventData* block = event->GetBlock();
  CVXUnit* from = GetUnit(block->from);
  CVXUnit* to = GetUnit(block->to);
  if (from == nullptr || to == nullptr || from == to) return 3;
  auto* source = dynamic_cast<CVXNavalUnit*>(from);
  auto* target = dynamic_cast<CVXNavalUnit*>(to);
  if (source && target) {
    // The head is fetched anew each round because the list shrinks as units leave it. An entry of
    // the wrong kind is removed so that the loop can go on.
    while (!source->carriedLand.IsEmpty()) {
      auto* army = dynamic_cast<CVXLandUnit*>(source->carriedLand.Head().Get());
      if (army == nullptr) {
        source->carriedLand.Remove(source->carriedLand.Head());
        continue;
      }
      source->UnloadArmy(*army);
      target->LoadArmy(*army);
      // If the army is still listed after the move it is taken out by force; otherwise the same
      // head would come back and the loop would never end.
      if (source->carriedLand.Contains(army)) source->carriedLand.Remove(army);
    }
    while (!source->carriedAir.IsEmpty()) {
      auto* air = dynamic_cast<CVXAirUnit*>(source->carriedAir.Head().Get());
      if (air == nullptr) {
        source->carriedAir.Remove(source->carriedAir.Head());
        continue;
      }
      source->UnloadAir(*air);
      target->LoadAir(*air);
      if (source->carriedAir.Contains(air)) source->carriedAir.Remove(air);
    }
    return 3;
  }
  auto* plane = dynamic_cast<CVXAirUnit*>(from);
  auto* receiver = dynamic_cast<CVXAirUnit*>(to);
  if (plane && receiver) {
    while (!plane->paratroopers.IsEmpty()) {
      auto* army = dynamic_cast<CVXLandUnit*>(plane->paratroopers.Head().Get());
      if (army == nullptr) {
        plane->paratroopers.Remove(plane->paratroopers.Head());
        continue;
      }
      plane->RemoveParatrooper(army);
      receiver->AddParatrooper(army);
      if (plane->paratroopers.Contains(army)) plane->paratroopers.Remove(army);
    }
  }
  return 3;
}

int CVXCountry::handleSendToConvoys(CVXSendToConvoysEvent* event) {
  CDivision* ship = FindDivision(event->GetBlock()->division);
  if (ship == nullptr) return 3;
  if (ship->type == DIV_DESTROYER) m_Escorts += kDestroyerEscorts;
  if (ship->type == DIV_TRANSPORT) m_Transports += kTransportShips;
  CVXUnit* unit = ship->GetUnit();
  if (unit == nullptr) {
    // A pooled ship turned into convoys leaves the pool with it.
    LeavePool(*this, ship);
    delete ship;
    return 3;
  }
  unit->Remove(ship);
  unit->SetCorrectSprite();
  delete ship;
  // The emptied unit is marked and then removed through a local event instead of being deleted
  // here. The mark makes handleRedeployUnit refuse it in the meantime.
  if (unit->IsEmpty()) {
    unit->isBeingDeleted = true;
    auto* removal = new CVXUnitEvent(_CVXEVT_UNITDELETE_, GetID());
    removal->GetBlock()->unit = IdOf(unit);
    removal->GetBlock()->flag1 = 1;
    removal->GetBlock()->flag2 = 0;
    PostLocalEvent(removal);
  }
  return 3;
}

int CVXCountry::handleRedeployUnit(CVXRedeployUnitEvent* event) {
  const CVXRedeployUnitEventData* block = event->GetBlock();
  CVXUnit* unit = GetUnit(block->unit);
  if (unit == nullptr || unit->isBeingDeleted) return 3;
  // The removals and the deletion below run in the name of the unit's own country when it has one.
  CVXCountry* owner = unit->GetCountry() ? unit->GetCountry() : this;
  const int target = block->province;
  // A target off the map comes from a bad peer: the unit stays as it is.
  if (target <= 0 || target >= PROVINCE_SLOTS) return 3;
  // The time is worked out once, while the unit still has all its divisions, so they share the
  // same figure. Ships do not use it: handleRemoveDivision derives their wait from their damage.
  const int days = CalcRedepDays(unit, target);
  // Each division leaves for the pool before the unit goes.
  std::vector<CDivision*> divisions;
  // The divisions are copied out first, since each removal changes the unit's list and would upset
  // a walk over it.
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()) divisions.push_back(it.Get());
  for (CDivision* division : divisions) {
    auto* removal = new CVXAddDivisionEvent(_CVXEVT_REMOVE_DIVISION_, owner->GetID());
    removal->GetBlock()->unit = IdOf(division);
    removal->GetBlock()->division = IdOf(division);
    removal->GetBlock()->value = static_cast<uint16_t>(target);
    removal->GetBlock()->minusOne = days;
    ProcessLocalEvent(removal);
  }
  unit->isBeingDeleted = true;
  owner->DeleteUnit(IdOf(unit));
  return 3;
}

int CVXCountry::handleDisbandUnit(CVXUnitEvent* event) {
  CVXUnit* unit = GetUnit(event->GetBlock()->unit);
  if (unit == nullptr) return 3;
  if (unit->IsEmpty()) unit->isBeingDeleted = true;
  // The commander is released before the unit goes: he returns to the original owner's leaders if
  // he is not listed there, and both the leader and the unit drop their link to each other.
  if (CVXLeader* commander = unit->GetOwnCommander()) {
    CVXCountry* original = unit->GetOriginalOwner();
    if (original && !original->m_Leaders.Contains(commander)) {
      original->m_Leaders.AddTail(commander);
      ListsGrew();
    }
    commander->SetUnit(nullptr);
  }
  unit->SetCommander(nullptr);
  DeleteUnit(IdOf(unit));
  return 3;
}
