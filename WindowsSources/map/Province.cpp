// The province object: construction, reset, clean-up, units and buildings, and the array.
#include "map/Province.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "WindowsCompat/HeapPages.h"
#include "combat/Combat.h"
#include "map/CountryView.h"
#include "map/Generations.h"
#include "map/ProvinceSprites.h"
#include "map/SeaDistanceRead.h"
#include "map/SlotOwners.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "politics/Construction.h"
#include "session/WorldLinks.h"

// Allocates, resets and frees the array of province slots, and keeps bitmaps and an owner table
// beside it that answer whole-map questions without visiting each province. AllocateProvinces has
// to come first: it clears those indexes, makes the sea distance matrix, numbers the slots and
// installs the identity lookup, and FreeProvinces takes all this down again. Changes to slots,
// owners and route data also move generation counters or mark the owner survey as changed, so that
// results derived from them can be told to be behind. Between games Cleanup has to run before
// InitData, which drops the battle list without freeing it.
CProvince* CGameMapProvince::Province = nullptr;
int32_t CGameMapProvince::DrawOrder[PROVINCE_ROWS] = {};
char CGameMapProvince::_LoadError[300] = {};
int CProvince::_nNavalCount = 0;
float* CProvince::_vNavalDistance = nullptr;
// The size rounds up to whole words: 2,612 slots need 41 words, whose last 12 bits stay unused.
uint64_t CProvince::_CombatSlots[(MAP_PROVINCE_SLOTS + 63) / 64] = {};
bool CProvince::_NoUnitsOrBattles = false;
uint64_t CProvince::_LineSlots[(MAP_PROVINCE_SLOTS + 63) / 64] = {};

// Derives the bit from _pCombats as it stands now, so it has to be called after the pointer
// changes, not before. A list that exists but is empty still counts. Slot 130, for example, is bit
// 2 of word 2.
void CProvince::MarkCombatSlot() {
  // A province outside the array is no slot of the map.
  const CProvince* first = CGameMapProvince::Province;
  if (first == nullptr || this < first || this >= first + MAP_PROVINCE_SLOTS) return;
  const auto slot = static_cast<size_t>(this - first);
  const uint64_t bit = uint64_t{1} << (slot % 64);
  if (_pCombats != nullptr)
    _CombatSlots[slot / 64] |= bit;
  else
    _CombatSlots[slot / 64] &= ~bit;
}

// Skips 64 slots at a time where a word is empty. With only slot 130 marked and from = 70, word 1
// shifted right by 6 is zero, so the search jumps to 128; word 2 then has its lowest set bit at 2,
// which gives 130.
int CProvince::NextSlotWithCombat(int from) {
  if (from < 0) from = 0;
  for (int slot = from; slot < MAP_PROVINCE_SLOTS;) {
    const uint64_t word = _CombatSlots[slot / 64] >> (slot % 64);
    // The zero test has to come first, as __builtin_ctzll has no defined result for zero.
    if (word != 0) return slot + __builtin_ctzll(word);
    slot = (slot / 64 + 1) * 64;
  }
  return -1;
}

void CProvince::ClearProductionLines(int end) {
  CProvince* first = CGameMapProvince::Province;
  end = std::clamp(end, 0, MAP_PROVINCE_SLOTS);
  for (int slot = 0; slot < end;) {
    uint64_t& word = _LineSlots[slot / 64];
    const uint64_t bits = word >> (slot % 64);
    if (bits == 0) {
      slot = (slot / 64 + 1) * 64;
      continue;
    }
    slot += __builtin_ctzll(bits);
    // The next marked slot may lie at or beyond the end; its mark and its list are then left for a
    // later clearing.
    if (slot >= end) break;
    if (first != nullptr) first[slot]._ProductionLines.RemoveAll();
    word &= ~(uint64_t{1} << (slot % 64));
    ++slot;
  }
}

// The flag is lowered first, so the early return on the first unit or battle leaves it false.
// Without an array there is nothing to find and the answer becomes true.
void CProvince::NoteNoUnitsOrBattles() {
  _NoUnitsOrBattles = false;
  for (int id = 0; id < MAP_PROVINCE_SLOTS; ++id) {
    const CProvince* province = GetProvince(id);
    if (province == nullptr) continue;
    if (!province->_pUnits->Head().IsNone() || province->_pCombats != nullptr) return;
  }
  _NoUnitsOrBattles = true;
}

