// The unit and comparison pages of the report.
#include "reports/UnitTables.h"

#include <string>

#include "country/Country.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "reports/Cells.h"
#include "reports/EndOfYearReport.h"
#include "reports/TableEntry.h"

using namespace eyr;

namespace {

// Fills the report's unit pages and comparison pages with rows. A unit page turns each division of
// the report country's arm into a row through one shared builder, which varies its cells by page.
// A comparison page counts divisions per country, from its units and its force pool, and prints
// the counts in the type order fixed by its constructor. In both, cells are appended by position,
// so they must match the titles in number and order, and the rows must exist before the base Show
// sorts them.
enum class UnitColumns { Army, Navy, Air };

// Each type's count column and its title key, by arm, in the pages' order.
struct TypeColumn {
  VLTDivisionType type;
  const char* key;
};

// The order here sets the order of the titles and, through _Types, of the count cells; a new entry
// adds both together.
const TypeColumn kLandColumns[] = {{DIV_INFANTRY, "EYR_INF"},
                                   {DIV_CAVALRY, "EYR_CAV"},
                                   {DIV_MOTORIZED, "EYR_MOT"},
                                   {DIV_MECHANIZED, "EYR_MEC"},
                                   {DIV_LIGHT_ARMOR, "EYR_LARM"},
                                   {DIV_ARMOR, "EYR_ARM"},
                                   {DIV_PARATROOPER, "EYR_PAR"},
                                   {DIV_MARINE, "EYR_MAR"},
                                   {DIV_BERGSJAEGER, "EYR_BER"},
                                   {DIV_GARRISON, "EYR_GAR"},
                                   {DIV_HQ, "EYR_HQ"},
                                   {DIV_MILITIA, "EYR_MIL"}};
const TypeColumn kNavalColumns[] = {
    {DIV_CARRIER, "EYR_CAR"},        {DIV_BATTLESHIP, "EYR_BAT"},
    {DIV_BATTLECRUISER, "EYR_BCRU"}, {DIV_HEAVY_CRUISER, "EYR_HCRU"},
    {DIV_LIGHT_CRUISER, "EYR_LCRU"}, {DIV_DESTROYER, "EYR_DES"},
    {DIV_SUBMARINE, "EYR_SUB"},      {DIV_TRANSPORT, "EYR_TRA"}};
const TypeColumn kAirColumns[] = {
    {DIV_ESCORT, "EYR_ESC"},           {DIV_MULTI_ROLE, "EYR_MUL"},
    {DIV_INTERCEPTOR, "EYR_INT"},      {DIV_CAS, "EYR_CAS"},
    {DIV_STRATEGIC_BOMBER, "EYR_STR"}, {DIV_TACTICAL_BOMBER, "EYR_TAC"},
    {DIV_NAVAL_BOMBER, "EYR_NAV"},     {DIV_TRANSPORT_PLANE, "EYR_TPL"},
    {DIV_FLYING_BOMB, "EYR_FBO"},      {DIV_FLYING_ROCKET, "EYR_ROC"}};

// Null for an id without a province, so a redeployment with no valid target still gets its cell.
const char* ProvinceName(int id) {
  const CProvince* province = CProvince::GetProvince(id);
  return province ? province->GetName() : nullptr;
}

// The unit pages' rows: the unit and its place, or the redeployment and its target.
void BuildUnitRows(CVXTable* table, EYRArm arm, UnitColumns columns) {
  for (CDivision* d : DivisionRows(CVXEndOfYearReport::_pCountry, arm)) {
    // The row carries the division's id, not its unit's, so it can stand for a division that has
    // no unit.
    CVXTableEntry* row = table->NewRow(d->GetID());
    row->AddTail(Name(d->GetName()));
    row->AddTail(Name(CDivision::GetName(d->type)));
    // A division without a brigade still appends a cell; leaving it out would move every later
    // cell one column to the left. The army page thus has eight cells for its eight titles, and
    // the air page, without this column, has seven.
    if (columns == UnitColumns::Army)
      row->AddTail(Name(d->extra != EXTRA_NONE ? CDivision::GetName(d->extra) : nullptr));
    if (columns == UnitColumns::Navy)
      row->AddTail(Name(d->extra == EXTRA_CAG ? Text("YES") : nullptr));
    // No unit means the division is being redeployed. Both branches append exactly two cells, for
    // the unit and province columns, so strength and organisation land in the same columns either
    // way.
    const CVXUnit* unit = d->GetUnit();
    if (unit != nullptr) {
      std::string name = unit->GetName() ? unit->GetName() : "";
      // The mark is added to a copy of the name, so the unit itself is unchanged: "1st Army" shows
      // as "1st Army [L]" when this division is locked.
      if (columns == UnitColumns::Army && d->locked) name += " [L]";
      row->AddTail(Name(name.c_str()));
      // An army aboard a fleet or a transport plane stands where its carrier does.
      const CVXUnit* placed = unit->isLandUnit() && unit->GetCarrier() ? unit->GetCarrier() : unit;
      const CProvince* province = placed->GetProvince();
      row->AddTail(Name(province ? province->GetName() : nullptr));
    } else {
      row->AddTail(Name(Text("EYR_REDPLOYING_TO")));
      row->AddTail(Name(ProvinceName(d->redep_target)));
    }
    row->AddTail(Integer(d->strength));
    row->AddTail(Integer(d->organisation));
    row->AddTail(new CVXUpgradeColumn(d->GetID()));
    table->AppendRow(row);
  }
}

}  // namespace

// ---- Pages 14 to 16 ----

