// Loading the provinces and the map tables: the province table, neighbours, special crossings,
// bounding boxes and the sea distance cache.
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "WindowsCompat/stubs.h"
#include "core/Debug.h"
#include "core/File.h"
#include "core/FileIdentity.h"
#include "map/CountryView.h"
#include "map/Path.h"
#include "map/Province.h"
#include "map/SeaDistanceRead.h"
#include "map/SeaDistanceSearch.h"
#include "map/Terrain.h"
#include "military/Port.h"
#include "script/ExcelParse.h"
#include "script/NewText.h"
#include "session/WorldLinks.h"

namespace {

// The game's own words for a file it could not read.
constexpr const char* kReadError = " Error reading file %s!\n";

constexpr const char* kProvinceTable = "db\\province.csv";
constexpr const char* kNeighborTable = "map\\adjacent.tbl";
constexpr const char* kCrossingTable = "map\\adj-defs.csv";
constexpr const char* kNavalTable = "map\\navaldist.tbl";
constexpr int kNeighborEntries = 2609;
constexpr int kNeighborHeader = kNeighborEntries * 4;
constexpr int kNavalFileSize = 4 + NAVAL_INDEXES * NAVAL_INDEXES * 4;

void Tickle() {
  if (gWorldLinks.Tickle) gWorldLinks.Tickle();
}

// The row of the province table being read: the column of the next field, and the first field
// that is no number or lies outside its column's range (column 0: none).
struct RowCheck {
  int column = 1;
  int badColumn = 0;
  const char* what = "";
};
RowCheck gRow;

void Fault(const char* what) {
  if (gRow.badColumn == 0) {
    gRow.badColumn = gRow.column;
    gRow.what = what;
  }
}

// A whole number: an optional sign and digits, spaces around them allowed; an empty field is 0.
// Anything else (a word, a fraction, an exponent) or a number outside [low, high] is a fault.
int ReadInt(CExcelParse& table, long long low = INT32_MIN, long long high = INT32_MAX) {
  char field[CExcelParse::SCRATCH_SIZE];
  const bool read = table.parse_string(field, sizeof field);
  long long value = 0;
  const char* p = field;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p != '\0') {
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (*p < '0' || *p > '9') {
      Fault("is not a number");
    } else {
      for (; *p >= '0' && *p <= '9'; ++p)
        if ((value = value * 10 + (*p - '0')) > (1LL << 40)) value = 1LL << 40;
      while (*p == ' ' || *p == '\t') ++p;
      if (*p != '\0') Fault("is not a number");
      if (negative) value = -value;
    }
  }
  if (!read && gRow.badColumn == 0) Fault("is missing: the file ends there");
  if (value < low || value > high) {
    Fault("is out of range");
    value = 0;
  }
  ++gRow.column;
  return static_cast<int>(value);
}

// A text field, counted.
void ReadText(CExcelParse& table, char* text, long size) {
  table.parse_string(text, size);
  ++gRow.column;
}

// A point on the map, both coordinates inside the world.
CMapPoint ReadPoint(CExcelParse& table) {
  CMapPoint point{};
  point.x = ReadInt(table, 0, WORLD_WIDTH - 1);
  point.y = ReadInt(table, 0, WORLD_HEIGHT - 1);
  return point;
}

int FileLength(CFile& file) {
  if (!file.SeekEnd(0)) return -1;
  const int length = file.GetPosition();
  if (!file.SeekStart(0)) return -1;
  return length;
}

long StreamLength(std::FILE* stream) {
  if (std::fseek(stream, 0, SEEK_END) != 0) return -1;
  const long length = std::ftell(stream);
  if (std::fseek(stream, 0, SEEK_SET) != 0) return -1;
  return length;
}

// A cached sea distance matrix is used only when every distance is finite and not negative (0
// marks a pair without a sea path), and the way from a to b is as long as the way back.
bool SeaDistancesSound(const float* matrix, int size) {
  for (int a = 0; a < size; ++a)
    for (int b = a; b < size; ++b) {
      const float there = matrix[static_cast<size_t>(a) * size + b];
      const float back = matrix[static_cast<size_t>(b) * size + a];
      if (!std::isfinite(there) || there < 0.0f || there != back) return false;
    }
  return true;
}

