// The victory-point, province, resource and convoy pages of the report.
#include "reports/EconomyTables.h"

#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "infowindows/ProductionWindow.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/GameMapBase.h"
#include "mapview/Player.h"
#include "politics/Alliance.h"
#include "politics/Convoy.h"
#include "reports/Cells.h"
#include "reports/EndOfYearReport.h"
#include "reports/TableEntry.h"
#include "script/NewText.h"
#include "session/Global.h"

namespace eyr {

// Fills five tables of the report from the live game state. A constructor sets the titles and the
// page number; Show then walks countries, provinces, accounts or convoys, appends the rows and
// calls CVXTable::Show last, once the rows are in. Cells carry no column name, so the order of the
// AddTail calls must follow the order of the titles. Two tables cover the whole world; the other
// three read the static CVXEndOfYearReport::_pCountry and add no rows while it is null. Double
// clicks work from the number Show gave the row: a province or a convoy's ID.
const char* Text(const char* key) { return TextStrings.GetString(key); }

}  // namespace eyr

namespace {

using namespace eyr;

constexpr int kCountries = 186;
// The highest province number, itself included: the province loop runs from 1 with <=, while the
// country loops run from 0 and stop before kCountries.
constexpr int kLastProvince = 2607;

// Null goes on to Name for a missing province, so a convoy without a start or end still gets its
// cell and the later columns keep their places.
const char* ProvinceName(const CProvince* province) {
  return province ? province->GetName() : nullptr;
}

// A value taken away shows negative; nothing taken shows as 0, not as -0.
float Negated(float value) { return value == 0.0f ? 0.0f : -value; }

// A province without the building gives 0, which keeps the column filled.
float BuildingSize(const CProvince& province, int kind) {
  const CBuilding* building = province.GetBuilding(kind);
  return building ? building->GetCurrentSize() : 0.0f;
}

}  // namespace

// Works from the number stored with SetProvince. If it finds no province, nothing happens and the
// table stays open. Map and player are tested separately, so without a player the view is still
// centred.
void OpenProvinceRow(CVXTable* table, CVXTableEntry* row) {
  CProvince* province = CProvince::GetProvince(row->GetProvince());
  if (province == nullptr) return;
  if (gpMap) gpMap->Select(province->GetID().number);
  if (gpPlayer) gpPlayer->SwitchState(PS_PROVINCE);
  const CPoint focus = CGameMapBase::GetCenterPoint(row->GetProvince());
  CGameMapBase::SetFocus(focus.x, focus.y);
  CGameMap::InvalidateMap();
  table->Hide();
}

// ---- Page 0: victory points by country ----

CVXEYRCountryVPTable::CVXEYRCountryVPTable() : CVXTable(Text("EYR_VPCOUNTRY"), 520) {
  AddTitle("EYR_WHO", false, 200);
  AddTitle("EYR_VP_HELD", true, 0);
  AddTitle("EYR_VP_OFF", true, 0);
  AddTitle("EYR_VP_TOTAL", true, 0);
  SetPageNumber(EYR_COUNTRY_VP);
}

void CVXEYRCountryVPTable::Show() {
  // Numbers without a country get no row; a country without points still gets one, with zeros.
  for (int id = 0; id < kCountries; ++id) {
    CVXCountry* country = CVXCountry::Get(id);
    if (country == nullptr) continue;
    int held = 0;
    // Controlled provinces count here, not owned ones, so an occupied province adds its points to
    // the country that holds it.
    for (auto it = country->GetControlledProvinces().Head(); !it.IsNone(); it = it.Next())
      if (const CProvince* province = CProvince::GetProvince(*it))
        held += province->GetVictoryPoints();
    // The points that belong to no province, truncated toward zero.
    const int off = static_cast<int>(country->m_VictoryPoints);
    CVXTableEntry* row = NewRow();
    row->AddTail(Country(id));
    row->AddTail(Integer(static_cast<float>(held)));
    row->AddTail(Integer(static_cast<float>(off)));
    // Summed from the whole numbers shown in the row, so that it adds up: 40 held and 7.9 off the
    // map show as 40, 7 and 47.
    row->AddTail(Integer(static_cast<float>(held + off)));
    AppendRow(row);
  }
  CVXTable::Show();
}

