// The blocks of armies, fleets and air units: the part every kind writes, then the statements of
// its kind with the units it carries; and the country block's unit keys. What a kind holds that
// the unit object does not is read and written by the kind.
#include <cstdio>
#include <vector>

#include "WindowsCompat/Logging.h"
#include "core/Text.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "military/UnitSaveKinds.h"
#include "savefiles/KeptStatements.h"
#include "savefiles/SaveBlocks.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/event.h"

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

constexpr int kLastProvince = 2607;
// Bounds far beyond any real unit: a block past them is a damaged file.
constexpr int kMaxDivisions = 500;
constexpr int kMaxCargo = 200;
constexpr int kMaxPath = kLastProvince + 1;
constexpr int kMaxUnits = 20000;
// The most wings one air unit may hold: a combat value of the rules.
constexpr int kAirUnitLimit = 41;

enum UnitKind { KIND_ARMY = 0, KIND_FLEET = 1, KIND_AIR = 2 };

UnitKind KindOf(const CVXUnit& unit) {
  return unit.isNavalUnit() ? KIND_FLEET : unit.isAirUnit() ? KIND_AIR : KIND_ARMY;
}

CVXTokenType KindKeyword(UnitKind kind) {
  return kind == KIND_FLEET ? KW_NAVALUNIT : kind == KIND_AIR ? KW_AIRUNIT : KW_LANDUNIT;
}

// The keys a kind holds of its own, by kind, in the order written; morale stands in the part
// every kind writes.
constexpr CVXTokenType kArmyKeys[] = {KW_DIG_IN,           KW_ATTACK,   KW_INVASION, KW_TARGET,
                                      KW_STAGING_PROVINCE, KW_INFANTRY, KW_CAVALRY,  KW_ARTILLERY};

bool IsKindKey(UnitKind kind, CVXTokenType key) {
  if (key == KW_MORALE) return true;
  if (kind == KIND_ARMY) {
    if (key == KW_PARATROOPER) return true;
    for (CVXTokenType own : kArmyKeys)
      if (own == key) return true;
  }
  return kind == KIND_FLEET && key == KW_TRANSPORTS;
}

// The unit's statements of a key of its kind, as the kind writes them.
void AppendKindKey(const CVXUnit& unit, CVXTokenType key, CLSList* list) {
  unitsave::Scripts(unit, key, list);
}

CLScript* QuotedTag(int country) { return new CLString(CCountryDB::IDToTag(country)); }

bool IsProvince(int number) { return number >= 1 && number <= kLastProvince; }

// A division of the unit's kind, owned as the unit is, read from its block.
void ReadUnitDivision(CVXUnit& unit, CVXParser& parser) {
  if (parser.GetValue().type != TOK_LBRACE) parser.ParseError("No left curly");
  if (unit.GetSize() >= kMaxDivisions) parser.ParseError("Too many divisions in a unit");
  const UnitKind kind = KindOf(unit);
  CDivision* division = kind == KIND_FLEET ? static_cast<CDivision*>(new CNavalDivision)
                        : kind == KIND_AIR ? static_cast<CDivision*>(new CAirDivision)
                                           : new CLandDivision;
  division->SetCountry(unit.GetCountry());
  division->SetUnit(&unit);
  unit.AddTail(division);
  ReadDivisionBlock(*division, parser);
}

// The commander of a unit: a block makes or updates a leader; a number names one that exists.
void ReadUnitLeader(CVXUnit& unit, CVXParser& parser) {
  CVXLeader* leader = nullptr;
  if (parser.GetValue().type == TOK_LBRACE) {
    auto* fresh = new CVXLeader;
    CVXLeader* updated = nullptr;
    const int result = ReadNewObject(
        fresh, [&](CVXLeader& leader) { return ReadLeaderBlock(leader, parser, &updated); });
    if (result == -3) {
      // The block changed a leader that exists: he is the commander, the fresh one was never
      // registered and goes.
      delete fresh;
      leader = updated;
    } else {
      fresh->SetCountry(parser.GetCurrentCountry());
      gGlobal.m_Leaders.AddTail(fresh);
      leader = fresh;
    }
  } else {
    const int number = ScriptAtoi(parser.GetValue().text);
    leader = number > 0 ? CVXLeader::GetLeader(CVXID(ID_LEADER, static_cast<uint32_t>(number)))
                        : nullptr;
    if (leader == nullptr || leader->dormant) {
      gLog.warn("unit \"%s\": leader %d does not exist or is out of service; loaded without",
                unit.GetName() ? unit.GetName() : "", number);
      return;
    }
    leader->SetCountry(parser.GetCurrentCountry());
  }
  if (leader == nullptr) return;
  if (leader->GetUnit() != nullptr && leader->GetUnit() != &unit) {
    gLog.warn("unit \"%s\": leader \"%s\" already commands another unit; loaded without",
              unit.GetName() ? unit.GetName() : "", leader->GetName());
    return;
  }
  unit.AddLeader(leader->GetID());
}

