// The sunk-ships page of the report.
#include "reports/SunkTable.h"

#include "country/Country.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "reports/Cells.h"
#include "reports/EndOfYearReport.h"
#include "reports/TableEntry.h"
#include "session/Global.h"

using namespace eyr;

CVXEYRSunkTable::CVXEYRSunkTable() : CVXTable(Text("EYRSUNKPAGE"), 540) {
  // The first three columns describe the ship lost and the last three what sank it, which is why
  // two titles appear twice.
  AddTitle("EYRCOUNTRY", false, 120);
  AddTitle("EYRANAME", false, 210);
  AddTitle("EYRTYPE", false, 100);
  AddTitle("EYRSUNKNAME", false, 210);
  AddTitle("EYRTYPE", false, 100);
  AddTitle("EYRCOUNTRY", false, 120);
  SetPageNumber(EYR_SUNK);
}

// The base Show is not called, so besides the sorting this page also skips the totals row and the
// return to the row selected before.
void CVXEYRSunkTable::Show() {
  for (auto it = gGlobal.m_SunkShips.Head(); !it.IsNone(); it = it.Next()) {
    const CDivision* ship = *it;
    if (ship == nullptr) continue;
    CVXTableEntry* row = NewRow();
    row->AddTail(Country(ship->country));
    row->AddTail(Name(ship->GetName()));
    row->AddTail(Name(CDivision::GetShortName(ship->type)));
    // Each of the three branches adds exactly three cells, which with the three above fills the
    // six columns.
    if (const CDivision* sinker = ship->GetSunkBy()) {
      row->AddTail(Name(sinker->GetName()));
      row->AddTail(Name(CDivision::GetShortName(sinker->type)));
      // The unit's first owner when the unit has changed hands.
      const CVXUnit* unit = sinker->GetUnit();
      // A sinker without a unit is credited to its own country.
      const CVXCountry* owner = unit ? unit->GetOriginalOwner() : sinker->GetCountry();
      row->AddTail(owner ? Country(owner->GetCountryID()) : Name(nullptr));
    } else if (const CVXCountry* country = ship->GetSunkByCountry()) {
      // A country without a known division gets a fixed text in the name column and a blank type.
      row->AddTail(Name(Text("EYRBOMBERSFROM")));
      row->AddTail(Name(nullptr));
      row->AddTail(Country(country->GetCountryID()));
    } else {
      for (int i = 0; i < 3; ++i) row->AddTail(Name(nullptr));
    }
    AppendRow(row);
  }
}