CVXEYRArmyTable::CVXEYRArmyTable() : CVXTable(Text("EYRARMIES"), 540) {
  AddTitle("EYRANAME", false, 210);
  AddTitle("EYRTYPE", false, 100);
  AddTitle("EYRBRIGADE", true, 80);
  AddTitle("EYRUNIT", false, 140);
  AddTitle("EYRAPROV", false, 180);
  AddTitle("EYRASTR", true, 80);
  AddTitle("EYRAORG", true, 80);
  AddTitle("EYRUPGRADE", true, 80);
  SetPageNumber(EYR_ARMIES);
}

void CVXEYRArmyTable::Show() {
  // Rows come first because the base Show sorts what is already in the list and then selects the
  // remembered row.
  BuildUnitRows(this, EYRArm::Land, UnitColumns::Army);
  CVXTable::Show();
}

CVXEYRNavyTable::CVXEYRNavyTable() : CVXTable(Text("EYRFLEETS"), 540) {
  AddTitle("EYRANAME", false, 210);
  AddTitle("EYRTYPE", false, 100);
  // With width 0 the column is as wide as its title.
  AddTitle("EYRCAG", false, 0);
  AddTitle("EYRUNIT", false, 140);
  AddTitle("EYRAPROV", false, 180);
  AddTitle("EYRASTR", true, 80);
  AddTitle("EYRAORG", true, 80);
  AddTitle("EYRUPGRADE", true, 80);
  SetPageNumber(EYR_NAVIES);
}

void CVXEYRNavyTable::Show() {
  BuildUnitRows(this, EYRArm::Naval, UnitColumns::Navy);
  CVXTable::Show();
}

CVXEYRAirTable::CVXEYRAirTable() : CVXTable(Text("EYRAIR"), 540) {
  AddTitle("EYRANAME", false, 210);
  AddTitle("EYRTYPE", false, 100);
  AddTitle("EYRUNIT", false, 140);
  AddTitle("EYRAPROV", false, 180);
  AddTitle("EYRASTR", true, 80);
  AddTitle("EYRAORG", true, 80);
  AddTitle("EYRUPGRADE", true, 80);
  SetPageNumber(EYR_AIR_FORCES);
}

void CVXEYRAirTable::Show() {
  BuildUnitRows(this, EYRArm::Air, UnitColumns::Air);
  CVXTable::Show();
}

// ---- Pages 17 to 19 ----

CVXEYRCompareTable::CVXEYRCompareTable(const char* title, EYRArm arm, int page)
    : CVXTable(Text(title), 540), _Arm(arm) {
  AddTitle("EYRCOUNTRY", false, 120);
  // Adds a title and its type in one step, so _Types[i] always belongs to column i + 1, after the
  // country column. The land page has 12 types and so 14 columns with country and total.
  auto add = [this](const auto& columns) {
    for (const TypeColumn& c : columns) {
      AddTitle(c.key, true, 0);
      _Types.push_back(c.type);
    }
  };
  if (arm == EYRArm::Land) add(kLandColumns);
  if (arm == EYRArm::Naval) add(kNavalColumns);
  if (arm == EYRArm::Air) add(kAirColumns);
  AddTitle("EYRTOTAL", true, 0);
  SetPageNumber(page);
}

void CVXEYRCompareTable::Show() {
  // Every existing country gets a row, even one whose counts are all zero; ids without a country
  // are skipped.
  for (int id = 0; id < 186; ++id) {
    CVXCountry* country = CVXCountry::Get(id);
    if (country == nullptr) continue;
    int counts[DIVISION_TYPE_COUNT] = {};
    int total = 0;
    auto count = [&](const CDivision* d) {
      // The type indexes counts, so a value outside the array is dropped before it is used, from
      // the total as well.
      if (d->type < 0 || d->type >= DIVISION_TYPE_COUNT) return;
      ++counts[d->type];
      // The total asks the division for its arm instead of adding up the shown columns, so a type
      // of the arm without a column would still be in it.
      const bool ofArm = _Arm == EYRArm::Land    ? d->IsLand()
                         : _Arm == EYRArm::Naval ? d->IsNaval()
                                                 : d->IsAir();
      if (ofArm) ++total;
    };
    // Divisions in units and those in the force pool are held in separate lists, and both feed the
    // same counters.
    for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next())
      if (*it != nullptr)
        for (auto d = (*it)->Head(); !d.IsNone(); d = d.Next())
          if (*d != nullptr) count(*d);
    // Redeploying and waiting pool divisions alike; dormant ones are not counted.
    for (auto it = country->m_ForcePool.Head(); !it.IsNone(); it = it.Next())
      if (*it != nullptr && (*it)->type != DIV_NONE && !(*it)->dormant) count(*it);
    CVXTableEntry* row = NewRow();
    row->AddTail(Country(id));
    // Reads the counters in title order. With 10 infantry, 2 cavalry and 3 destroyers, the land
    // page shows 10 and 2 and a total of 12.
    for (int type : _Types) row->AddTail(Integer(static_cast<float>(counts[type])));
    row->AddTail(Integer(static_cast<float>(total)));
    AppendRow(row);
  }
  CVXTable::Show();
}

CVXEYRCompareArmyTable::CVXEYRCompareArmyTable()
    : CVXEYRCompareTable("EYRCOMARMIES", EYRArm::Land, EYR_COMPARE_ARMIES) {}

CVXEYRCompareNavyTable::CVXEYRCompareNavyTable()
    : CVXEYRCompareTable("EYRCOMNAVIES", EYRArm::Naval, EYR_COMPARE_NAVIES) {}

CVXEYRCompareAirTable::CVXEYRCompareAirTable()
    : CVXEYRCompareTable("EYRCOMAIR", EYRArm::Air, EYR_COMPARE_AIR) {}