// A unit carried by a fleet or an air unit: made for the carrier's country, no longer under
// development, read, one of the country's units and loaded aboard.
void ReadCargo(CVXUnit& carrier, CVXParser& parser, int& carried) {
  if (parser.GetValue().type != TOK_LBRACE) parser.ParseError("No left curly");
  if (++carried > kMaxCargo) parser.ParseError("Too many units aboard");
  const UnitKind kind = parser.GetKey().type == KW_AIRUNIT ? KIND_AIR : KIND_ARMY;
  CVXUnit* cargo = unitsave::New(kind);
  CVXCountry* country = carrier.GetCountry();
  cargo->SetCountry(country);
  cargo->SetNotUnderDevelopment();
  ReadNewObject(cargo, [&](CVXUnit& unit) { return ReadUnitBlock(unit, parser); });
  if (country != nullptr) {
    country->GetUnits().AddTail(cargo);
    CVXCountry::ListsGrew();
  }
  unitsave::Load(carrier, *cargo);
}

}  // namespace

// ---- Writing ----

CLScript* UnitCommonScript(const CVXUnit& unit) {
  CLSList* list = IdentifiedBlock(unit.GetID(), unit.GetName());
  auto add = [list](CVXTokenType key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
  add(KW_LOCATION, new CLInteger(unit.GetLocation()));
  if (unit.previousProvince != 0) add(KW_PREVPROV, new CLInteger(unit.previousProvince));
  if (unit.lastHomeProvince != 0) add(KW_HOME, new CLInteger(unit.lastHomeProvince));
  if (unit.baseProvince != 0) add(KW_BASE, new CLInteger(unit.baseProvince));
  add(KW_MISSION, unit.GetMission().GetScript());
  add(KW_DATE, unit.creationDate.GetScript());
  add(KW_DEVELOPMENT, new CLBool(unit.isUnderDevelopment));
  if (unit.isPrioritized) add(KW_PRIORITIZED, new CLBool(true));
  AppendKindKey(unit, KW_MORALE, list);
  const CVXCountry* original = CVXCountry::Get(unit.originalOwner);
  if (original != nullptr && original != unit.GetCountry())
    add(KW_CONTROL, QuotedTag(unit.originalOwner));
  AppendKindKey(unit, KW_PARATROOPER, list);
  if (unit.pendingOwnerId != 0) add(KW_OWNER, QuotedTag(unit.pendingOwnerId));
  if (const CVXLeader* commander = unit.GetOwnCommander()) add(KW_LEADER, LeaderScript(*commander));
  if (!unit.path.IsEmpty()) {
    add(KW_MOVETIME, unit.stepArrivalDate.GetScript());
    CLSList* path = new CLSList;
    for (auto it = unit.path.Head(); !it.IsNone(); it = it.Next())
      path->Append(new CLInteger(it.Get()));
    add(KW_MOVEMENT, path);
    if (unit.isRetreating) add(KW_RETREAT, new CLBool(true));
  }
  for (auto it = unit.Head(); !it.IsNone(); it = it.Next())
    add(KW_DIVISION, DivisionScript(*it.Get()));
  return list;
}

CLScript* UnitScript(const CVXUnit& unit) {
  CLScript* common = UnitCommonScript(unit);
  CLSList* list = common->GetSList();
  const UnitKind kind = KindOf(unit);
  if (kind == KIND_ARMY) {
    for (CVXTokenType key : kArmyKeys) AppendKindKey(unit, key, list);
    return common;
  }
  if (kind == KIND_FLEET) {
    if (unit.isPatrolling) list->Append(new CLSymbol(KW_PATROL, new CLBool(true)));
    AppendKindKey(unit, KW_TRANSPORTS, list);
  }
  CList<CVXUnit*> aboard;
  unitsave::Cargo(unit, aboard);
  for (auto it = aboard.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* cargo = it.Get();
    // The reader makes every carried unit for the carrier's country; the pending owner hands it
    // back.
    if (cargo->GetCountry() != unit.GetCountry() && cargo->GetCountry() != nullptr)
      cargo->pendingOwnerId = cargo->GetCountry()->GetCountryID();
    list->Append(new CLSymbol(cargo->isAirUnit() ? KW_AIRUNIT : KW_LANDUNIT, UnitScript(*cargo)));
  }
  return common;
}

// ---- Reading ----

int ReadUnitBlock(CVXUnit& unit, CVXParser& parser) {
  const UnitKind kind = KindOf(unit);
  CVXCountry* country = parser.GetCurrentCountry();
  bool idRead = false;
  bool pathRead = false;
  bool retreat = false;
  int location = 0;
  bool locationRead = false;
  // Off the map: the unit stands in the capital of the country being read.
  auto placed = [&](int integer) {
    const CProvince* province = IsProvince(integer) ? CProvince::GetProvince(integer) : nullptr;
    if (province != nullptr && !province->IsOffMap()) return integer;
    if (integer != 0 && province == nullptr)
      gLog.warn("unit location %d is no province; taken as the capital", integer);
    return country ? country->GetCapital() : 0;
  };
  int base = 0;
  int carried = 0;
  struct Kept {
    uint32_t key;
    CLScript* value;
  };
  std::vector<Kept> kept;  // the unit's id may come last: filed once the block ends
  auto keep = [&] {
    CLScript* value = ReadKeptValue(parser);
    value->AddRef();
    kept.push_back(Kept{parser.GetKey().type, value});
  };
  auto dropKept = [&] {
    for (const Kept& statement : kept) CLScript::Release(statement.value);
    kept.clear();
  };

  try {
    for (;;) {
      if (parser.ParseBlockStatement() != PARSE_STATEMENT) break;
      const CVXTokenType key = parser.GetKey().type;
      const CToken& value = parser.GetValue();
      const bool number = value.type == TOK_NUMBER;
      const int integer = ScriptAtoi(value.text);
      if (IsKindKey(kind, key)) {
        if (!unitsave::ReadStatement(unit, parser)) keep();
        continue;
      }
      switch (key) {
        case KW_ID: {
          if (value.type != TOK_LBRACE) parser.ParseError("No left curly");
          DynamicID id = NOID;
          if (id.ParseFields(parser) == PARSE_MALFORMED) parser.ParseError("Unit : bad id block");
          if (id == NOID) break;
          if (CVXDynamicObject::GetObjectFromID(id) != nullptr) {
            char reason[96];
            std::snprintf(reason, sizeof reason,
                          "Database Mismatch (type = %d / id %d ) already used!", id.type,
                          static_cast<int>(id.number));
            parser.ParseError(reason);
          }
          unit.CVXDynamicObject::Create(id);
          idRead = true;
          break;
        }
        case KW_NAME:
          if (value.type == TOK_STRING) unit.SetName(value.text);
          break;
        case KW_LOCATION:
          if (!number) break;
          location = placed(integer);
          locationRead = true;
          break;
        case KW_PREVPROV: unit.previousProvince = IsProvince(integer) ? integer : 0; break;
        case KW_HOME: unit.lastHomeProvince = IsProvince(integer) ? integer : 0; break;
        case KW_BASE:
          if (kind == KIND_ARMY) break;
          if (integer != 0 && !IsProvince(integer)) {
            gLog.warn("unit \"%s\": base %d is no province; loaded without",
                      unit.GetName() ? unit.GetName() : "", integer);
            break;
          }
          base = integer;
          break;
        case KW_MISSION:
          if (value.type != TOK_LBRACE) parser.ParseError("No left curly");
          unit.GetMission().ParseFields(parser);
          break;
        case KW_DATE:
          if (value.type != TOK_LBRACE) parser.ParseError("No left curly");
          unit.creationDate.ParseFields(parser);
          break;
        case KW_DEVELOPMENT:
          if (value.type == KW_YES) {
            unit.isUnderDevelopment = true;
            if (CVXGame::IsHost())
              ScheduleGlobalEvent(new CVXUnitFinishedEvent(_CVXEVT_UNIT_FINISH_, unit.GetID()),
                                  unit.creationDate);
          } else if (value.type != KW_NO) {
            parser.ParseError("Illegal Argument");
          }
          break;
        case KW_PRIORITIZED: unit.isPrioritized = value.type == KW_YES; break;
        case KW_RETREAT:
          if (value.type == KW_YES) retreat = true;
          break;
        case KW_CONTROL: unit.originalOwner = CCountryDB::TagToID(value.text); break;
        case KW_OWNER: unit.pendingOwnerId = CCountryDB::TagToID(value.text); break;
        case KW_LEADER: ReadUnitLeader(unit, parser); break;
        case KW_MOVETIME:
          if (value.type != TOK_LBRACE) parser.ParseError("No left curly");
          unit.stepArrivalDate.ParseFields(parser);
          break;
        case KW_MOVEMENT: {
          if (value.type != TOK_LBRACE) return -2;
          CList<int> path;
          if (parser.ParseListValues(path) != PARSE_DONE) return -2;
          if (path.GetSize() > kMaxPath) parser.ParseError("Unit : path too long");
          for (auto it = path.Head(); !it.IsNone(); it = it.Next())
            if (!IsProvince(it.Get())) parser.ParseError("Unit : path through no province");
          unit.path.RemoveAll();
          for (auto it = path.Head(); !it.IsNone(); it = it.Next()) unit.path.AddTail(it.Get());
          pathRead = true;
          break;
        }
        case KW_DIVISION: ReadUnitDivision(unit, parser); break;
        case KW_PATROL:
          if (kind == KIND_FLEET && value.type == KW_YES) unit.isPatrolling = true;
          break;
        case KW_PORT:
          if (kind == KIND_FLEET && value.type == TOK_LBRACE) {
            CDate discarded{};
            discarded.ParseFields(parser);
          } else if (value.type == TOK_LBRACE) {
            parser.SkipBlock();
          }
          break;
        case KW_LANDUNIT:
        case KW_AIRUNIT:
          if (kind == KIND_ARMY || (kind == KIND_AIR && key == KW_AIRUNIT)) {
            if (value.type == TOK_LBRACE) parser.SkipBlock();
            break;
          }
          if (value.type != TOK_LBRACE) parser.ParseError("No left curly");
          ReadCargo(unit, parser, carried);
          break;
        default:
          // Other keys are passed over, a block value whole.
          if (value.type == TOK_LBRACE) parser.SkipBlock();
          break;
      }
    }
  } catch (...) {
    dropKept();
    throw;
  }

  if (!idRead) unit.CVXDynamicObject::Create();
  for (const Kept& statement : kept) {
    KeepValue(KeptUnit(unit.GetID()), statement.key, statement.value);
    CLScript::Release(statement.value);
  }
  kept.clear();
  if (kind != KIND_ARMY && base != 0) unit.SetBase(base);
  // A block without a location stands where its saved form, location 0, puts it: read again,
  // the game is the same.
  if (!locationRead) location = placed(0);
  unit.SetLocation(location);
  unitsave::Place(unit, location);
  if (pathRead) {
    unit.isRetreating = retreat;
    unitsave::StartPath(unit, retreat);
  }
  if (kind == KIND_AIR && CVXGame::IsHost()) {
    const int limit = static_cast<int>(gGlobal.GetCombatVar(kAirUnitLimit));
    if (limit > 0 && unit.GetSize() > limit) unitsave::SplitAir(unit, limit);
  }
  return 0;
}

// ---- The country block's unit keys ----

namespace {

UnitKind KindOfKey(uint32_t key) {
  return key == KW_NAVALUNIT ? KIND_FLEET : key == KW_AIRUNIT ? KIND_AIR : KIND_ARMY;
}

}  // namespace

namespace countrykeys {

// A unit of the country: made for it, read, no longer under development, one of its units, and
// put in its province.
void ReadUnit(CVXCountry& country, CVXParser& parser) {
  if (parser.GetValue().type != TOK_LBRACE) parser.ParseError("No Left curly");
  if (country.m_Units.GetSize() >= kMaxUnits) parser.ParseError("Too many units");
  CVXUnit* unit = unitsave::New(KindOfKey(parser.GetKey().type));
  unit->SetCountry(&country);
  ReadNewObject(unit, [&](CVXUnit& read) { return ReadUnitBlock(read, parser); });
  unit->SetNotUnderDevelopment();
  country.m_Units.AddTail(unit);
  CVXCountry::ListsGrew();
}

// Every unit not aboard another, in the order of the country's list, under its kind's key; the
// army key writes them all, so the list keeps its order.
void WriteUnits(const CVXCountry& country, CLSList* block) {
  for (auto it = country.m_Units.Head(); !it.IsNone(); it = it.Next()) {
    const CVXUnit* unit = it.Get();
    if (unitsave::IsAboard(*unit)) continue;
    block->Append(new CLSymbol(KindKeyword(KindOf(*unit)), UnitScript(*unit)));
  }
}

}  // namespace countrykeys