// ---- Page 1: the victory-point provinces ----

CVXEYRVPTable::CVXEYRVPTable() : CVXTable(Text("EYR_VPPROVS"), 520) {
  AddTitle("EYR_V_PROV", false, 80);
  AddTitle("EYR_V_VALUE", true, 0);
  AddTitle("EYR_WHO", false, 200);
  AddTitle("EYR_AXIS", true, 0);
  AddTitle("EYR_ALLIES", true, 0);
  AddTitle("EYR_COM", true, 0);
  AddTitle("EYR_NEUTRAL", true, 0);
  SetPageNumber(EYR_VP_PROVINCES);
}

void CVXEYRVPTable::Show() {
  // The same order as the three faction titles, because the loop below adds one cell for each
  // entry.
  const CVXAlliance* factions[3] = {gGlobal.m_pAxis, gGlobal.m_pAllies, gGlobal.m_pComintern};
  for (int id = 1; id <= kLastProvince; ++id) {
    const CProvince* province = CProvince::GetProvince(id);
    // Gaps in the numbering and provinces worth nothing are left out, as are those without a
    // controller below.
    if (province == nullptr || province->GetVictoryPoints() <= 0) continue;
    const CVXCountry* controller = province->GetController();
    if (controller == nullptr) continue;
    const float vp = static_cast<float>(province->GetVictoryPoints());
    CVXTableEntry* row = NewRow();
    row->SetProvince(id);
    row->AddTail(Name(province->GetName()));
    row->AddTail(Integer(vp));
    row->AddTail(Country(controller->GetCountryID()));
    // The points are repeated in the column of the controller's side, so that the columns can be
    // summed by side. A province worth 10 held by an Axis country gives 10, 0, 0, 0; held by a
    // country in no alliance it gives 0, 0, 0, 10. The null test in the loop matters: without it,
    // no alliance would match a faction pointer that is itself null.
    const CVXAlliance* alliance = controller->m_pAlliance;
    for (const CVXAlliance* faction : factions)
      row->AddTail(Integer(alliance != nullptr && alliance == faction ? vp : 0.0f));
    row->AddTail(Integer(alliance == nullptr ? vp : 0.0f));
    AppendRow(row);
  }
  CVXTable::Show();
}

void CVXEYRVPTable::OnDoubleClick(CVXTableEntry* row) { OpenProvinceRow(this, row); }

// ---- Page 2: the report country's provinces ----

CVXEYRProvinceTable::CVXEYRProvinceTable() : CVXTable(Text("EYRPROVINCE"), 520) {
  AddTitle("EYR_T_PROVINCE", false, 110);
  // With the name these calls make 16 titles, matching the 16 cells of a row in Show.
  // Infrastructure has a call of its own only for its greater width.
  for (const char* key : {"EYR_T_IC", "EYR_T_ENERGY", "EYR_T_METAL", "EYR_T_RARE_MATERIALS",
                          "EYR_T_OIL", "EYR_T_MANPOWER", "CIWFILTER_AIR", "CIWFILTER_NAVAL",
                          "PRODIW_AA", "PRODIW_LF", "PRODIW_CF"})
    AddTitle(key, true, 40);
  AddTitle("PRODIW_IN", true, 60);
  for (const char* key : {"PRODIW_RA", "PRODIW_RO", "PRODIW_NU"}) AddTitle(key, true, 40);
  SetPageNumber(EYR_PROVINCES);
}

