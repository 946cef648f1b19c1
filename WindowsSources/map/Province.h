#pragma once
// One province of the world map (land, sea zone or lake) and the array of its 2,612 slots.
#include <cstdint>

#include "core/Date.h"
#include "core/Identity.h"
#include "core/List.h"
#include "core/VXObj.h"
#include "map/AreaDB.h"
#include "map/Generations.h"
#include "map/MapTypes.h"
#include "map/SlotOwners.h"
#include "politics/Building.h"
#include "savefiles/Script.h"

class CVXCountry;
class CVXUnit;
class CVXPort;
class CVXCombat;
class CConvoy;
class CDivision;
class CVXLeader;
class CVXOwnerArea;
class CVXConstructionList;
class CProvinceDevelopment;
class CTerrainSprite;
class CProvinceSprites;
class CFront;
class CAIAgent;
class CExcelParse;
class CNationalProvinces;

// An (x, y) map point in pixels.
struct CMapPoint {
  int32_t x;
  int32_t y;
};

// The delivery record: the last amounts stored with the record flag, by resource.
struct CProvinceDelivery {
  float oil;
  float energy;
  float metal;
  float rareMaterials;
};

class CProvince : public CVXObj, public CIdentity, public CLScripter, public CVXAreaDB {
 public:
  CProvince();
  ~CProvince() override;
  CProvince(const CProvince&) = delete;
  // Assignment between provinces does nothing.
  CProvince& operator=(const CProvince&) { return *this; }

  // The slot of a province number; null for a number outside 0..2611 or before the array
  // exists.
  static CProvince* GetProvince(long long id);

  // ---- Object (life cycle) ----
  int Update(CVXEvent* event) override;
  const char* GetName() const override { return CVXObj::GetName(); }
  // The province's block of saved games and scenarios, and whether the writer writes one.
  CLScript* GetScript() const override;
  int ParseFields(CVXParser& parser) override;
  bool ShouldSave() const;
  void SetScript(CLScript*) override {}
  bool Create(unsigned long type, unsigned long id) override;
  using CIdentity::Create;
  void InitData();
  void Cleanup();
  void AddUnit(CVXUnit* unit);
  void RemoveUnit(CVXUnit* unit);
  CVXUnit* GetUnit() const;
  void SetBuilding(VLTProvinceProject kind, CBuilding* building);
  CBuilding* GetBuilding(int kind) const;
  float GetCityPopulation() const { return 0.0f; }
  void SetCityPopulation(float) {}
  void CalculateWeather() {}

  // ---- Loading ----
  int ReadProvince(CExcelParse& table, int index);
  void SetNeighbor(int i, const Adjacent& adjacent);
  void AddNeighbor(const Adjacent& adjacent);
  // Replaces the neighbour records (counts, array); the usable count is taken as given.
  void SetNeighbors(const Adjacent* records, int total, int usable);
  static bool InitStraits(char* error, int errorSize);
  static bool CalcNavalDistances();
  void InitPort(CVXPort* port);

