#pragma once
// The weather: its kinds and keywords, the seasons by climate, month and hemisphere, the moving
// weather fronts (patterns) and the step that changes every province's weather from one seed.
#include <cstdint>
#include <vector>

#include "core/Identity.h"
#include "core/List.h"
#include "core/VXObj.h"
#include "map/MapTypes.h"
#include "savefiles/Script.h"

class CProvince;
class CWeatherCopy;
class CVXParser;
class CLScript;
struct CToken;

// A front's heading; adding 1 turns clockwise.
enum Direction : int32_t {
  DIR_NORTH = 0,
  DIR_NORTHEAST = 1,
  DIR_EAST = 2,
  DIR_SOUTHEAST = 3,
  DIR_SOUTH = 4,
  DIR_SOUTHWEST = 5,
  DIR_WEST = 6,
  DIR_NORTHWEST = 7,
};

constexpr int WEATHER_NONE = 7;  // no such weather
constexpr uint16_t WEATHER_PATTERN_ID_TYPE = 17;

// One weather front.
class CWeatherPattern : public CVXObj, public CVXDynamicObject, public CLScripter {
 public:
  CWeatherPattern();
  ~CWeatherPattern() override;

  int Update(CVXEvent* event) override { return CVXObj::Update(event); }
  int ParseFields(CVXParser& parser) override;
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  CList<int> provinces;
  int32_t idle = 0;
  int32_t speed = 3;
  int32_t centre = 0;
  Direction heading = DIR_EAST;
  bool special = false;
};

class CWeather {
 public:
  virtual ~CWeather() = default;

  // Seasons.
  static bool IsWinter(int month, const CProvince& p);
  static bool IsFall(int month, const CProvince& p);
  static bool IsSpring(int month, const CProvince& p);
  static bool IsSummer(int month, const CProvince& p);
  static bool IsDrySeason(int month, const CProvince& p);
  static bool IsRainSeason(int month, const CProvince& p);
  static bool IsMuddy(int month, const CProvince& p);

  // Kinds.
  static int FindType(const CToken& token);
  static int GetToken(int weather);
  static const char* GetName(int weather);

  // Map functions.
  static int GetDistance(int a, int b);
  static Direction GetDir(int from, int to);
  static bool IsSameDir(Direction a, Direction b);

  // The step and the fronts.
  static void Update(int seed);
  static void StartPattern(CWeatherPattern* pattern, int seed);
  static int GetRegularPatterns();
  static void StartPattern(const DynamicID& id, int province, int kind);
  static void AddToPattern(const DynamicID& id, int province, int kind);
  static void KillPattern(const DynamicID& id);

  // The weather block.
  static int ParseFields(CVXParser& parser);
  static CLScript* GetScript();
  static void Cleanup();
  // The copy of the provinces' weather the step reads.
  static const CWeatherCopy& KeptWeather();

  static bool _bStatic;
  static CList<CWeatherPattern*> patterns;
};

void MoveCentre(CWeatherPattern* pattern, int province);

// What the step reads of every province that a game does not change: its climate, hemisphere
// and off-map flag, side by side in one array. The walk over the whole map then reads of each
// province only the line that holds its weather, not three more. Made anew whenever the
// provinces' route data (the slots, off-map flags, building points) or what their surveys read
// (their geography among it) changed since.
class CWeatherFacts {
 public:
  struct SFacts {
    int32_t climate;
    bool north;
    bool offMap;
    // The province's row of a month's seasons (see CWeatherSeasons::Of).
    uint8_t seasons;
  };
  // False without the province array.
  bool Keep();
  const SFacts& operator[](int id) const { return m_Facts[id]; }

 private:
  bool m_Valid = false;
  uint64_t m_RouteGeneration = 0;
  uint64_t m_SurveyStamp = 0;
  SFacts m_Facts[PROVINCE_ROWS] = {};
};

// The provinces' weather side by side in one array, as the step's own sets left it: the step's
// walk over the whole map reads it here, not a line of every province. A weather set any other
// way (a province read from a file, an event) moves the provinces' stamp, and so does one of the
// step's own while the copy is behind: it is then read anew, as it is for new province slots.
class CWeatherCopy {
 public:
  // False without the province array.
  bool Keep();
  int operator[](int id) const { return m_Weather[id]; }
  // Sets the province's weather, and the copy's while the copy is up to date.
  void Set(CProvince& p, int weather);

 private:
  bool Holds() const;

  bool m_Valid = false;
  uint64_t m_Stamp = 0;
  uint64_t m_SlotsGeneration = 0;
  const CProvince* m_Slots = nullptr;
  int32_t m_Weather[PROVINCE_ROWS] = {};
};

// CWeather's seasons of one month by climate and hemisphere, worked out once for the step's
// walk over every province.
class CWeatherSeasons {
 public:
  struct SSeasons {
    bool winter, fall, spring, summer, dry, rain;
  };
  explicit CWeatherSeasons(int month);
  SSeasons Of(int month, const CProvince& p) const;
  SSeasons Of(int month, int climate, bool north) const;
  // The row of a climate and hemisphere. A climate outside the table has the seasons of
  // climate 0: summer all year round, neither dry nor rainy.
  static uint8_t Row(int climate, bool north) {
    const bool known = climate >= 0 && climate < CLIMATE_COUNT;
    return static_cast<uint8_t>((known ? climate : 0) * 2 + (north ? 1 : 0));
  }
  const SSeasons& Of(const CWeatherFacts::SFacts& facts) const { return m_Table[facts.seasons]; }

 private:
  SSeasons m_Table[CLIMATE_COUNT * 2] = {};
};

// CWeather::GetDistance from one centre, each answer kept until the centre changes or Reset is
// called: the step asks it of the same provinces again and again, and the map does not change
// under one step. A new centre's provinces within two steps are marked at once from who lists
// whom among its usable neighbours, kept while the provinces' route data stays the same.
class CWeatherDistances {
 public:
  void Reset();
  int Get(int centre, int province) {
    // The step's most common question, asked at its every front's province and neighbour.
    if (centre == m_Centre && m_Marked && IsProvinceRow(province))
      return m_Stamp[province] == m_Epoch ? m_Distance[province] : 3;
    return Ask(centre, province);
  }

 private:
  int Ask(int centre, int province);
  bool KeepListedBy();
  void MarkAround(int centre);

  int m_Centre = -1;
  // Every province not marked around the centre is three steps away.
  bool m_Marked = false;
  uint32_t m_Epoch = 0;
  uint32_t m_Stamp[PROVINCE_ROWS] = {};
  int8_t m_Distance[PROVINCE_ROWS] = {};
  // The provinces listing province p among their usable neighbours are
  // m_ListedBy[m_ListedByStart[p]] .. m_ListedBy[m_ListedByStart[p + 1] - 1].
  bool m_ListedByValid = false;
  uint64_t m_ListedByGeneration = 0;
  std::vector<int32_t> m_ListedByStart;
  std::vector<int32_t> m_ListedBy;
};
