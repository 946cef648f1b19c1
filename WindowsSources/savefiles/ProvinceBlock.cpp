// The province block of saved games and scenarios: what a game changed in a province against
// the province table, and the block of each of its buildings.
#include <cmath>

#include "WindowsCompat/stubs.h"
#include "core/Text.h"
#include "map/Province.h"
#include "map/SlotOwners.h"
#include "politics/Construction.h"
#include "savefiles/SaveBlocks.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "session/Cheats.h"

namespace {

// The province block's building keys and the building block's production keywords, by kind.
constexpr CVXTokenType kBuildingKeys[PROJECT_COUNT] = {
    0,           KW_IC,         KW_COASTALFORT,   KW_LANDFORT,        KW_ANTI_AIR,   KW_INFRA,
    KW_AIR_BASE, KW_NAVAL_BASE, KW_RADAR_STATION, KW_NUCLEAR_REACTOR, KW_ROCKET_TEST};
// Indexed by building kind, in step with kBuildingKeys; a kind added to one table needs its word
// at the same place in the other. Kinds 2 to 5 have a different word in each: kind 4 is
// KW_ANTI_AIR as a province key but KW_FLAK as a building's type. Entry 0 stands for no building,
// and both searches start at 1 so that it is not matched.
constexpr CVXTokenType kProductionKeys[PROJECT_COUNT] = {0,
                                                         KW_IC,
                                                         KW_COASTAL_FORT,
                                                         KW_LAND_FORT,
                                                         KW_FLAK,
                                                         KW_INFRASTRUCTURE,
                                                         KW_AIR_BASE,
                                                         KW_NAVAL_BASE,
                                                         KW_RADAR_STATION,
                                                         KW_NUCLEAR_REACTOR,
                                                         KW_ROCKET_TEST};

// The 0 for a key that is no building's doubles as false, which lets CProvince::ParseFields test
// the result directly and go on to its other keys.
int BuildingKindOfKey(CVXTokenType key) {
  for (int kind = 1; kind < PROJECT_COUNT; ++kind)
    if (kBuildingKeys[kind] == key) return kind;
  return 0;
}

// Limits a level to 0 up to the kind's own maximum: with a maximum of 10, a size of 12 becomes 10
// and a size of -1 becomes 0.
float ClampSize(float size, int kind) {
  const float most = CBuilding::GetMaxSize(static_cast<VLTProvinceProject>(kind));
  return size < 0.0f ? 0.0f : size > most ? most : size;
}

// Floats compare as the writer compares them: a NaN differs from everything.
bool Differs(float value, int table) { return !(value == static_cast<float>(table)); }

}  // namespace

// ---- The building block ----

int ProductionKindOf(CVXTokenType keyword) {
  for (int kind = 1; kind < PROJECT_COUNT; ++kind)
    if (kProductionKeys[kind] == keyword) return kind;
  return 0;
}

uint32_t ProductionKeyword(int kind) {
  // The range is tested before the table is indexed, so a kind of 0, below it or past the last one
  // answers KW_NONE.
  return kind > 0 && kind < PROJECT_COUNT ? kProductionKeys[kind] : static_cast<uint32_t>(KW_NONE);
}

// Type and location are there for other readers of the block: ReadBuildingBlock passes over both,
// since the slot being filled already settles them.
CLScript* BuildingScript(const CBuilding& building) {
  CLSList* list = new CLSList;
  const int kind = building.GetKind();
  list->Append(
      new CLSymbol(KW_TYPE, kind > 0 && kind < PROJECT_COUNT
                                ? static_cast<CLScript*>(new CLIdentifier(kProductionKeys[kind]))
                                : new CLIdentifier(static_cast<CVXTokenType>(KW_NONE))));
  list->Append(new CLSymbol(KW_LOCATION, new CLInteger(building.GetLocation())));
  list->Append(new CLSymbol(KW_SIZE, new CLFloat(building.GetSize())));
  list->Append(new CLSymbol(KW_CURRENT_SIZE, new CLFloat(building.GetCurrentSize())));
  return list;
}