  // ---- Queries ----
  bool IsAdjacent(int id) const;
  bool IsMoveAdjacent(int id) const;
  bool IsRiverCrossing(int id) const;
  bool IsClose(int id) const;
  bool IsIsland() const;
  bool IsBorder() const;
  bool IsBorderTo(int country) const;
  bool GetBorderStatus(int id) const;
  bool IsAdjacentToOwned(CVXCountry& c) const;
  bool IsAdjacentToControlled(CVXCountry& c) const;
  bool IsAdjacentToOwnerController(CVXCountry& c) const;
  bool IsAdjacentToOwnedOrControlled(CVXCountry& c) const;
  bool HasAdjacentEnemyOrCB(CVXCountry& c) const;
  bool IsFrontProvince(bool needUnits) const;
  bool IsCoastalSeaWithFriendlyPort(int country) const;
  int GetAdjacentEnemyPower(CVXCountry& c) const;
  bool OnlyBadAttritionProvAdjacentEnemy(CVXCountry* c) const;
  CProvince* GetBestRetreat(int country) const;
  float GetNavalDistance(int id) const;
  bool IsNavalChokePoint() const;
  bool IsBlockedForUs(CVXCountry* c) const;
  bool CheckNavalAccess(CVXCountry* c, int to) const;
  bool HasNavalAccessFrom(CVXCountry* c, int from) const;
  bool IsNational(CVXCountry& c) const;
  bool HasCapital() const;
  bool IsColonial() const;
  bool IsMeditteranean() const;
  bool IsForest() const { return _Terrain == TERRAIN_FOREST; }
  bool IsMountains() const { return _Terrain == TERRAIN_MOUNTAIN; }
  bool IsMarsh() const { return _Terrain == TERRAIN_MARSH; }
  bool IsHills() const { return _Terrain == TERRAIN_HILLS; }
  bool IsJungle() const { return _Terrain == TERRAIN_JUNGLE; }
  bool IsUrban() const { return _Terrain == TERRAIN_URBAN; }
  bool IsWinterConditions() const;
  bool HasWeather() const { return HasWeather(_Weather); }
  // Whether the weather is rain, snow, a storm or a blizzard.
  static bool HasWeather(int weather) {
    return weather >= WEATHER_RAINING && weather <= WEATHER_BLIZZARD;
  }
  bool IsOccupiedByEnemy(int country) const;
  bool HasEnemyUnits(int country) const;
  bool IsClearSea(int country) const;
  bool IsFriendlySea(int country) const;
  bool IsFriendlyLand(int country) const;
  bool IsClearLand(int country) const;
  bool IsSafeLand(int country) const;
  bool IsBenignLand(int country) const;
  bool HasEnemyFortress(int country) const;
  bool HasCombat() const;
  bool AreUnitsInProvince() const;
  bool isOnlyOneUnitInProvince() const;
  int GetNumOfUnits() const;
  int GetNumOfOurUnits(int country) const;
  int GetNumOfOurLoadedArmies(int country) const;
  void GetTroopStrength(CVXCountry& c, int& enemy, int& neutral, int& friendly) const;
  CVXLeader* GetFriendlyHighestLeader(int country) const;
  CVXLeader* GetEnemyHighestLeader(int country) const;
  float GetAAGuns() const;
  float GetMaxAttrition(CVXCountry&, bool) const {
    return _Terrain == TERRAIN_OCEAN ? 15.0f : 0.0f;
  }
  float GetSupplyLimit(CVXCountry&, bool) const { return 0.0f; }
  int GetArmyBuildLimit() const { return 1; }
  int GetFleetBuildLimit() const { return 1; }
  const char* GetSupplyLimitString(CVXCountry*) const;
  const char* GetMaxAttritionString(CVXCountry*, bool) const;
  int GetTimeZone() const;
  bool IsNHemi() const { return _BuildingPoint.y < HEMISPHERE_Y; }
  bool IsSHemi() const { return _BuildingPoint.y >= HEMISPHERE_Y; }
  bool IsNight(const CDate& date) const;
  bool IsNight() const;
  void CalcDayNight();