namespace {
CIdentity* LookUpProvince(uint32_t slot) { return CProvince::GetProvince(slot); }
uint64_t gSlotsGeneration = 0;
}  // namespace

uint64_t ProvinceSlotsGeneration() { return gSlotsGeneration; }

namespace {
uint64_t gRouteDataGeneration = 0;
}  // namespace

uint64_t ProvinceRouteDataGeneration() { return gRouteDataGeneration; }
void ProvinceRouteDataChanged() { ++gRouteDataGeneration; }

CVXCountry* SlotOwners::gTable[MAP_PROVINCE_SLOTS] = {};
// Starts at 1 while madeAt in OwnedBy starts at 0, so the first question builds the sets.
uint64_t SlotOwners::gSurveyStamp = 1;

void SlotOwners::Set(const CProvince& province, CVXCountry* owner) {
  MarkChanged();
  const CProvince* slots = CGameMapProvince::Province;
  if (slots != nullptr && &province >= slots && &province < slots + MAP_PROVINCE_SLOTS)
    gTable[&province - slots] = owner;
}

// One pass over the owner table fills the sets of all countries, and later calls reuse them until
// the stamp moves. The pointer returned leads into that shared storage, so its contents change at
// the next rebuild. A country number out of range gives null.
const uint64_t* SlotOwners::OwnedBy(int country) {
  static uint64_t bits[MAP_COUNTRY_COUNT][kOwnedWords];
  static uint64_t madeAt = 0;
  if (country < 0 || country >= MAP_COUNTRY_COUNT) return nullptr;
  if (madeAt != gSurveyStamp) {
    std::memset(bits, 0, sizeof bits);
    for (int slot = 0; slot < MAP_PROVINCE_SLOTS; ++slot) {
      const int owner = MapCountry::Id(gTable[slot]);
      if (owner >= 0 && owner < MAP_COUNTRY_COUNT)
        bits[owner][slot / 64] |= uint64_t{1} << (slot % 64);
    }
    madeAt = gSurveyStamp;
  }
  return bits[country];
}

void CGameMapProvince::AllocateProvinces() {
  CProvince::ForgetNoUnitsOrBattles();
  if (Province != nullptr) return;
  ++gSlotsGeneration;
  ProvinceRouteDataChanged();
  SlotOwners::MarkChanged();
  // Province is still null while the constructors run, so the InitData they call cannot write to
  // the slot indexes; the fills below set their starting state.
  Province = new CProvince[MAP_PROVINCE_SLOTS];
  std::fill(std::begin(CProvince::_CombatSlots), std::end(CProvince::_CombatSlots), 0);
  std::fill(std::begin(CProvince::_LineSlots), std::end(CProvince::_LineSlots), 0);
  std::fill(std::begin(SlotOwners::gTable), std::end(SlotOwners::gTable), nullptr);
  // Slot k is province k until the table says otherwise.
  for (int slot = 0; slot < MAP_PROVINCE_SLOTS; ++slot) Province[slot]._Number = slot;
  ForgetSeaDistanceRead();
  CProvince::_vNavalDistance = new float[NAVAL_INDEXES * NAVAL_INDEXES]();
  // Every hour reads both all over the map: on large pages those reads miss the address cache
  // less often.
  Kestrel::KeepOnLargePages(Province, Province + MAP_PROVINCE_SLOTS);
  Kestrel::KeepOnLargePages(CProvince::_vNavalDistance,
                            CProvince::_vNavalDistance + NAVAL_INDEXES * NAVAL_INDEXES);
  CIdentity::SetProvinceLookup(LookUpProvince);
}

void CGameMapProvince::FreeProvinces() {
  CProvince::ForgetNoUnitsOrBattles();
  // Removed before the slots are freed, so that no identity is resolved to a slot that is being
  // destroyed.
  CIdentity::SetProvinceLookup(nullptr);
  delete[] Province;
  Province = nullptr;
  std::fill(std::begin(CProvince::_CombatSlots), std::end(CProvince::_CombatSlots), 0);
  std::fill(std::begin(CProvince::_LineSlots), std::end(CProvince::_LineSlots), 0);
  ++gSlotsGeneration;
  ProvinceRouteDataChanged();
  SlotOwners::MarkChanged();
  std::fill(std::begin(SlotOwners::gTable), std::end(SlotOwners::gTable), nullptr);
  ForgetSeaDistanceRead();
  delete[] CProvince::_vNavalDistance;
  CProvince::_vNavalDistance = nullptr;
  CProvince::_nNavalCount = 0;
}