// The building's kind stays the slot's: a block naming another kind sets only its levels.
int ReadBuildingBlock(CBuilding& building, CVXParser& parser) {
  // Both levels start from the building's present ones, so a block that names only one of them
  // does not reset the other to zero.
  float size = building.GetSize();
  float current = building.GetCurrentSize();
  for (;;) {
    const int result = parser.ParseBlockStatement();
    if (result != PARSE_STATEMENT) break;
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_SIZE: size = parser.ValueFloat(); break;
      case KW_CURRENT_SIZE: current = parser.ValueFloat(); break;
      case KW_ID:
        if (value.type == TOK_LBRACE) {
          // The id has no use here, but its block must still be read to its end, or the statements
          // inside it would be taken for the building's own.
          CVXID dropped = NOID;
          dropped.ParseFields(parser);
        }
        break;
      default:
        if (value.type == TOK_LBRACE) parser.SkipBlock();
        break;
    }
  }
  // The full size is never left below the current one. This comes before the limits so that both
  // end at the same cap: with a maximum of 10, a size of 4 and a current size of 12 both become
  // 10. It also means that a block giving only size 1 to a building now at 3 leaves both at 3.
  if (current > size) size = current;
  const int kind = building.GetKind();
  building.SetSize(ClampSize(size, kind));
  building.SetCurrentSize(ClampSize(current, kind));
  return 0;
}

// ---- The province block ----

bool CProvince::ShouldSave() const {
  // This test comes first so that a province off the map or without area stays out of the file
  // even when the fantasy flag asks for all the others.
  if (_OffMap != 0 || _Area == 0) return false;
  if (CVXCheats::_isFantasy) return true;
  if (_MaxManpower > 0) return true;
  if (HasConstruction(*this) || _NationalismDate.year > 0) return true;
  if (_BaseRevoltRisk > 0) return true;
  if (_pOwner != _pController || _OutputMax[OUT_OIL] > 0.0f || _Pools[POOL_OIL] > 0.0f ||
      _Pools[POOL_SUPPLIES] > 0.0f || _Pools[POOL_ENERGY] > 0.0f || _Pools[POOL_METAL] > 0.0f ||
      _Pools[POOL_RARE] > 0.0f || _VictoryPoints > 0)
    return true;
  if (_Weather != WEATHER_CLEAR || _OutputMax[OUT_METAL] > 0.0f || _OutputMax[OUT_RARE] > 0.0f)
    return true;
  if (_OutputMax[OUT_ENERGY] > 0.0f || _ControlDate.year > 0) return true;
  for (int kind = 1; kind < PROJECT_COUNT; ++kind) {
    const CBuilding* building = _Buildings[kind];
    // Slots hold a PROJECT_NONE building when empty, not null, so the pointer is used without a
    // test. Industry counts only above size 0, while a building of another kind counts at size 0
    // too.
    if (building->GetKind() == PROJECT_NONE) continue;
    if (building->GetKind() != PROJECT_INDUSTRY || building->GetSize() != 0.0f) return true;
  }
  return false;
}