  // ---- Resources, industry and buildings ----
  float GetMaximumIC() const { return _Buildings[PROJECT_INDUSTRY]->GetSize(); }
  float GetCurrentIC() const { return _Buildings[PROJECT_INDUSTRY]->GetCurrentSize(); }
  float GetMaxCoastalFortressLevel() const { return _Buildings[PROJECT_COASTAL_FORT]->GetSize(); }
  float GetCoastalFortressLevel() const {
    return _Buildings[PROJECT_COASTAL_FORT]->GetCurrentSize();
  }
  float GetMaxLandFortressLevel() const { return _Buildings[PROJECT_LAND_FORT]->GetSize(); }
  float GetLandFortressLevel() const { return _Buildings[PROJECT_LAND_FORT]->GetCurrentSize(); }
  float GetMaxInfrastructure() const { return _Buildings[PROJECT_INFRASTRUCTURE]->GetSize(); }
  float GetInfrastructure() const { return _Buildings[PROJECT_INFRASTRUCTURE]->GetCurrentSize(); }
  void SetMaximumIC(float v) { SetLevel(PROJECT_INDUSTRY, v, false); }
  void SetCurrentIC(float v) { SetLevel(PROJECT_INDUSTRY, v, true); }
  void SetMaxCoastalFortressLevel(float v) { SetLevel(PROJECT_COASTAL_FORT, v, false); }
  void SetCoastalFortressLevel(float v) { SetLevel(PROJECT_COASTAL_FORT, v, true); }
  void SetMaxLandFortressLevel(float v) { SetLevel(PROJECT_LAND_FORT, v, false); }
  void SetLandFortressLevel(float v) { SetLevel(PROJECT_LAND_FORT, v, true); }
  void SetMaxInfrastructure(float v) { SetLevel(PROJECT_INFRASTRUCTURE, v, false); }
  void SetInfrastructure(float v) { SetLevel(PROJECT_INFRASTRUCTURE, v, true); }
  CBuilding* GetAirBase() const;
  CBuilding* GetNavalBase() const;
  bool IsBadAttritionProv(CVXCountry*) const { return GetInfrastructure() == 0.0f; }
  void AddToOilPool(float amount, bool record);
  void AddToEnergyPool(float amount, bool record);
  void AddToMetalPool(float amount, bool record);
  void AddToRareMaterialsPool(float amount, bool record);
  void ChangeOil(float delta);
  void ChangeEnergy(float delta);
  void ChangeMetal(float delta);
  void ChangeRareMaterials(float delta);
  float GetProducedEnergy(float base) const;
  float GetProducedEnergy() const { return GetProducedEnergy(_Output[OUT_ENERGY]); }
  float GetProducedMetal(float base) const;
  float GetProducedMetal() const { return GetProducedMetal(_Output[OUT_METAL]); }
  float GetProducedRareMaterials(float base) const;
  float GetProducedRareMaterials() const { return GetProducedRareMaterials(_Output[OUT_RARE]); }
  float GetProducedOil(float base) const;
  float GetProducedOil() const { return GetProducedOil(_Output[OUT_OIL]); }
  // The four at once, each as its own getter gives it: the controller's terms asked once.
  struct SProducedResources {
    float oil, metal, energy, rare;
  };
  SProducedResources GetProducedResources() const;
  // What GetProducedResources asks of a controller, asked once for a walk over its provinces.
  struct SControllerTerms {
    const CVXCountry* controller = nullptr;
    float resource = 1.0f, industrial = 1.0f, peacetime = 1.0f, oilMinister = 1.0f;
    float difficulty = 1.0f;  // 1 + the controller's resource modifier
    bool peace = false, computer = false;
    // The controller's national provinces read once, for a walk over many of its provinces;
    // without it each province asks the controller's list.
    const CNationalProvinces* national = nullptr;
  };
  static SControllerTerms ControllerTerms(CVXCountry& controller);
  // The same with the terms of the province's controller; a province another country controls
  // asks its own.
  SProducedResources GetProducedResources(const SControllerTerms& terms) const;
  // The same where the caller knows already whether the province is national to the terms'
  // controller.
  SProducedResources GetProducedResources(const SControllerTerms& terms, bool national) const;
  float GetDiffMod() const;
  void AddConvoy(CConvoy* convoy);
  void RemoveConvoy(CConvoy* convoy);
  void ClearConvoys();
  void HandleDaily(const CDate& today);

  // ---- Supply and attrition ----
  void UpdateSupplierProvince();
  int GetSupplierProvinceFor(CVXCountry* c) const;
  int GetControllersOwnSupplierProvince() const;
  bool CanSupply(CVXCountry* c) const;
  void AddToSuppliesPool(float amount);
  float CalcAttrition(CDivision* division) const;
  float CalcAttrition(CVXUnit* unit) const;
  const char* GetAttritionInfo(CDivision* division) const;

  // ---- Control and ownership ----
  void SetOwner(CVXCountry* c);
  void InitController(CVXCountry* c);
  void SetController(CVXCountry* c, bool withEffects);
  void Conquer(CVXCountry* c, bool keepUnits);
  void SendControllerEvent(CVXCountry* c);
  CVXCountry* GetBestOccupier(CVXCountry* c) const;
  void HandleHourlyControl();
  void HandleGameStarted();

  // ---- Revolt risk and value ----
  int CalcRevoltRisk();
  const char* GetRevoltRiskString();
  void HandleMonthly();
  void DetemineStrategicValue();
  float GetWarValue(CVXCountry* c) const;
  float GetPeaceCost(CVXCountry* c) const;