// A null format clears the message. Otherwise the file name is the only argument the format may
// use, and a text longer than 299 characters is cut.
void CGameMapProvince::SetLoadError(const char* format, const char* file) {
  if (format == nullptr) {
    _LoadError[0] = '\0';
    return;
  }
  std::snprintf(_LoadError, sizeof(_LoadError), format, file);
}

CProvince::CProvince() : CVXObj("d") {
  // Has to precede InitData, which deletes every building that is not the shared _Empty: the
  // entries have no initial value and would be taken for owned objects.
  for (auto& slot : _Buildings) slot = &CBuilding::_Empty;
  _pSprites = CProvinceSprites::Make();
  InitData();
  _Terrain = TERRAIN_PLAINS;
  _Weather = WEATHER_CLEAR;
  _pUnits = new CList<CVXUnit*>;
  _pFront = nullptr;
}

CProvince::~CProvince() {
  delete[] _pNeighbors;
  delete _pSprites;
  delete _pUnits;
  for (int kind = 1; kind < PROJECT_COUNT; ++kind)
    if (_Buildings[kind] != &CBuilding::_Empty) delete _Buildings[kind];
  delete _pPort;
  delete _pCombats;
  _pCombats = nullptr;
  MarkCombatSlot();
}

// Also runs from the constructor before _pUnits is made, so it must not touch the unit list. The
// number, terrain, geography and neighbour records are left as they are.
void CProvince::InitData() {
  // The convoy lists kept beside the slots are no longer this province's.
  ++gSlotsGeneration;
  ProvinceRouteDataChanged();
  _ConvoyCountries.RemoveAll();
  _ProductionLines.RemoveAll();
  _AddedNeighbors = 0;
  _pAgent = nullptr;
  _Night = 0;
  _pPathPrevious = nullptr;
  _PathCost = _PathEstimate = 0.0f;
  _InSearch = 0;
  _VictoryPoints = 0;
  _TableInt1 = 0;
  _NationalismDate.year = 0;
  // A date of control from a game played before in this process is no date of this game.
  _ControlDate = CDate{};
  _TransportScratch = 0;
  _OffMap = 0;
  _WeatherFrontCentre = 0;
  _TerrainIconCount = 0;
  _pOwner = _pController = nullptr;
  SlotOwners::Set(*this, nullptr);
  // The battles of a finished game were ended and freed by Cleanup.
  _pCombats = nullptr;
  MarkCombatSlot();
  _StrategicValue = 0;
  _BeachFrame = 0;
  _BattleMarker = 0;
  _Weather = WEATHER_CLEAR;
  _BaseRevoltRisk = _RevoltRisk = _RevoltRiskBefore = 0;
  _RiverCrossing = _CoastalLand = _CoastalSea = 0;
  _OilDrawnToday = _SuppliesDrawnToday = 0.0f;
  for (float& pool : _Pools) pool = 0.0f;
  _Supplier = 0;
  _Beach = 0;
  _PortFlag = 0;
  _Light = 15;
  // The province owns its port: a table read again makes it anew.
  delete _pPort;
  _pPort = nullptr;
  _pFront = nullptr;
  if (_pSprites) _pSprites->FindFonts();
  for (int kind = 1; kind < PROJECT_COUNT; ++kind) {
    // _Empty is one object shared by all provinces and is never deleted; putting it back keeps the
    // entries free of null.
    if (_Buildings[kind] != &CBuilding::_Empty) delete _Buildings[kind];
    _Buildings[kind] = &CBuilding::_Empty;
  }
}

bool CProvince::Create(unsigned long type, unsigned long id) {
  return CIdentity::Create(CVXID(static_cast<uint16_t>(type), static_cast<uint32_t>(id)));
}

void CProvince::Cleanup() {
  if (_pCombats != nullptr) {
    for (auto it = _pCombats->Head(); !it.IsNone(); it = it.Next()) {
      CVXCombat* combat = *it;
      combat->HandleCombatEnded();
      delete combat;
    }
    delete _pCombats;
    _pCombats = nullptr;
    MarkCombatSlot();
  }
  if (_pConstructions != nullptr) DeleteConstructions(*this);
  // Only the list is emptied; the units are not freed here. The list object stays, because
  // AddUnit, RemoveUnit and GetUnit use it without a null check.
  _pUnits->RemoveAll();
  delete _pPort;
  _pPort = nullptr;
}