// Which file on disk a table came from, and which version of it.
struct FileStamp {
  std::string path;
  SFileIdentity file;
  bool operator==(const FileStamp&) const = default;
};

// File times are kept at the kernel's tick, so a file changed in the last moments could be
// changed again with the same times: such a file gets no stamp and is always read.
constexpr time_t kSettledSeconds = 1;

// The stamp of the open file named by the game's name (with its mod folder, as CFile names it).
bool StampOf(std::FILE* stream, const char* name, FileStamp* stamp) {
  struct stat status {};
  if (::fstat(fileno(stream), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  const timespec& latest =
      status.st_ctim.tv_sec > status.st_mtim.tv_sec ? status.st_ctim : status.st_mtim;
  if (now.tv_sec - latest.tv_sec <= kSettledSeconds) return false;
  stamp->path = name;
  stamp->file = SFileIdentity::Of(status);
  return true;
}

struct CloseStream {
  void operator()(std::FILE* stream) const { std::fclose(stream); }
};

// The count and the matrix from the start of an open table: true when the count is this map's
// and every distance is sound.
bool ReadSeaTable(std::FILE* stream, float* matrix, size_t cells, uint32_t* count) {
  return std::fread(count, 4, 1, stream) == 1 &&
         *count == static_cast<uint32_t>(CProvince::_nNavalCount) &&
         std::fread(matrix, sizeof(float), cells, stream) == cells &&
         SeaDistancesSound(matrix, NAVAL_INDEXES);
}

// The sea distance file the matrix was last filled from, whole and sound, with its count: the
// same file read again would give the same bytes, so it is not read again.
struct SeaDistanceRead {
  const float* matrix = nullptr;  // null: the matrix holds no file's bytes
  uint32_t count = 0;
  FileStamp stamp;
};
SeaDistanceRead gSeaRead;

float Clamp(float value, float low, float high) {
  if (value > high) value = high;
  if (value < low) value = low;
  return value;
}

}  // namespace

int CGameMapProvince::SortProvinces(const void* a, const void* b) {
  const int pa = *static_cast<const int32_t*>(a);
  const int pb = *static_cast<const int32_t*>(b);
  return CProvince::GetProvince(pa)->GetUnitPoint().y -
         CProvince::GetProvince(pb)->GetUnitPoint().y;
}

bool CGameMapProvince::ReadBoundingBoxes(const char* path) {
  CFile file(path);
  std::vector<int32_t> boxes(static_cast<size_t>(MAP_PROVINCE_SLOTS) * 4);
  if (!file.Read(boxes.data(), static_cast<int>(boxes.size() * sizeof(int32_t)))) {
    SetLoadError(kReadError, path);
    return false;
  }
  // Every box lies on the map, its corners in order, before any province takes one.
  for (int slot = 0; slot < MAP_PROVINCE_SLOTS; ++slot) {
    const int32_t* box = &boxes[static_cast<size_t>(slot) * 4];
    if (box[0] < 0 || box[0] > box[2] || box[2] > WORLD_WIDTH || box[1] < 0 || box[1] > box[3] ||
        box[3] > WORLD_HEIGHT) {
      std::snprintf(_LoadError, sizeof(_LoadError),
                    "%s: record %d (%d, %d, %d, %d) lies outside the map", path, slot, box[0],
                    box[1], box[2], box[3]);
      return false;
    }
  }
  if (Province)
    for (int slot = 0; slot < MAP_PROVINCE_SLOTS; ++slot) {
      const int32_t* box = &boxes[static_cast<size_t>(slot) * 4];
      Province[slot].SetBoundingBox(box[0], box[1], box[2], box[3]);
    }
  return true;
}

int CGameMapProvince::InitProvinces() {
  SetLoadError(nullptr, nullptr);
  if (Province == nullptr) AllocateProvinces();
  CVXAreaDB::Reset();
  CExcelParse table(kProvinceTable);
  if (!table.IsOpen()) {
    SetLoadError(kReadError, kProvinceTable);
    return 0;
  }
  table.skip_rows(1);
  for (int k = 0; k < PROVINCE_ROWS; ++k) {
    Tickle();
    Province[k].InitData();
    gRow = RowCheck{};
    const int read = Province[k].ReadProvince(table, k);
    // A row that cannot be what its slot needs refuses the whole table: a province half read
    // would be played as if the table had said so. Data row k is line k + 2 of the file.
    if (gRow.badColumn != 0) {
      std::snprintf(_LoadError, sizeof(_LoadError), "%s: line %d, column %d %s", kProvinceTable,
                    k + 2, gRow.badColumn, gRow.what);
      return 0;
    }
    if (!read) {
      SetLoadError(kReadError, kProvinceTable);
      return 0;
    }
    DrawOrder[k] = k;
  }
  CVXAreaDB::CalculateNeighbors();
  CVXAreaDB::GenerateColors();
  std::qsort(DrawOrder, PROVINCE_ROWS, sizeof(DrawOrder[0]), SortProvinces);

  Province[0].SetOnMap(false);
  Province[0].SetTexture(0);
  Province[0].SetViewable(false);
  for (int slot = FIRST_BORDER_PROVINCE; slot < MAP_PROVINCE_SLOTS; ++slot) {
    CProvince& border = Province[slot];
    ProvinceRouteDataChanged();
    border._Number = slot;
    border.SetTexture(slot == 2608 || slot == 2610 ? 24 : 25);
    border.SetViewable(slot < 2610);
    border.Create(ID_PROVINCE, slot);
  }

  if (!LoadAdjacencyTable(kNeighborTable)) return 0;
  char error[300];
  if (!CProvince::InitStraits(error, sizeof(error))) {
    std::snprintf(_LoadError, sizeof(_LoadError), "%s", error);
    return 0;
  }
  CProvince::CalcNavalDistances();
  Tickle();
  return 1;
}

int CProvince::ReadProvince(CExcelParse& table, int index) {
  if (index == 0) _nNavalCount = 0;
  // Each row is its own slot's: another number would leave the slot empty and fill no other.
  const int number = ReadInt(table, index, index);
  if (gRow.badColumn != 0) return 0;
  // The number, the terrain and the unit point are read below.
  ProvinceRouteDataChanged();
  _Number = number;
  Create(ID_PROVINCE, number);

  char text[CExcelParse::SCRATCH_SIZE];
  ReadText(table, text, sizeof(text));
  if (text[0] != '\0') SetName(TextStrings.GetString(text));
  ReadText(table, text, sizeof(text));
  const VXArea area = WhichArea(text);
  ReadText(table, text, sizeof(text));
  const VXRegion region = WhichRegion(text);
  ReadText(table, text, sizeof(text));
  const VXContinent continent = WhichContinent(text);
  ReadText(table, text, sizeof(text));
  const VXClimate climate = WhichClimate(text);
  SetGeography(area, region, continent, climate);
  _Areas[_Area].AddTail(this);
  CVXAreaDB::_Region[_Region].AddTail(this);
  CVXAreaDB::_Continent[_Continent].AddTail(this);
  CVXAreaDB::_Climate[_Climate].AddTail(this);
  ReadText(table, text, sizeof(text));
  _Terrain = CTerrain::FromText(text);
  _TableInt1 = ReadInt(table);
  _TableInt2 = ReadInt(table);

  const int infrastructure = ReadInt(table);
  _Buildings[PROJECT_INFRASTRUCTURE] = new CBuilding(
      PROJECT_INFRASTRUCTURE, number,
      Clamp(infrastructure * 0.01f, 0.0f, CBuilding::GetMaxSize(PROJECT_INFRASTRUCTURE)));
  ReadInt(table);
  _Beach = ReadInt(table);
  _PortFlag = ReadInt(table);
  _PortSeaZone = ReadInt(table, 0, MAP_PROVINCE_SLOTS - 1);
  const int ic = ReadInt(table);
  _Buildings[PROJECT_INDUSTRY] =
      new CBuilding(PROJECT_INDUSTRY, number,
                    Clamp(static_cast<float>(ic), 0.0f, CBuilding::GetMaxSize(PROJECT_INDUSTRY)));
  _Manpower = _MaxManpower = _TableManpower = ReadInt(table, 0);
  const int oil = ReadInt(table, 0);
  const int metal = ReadInt(table, 0);
  const int energy = ReadInt(table, 0);
  const int rare = ReadInt(table, 0);
  _Output[OUT_OIL] = _OutputMax[OUT_OIL] = static_cast<float>(oil);
  _Output[OUT_METAL] = _OutputMax[OUT_METAL] = static_cast<float>(metal);
  _Output[OUT_ENERGY] = _OutputMax[OUT_ENERGY] = static_cast<float>(energy);
  _Output[OUT_RARE] = _OutputMax[OUT_RARE] = static_cast<float>(rare);
  _TableResources[0] = oil;
  _TableResources[1] = energy;
  _TableResources[2] = metal;
  _TableResources[3] = rare;

  const CMapPoint centre = GetCenter();
  auto point = [&](CMapPoint read) { return (read.x == 0 && read.y == 0) ? centre : read; };
  _BuildingPoint = point(ReadPoint(table));
  _UnitPoint = _UnitPointCopy = point(ReadPoint(table));
  _PortPoint = point(ReadPoint(table));
  _BeachPoint = point(ReadPoint(table));
  _BeachFrame = ReadInt(table);
  _CapitalPoint = point(ReadPoint(table));
  _ResourcePoint = point(ReadPoint(table));
  const CMapPoint second = ReadPoint(table);
  _SecondUnitPoint = point(second);
  // The rest of the row; at the end of the file the last row was cut short.
  if (!table.skip_rows(1)) return 0;

  _NavalIndex = -1;
  auto takeNavalIndex = [&] {
    // The matrix has room for 1,500 indexes; a province beyond them has no sea distances.
    if (_nNavalCount < NAVAL_INDEXES) _NavalIndex = _nNavalCount++;
  };
  if (_PortSeaZone > 0) {
    if (_PortFlag != 0) InitPort(new CVXPort);
    takeNavalIndex();
  }
  if (_Area >= AREA_FIRST_SEA) takeNavalIndex();
  if (_PortSeaZone != 0 && second.x == 0 && second.y == 0)
    mydebug("Missing coordinates for port in %d (%s)  Seazone should be in %d\n", number, GetName(),
            _PortSeaZone);
  return 1;
}

int CGameMapProvince::LoadAdjacencyTable(const char* path) {
  CFile file(path);
  const int length = FileLength(file);
  std::vector<uint32_t> entries(kNeighborEntries);
  if (length < kNeighborHeader || !file.Read(entries.data(), kNeighborHeader)) {
    SetLoadError(kReadError, path);
    return 0;
  }
  // The counts come from the file: they must fit in it and run in order before anything is
  // indexed with them.
  const uint32_t records = entries[PROVINCE_ROWS];
  if (records > static_cast<uint32_t>((length - kNeighborHeader) / 12)) {
    SetLoadError(kReadError, path);
    return 0;
  }
  for (int p = 1; p < PROVINCE_ROWS; ++p) {
    if (entries[p] > entries[p + 1] || entries[p + 1] > records) {
      SetLoadError(kReadError, path);
      return 0;
    }
  }
  std::vector<Adjacent> table(records);
  if (records > 0 && !file.Read(table.data(), static_cast<int>(records * sizeof(Adjacent)))) {
    SetLoadError(kReadError, path);
    return 0;
  }
  for (const Adjacent& record : table) {
    if (!IsProvinceSlot(record.neighbor) || !IsProvinceSlot(record.guard)) {
      SetLoadError(kReadError, path);
      return 0;
    }
  }
  if (Province == nullptr) return 1;
  Province[0].SetNeighbors(nullptr, 0, 0);
  for (int p = 1; p < PROVINCE_ROWS; ++p) {
    CProvince& province = Province[p];
    const int first = static_cast<int>(entries[p]);
    const int total = static_cast<int>(entries[p + 1] - entries[p]);
    int usable = 0;
    while (usable < total && Province[table[first + usable].neighbor].GetTerrain() != TERRAIN_RIVER)
      ++usable;
    province.SetNeighbors(nullptr, total, usable);
    for (int i = 0; i < total; ++i) province.SetNeighbor(i, table[first + i]);
  }
  return 1;
}

void CProvince::SetNeighbors(const Adjacent* records, int total, int usable) {
  SlotOwners::MarkChanged();
  ProvinceRouteDataChanged();
  delete[] _pNeighbors;
  _pNeighbors = total > 0 ? new Adjacent[total]() : nullptr;
  _TotalNeighbors = total;
  _UsableNeighbors = usable;
  if (records != nullptr)
    for (int i = 0; i < total; ++i) SetNeighbor(i, records[i]);
}

void CProvince::SetNeighbor(int i, const Adjacent& adjacent) {
  if (i < 0 || i >= _TotalNeighbors) return;
  SlotOwners::MarkChanged();
  ProvinceRouteDataChanged();
  _pNeighbors[i] = adjacent;
  const CProvince* neighbor = GetProvince(adjacent.neighbor);
  if (neighbor == nullptr) return;
  if (IsLand() && neighbor->_Terrain == TERRAIN_OCEAN && neighbor->_Area != AREA_LAKE)
    _CoastalLand = 1;
  if (_Terrain == TERRAIN_OCEAN && neighbor->_Terrain < TERRAIN_OCEAN) _CoastalSea = 1;
  if (adjacent.crossing == CROSSING_RIVER || adjacent.crossing == CROSSING_SEA) _RiverCrossing = 1;
}

void CProvince::AddNeighbor(const Adjacent& adjacent) {
  Adjacent* records = new Adjacent[_TotalNeighbors + 1]();
  for (int i = 0; i < _UsableNeighbors; ++i) records[i] = _pNeighbors[i];
  for (int i = _UsableNeighbors; i < _TotalNeighbors; ++i) records[i + 1] = _pNeighbors[i];
  delete[] _pNeighbors;
  _pNeighbors = records;
  const int slot = _UsableNeighbors;
  ++_UsableNeighbors;
  ++_TotalNeighbors;
  SetNeighbor(slot, adjacent);
  ++_AddedNeighbors;
}

bool CProvince::InitStraits(char* error, int errorSize) {
  CExcelParse table(kCrossingTable);
  if (!table.IsOpen()) {
    std::snprintf(error, errorSize, kReadError, kCrossingTable);
    return false;
  }
  table.skip_rows(1);
  for (;;) {
    int from = 0;
    if (!table.parse_int(&from) || from < 0) break;  // the table ends at a negative from
    if (from == 0) continue;
    CProvince* a = IsProvinceRow(from) ? GetProvince(from) : nullptr;
    if (a == nullptr || a->_Area == 0) {
      table.skip_rows(1);
      continue;
    }
    int to = 0;
    table.parse_int(&to);
    CProvince* b = IsProvinceRow(to) ? GetProvince(to) : nullptr;
    if (b == nullptr || b->_Area == 0 || b == a) {
      table.skip_rows(1);
      continue;
    }
    char text[CExcelParse::SCRATCH_SIZE];
    table.parse_string(text, sizeof(text));
    int type = CROSSING_NORMAL;
    if (Windows::stricmp(text, "river") == 0)
      type = CROSSING_RIVER;
    else if (Windows::stricmp(text, "sea") == 0)
      type = CROSSING_SEA;
    else if (Windows::stricmp(text, "canal") == 0)
      type = CROSSING_CANAL;
    else if (Windows::stricmp(text, "impassable") == 0)
      type = CROSSING_IMPASSABLE;
    int guard = 0;
    table.parse_int(&guard);
    if (!IsProvinceSlot(guard)) guard = 0;

    if (a->IsAdjacent(to)) {
      for (int i = 0; i < a->_UsableNeighbors; ++i)
        if (a->_pNeighbors[i].neighbor == to) a->SetNeighbor(i, Adjacent{to, type, guard});
      for (int i = 0; i < b->_UsableNeighbors; ++i)
        if (b->_pNeighbors[i].neighbor == from) b->SetNeighbor(i, Adjacent{from, type, guard});
    } else {
      a->AddNeighbor(Adjacent{to, type, guard});
      b->AddNeighbor(Adjacent{from, type, guard});
    }
    table.skip_rows(1);
  }
  return true;
}

bool CProvince::CalcNavalDistances() {
  if (_vNavalDistance == nullptr) return false;
  float* matrix = _vNavalDistance;
  const size_t cells = static_cast<size_t>(NAVAL_INDEXES) * NAVAL_INDEXES;
  {
    CFile file(kNavalTable);
    const std::unique_ptr<char[]> name(file.GetRealFileName());
    uint32_t count = 0;
    // A cache of another length or of another count is rebuilt, never trusted.
    if (FileLength(file) == kNavalFileSize) {
      // The bytes and their stamp come from one open of the file the game found, so a file
      // replaced meanwhile is never taken for the one read.
      const std::unique_ptr<std::FILE, CloseStream> stream(name ? fopen_fixed(name.get(), "rb")
                                                                : nullptr);
      FileStamp stamp;
      const bool stamped = stream && StampOf(stream.get(), name.get(), &stamp);
      if (stamped && gSeaRead.matrix == matrix &&
          gSeaRead.count == static_cast<uint32_t>(_nNavalCount) && gSeaRead.stamp == stamp)
        return true;
      gSeaRead.matrix = nullptr;
      if (stream && ReadSeaTable(stream.get(), matrix, cells, &count)) {
        if (stamped) {
          gSeaRead.matrix = matrix;
          gSeaRead.count = count;
          gSeaRead.stamp = std::move(stamp);
        }
        return true;
      }
    }
    // The user's cache is one for every data folder: one written for another map gives way to
    // the table this data folder ships, before the distances are searched again (half a minute
    // on a large map).
    const std::unique_ptr<std::FILE, CloseStream> shipped(name ? fopen_shipped(name.get())
                                                               : nullptr);
    if (shipped && StreamLength(shipped.get()) == kNavalFileSize &&
        ReadSeaTable(shipped.get(), matrix, cells, &count))
      return true;
  }
  gSeaRead.matrix = nullptr;
  std::memset(matrix, 0, cells * sizeof(float));
  std::vector<int> path(MAP_PROVINCE_SLOTS);
  std::vector<int> naval;  // the slots with a naval index, in order
  for (int a = 0; a < MAP_PROVINCE_SLOTS; ++a)
    if (GetProvince(a)->_NavalIndex >= 0) naval.push_back(a);
  CSeaDistanceSearch search;
  for (const int a : naval) {
    const int ia = GetProvince(a)->_NavalIndex;
    for (const int b : naval) {
      const int ib = GetProvince(b)->_NavalIndex;
      if (matrix[ia * NAVAL_INDEXES + ib] != 0.0f) continue;
      const int length = search.Find(a, b, path.data(), MAP_PROVINCE_SLOTS);
      if (length <= 0) continue;
      float total = 0.0f;
      int previous = a;
      for (int k = 0; k < length && k < MAP_PROVINCE_SLOTS; ++k) {
        const int current = path[k];
        CProvince* step = GetProvince(current);
        if (step == nullptr) break;
        total += MapCountry::Distance(previous, current);
        previous = current;
        if (step->_NavalIndex >= 0) {
          matrix[ia * NAVAL_INDEXES + step->_NavalIndex] = total;
          matrix[step->_NavalIndex * NAVAL_INDEXES + ia] = total;
        }
      }
      matrix[ia * NAVAL_INDEXES + ib] = total;
      matrix[ib * NAVAL_INDEXES + ia] = total;
    }
  }
  // Written beside and renamed, so a failed write leaves the old cache whole.
  const uint32_t count = static_cast<uint32_t>(_nNavalCount);
  ReplaceFile(DataFilePath(kNavalTable), [&](std::FILE* out) {
    return std::fwrite(&count, 4, 1, out) == 1 &&
           std::fwrite(matrix, sizeof(float), cells, out) == cells;
  });
  return true;
}

void ForgetSeaDistanceRead() { gSeaRead.matrix = nullptr; }

void CProvince::InitPort(CVXPort* port) {
  SlotOwners::MarkChanged();
  _pPort = port;
  // Without a map view the port has no picture to move.
  if (port != nullptr && port->GetSprite() != nullptr)
    WORLD_SHOW(PlacePort, port, _PortSeaZone, _PortPoint.x, _PortPoint.y);
}