  // ---- Battles and anti-aircraft fire ----
  CVXCombat* CombatStarted(const CDate& date, int kind, const CVXID& id);
  void AddCombat(CVXCombat* combat);
  void DeleteCombat(CVXCombat* combat);
  void CombatEnded(const CDate& date, int kind, const CVXID& id);
  CList<CVXCombat*>* GetCombats() const { return _pCombats; }
  // The first slot from `from` on whose province has a battle, or -1: the computer players ask
  // it of the whole map, where few provinces have one.
  static int NextSlotWithCombat(int from);
  // Whether every slot's unit list was found empty and no slot had a battle, with no unit or
  // battle added to a province since: a whole world's teardown then frees its units without
  // searching the map for them. Noted once the provinces are emptied, forgotten at its end.
  static bool NoUnitsOrBattles() { return _NoUnitsOrBattles; }
  static void NoteNoUnitsOrBattles();
  static void ForgetNoUnitsOrBattles() { _NoUnitsOrBattles = false; }
  void FireAAGuns(CList<CDivision*>* targets, bool noStrengthDamage);
  void FireAA(CDivision* division, bool noStrengthDamage);

  // ---- Constructions on the map (their list is made by the economy when first needed) ----
  CVXConstructionList* GetConstructions() const { return _pConstructions; }
  void SetConstructions(CVXConstructionList* list) { _pConstructions = list; }