void CVXEYRProvinceTable::Show() {
  CVXCountry* country = CVXEndOfYearReport::_pCountry;
  if (country != nullptr) {
    // Owned provinces, whoever controls them now; the country page above goes by control instead.
    for (auto it = country->GetOwnedProvinces().Head(); !it.IsNone(); it = it.Next()) {
      const CProvince* province = CProvince::GetProvince(*it);
      if (province == nullptr) continue;
      CVXTableEntry* row = NewRow();
      // OnDoubleClick finds the province through this number, not through the name in the first
      // cell.
      row->SetProvince(*it);
      row->AddTail(Name(ProvinceName(province)));
      row->AddTail(Integer(province->GetCurrentIC()));
      row->AddTail(Integer(province->GetProducedEnergy()));
      row->AddTail(Integer(province->GetProducedMetal()));
      row->AddTail(Integer(province->GetProducedRareMaterials()));
      row->AddTail(Integer(province->GetProducedOil()));
      row->AddTail(Integer(static_cast<float>(province->GetManpower())));
      row->AddTail(Integer(BuildingSize(*province, PROJECT_AIR_BASE)));
      row->AddTail(Integer(BuildingSize(*province, PROJECT_NAVAL_BASE)));
      row->AddTail(Integer(province->GetAAGuns()));
      // Both fortress levels are cut to whole numbers before they become cells, so 2.9 counts as
      // 2; the building sizes are passed on uncut.
      row->AddTail(Integer(static_cast<float>(static_cast<int>(province->GetLandFortressLevel()))));
      row->AddTail(
          Integer(static_cast<float>(static_cast<int>(province->GetCoastalFortressLevel()))));
      // Infrastructure is kept as a fraction: 0.8 becomes 80 percent.
      row->AddTail(Percent(province->GetInfrastructure() * 100.0f));
      // Radar, rocket site, reactor: not the order of the building kinds.
      row->AddTail(Integer(BuildingSize(*province, PROJECT_RADAR)));
      row->AddTail(Integer(BuildingSize(*province, PROJECT_ROCKET_TEST_SITE)));
      row->AddTail(Integer(BuildingSize(*province, PROJECT_NUCLEAR_REACTOR)));
      AppendRow(row);
    }
  }
  CVXTable::Show();
}

void CVXEYRProvinceTable::OnDoubleClick(CVXTableEntry* row) { OpenProvinceRow(this, row); }

// ---- Page 3: the daily resource accounts ----

CVXEYRResourceTable::CVXEYRResourceTable() : CVXTable(Text("EYRRESOURCE"), 520) {
  AddTitle("EYR_R_CATEGORY", false, 180);
  for (const char* key : {"EYR_T_OIL", "EYR_T_ENERGY", "EYR_T_METAL", "EYR_T_RARE_MATERIALS",
                          "EYR_C_MONEY", "EYR_C_SUP"})
    AddTitle(key, true, 60);
  SetPageNumber(EYR_RESOURCES);
}

void CVXEYRResourceTable::Show() {
  const CVXCountry* c = CVXEndOfYearReport::_pCountry;
  if (c != nullptr) {
    // Takes exactly one value per resource. A braced list that is too long does not compile, and a
    // shorter one is filled up with zeros.
    auto add = [this](const char* key, const float(&values)[RESOURCE_COUNT]) {
      CVXTableEntry* row = NewRow();
      row->AddTail(Name(Text(key)));
      for (float value : values) row->AddTail(Number(value));
      AppendRow(row);
    };
    // The sign is only tested, not multiplied in: any negative number turns the values round
    // through Negated, anything else leaves them as they are.
    auto addAccount = [&](const char* key, int which, float sign) {
      float values[RESOURCE_COUNT] = {};
      // The resource index is also the column, so the titles must keep the order of the resource
      // numbers.
      for (int r = 0; r < RESOURCE_COUNT; ++r)
        values[r] = sign < 0.0f ? Negated(c->Account(which, r)) : c->Account(which, r);
      add(key, values);
    };
    addAccount("EYR_RES_HP", ACC_PRODUCED, 1.0f);
    addAccount("EYR_RES_CH", ACC_CONVOY_IN, 1.0f);
    addAccount("EYR_RES_TA", ACC_TRADE_OUT, -1.0f);
    addAccount("EYR_RES_TF", ACC_TRADE_IN, 1.0f);
    addAccount("EYR_RES_CO", ACC_CONVERTED, 1.0f);
    // Use is put together by hand from separate fields, with the research cost in the money
    // column. An energy use of 12 shows as -12, while oil and supplies stay 0.
    add("EYR_RES_US", {0.0f, Negated(c->m_EnergyUse), Negated(c->m_MetalUse),
                       Negated(c->m_RareMaterialsUse), Negated(c->m_ResearchCost), 0.0f});
    addAccount("EYR_PUPPET", ACC_FROM_PUPPETS, 1.0f);
    addAccount("EYR_OVERLORD", ACC_TO_MASTER, 1.0f);
    // Units draw on two columns only: fuel goes under oil, the first, and supplies under the last.
    add("EYR_RES_UST", {Negated(c->m_UnitConsumption[UACC_OWN_FUEL]), 0.0f, 0.0f, 0.0f, 0.0f,
                        Negated(c->m_UnitConsumption[UACC_OWN_SUPPLIES])});
    add("EYR_RES_USTA", {Negated(c->m_UnitConsumption[UACC_ALLIED_FUEL]), 0.0f, 0.0f, 0.0f, 0.0f,
                         Negated(c->m_UnitConsumption[UACC_ALLIED_SUPPLIES])});
  }
  CVXTable::Show();
}

