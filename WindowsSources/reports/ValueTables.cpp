// The unit value pages of the report.
#include "reports/ValueTables.h"

#include "country/Country.h"
#include "military/Division.h"
#include "reports/Cells.h"
#include "reports/EndOfYearReport.h"
#include "reports/TableEntry.h"
#include "script/lexer.h"
#include "session/Global.h"

using namespace eyr;

namespace {

// The division types in the report's order: the ships by kind of ship.
const int kSortedOrder[DIVISION_TYPE_COUNT] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                               10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                               20, 21, 27, 22, 25, 24, 23, 26, 28, 29};

// Maps an arm to the matching division test; a value outside the three arms matches no type.
bool OfArm(VLTDivisionType type, EYRArm arm) {
  switch (arm) {
    case EYRArm::Land: return CDivision::IsLand(type);
    case EYRArm::Naval: return CDivision::IsNaval(type);
    case EYRArm::Air: return CDivision::IsAir(type);
  }
  return false;
}

}  // namespace

CVXEYRValueTable::CVXEYRValueTable(const char* title, EYRArm arm, int page)
    : CVXTable(Text(title), 540) {
  AddTitle("EYRTYPE", false, 100);
  for (int i = 0; i < DIVISION_TYPE_COUNT; ++i) {
    // Only the naval page uses the sorted order: position 22 gives type 27, position 23 gives type
    // 22. The other arms take the types by number.
    const auto type = static_cast<VLTDivisionType>(arm == EYRArm::Naval ? kSortedOrder[i] : i);
    if (!OfArm(type, arm)) continue;
    AddColumn(CDivision::GetShortName(type), false, 50, nullptr);
    // Stored as the column is added, so Show can fill the cells in the same order after the kind's
    // name.
    _Types.push_back(type);
  }
  SetPageNumber(page);
}

void CVXEYRValueTable::Show() {
  const CVXCountry* country = CVXEndOfYearReport::_pCountry;
  // Without a report country the page stays empty.
  if (country == nullptr) return;
  for (int kind = 0; kind < UNIT_MODIFIER_COUNT; ++kind) {
    if (!ShowsKind(kind)) continue;
    CVXTableEntry* row = NewRow();
    // The keyword itself, not a text of the tables.
    row->AddTail(Name(CLexer::GetString(CVXCountry::GetToken(kind))));
    // The modifiers lie in one flat array, all kinds of a type together: type 3, kind 5 is at 3 *
    // UNIT_MODIFIER_COUNT + 5. Swapping the two would read another type's value.
    for (int type : _Types)
      row->AddTail(Percent(country->m_UnitModifiers[type * UNIT_MODIFIER_COUNT + kind]));
    AppendRow(row);
  }
}

CVXEYRLandValueTable::CVXEYRLandValueTable()
    : CVXEYRValueTable("EYRLANDVAL", EYRArm::Land, EYR_LAND_VALUES) {}

CVXEYRNavyValueTable::CVXEYRNavyValueTable()
    : CVXEYRValueTable("EYRNAVYVAL", EYRArm::Naval, EYR_NAVY_VALUES) {}

CVXEYRAirValueTable::CVXEYRAirValueTable()
    : CVXEYRValueTable("EYRAIRVAL", EYRArm::Air, EYR_AIR_VALUES) {}