  // ---- Plain fields ----
  int GetNumber() const { return _Number; }
  int GetTerrain() const { return _Terrain; }
  void SetTerrain(int terrain) {
    SlotOwners::MarkChanged();
    ProvinceRouteDataChanged();
    _Terrain = terrain;
  }
  bool IsWater() const { return _Terrain == TERRAIN_OCEAN || _Terrain == TERRAIN_RIVER; }
  bool IsLand() const { return !IsWater(); }
  int GetArea() const { return _Area; }
  int GetRegion() const { return _Region; }
  int GetContinent() const { return _Continent; }
  int GetClimate() const { return _Climate; }
  void SetGeography(int area, int region, int continent, int climate);
  CVXCountry* GetOwner() const { return _pOwner; }
  CVXCountry* GetController() const { return _pController; }
  int GetUsableNeighborCount() const { return _UsableNeighbors; }
  int GetNeighborCount() const { return _TotalNeighbors; }
  const Adjacent& GetNeighborRecord(int i) const { return _pNeighbors[i]; }
  CProvince* GetNeighbor(int i) const { return GetProvince(_pNeighbors[i].neighbor); }
  int GetAddedNeighbors() const { return _AddedNeighbors; }
  int GetNavalIndex() const { return _NavalIndex; }
  int GetPortSeaZone() const { return _PortSeaZone; }
  bool HasPortFlag() const { return _PortFlag != 0; }
  // The one meaning of "has a port": the province holds the units' port object, which the map
  // makes where it gives a port and the sea zone it opens on; that map data alone counts too
  // while the object is not made.
  bool HasPort() const { return _pPort != nullptr || (_PortFlag != 0 && _PortSeaZone > 0); }
  CVXPort* GetPort() const { return _pPort; }
  void SetPortData(bool port, int seaZone) {
    SlotOwners::MarkChanged();
    _PortFlag = port ? 1 : 0;
    _PortSeaZone = seaZone;
  }
  void SetBeach(bool beach) { _Beach = beach ? 1 : 0; }
  int GetSupplier() const { return _Supplier; }
  void SetSupplier(int supplier) { _Supplier = supplier; }
  int GetVictoryPoints() const { return _VictoryPoints; }
  void SetVictoryPoints(int points) { _VictoryPoints = points; }
  int GetWeather() const { return _Weather; }
  // Every weather set moves the stamp: a copy of the provinces' weather tells by it that it is
  // behind.
  void SetWeather(int weather) {
    _Weather = weather;
    ++_WeatherWrites;
  }
  static uint64_t WeatherWrites() { return _WeatherWrites; }
  int GetBaseRevoltRisk() const { return _BaseRevoltRisk; }
  void SetBaseRevoltRisk(int risk) { _BaseRevoltRisk = risk; }
  int GetRevoltRisk() const { return _RevoltRisk; }
  int GetRevoltRiskBefore() const { return _RevoltRiskBefore; }
  int GetStrategicValue() const { return _StrategicValue; }
  int GetManpower() const { return _Manpower; }
  int GetMaxManpower() const { return _MaxManpower; }
  float GetOutput(int resource) const { return _Output[resource]; }
  float GetOutputMax(int resource) const { return _OutputMax[resource]; }
  void SetOutput(int resource, float value, float maximum) {
    _Output[resource] = value;
    _OutputMax[resource] = maximum;
  }
  float GetPool(int pool) const { return _Pools[pool]; }
  void SetPool(int pool, float value) { _Pools[pool] = value; }
  const CProvinceDelivery& GetDelivery() const { return _Delivery; }
  float GetOilDrawnToday() const { return _OilDrawnToday; }
  float GetSuppliesDrawnToday() const { return _SuppliesDrawnToday; }
  void SetDrawnToday(float oil, float supplies) {
    _OilDrawnToday = oil;
    _SuppliesDrawnToday = supplies;
  }
  const CDate& GetControlDate() const { return _ControlDate; }
  const CDate& GetNationalismDate() const { return _NationalismDate; }
  void SetControlDate(const CDate& date) { _ControlDate = date; }
  // A new owner starts the province's nationalism afresh.
  void ClearNationalism() {
    _NationalismDate = CDate{};
    _RevoltRisk = 0;
  }
  const CDate& GetConvoyDate() const { return _ConvoyDate; }
  void SetConvoyDate(const CDate& date) { _ConvoyDate = date; }
  CVXOwnerArea* GetOwnerArea() const { return _pOwnerArea; }
  void SetOwnerArea(CVXOwnerArea* area) {
    SlotOwners::MarkChanged();
    _pOwnerArea = area;
  }
  bool IsCoastal() const { return _CoastalLand != 0; }
  bool IsCoastalSea() const { return _CoastalSea != 0; }
  bool HasRiverOrSeaCrossing() const { return _RiverCrossing != 0; }
  const CMapPoint& GetUnitPoint() const { return _UnitPoint; }
  const CMapPoint& GetBuildingPoint() const { return _BuildingPoint; }
  const CMapPoint& GetPortPoint() const { return _PortPoint; }
  const CMapPoint& GetSecondUnitPoint() const { return _SecondUnitPoint; }
  const CMapPoint& GetBeachPoint() const { return _BeachPoint; }
  const CMapPoint& GetCapitalPoint() const { return _CapitalPoint; }
  const CMapPoint& GetResourcePoint() const { return _ResourcePoint; }
  void SetPoints(const CMapPoint& unit, const CMapPoint& building) {
    ProvinceRouteDataChanged();
    _UnitPoint = _UnitPointCopy = unit;
    _BuildingPoint = building;
  }
  // Where the counter strip and the fleets in port stand.
  void SetCounterPoints(const CMapPoint& counter, const CMapPoint& port) {
    _SecondUnitPoint = counter;
    _PortPoint = port;
  }
  void SetBoundingBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // Left, top, right, bottom in world pixels.
  const int32_t* GetBoundingBox() const { return _BoundingBox; }
  // The province's map symbols through its pictures; nothing off the map. 0.
  int DrawStatic(int type);
  int Draw(int type);
  CMapPoint GetCenter() const;
  bool GetNightFlag() const { return _Night != 0; }
  int GetLight() const { return _Light; }
  void SetLight(int light) { _Light = light < 0 ? 0 : (light > 31 ? 31 : light); }
  void SetLightRelative(int delta) { SetLight(_Light + delta); }
  int GetTexture() const { return _Texture; }
  // The colour set 0..31, with the hidden bit (32) from the viewable flag.
  void SetTexture(int texture) { _Texture = (texture & 31) | (_Viewable ? 0 : 32); }
  bool IsViewable() const { return _Viewable != 0; }
  void SetViewable(bool viewable);
  bool IsOnMap() const { return _OnMap != 0; }
  void SetOnMap(bool onMap) { _OnMap = onMap ? 1 : 0; }
  bool IsOffMap() const { return _OffMap != 0; }
  void SetOffMap(bool offMap) {
    ProvinceRouteDataChanged();
    _OffMap = offMap ? 1 : 0;
  }
  int GetBeachFrame() const { return _BeachFrame; }
  bool HasBeach() const { return _Beach != 0; }
  CList<CVXUnit*>& GetUnitList() const { return *_pUnits; }
  // The landscape pictures standing in the province; the map view owns and fills them.
  CTerrainSprite* GetTerrainIcons() const { return _pTerrainIcons; }
  int GetTerrainIconCount() const { return _TerrainIconCount; }
  void SetTerrainIcons(CTerrainSprite* icons, int count) {
    _pTerrainIcons = icons;
    _TerrainIconCount = icons ? count : 0;
  }
  CList<CConvoy*>& GetConvoys() { return _Convoys; }
  // The province projects under way here; a project enters it when started and leaves it when
  // its series ends. Handing the list out marks the slot, so that the day's clearing visits
  // only the slots whose list may hold one.
  CList<CProvinceDevelopment*>& GetProductionLines();
  // Empties the project lists of the slots below `end` marked since the last clearing, in the
  // map's order, and forgets their marks.
  static void ClearProductionLines(int end);
  CList<int>& GetConvoyCountries() { return _ConvoyCountries; }
  int GetTableInt(int which) const { return which == 0 ? _TableInt1 : _TableInt2; }
  CProvinceSprites* GetSprites() const { return _pSprites; }