// ---- Page 4: the convoys ----

CVXEYRConvoyTable::CVXEYRConvoyTable() : CVXTable(Text("EYRCONVOY"), 520) {
  AddTitle("EYR_C_FROM", false, 100);
  AddTitle("EYR_C_TO", false, 100);
  AddTitle("EYR_C_TRA", true, 0);
  AddTitle("EYR_C_ESC", true, 0);
  for (const char* key : {"EYR_C_ENERGY", "EYR_C_METAL", "EYR_C_RARE_MATERIALS", "EYR_C_OIL"})
    AddTitle(key, true, 60);
  AddTitle("EYR_C_SUP", true, 0);
  SetPageNumber(EYR_CONVOYS);
}

void CVXEYRConvoyTable::Show() {
  CVXCountry* country = CVXEndOfYearReport::_pCountry;
  if (country != nullptr) {
    for (auto it = country->m_Convoys.Head(); !it.IsNone(); it = it.Next()) {
      CConvoy* convoy = *it;
      if (convoy == nullptr) continue;
      // The row keeps the convoy's ID and not its pointer; OnDoubleClick looks the convoy up
      // again.
      CVXTableEntry* row = NewRow(convoy->GetID());
      row->AddTail(Name(ProvinceName(convoy->GetStartProvince())));
      row->AddTail(Name(ProvinceName(convoy->GetEndProvince())));
      row->AddTail(Integer(static_cast<float>(convoy->m_Transports)));
      row->AddTail(Integer(static_cast<float>(convoy->m_Escorts)));
      // The last day's load: oil, rare materials, metal, supplies, energy.
      row->AddTail(Integer(convoy->m_Moved[4]));
      row->AddTail(Integer(convoy->m_Moved[2]));
      row->AddTail(Integer(convoy->m_Moved[1]));
      row->AddTail(Integer(convoy->m_Moved[0]));
      row->AddTail(Integer(convoy->m_Moved[3]));
      AppendRow(row);
    }
  }
  CVXTable::Show();
}

// The convoy may have gone since the rows were built, so it is looked up by ID. An ID that finds
// nothing, or an object of another type, casts to null and the click does nothing.
void CVXEYRConvoyTable::OnDoubleClick(CVXTableEntry* row) {
  auto* convoy = dynamic_cast<CConvoy*>(CVXDynamicObject::GetObjectFromID(DynamicID(row->GetID())));
  if (convoy == nullptr || gpPlayer == nullptr) return;
  gpPlayer->SwitchState(PS_PRODUCTION);
  // The cast gives null for a missing window or one of another type; the player's state has then
  // changed, but no convoy is opened.
  if (auto* window = dynamic_cast<CProductionWindow*>(gpPlayer->GetWindow(PS_PRODUCTION)))
    window->ViewConvoy(convoy);
}
