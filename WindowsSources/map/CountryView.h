#pragma once
// What the map reads and changes of a country, in one place: each call is the country's own
// operation or field (the country folder's class), so the province rules read as the game's
// rules and the map's dependence on the country object stays visible in one file.
class CVXCountry;
class CVXLandArea;
class CVXOwnerArea;
class CProvince;
template <class T>
class CList;

namespace MapCountry {

// The country of an id 0..185, null for an id outside that range or a country that does not
// exist.
CVXCountry* Get(long long id);
// The id of a country, -1 for none.
int Id(const CVXCountry* c);

// Predicates (called on c, about the country id).
bool IsEnemy(const CVXCountry& c, int id);
bool IsFriend(const CVXCountry& c, int id);
bool IsAllied(const CVXCountry& c, int id);
bool AmIAtWar(const CVXCountry& c);
bool SameWarSide(const CVXCountry& c, int id);  // the relation flag of standing on one side
bool AtWarWith(const CVXCountry& c, int id);    // the relation's at-war flag
bool HasAccessWith(const CVXCountry& c, int id);
int PuppetMaster(const CVXCountry& c);  // 0 when none
// The alliance the country belongs to (an opaque handle), null for none.
const void* Alliance(const CVXCountry& c);
bool InAlliance(const void* alliance, int id);
bool IsFascist(const CVXCountry& c);
bool IsCommunist(const CVXCountry& c);
int GovernmentType(const CVXCountry& c);
bool IsComputerPlayed(const CVXCountry& c);  // control kind 0

// Provinces.
bool IsNationalProvince(const CVXCountry& c, int province);
int Capital(const CVXCountry& c);
int ActingCapital(CVXCountry& c);
void SetCapital(CVXCountry& c, int province);  // capital and substitute capital
CList<int>& OwnedProvinces(CVXCountry& c);
CList<int>& ControlledProvinces(CVXCountry& c);
int ControlledCount(CVXCountry& c);
float Distance(int a, int b);  // map distance of two provinces
CList<CVXLandArea*>& LandAreas(CVXCountry& c);
void AddLandArea(CVXCountry& c, CVXLandArea& area);
bool RemoveLandArea(CVXCountry& c, CVXLandArea& area);
CVXOwnerArea* HomeArea(CVXCountry& c);
int CalcSupplierProvince(CVXCountry& c, CProvince& province);
float TotalIC(CVXCountry& c);
// 250 for each convoy of the country starting in the province, 50 for each ending there.
int ConvoyPortBonus(CVXCountry& c, int province);
// Computer-run countries with a strategic head rebuild their allied areas.
void UpdateAlliedAreas();

// Values.
float Dissent(const CVXCountry& c);
float OccupiedDissentMod(const CVXCountry& c);
float NationalDissentMod(const CVXCountry& c);
float PartisanRiskMod(const CVXCountry& c);
float ResourceProdMod(const CVXCountry& c);
float IndustrialMod(const CVXCountry& c);
float PeacetimeICMod(const CVXCountry& c);
float OilMinisterMod(const CVXCountry& c);
float DifficultyMod(CVXCountry& c);
float AntiPartisanFactor(const CVXCountry& c);
float AttritionMod(const CVXCountry& c);
float AAEfficiency(const CVXCountry& c);
float SupplyEff(CVXCountry& c);
float Belligerence(const CVXCountry& c);
void SetBelligerence(CVXCountry& c, float value);
// National stock by resource: 0 oil, 1 energy, 2 metal, 3 rare materials, 5 supplies.
float Stock(const CVXCountry& c, int resource);
void AddStock(CVXCountry& c, int resource, float amount);
const char* Name(const CVXCountry& c);
bool IsLocal(const CVXCountry& c);
// Every production line of the country that builds a building in the province is cancelled: a
// local cancel event to the investment server for each.
void CancelProvinceDevelopments(CVXCountry& c, int province);
// Orders a building anew (host): the nuclear reactor or rocket test site of a taken province.
void StartProvinceDevelopment(CVXCountry& c, int kind, int size);

}  // namespace MapCountry