// Refuses slot 0, units being deleted and units already listed. Local or selectable units go to
// the head, the rest to the tail, so GetUnit finds the former first: adding foreign A, local B and
// foreign C gives B, A, C.
void CProvince::AddUnit(CVXUnit* unit) {
  _NoUnitsOrBattles = false;
  if (unit == nullptr || _Number == 0 || this == GetProvince(0)) return;
  if (unit->isBeingDeleted) return;
  if (_pUnits->Contains(unit)) return;
  // A naval unit in a province with a port is held by the port alone, so it does not appear in
  // _pUnits.
  if (_pPort != nullptr && unit->isNavalUnit()) {
    _pPort->Enter(unit);
    return;
  }
  CVXCountry* owner = unit->GetCountry();
  bool head = owner != nullptr && MapCountry::IsLocal(*owner);
  if (!head && gWorldLinks.CanSelectUnit && gWorldLinks.CanSelectUnit(unit)) head = true;
  if (head)
    _pUnits->AddHead(unit);
  else
    _pUnits->AddTail(unit);
}

// Makes the same choice between port and list as AddUnit; the two have to stay in step. A unit
// being deleted is not refused here, so it can still be taken out.
void CProvince::RemoveUnit(CVXUnit* unit) {
  if (this == GetProvince(0)) return;
  if (_pPort != nullptr && unit->isNavalUnit()) {
    _pPort->Leave(unit);
    return;
  }
  _pUnits->Remove(unit);
}

CVXUnit* CProvince::GetUnit() const { return _pUnits->IsEmpty() ? nullptr : _pUnits->Head().Get(); }

// The province takes over the building: InitData or the destructor deletes it. Null is stored as
// _Empty, which lets the level getters read an entry without a check.
void CProvince::SetBuilding(VLTProvinceProject kind, CBuilding* building) {
  if (kind <= PROJECT_NONE || kind >= PROJECT_COUNT) return;
  SlotOwners::MarkChanged();
  _Buildings[kind] = building != nullptr ? building : &CBuilding::_Empty;
}

CBuilding* CProvince::GetBuilding(int kind) const {
  if (kind < 0 || kind >= PROJECT_COUNT) return &CBuilding::_Empty;
  return _Buildings[kind];
}

// Unlike GetBuilding, which hands out _Empty, this answers null when there is no air base.
CBuilding* CProvince::GetAirBase() const {
  return _Buildings[PROJECT_AIR_BASE]->IsEmpty() ? nullptr : _Buildings[PROJECT_AIR_BASE];
}

CBuilding* CProvince::GetNavalBase() const {
  return _Buildings[PROJECT_NAVAL_BASE]->IsEmpty() ? nullptr : _Buildings[PROJECT_NAVAL_BASE];
}

void CProvince::SetBoundingBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  _BoundingBox[0] = left;
  _BoundingBox[1] = top;
  _BoundingBox[2] = right;
  _BoundingBox[3] = bottom;
}

// Adds half the width to the left edge, in whole pixels: left 100 and right 205 give 100 + 52 =
// 152.
CMapPoint CProvince::GetCenter() const {
  return {(_BoundingBox[2] - _BoundingBox[0]) / 2 + _BoundingBox[0],
          (_BoundingBox[3] - _BoundingBox[1]) / 2 + _BoundingBox[1]};
}

void CProvince::SetViewable(bool viewable) {
  _Viewable = viewable ? 1 : 0;
  // Keeps the colour set in the low five bits and sets bit 32 when hidden: colour 7 becomes 39,
  // and 7 again once viewable.
  _Texture = (_Texture & 31) | (viewable ? 0 : 32);
}

// A value outside its range is stored as 0, so the getters never return an index beyond the
// counts.
void CProvince::SetGeography(int area, int region, int continent, int climate) {
  SlotOwners::MarkChanged();
  _Area = (area >= 0 && area < AREA_COUNT) ? area : 0;
  _Region = (region >= 0 && region < REGION_COUNT) ? region : 0;
  _Continent = (continent >= 0 && continent < CONTINENT_COUNT) ? continent : 0;
  _Climate = (climate >= 0 && climate < CLIMATE_COUNT) ? climate : 0;
}