  // Resource slots of outputs and maxima: oil, rare materials, energy, metal.
  enum { OUT_OIL = 0, OUT_RARE = 1, OUT_ENERGY = 2, OUT_METAL = 3 };
  // Stockpiles: supplies, rare materials, metal, energy, oil; each within 0..9999.
  enum { POOL_SUPPLIES = 0, POOL_RARE = 1, POOL_METAL = 2, POOL_ENERGY = 3, POOL_OIL = 4 };
  static constexpr float POOL_MAX = 9999.0f;

  // The sea distance matrix and the count of naval indexes handed out.
  static int _nNavalCount;
  static float* _vNavalDistance;  // NAVAL_INDEXES x NAVAL_INDEXES, made with the array

  // Path-search scratch (used by the province path search).
  CProvince* _pPathPrevious = nullptr;
  float _PathCost = 0.0f;
  float _PathEstimate = 0.0f;
  // Computer-player scratch.
  CAIAgent* _pAgent = nullptr;
  float _AIFloat = 0.0f;
  int32_t _AIInt = 0;
  // The land front that holds the province.
  CFront* _pFront = nullptr;
  uint8_t _InSearch = 0;
  uint8_t _TransportScratch = 0;
  // Set by the units while one of theirs fights here.
  uint8_t _BattleMarker = 0;
  uint8_t _WeatherFrontCentre = 0;

 private:
  friend class CGameMapProvince;
  void SetLevel(int kind, float value, bool current);
  void AddToPool(int pool, float amount);
  float Produced(float base, bool oil) const;
  bool AnyPassable(bool (*test)(const CProvince&, CVXCountry&), CVXCountry& c) const;
  bool CountryIsEnemyOf(CVXCountry* of, int country) const;
  bool EnemyNeighbourOccupied(int country) const;
  void ApplyBombardDamage(const struct CVXBombardData& data);
  void ShowBombardMessage(const struct CVXBombardData& data);
  float AttritionParts(CDivision* division, float* terrain, float* weather, bool* friendly,
                       bool* applies) const;
  float UnitSuppression(CVXUnit* unit, CVXCountry* ruler, float divisor) const;

  // Flags.
  uint8_t _OffMap = 0;
  uint8_t _Night = 0;
  uint8_t _OnMap = 0;

  // Lists and embedded records.
  CList<CProvinceDevelopment*> _ProductionLines;
  CTerrainSprite* _pTerrainIcons = nullptr;
  int32_t _TerrainIconCount = 0;
  int32_t _AddedNeighbors = 0;
  CVXConstructionList* _pConstructions = nullptr;
  CProvinceDelivery _Delivery{};
  int32_t _BeachFrame = 0;
  int32_t _Light = 15;
  int32_t _Texture = 0;
  int32_t _NavalIndex = -1;
  CList<int> _ConvoyCountries;
  CList<CConvoy*> _Convoys;

  // Table values.
  int32_t _Beach = 0;
  int32_t _PortFlag = 0;
  int32_t _VictoryPoints = 0;
  int32_t _Climate = 0;
  CList<CVXCombat*>* _pCombats = nullptr;
  // One bit per slot of the array whose province holds a list of battles, set and cleared
  // wherever _pCombats is.
  static uint64_t _CombatSlots[(MAP_PROVINCE_SLOTS + 63) / 64];
  void MarkCombatSlot();
  // One bit per slot of the array whose project list was handed out since the day's clearing.
  static uint64_t _LineSlots[(MAP_PROVINCE_SLOTS + 63) / 64];
  static bool _NoUnitsOrBattles;
  int32_t _Number = 0;

 public:
  // The garrison minister's last priority here and its divisions standing here, beside the
  // number and the battles its weighing reads: written on a line the weighing has brought in.
  float _GarrisonPrio = 0.0f;
  int32_t _GarrisonDivs = 0;