// Most keys are written only when they say something, because ParseFields leaves a field alone
// when its key is absent. A new field needs a key here and a case there: a key the reader does not
// know is an error.
CLScript* CProvince::GetScript() const {
  CLSList* list = new CLSList;
  auto add = [list](CVXTokenType key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
  add(KW_ID, new CLInteger(_Number));
  if (_NationalismDate.year > 0) add(KW_NATIONALISM, _NationalismDate.GetScript());
  if (_ConvoyDate.year > 0) add(KW_CONVOY, _ConvoyDate.GetScript());
  if (_ControlDate.year > 0) add(KW_CONTROL, _ControlDate.GetScript());
  if (_VictoryPoints > 0) add(KW_POINTS, new CLInteger(_VictoryPoints));
  // Both manpower figures are measured against the one table value. With 5 in the table, a
  // manpower of 3 and a maximum of 5 write only the manpower; a manpower of 0 is written as well,
  // since it differs.
  if (_Manpower != _TableManpower) add(KW_MANPOWER, new CLInteger(_Manpower));
  if (_MaxManpower != _TableManpower) add(KW_MAX_MANPOWER, new CLInteger(_MaxManpower));
  // Current and maximum production against the table: oil, energy, metal, rare materials.
  const struct {
    // Slot indexes the province's live output arrays and table indexes _TableResources, which has
    // its own order, so the two numbers are not interchangeable.
    int slot, table;
    CVXTokenType key, maxKey;
  } outputs[] = {{OUT_OIL, 0, KW_OIL, KW_MAX_OIL},
                 {OUT_ENERGY, 1, KW_ENERGY, KW_MAX_ENERGY},
                 {OUT_METAL, 2, KW_METAL, KW_MAX_METAL},
                 {OUT_RARE, 3, KW_RARE_MATERIALS, KW_MAX_RARE_MATERIALS}};
  for (const auto& o : outputs) {
    // Current and maximum are judged separately: with 4 in the table, an output of 2.5 and a
    // maximum of 4 write the current key alone.
    if (Differs(_Output[o.slot], _TableResources[o.table]))
      add(o.key, new CLFloat(_Output[o.slot]));
    if (Differs(_OutputMax[o.slot], _TableResources[o.table]))
      add(o.maxKey, new CLFloat(_OutputMax[o.slot]));
  }
  const struct {
    int pool;
    CVXTokenType key;
  } pools[] = {{POOL_RARE, KW_RAREMATERIALSPOOL},
               {POOL_ENERGY, KW_ENERGYPOOL},
               {POOL_METAL, KW_METALPOOL},
               {POOL_OIL, KW_OILPOOL},
               {POOL_SUPPLIES, KW_SUPPLYPOOL}};
  for (const auto& p : pools)
    if (_Pools[p.pool] > 0.0f) add(p.key, new CLFloat(_Pools[p.pool]));
  // The base risk is the one kept: the risk after suppression is worked out again from it.
  if (_BaseRevoltRisk > 0)
    add(KW_PROVINCE_REVOLTRISK, new CLFloat(static_cast<float>(_BaseRevoltRisk)));
  if (_Weather != WEATHER_CLEAR) {
    static constexpr CVXTokenType weathers[] = {KW_CLEAR, KW_WINTER,   KW_RAINING, KW_SNOWING,
                                                KW_STORM, KW_BLIZZARD, KW_MUDDY};
    // A weather outside 1 to 6 is written as clear instead of indexing past the seven words.
    const bool named = _Weather > 0 && _Weather < 7;
    add(KW_WEATHER,
        new CLIdentifier(named ? weathers[_Weather] : static_cast<CVXTokenType>(KW_CLEAR)));
  }
  static const char* const terrains[] = {"clear", "forest", "mountain", "desert",
                                         "marsh", "hills",  "jungle"};
  // The order of the names must match the numbers in ParseFields' terrain table, where hills is 5
  // and jungle 6. Terrains 8 and 9, which that table also knows, are not written.
  if (_Terrain >= 0 && _Terrain <= 6) add(KW_TERRAIN, new CLString(terrains[_Terrain]));
  for (int kind = 1; kind < PROJECT_COUNT; ++kind) {
    const CBuilding* building = _Buildings[kind];
    if (building->GetKind() == PROJECT_NONE) continue;
    // Empty industry is left out here just as ShouldSave disregards it.
    if (kind == PROJECT_INDUSTRY && building->GetSize() == 0.0f) continue;
    add(kBuildingKeys[kind], BuildingScript(*building));
  }
  AppendConstructionScripts(*this, list);
  return list;
}

// The id that GetScript writes first has no case in the switch, so it must already be taken when
// this is called. Fields are set as their statements come, and a repeated plain value replaces the
// one before.
int CProvince::ParseFields(CVXParser& parser) {
  for (;;) {
    const int result = parser.ParseBlockStatement();
    if (result != PARSE_STATEMENT) break;  // its "}", or the end of the file, ends the block
    const CVXTokenType key = parser.GetKey().type;
    const CToken& value = parser.GetValue();
    const bool block = value.type == TOK_LBRACE;
    if (const int kind = BuildingKindOfKey(key)) {
      if (_Area == 0) {
        // A province off the world keeps no buildings: the statement is read and dropped.
        if (block) {
          CBuilding scratch(static_cast<VLTProvinceProject>(kind), _Number, 0.0f);
          ReadBuildingBlock(scratch, parser);
        }
        continue;
      }
      CBuilding* building = _Buildings[kind];
      // An empty slot gets a real building before anything is read, so that the levels go into a
      // building of the key's kind and not into the placeholder.
      if (building->GetKind() == PROJECT_NONE) {
        building = CBuilding::Make(kind, _Number);
        SetBuilding(static_cast<VLTProvinceProject>(kind), building);
      }
      if (block) {
        ReadBuildingBlock(*building, parser);
      } else {
        // A plain number is added to the levels, unlike a block, which sets them. A building at 1
        // of 3 given 2 becomes 3 of 5, if its maximum allows; a negative number lowers both, down
        // to 0.
        const float amount = parser.ValueFloat();
        building->SetSize(ClampSize(building->GetSize() + amount, kind));
        building->SetCurrentSize(ClampSize(building->GetCurrentSize() + amount, kind));
      }
      continue;
    }
    switch (key) {
      case KW_PROVINCE_REVOLTRISK: {
        const float most = static_cast<float>(SCRIPT_MOST_WHOLE);
        // The fraction is dropped toward zero, so 2.9 gives 2 and -2.9 gives -2.
        _BaseRevoltRisk = static_cast<int32_t>(std::trunc(parser.ValueFloat(-most, most)));
        break;
      }
      case KW_POINTS: _VictoryPoints = parser.ValueInt(); break;
      case KW_OIL: _Output[OUT_OIL] = parser.ValueFloat(); break;
      case KW_ENERGY: _Output[OUT_ENERGY] = parser.ValueFloat(); break;
      case KW_METAL: _Output[OUT_METAL] = parser.ValueFloat(); break;
      case KW_RARE_MATERIALS: _Output[OUT_RARE] = parser.ValueFloat(); break;
      case KW_MAX_OIL: _OutputMax[OUT_OIL] = parser.ValueFloat(); break;
      case KW_MAX_ENERGY: _OutputMax[OUT_ENERGY] = parser.ValueFloat(); break;
      case KW_MAX_METAL: _OutputMax[OUT_METAL] = parser.ValueFloat(); break;
      case KW_MAX_RARE_MATERIALS: _OutputMax[OUT_RARE] = parser.ValueFloat(); break;
      case KW_OILPOOL: _Pools[POOL_OIL] = parser.ValueFloat(); break;
      case KW_SUPPLYPOOL: _Pools[POOL_SUPPLIES] = parser.ValueFloat(); break;
      case KW_RAREMATERIALSPOOL: _Pools[POOL_RARE] = parser.ValueFloat(); break;
      case KW_METALPOOL: _Pools[POOL_METAL] = parser.ValueFloat(); break;
      case KW_ENERGYPOOL: _Pools[POOL_ENERGY] = parser.ValueFloat(); break;
      // Events may raise manpower past 100, and a saved game holds what they gave: read as is,
      // never below 0, as the events keep it.
      case KW_MANPOWER: _Manpower = parser.ValueInt(0, SCRIPT_MOST_WHOLE); break;
      case KW_MAX_MANPOWER: _MaxManpower = parser.ValueInt(0, SCRIPT_MOST_WHOLE); break;
      case KW_NATIONALISM:
      case KW_CONVOY:
      case KW_CONTROL: {
        CDate& date = key == KW_NATIONALISM ? _NationalismDate
                      : key == KW_CONVOY    ? _ConvoyDate
                                            : _ControlDate;
        // A date is read only from a block; with any other value the date keeps what it had.
        if (block) date.ParseFields(parser);
        break;
      }
      case KW_WEATHER: {
        static constexpr CVXTokenType weathers[] = {KW_CLEAR, KW_WINTER,   KW_RAINING, KW_SNOWING,
                                                    KW_STORM, KW_BLIZZARD, KW_MUDDY};
        // 7 is one past the last known weather and stays when no word matches; SetWeather is
        // called with it all the same.
        int weather = 7;
        for (int w = 0; w < 7; ++w)
          if (value.type == weathers[w]) weather = w;
        SetWeather(weather);
        if (block) parser.SkipBlock();
        break;
      }
      case KW_TERRAIN: {
        // Only a quoted name is taken; any other value leaves the terrain as it is.
        if (value.type != TOK_STRING) break;
        static const struct {
          const char* name;
          int terrain;
        } terrains[] = {{"clear", 0}, {"forest", 1}, {"mountain", 2}, {"hills", 5},
                        {"lake", 9},  {"marsh", 4},  {"desert", 3},   {"sea", 8},
                        {"ocean", 8}, {"river", 9},  {"jungle", 6}};
        SlotOwners::MarkChanged();
        ProvinceRouteDataChanged();
        // A name missing from the table ends as 0, clear. Case is ignored, and several names share
        // a number: sea and ocean are 8, lake and river 9.
        _Terrain = 0;
        for (const auto& t : terrains)
          if (Windows::stricmp(value.text, t.name) == 0) _Terrain = t.terrain;
        break;
      }
      case KW_CONSTRUCTION: ReadConstruction(*this, parser); break;
      default: parser.ParseError("Province : Unexpected field");
    }
  }
  // The maximums are raised after the loop, so the order of the keys in the block does not matter.
  // An oil output of 6 with a maximum of 4 ends with a maximum of 6, also when the block gave only
  // the output and the 4 was there before.
  if (_Output[OUT_METAL] > _OutputMax[OUT_METAL]) _OutputMax[OUT_METAL] = _Output[OUT_METAL];
  if (_Output[OUT_ENERGY] > _OutputMax[OUT_ENERGY]) _OutputMax[OUT_ENERGY] = _Output[OUT_ENERGY];
  if (_Output[OUT_OIL] > _OutputMax[OUT_OIL]) _OutputMax[OUT_OIL] = _Output[OUT_OIL];
  if (_Output[OUT_RARE] > _OutputMax[OUT_RARE]) _OutputMax[OUT_RARE] = _Output[OUT_RARE];
  return 0;
}