 private:
  int32_t _Terrain = 0;
  CList<CVXUnit*>* _pUnits = nullptr;
  // The dissent's risk on the line of the industry, which the day's total IC reads with it.
  int32_t _RevoltRisk = 0;
  int32_t _RevoltRiskBefore = 0;
  CBuilding* _Buildings[PROJECT_COUNT];
  float _OutputMax[4] = {};
  int32_t _MaxManpower = 0;
  int32_t _TableManpower = 0;
  int32_t _BaseRevoltRisk = 0;
  int32_t _TableResources[4] = {};  // oil, energy, metal, rare materials
  int32_t _TableInt1 = 0;
  int32_t _TableInt2 = 0;
  float _OilDrawnToday = 0.0f;
  float _SuppliesDrawnToday = 0.0f;
  int32_t _Area = 0;
  int32_t _Region = 0;
  int32_t _UsableNeighbors = 0;
  int32_t _TotalNeighbors = 0;
  Adjacent* _pNeighbors = nullptr;
  int32_t _StrategicValue = 0;
  int32_t _Weather = 0;
  CDate _ConvoyDate{};
  CDate _NationalismDate{};
  CDate _ControlDate{};
  CMapPoint _PortPoint{};
  CMapPoint _SecondUnitPoint{};
  CMapPoint _BuildingPoint{};
  CMapPoint _UnitPoint{};
  CMapPoint _UnitPointCopy{};
  CMapPoint _CapitalPoint{};
  // 28 bytes are free here, before the aligned line below: a field added at the class's end
  // would make the slot a line longer.

  // The last two lines of the slot. The first holds all that the day's income reads of every
  // province its country controls, with the owner beside the controller as most callers read
  // them: one line a province, where they lay on six.
  alignas(64) CVXCountry* _pOwner = nullptr;
  CVXCountry* _pController = nullptr;
  CVXOwnerArea* _pOwnerArea = nullptr;
  int32_t _Manpower = 0;
  float _Output[4] = {};
  float _Pools[5] = {};
  // The second: the supplier, read with the controller, and the port.
  int32_t _Supplier = 0;
  int32_t _Continent = 0;
  CVXPort* _pPort = nullptr;
  CProvinceSprites* _pSprites = nullptr;
  int32_t _PortSeaZone = 0;
  int32_t _BoundingBox[4] = {};
  CMapPoint _BeachPoint{};
  CMapPoint _ResourcePoint{};
  uint8_t _Viewable = 0;
  uint8_t _RiverCrossing = 0;
  uint8_t _CoastalLand = 0;
  uint8_t _CoastalSea = 0;
  static inline uint64_t _WeatherWrites = 0;
};

// The holder of the province array and of the draw order.
class CGameMapProvince {
 public:
  CGameMapProvince() = default;
  virtual ~CGameMapProvince() = default;

  // Allocates the 2,612 slots (and the sea distance matrix) and installs the identity lookup
  // of provinces; FreeProvinces undoes it. Done by the map view at its start and end.
  static void AllocateProvinces();
  static void FreeProvinces();
  // Reads "map\boundbox.tbl" into the slots.
  static bool ReadBoundingBoxes(const char* path);
  // Loads the provinces of a new game: 1, or 0 when a table could not be read (LoadError
  // then names the file in the game's own words).
  static int InitProvinces();
  static int LoadAdjacencyTable(const char* path);
  static void ShutDownProvinces() {}
  static const char* LoadError() { return _LoadError; }
  static void SetLoadError(const char* format, const char* file);
  static int SortProvinces(const void* a, const void* b);

  static CProvince* Province;
  static int32_t DrawOrder[PROVINCE_ROWS];

 private:
  static char _LoadError[300];
};

// Asked tens of millions of times a game year: inline in every caller.
inline CProvince* CProvince::GetProvince(long long id) {
  if (CGameMapProvince::Province == nullptr || !IsProvinceSlot(id)) return nullptr;
  return CGameMapProvince::Province + id;
}

inline CList<CProvinceDevelopment*>& CProvince::GetProductionLines() {
  const CProvince* first = CGameMapProvince::Province;
  if (first != nullptr && this >= first && this < first + MAP_PROVINCE_SLOTS) {
    const auto slot = static_cast<size_t>(this - first);
    _LineSlots[slot / 64] |= uint64_t{1} << (slot % 64);
  }
  return _ProductionLines;
}
