// The world generator: land masks, seeds, province assignment, province data and adjacency.
#include "tools/datagen/World.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <set>

#include "core/Random.h"
#include "tools/datagen/AreaTags.h"
#include "tools/datagen/WorldBuilder.h"

namespace datagen {

using namespace worldgen;

namespace {

struct Rect {
  int x0, y0, x1, y1;  // cells, x1 and y1 exclusive
  bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

struct Shape {
  Rect r;
  bool ellipse;
  bool Holds(double x, double y) const {
    if (!ellipse) return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
    const double cx = (r.x0 + r.x1) / 2.0, cy = (r.y0 + r.y1) / 2.0;
    const double nx = (x - cx) / ((r.x1 - r.x0) / 2.0), ny = (y - cy) / ((r.y1 - r.y0) / 2.0);
    return nx * nx + ny * ny <= 1.0;
  }
};

// ---------------------------------------------------------------------------------------------
// The description of the world, in cells.

// Land: the island kingdom, the western continent with its peninsulas, the southern colony,
// the continent across the ocean and the island chain.
const Shape kLand[] = {
    {{1575, 295, 1705, 505}, true},    // island kingdom
    {{1770, 330, 2480, 680}, false},   // western continent
    {{2200, 240, 2480, 330}, false},   // its north-east
    {{1920, 200, 2200, 270}, false},   // the northern arm closing the gulf
    {{1920, 300, 1960, 330}, false},   // the peninsula south of the gulf's strait
    {{1790, 680, 1870, 860}, false},   // the western peninsula walling the middle sea
    {{1990, 680, 2060, 800}, false},   // the southern peninsula
    {{2400, 680, 2480, 860}, false},   // the eastern coast walling the middle sea
    {{1700, 905, 2480, 1000}, false},  // the southern colony
    {{420, 300, 680, 500}, false},     // the far continent
    {{3150, 300, 3260, 460}, false},   // the northern island of the chain
    {{3170, 485, 3280, 650}, false},   // its southern island
};

// Water cut out of the land: the gulf, the inner sea, the lake and the channel to the inner sea.
const Shape kCarve[] = {
    {{1960, 270, 2200, 345}, false},  // gulf
    {{2250, 520, 2410, 600}, true},   // inner sea
    {{2042, 438, 2078, 462}, true},   // lake
    {{2260, 575, 2290, 690}, false},  // channel from the inner sea to the middle sea
};

// Straits: the water of each rectangle is the strait zone; its walls are drawn without noise.
struct Strait {
  int id, guard;
  Rect r;
  int region, area;
};
const Strait kStraits[] = {
    {290, 294, {1920, 270, 1960, 300}, 96, 450},    // the gulf's mouth
    {397, 409, {2255, 596, 2295, 690}, 95, 463},    // the inner sea's mouth
    {2430, 348, {1790, 860, 1870, 905}, 97, 475},   // the middle sea's western exit
    {2453, 900, {2400, 860, 2480, 905}, 99, 445},   // its eastern exit
    {2575, 889, {3170, 460, 3260, 485}, 125, 467},  // between the chain's islands
};

// Countries' territories: the first rectangle holding a land cell gives its owner.
struct Territory {
  int country;
  Rect r;
  int autoSeeds;  // provinces placed by sampling, besides the fixed ones
  int region, continent;
  int areas[3];  // land area indexes, the home area first
};
const Territory kTerritories[] = {
    {1, {1560, 280, 1720, 520}, 3, 29, 3, {93, 408, 257}},    // ENG island
    {7, {1910, 190, 2210, 272}, 2, 72, 3, {185, 185, 185}},   // SOV: the arm
    {4, {1760, 320, 1880, 460}, 7, 13, 3, {239, 108, 239}},   // HOL
    {3, {1880, 250, 2060, 540}, 10, 34, 3, {46, 33, 414}},    // GER
    {13, {2060, 320, 2180, 540}, 7, 68, 3, {401, 302, 302}},  // POL
    {6, {1930, 540, 2110, 810}, 8, 46, 3, {261, 68, 351}},    // ITA
    {2, {1760, 460, 1930, 870}, 9, 33, 3, {290, 193, 19}},    // FRA
    {7, {2180, 190, 2490, 560}, 10, 72, 3, {233, 185, 165}},  // SOV
    {10, {2110, 540, 2490, 870}, 7, 6, 3, {73, 379, 12}},     // TUR
    {1, {1685, 890, 1950, 1015}, 2, 89, 6, {411, 411, 411}},  // ENG colony
    {6, {1950, 890, 2230, 1015}, 3, 52, 6, {339, 339, 339}},  // ITA colony
    {2, {2230, 890, 2490, 1015}, 2, 3, 6, {144, 144, 144}},   // FRA colony
    {49, {400, 280, 700, 520}, 9, 60, 1, {245, 279, 55}},     // USA
    {11, {3140, 290, 3290, 660}, 9, 47, 4, {136, 177, 177}},  // JAP
};

// Fixed land provinces: id, cell, what they are for.
struct FixedLand {
  int id;
  int x, y;
  bool port, capital;
};
// Ids from 1 upward are handed out to sampled provinces; the ids of this table are kept
// where the game's code names them.
const FixedLand kFixedLand[] = {
    {5, 1693, 400, true, false},    {21, 1587, 400, true, false},   {906, 1640, 307, true, false},
    {1353, 1640, 493, true, false}, {32, 1782, 520, true, false},   {365, 1858, 760, true, false},
    {633, 668, 350, true, false},   {765, 668, 460, true, false},   {663, 432, 400, true, false},
    {19, 1960, 450, false, false},  {399, 2350, 400, false, false}, {294, 1940, 318, false, false},
    {409, 2306, 640, false, false}, {348, 1830, 913, false, false}, {900, 2440, 913, false, false},
    {889, 3215, 452, false, false},
};

// Capitals (sampled ids), by country.
struct CapitalSeed {
  int country, x, y;
};
const CapitalSeed kCapitals[] = {
    {1, 1650, 430}, {2, 1840, 560},  {3, 2010, 400},  {4, 1820, 395},  {6, 2010, 590},
    {7, 2380, 300}, {10, 2420, 625}, {11, 3205, 375}, {13, 2120, 440}, {49, 620, 400},
};

// Sea zones other than the straits: id (0 = next from 2480), seed cell, region, area, and
// whether the zone is open ocean (grows without limit).
struct SeaSeed {
  int id;
  int x, y;
  int region, area;
  bool ocean;
};
const SeaSeed kSeas[] = {
    {251, 1738, 420, 106, 469, false},  // the narrow sea off the island kingdom
    {307, 2025, 840, 98, 446, false},   // off the southern peninsula
    {357, 2030, 305, 96, 449, false},   // in the gulf
    {445, 715, 400, 118, 521, false},   // off the far continent's east coast
    {732, 3115, 380, 105, 479, false},  // west of the island chain
    {0, 1850, 250, 106, 473, false},    // north sea
    {0, 2140, 305, 96, 448, false},     // gulf, east
    {0, 2330, 560, 95, 444, false},     // inner sea
    {0, 1920, 780, 97, 478, false},     // middle sea, west
    {0, 2130, 760, 98, 442, false},     // middle sea, centre
    {0, 2320, 790, 99, 443, false},     // middle sea, east
    {0, 1520, 400, 107, 488, false},    // west of the island kingdom
    {0, 1715, 620, 145, 492, false},    // west of the continent
    {0, 1740, 800, 147, 494, false},    // west of the western peninsula
    {0, 2060, 150, 110, 451, false},    // north of the arm
    {0, 2350, 150, 110, 587, false},    // north of the continent
    {0, 1900, 1050, 140, 498, false},   // south of the colony, west
    {0, 2250, 1050, 136, 500, false},   // south of the colony, east
    {0, 2540, 780, 129, 559, false},    // east of the eastern coast
    {0, 560, 545, 115, 513, false},     // south of the far continent
    {0, 375, 400, 128, 549, false},     // west of the far continent
    {0, 3330, 400, 126, 487, false},    // east of the island chain
    {0, 3125, 590, 105, 551, false},    // south-west of the island chain
    {0, 200, 300, 132, 560, true},     {0, 200, 1100, 138, 572, true},
    {0, 1100, 300, 108, 491, true},    {0, 1100, 1100, 141, 499, true},
    {0, 2000, 1300, 135, 567, true},   {0, 2800, 500, 124, 539, true},
    {0, 3500, 300, 126, 541, true},    {0, 3500, 1100, 134, 573, true},
};
constexpr int kCoastalReach = 190;  // cells (about 1,500 px) a coastal zone reaches from its seed

struct CountryText {
  int id;
  const char* tag;
  const char* colour;
  WorldFaction faction;
  const char* name;
  const char* description;
};
const CountryText kCountries[] = {
    {1, "ENG", "Red", kAllies, "Orland", "The island kingdom of Orland rules the narrow seas."},
    {2, "FRA", "Blue", kAllies, "Valmont", "The Republic of Valmont guards the western coast."},
    {3, "GER", "DarkGray", kAxis, "Kaldor",
     "The Kaldor Realm rearms in the heart of the continent."},
    {4, "HOL", "DarkOrange", kNeutral, "Nederwaal", "The Nederwaal Provinces live by trade."},
    {6, "ITA", "LightGreen", kAxis, "Ambria", "The Kingdom of Ambria dreams of the middle sea."},
    {7, "SOV", "Brown", kComintern, "Vostria", "The Vostrian Union spans the eastern plains."},
    {10, "TUR", "DarkGreen", kNeutral, "Karsia", "The Karsian Republic holds the inner strait."},
    {11, "JAP", "Yellow", kAxis, "Hoshima", "The Empire of Hoshima looks beyond its islands."},
    {13, "POL", "LightRed", kNeutral, "Vistrava",
     "The Republic of Vistrava lies between two giants."},
    {49, "USA", "LightBlue", kAllies, "Meridia",
     "The United Provinces of Meridia watch from across the ocean."},
};

// ---------------------------------------------------------------------------------------------

const char* const kSyllables[] = {"var", "kel", "dor", "mun", "sta", "bri", "lon", "ter",
                                  "ash", "vel", "gar", "ros", "tin", "hal", "mer", "din",
                                  "ost", "ral", "pen", "sor", "wen", "cal", "bre", "nor",
                                  "lis", "tam", "ber", "zan", "fol", "ird", "uma", "kor"};

std::string Capitalised(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

}  // namespace

int WorldBuilder::TerritoryOf(int x, int y) const {
  for (int t = 0; t < static_cast<int>(std::size(kTerritories)); ++t)
    if (kTerritories[t].r.Holds(x, y)) return t;
  return -1;
}

bool WorldBuilder::Protected(int x, int y) const {
  for (const Strait& s : kStraits)
    if (x >= s.r.x0 - 14 && x < s.r.x1 + 14 && y >= s.r.y0 - 14 && y < s.r.y1 + 14) return true;
  return false;
}

void WorldBuilder::DrawLand() {
  _land.assign(static_cast<size_t>(W) * H, 0);
  // Coasts are roughened by sampling the plain shapes at a displaced point (two octaves), so
  // the inside of a shape never cracks; the walls of the straits stay plain.
  auto warped = [&](int x, int y, double& sx, double& sy) {
    sx = x + 0.5;
    sy = y + 0.5;
    if (Protected(x, y)) return;
    sx += 6.0 * ValueNoise(x, y, 40, 1) + 2.0 * ValueNoise(x, y, 13, 2);
    sy += 6.0 * ValueNoise(x, y, 40, 3) + 2.0 * ValueNoise(x, y, 13, 4);
  };
  auto paint = [&](const Shape& shape, uint8_t value) {
    for (int y = std::max(0, shape.r.y0 - 10); y < std::min(H, shape.r.y1 + 10); ++y)
      for (int x = std::max(0, shape.r.x0 - 10); x < std::min(W, shape.r.x1 + 10); ++x) {
        double sx, sy;
        warped(x, y, sx, sy);
        if (shape.Holds(sx, sy)) _land[CellIndex(x, y)] = value;
      }
  };
  for (const Shape& shape : kLand) paint(shape, 1);
  for (const Shape& shape : kCarve) paint(shape, 0);
  // Land cells keep their territory (index + 1; 255 outside every territory).
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      uint8_t& cell = _land[CellIndex(x, y)];
      if (!cell) continue;
      const int t = TerritoryOf(x, y);
      cell = static_cast<uint8_t>(t < 0 ? 255 : t + 1);
    }
  // The straits' water is theirs from the start.
  for (const Strait& s : kStraits)
    for (int y = s.r.y0; y < s.r.y1; ++y)
      for (int x = s.r.x0; x < s.r.x1; ++x)
        if (!Land(x, y)) _w._cells[CellIndex(x, y)] = static_cast<uint16_t>(s.id);
}

void WorldBuilder::PlaceLandSeeds() {
  Stream stream(0x5EED0001u);
  std::set<int> used;
  for (const FixedLand& f : kFixedLand) used.insert(f.id);
  for (const Strait& s : kStraits) used.insert(s.id);
  for (const SeaSeed& s : kSeas)
    if (s.id) used.insert(s.id);
  int nextId = 1;
  auto takeId = [&]() {
    while (used.count(nextId)) ++nextId;
    used.insert(nextId);
    return nextId;
  };
  auto add = [&](int id, int x, int y) {
    const int t = TerritoryOf(x, y);
    if (t < 0 || !Land(x, y)) {
      Fail("seed of province " + std::to_string(id) + " is not on land of a territory");
      return;
    }
    _seeds.push_back({id, x, y, t, kTerritories[t].country});
  };
  for (const CapitalSeed& c : kCapitals) {
    const int id = takeId();
    add(id, c.x, c.y);
    P(id).owner = c.country;
  }
  for (const FixedLand& f : kFixedLand) add(f.id, f.x, f.y);
  // The rest by best-candidate sampling: of a few random land cells of the territory, the one
  // farthest from every seed so far.
  for (int t = 0; t < static_cast<int>(std::size(kTerritories)); ++t) {
    const Territory& territory = kTerritories[t];
    for (int n = 0; n < territory.autoSeeds; ++n) {
      int bestX = -1, bestY = -1;
      long bestDistance = -1;
      for (int attempt = 0; attempt < 400 && (attempt < 40 || bestX < 0); ++attempt) {
        const int x = territory.r.x0 + stream.Below(territory.r.x1 - territory.r.x0);
        const int y = territory.r.y0 + stream.Below(territory.r.y1 - territory.r.y0);
        if (!Land(x, y) || TerritoryOf(x, y) != t) continue;
        long nearest = 1L << 40;
        for (const Seed& s : _seeds) {
          const long dx = s.x - x, dy = s.y - y;
          nearest = std::min(nearest, dx * dx + dy * dy);
        }
        if (nearest > bestDistance) bestDistance = nearest, bestX = x, bestY = y;
      }
      if (bestX < 0) {
        Fail("no room for a province in territory " + std::to_string(t));
        continue;
      }
      add(takeId(), bestX, bestY);
    }
  }
}

void WorldBuilder::AssignLand() {
  // Each land cell goes to the seed of its territory that reaches it cheapest, over noisy
  // step costs: the provinces stay connected and get organic borders.
  std::vector<uint16_t> cost(static_cast<size_t>(W) * H, 0);  // only land cells are used
  using Item = std::pair<int, int>;                           // cost, cell
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  std::vector<int> territoryOfSeed(kProvinceSlots, -1);
  for (const Seed& s : _seeds) {
    const int c = CellIndex(s.x, s.y);
    if (_w._cells[c]) {
      Fail("two seeds share a cell");
      continue;
    }
    _w._cells[c] = static_cast<uint16_t>(s.id);
    territoryOfSeed[s.id] = s.territory;
    open.push({0, c});
  }
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  while (!open.empty()) {
    const auto [d, c] = open.top();
    open.pop();
    if (d != cost[c]) continue;
    const int x = c % W, y = c / W, id = _w._cells[c];
    for (int k = 0; k < 4; ++k) {
      const int nx = x + dx[k], ny = y + dy[k];
      if (nx < 0 || nx >= W || ny < 0 || ny >= H || !Land(nx, ny)) continue;
      const int n = CellIndex(nx, ny);
      if (_land[n] != territoryOfSeed[id] + 1) continue;
      const int step = 8 + static_cast<int>(6.0 * (ValueNoise(nx, ny, 18, 7) + 1.0));
      if (_w._cells[n] && cost[n] <= d + step) continue;
      _w._cells[n] = static_cast<uint16_t>(id);
      cost[n] = static_cast<uint16_t>(d + step);
      open.push({d + step, n});
    }
  }
  // Land a territory's seeds could not reach joins the land next to it; what is still left
  // (islets without a seed) becomes water.
  std::vector<int> frontier, next;
  for (int c = 0; c < W * H; ++c)
    if (_land[c] && _w._cells[c]) frontier.push_back(c);
  while (!frontier.empty()) {
    next.clear();
    for (int c : frontier) {
      const int x = c % W, y = c / W;
      for (int k = 0; k < 4; ++k) {
        const int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || nx >= W || ny < 0 || ny >= H) continue;
        const int n = CellIndex(nx, ny);
        if (_land[n] && !_w._cells[n]) {
          _w._cells[n] = _w._cells[c];
          next.push_back(n);
        }
      }
    }
    frontier.swap(next);
  }
  for (int c = 0; c < W * H; ++c)
    if (_land[c] && !_w._cells[c]) _land[c] = 0;
}

void WorldBuilder::AssignWater() {
  // Breadth-first from every sea seed at once, level by level; coastal zones stop at their
  // reach, the oceans and the zones of closed seas take what is left of their water.
  std::vector<int> limit(kProvinceSlots, 1 << 30);
  std::vector<int> frontier, next;
  auto seed = [&](int id, int x, int y, bool limited) {
    const int c = CellIndex(x, y);
    if (_land[c] || _w._cells[c]) {
      Fail("sea seed of " + std::to_string(id) + " is not free water");
      return;
    }
    _w._cells[c] = static_cast<uint16_t>(id);
    if (limited) limit[id] = 3 * kCoastalReach;  // in step costs, about 3 a cell
    frontier.push_back(c);
  };
  int nextSea = 2480;
  for (const SeaSeed& s : kSeas) {
    const int id = s.id ? s.id : nextSea++;
    // Zones of the closed seas (gulf, inner and middle sea) are not limited.
    const bool closed = s.region == 95 || s.region == 96 || (s.region >= 97 && s.region <= 99);
    seed(id, s.x, s.y, !s.ocean && !closed);
    WorldProvince& p = P(id);
    p.region = s.region;
    p.area = s.area;
    p.terrain = kOcean;
    if (s.ocean) _oceans.insert(id);
  }
  seed(kLakeId, 2060, 450, false);
  P(kLakeId).terrain = kRiver;
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  // A step into a cell costs 2 to 5 by smooth noise, so the borders between zones wander; the
  // cells wait in buckets by distance (the costs are small) and a cell belongs to the first
  // zone that reaches it.
  constexpr int kBuckets = 6;
  auto grow = [&](bool useLimits) {
    std::vector<int> buckets[kBuckets];
    buckets[0].swap(frontier);
    size_t waiting = buckets[0].size();
    for (int distance = 0; waiting > 0; ++distance) {
      std::vector<int>& bucket = buckets[distance % kBuckets];
      next.swap(bucket);
      bucket.clear();
      waiting -= next.size();
      for (int c : next) {
        const int id = _w._cells[c];
        if (useLimits && distance > limit[id]) continue;
        const int x = c % W, y = c / W;
        for (int k = 0; k < 4; ++k) {
          const int nx = x + dx[k], ny = y + dy[k];
          if (nx < 0 || nx >= W || ny < 0 || ny >= H) continue;
          const int n = CellIndex(nx, ny);
          if (_land[n] || _w._cells[n]) continue;
          _w._cells[n] = static_cast<uint16_t>(id);
          const int step = 2 + static_cast<int>(1.5 * (ValueNoise(nx, ny, 24, 11) + 1.0));
          buckets[(distance + step) % kBuckets].push_back(n);
          ++waiting;
        }
      }
    }
    next.clear();
  };
  grow(true);
  // Water behind the coastal zones' reach joins the zone next to it (never a strait).
  std::set<int> straits;
  for (const Strait& s : kStraits) straits.insert(s.id);
  for (int c = 0; c < W * H; ++c)
    if (!_land[c] && _w._cells[c] && !straits.count(_w._cells[c])) frontier.push_back(c);
  grow(false);
  // Water no zone reaches (a pool cut off by the rough coast) becomes land of its neighbour.
  for (int c = 0; c < W * H; ++c)
    if (_land[c]) frontier.push_back(c);
  while (!frontier.empty()) {
    next.clear();
    for (int c : frontier) {
      const int x = c % W, y = c / W;
      for (int k = 0; k < 4; ++k) {
        const int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || nx >= W || ny < 0 || ny >= H) continue;
        const int n = CellIndex(nx, ny);
        if (!_w._cells[n]) {
          _w._cells[n] = _w._cells[c];
          _land[n] = 1;
          next.push_back(n);
        }
      }
    }
    frontier.swap(next);
  }
}

void WorldBuilder::Measure() {
  std::vector<int> minX(kProvinceSlots, W), minY(kProvinceSlots, H), maxX(kProvinceSlots, -1),
      maxY(kProvinceSlots, -1);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int id = _w._cells[CellIndex(x, y)];
      if (!id) {
        Fail("a cell has no province");
        continue;
      }
      WorldProvince& p = P(id);
      ++p.cells;
      minX[id] = std::min(minX[id], x);
      maxX[id] = std::max(maxX[id], x);
      minY[id] = std::min(minY[id], y);
      maxY[id] = std::max(maxY[id], y);
    }
  for (int id = 1; id < kProvinceRows; ++id) {
    WorldProvince& p = P(id);
    if (!p.cells) continue;
    p.real = true;
    p.box = {minX[id] * S, minY[id] * S, (maxX[id] + 1) * S, (maxY[id] + 1) * S};
    _w._real.push_back(id);
  }
}

void WorldBuilder::Adjacency() {
  // Cells touching by an edge; the plane wraps east to west.
  auto touch = [&](int a, int b) {
    if (a == b || !a || !b) return;
    ++_shared[{std::min(a, b), std::max(a, b)}];
  };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int id = _w._cells[CellIndex(x, y)];
      touch(id, _w._cells[CellIndex((x + 1) % W, y)]);
      if (y + 1 < H) touch(id, _w._cells[CellIndex(x, y + 1)]);
    }
  for (const auto& [pair, length] : _shared) {
    P(pair.first).neighbours.push_back({pair.second, kCrossNormal, 0});
    P(pair.second).neighbours.push_back({pair.first, kCrossNormal, 0});
  }
}

std::string WorldBuilder::NewName(Stream& names) {
  for (;;) {
    std::string name;
    const int count = 2 + (names.Chance(30) ? 1 : 0);
    // No syllable twice in a row ("Irdird" reads as a stutter).
    for (int i = 0, last = -1; i < count; ++i) {
      const int choices = static_cast<int>(std::size(kSyllables)) - (last >= 0 ? 1 : 0);
      int syllable = names.Below(choices);
      if (last >= 0 && syllable >= last) ++syllable;
      name += kSyllables[syllable];
      last = syllable;
    }
    name = Capitalised(name);
    if (_names.insert(name).second) return name;
  }
}

void WorldBuilder::LandData() {
  Stream data(0x5EED0002u);
  Stream names(0x5EED0003u);
  std::map<int, int> capitalOf;
  for (const Seed& s : _seeds) {
    WorldProvince& p = P(s.id);
    const Territory& t = kTerritories[s.territory];
    p.owner = s.country;
    p.region = t.region;
    p.continent = t.continent;
    p.water = false;
    p.terrain = kPlains;
  }
  for (const CapitalSeed& c : kCapitals)
    for (const Seed& s : _seeds)
      if (s.x == c.x && s.y == c.y) capitalOf[c.country] = s.id;
  for (const WorldProvince& p : _w._provinces)
    if (p.real && !p.water) _w._land.push_back(p.id);
  // Coastal land: a neighbour is a sea zone.
  for (int id : _w._land)
    for (const WorldNeighbour& n : P(id).neighbours)
      if (P(n.id).terrain == kOcean) P(id).coastal = true;
  // Areas: per territory, the home area is the capital's (or the first seed's) nearest five;
  // the rest split by the side of the territory they lie on.
  for (int t = 0; t < static_cast<int>(std::size(kTerritories)); ++t) {
    std::vector<const Seed*> members;
    for (const Seed& s : _seeds)
      if (s.territory == t) members.push_back(&s);
    if (members.empty()) continue;
    const Seed* centre = members.front();
    for (const Seed* s : members)
      if (capitalOf.count(s->country) && capitalOf[s->country] == s->id) centre = s;
    std::vector<std::pair<long, const Seed*>> byDistance;
    for (const Seed* s : members) {
      const long dx = s->x - centre->x, dy = s->y - centre->y;
      byDistance.push_back({dx * dx + dy * dy, s});
    }
    std::sort(byDistance.begin(), byDistance.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first < b.first : a.second->id < b.second->id;
    });
    for (size_t i = 0; i < byDistance.size(); ++i) {
      const Seed* s = byDistance[i].second;
      int area = kTerritories[t].areas[0];
      if (i >= 5) area = s->x < centre->x ? kTerritories[t].areas[1] : kTerritories[t].areas[2];
      P(s->id).area = area;
    }
  }
  for (int id : _w._land) {
    WorldProvince& p = P(id);
    const int cy = (p.box.top + p.box.bottom) / 2 / S;
    const bool colony = p.continent == 6;
    // Climate: temperate core, cold and muddy east, warm south, arid and tropical colony.
    if (colony)
      p.climate = cy < 955 ? 8 : 7;
    else if (p.owner == 7)
      p.climate = cy < 300 ? 2 : 4;
    else if (p.owner == 6 || (p.owner == 10 && cy > 620) || (p.owner == 2 && cy > 640))
      p.climate = 5;
    else if (p.owner == 49 && cy > 440)
      p.climate = 6;
    else if (p.owner == 11 && cy > 480)
      p.climate = 6;
    else
      p.climate = 3;
    const bool capital = capitalOf[p.owner] == id;
    // Terrain: mixed, by climate.
    const int roll = data.Below(100);
    if (capital)
      p.terrain = kUrban;
    else if (p.climate == 8)
      p.terrain = roll < 70 ? kDesert : kHills;
    else if (p.climate == 7)
      p.terrain = roll < 70 ? kJungle : kPlains;
    else if (p.climate == 5)
      p.terrain = roll < 35 ? kHills : roll < 60 ? kMountain : kPlains;
    else
      p.terrain = roll < 40   ? kPlains
                  : roll < 62 ? kForest
                  : roll < 77 ? kHills
                  : roll < 86 ? kMountain
                  : roll < 94 ? kMarsh
                              : kUrban;
    p.infrastructure = capital ? 90 : colony ? data.Range(30, 45) : data.Range(35, 85);
    p.ic = capital           ? data.Range(12, 20)
           : colony          ? data.Range(0, 1)
           : data.Chance(60) ? data.Range(1, 8)
                             : 0;
    p.manpower = capital ? 10 : colony ? data.Range(0, 2) : data.Range(1, 6);
    // Resources: oil in the east, the colony and the far continent; metal and energy in the
    // industrial north; rare materials here and there, so trade is worth while.
    const bool oilLand = p.owner == 7 || p.owner == 10 || p.owner == 49 || colony;
    p.oil = oilLand && data.Chance(45) ? data.Range(1, 6) : 0;
    p.metal = data.Chance(p.owner == 3 || p.owner == 7 || p.owner == 1 || p.owner == 49 ? 55 : 25)
                  ? data.Range(1, 5)
                  : 0;
    p.energy = data.Chance(colony ? 10 : 60) ? data.Range(1, 8) : 0;
    p.rareMaterials = data.Chance(colony || p.owner == 11 ? 40 : 12) ? data.Range(1, 3) : 0;
    // The trading nations, Nederwaal and Karsia, mine more than their industry burns: they have
    // raw materials to sell (the same draws, so the rest of the world stays as it was).
    if (p.owner == 4 || p.owner == 10) {
      p.energy = p.energy * 3 + 8;
      p.metal = p.metal * 3 + 5;
      p.rareMaterials = p.rareMaterials * 3 + 2;
    }
    p.victoryPoints = capital ? 5 : p.ic >= 6 ? 2 : data.Chance(15) ? 1 : 0;
    p.airBase = capital;
    p.name = NewName(names);
    p.nameKey = "PROV" + std::to_string(id);
  }
  for (const FixedLand& f : kFixedLand)
    if (f.port) P(f.id).port = 1;
  // Every country has at least two ports: coastal provinces in id order add to the fixed ones.
  for (const CountryText& c : kCountries) {
    int ports = 0;
    for (int id : _w._land)
      if (P(id).owner == c.id && P(id).port) ++ports;
    for (int id : _w._land) {
      if (ports >= 2) break;
      WorldProvince& p = P(id);
      if (p.owner == c.id && p.coastal && !p.port) p.port = 1, ++ports;
    }
    // A colony has a port of its own too, so that convoys can reach it.
    bool colonyPort = false, colonyCoast = false;
    for (int id : _w._land) {
      const WorldProvince& p = P(id);
      if (p.owner != c.id || p.continent != 6) continue;
      colonyPort = colonyPort || p.port;
      colonyCoast = colonyCoast || p.coastal;
    }
    for (int id : _w._land) {
      if (colonyPort || !colonyCoast) break;
      WorldProvince& p = P(id);
      if (p.owner == c.id && p.continent == 6 && p.coastal) p.port = 1, colonyPort = true;
    }
  }
  for (int id : _w._land) {
    WorldProvince& p = P(id);
    if (p.coastal && !p.port && data.Chance(50)) p.beach = 1;
    if (!p.coastal) continue;
    // Port sea zone: the sea zone sharing the longest coast.
    int best = 0, bestLength = 0;
    for (const WorldNeighbour& n : p.neighbours)
      if (P(n.id).terrain == kOcean && Shared(id, n.id) > bestLength)
        best = n.id, bestLength = Shared(id, n.id);
    if (p.port) {
      p.portSeaZone = best;
      p.navalBase = true;
    }
    if (p.port && data.Chance(40)) p.beach = 1;
  }
  for (const CountryText& c : kCountries) {
    WorldCountry country;
    country.id = c.id;
    country.tag = c.tag;
    country.colour = c.colour;
    country.faction = c.faction;
    country.name = c.name;
    country.description = c.description;
    country.capital = capitalOf[c.id];
    for (int id : _w._land)
      if (P(id).owner == c.id) country.provinces.push_back(id);
    _w._countries.push_back(country);
  }
}

void WorldBuilder::SeaData() {
  Stream names(0x5EED0004u);
  for (int id : _w._real) {
    WorldProvince& p = P(id);
    if (!p.water) continue;
    const int cy = (p.box.top + p.box.bottom) / 2 / S;
    p.climate = cy < 200 ? 1 : cy < 330 ? 2 : cy < 900 ? 3 : 7;
    if (id == kLakeId) {
      p.terrain = kRiver;
      p.lake = true;
      p.area = kLakeArea;
      p.region = kLakeRegion;
      p.continent = 3;
      p.name = "Lake " + NewName(names);
    } else {
      p.sea = true;
      bool strait = false;
      for (const Strait& s : kStraits)
        if (s.id == id) {
          strait = true;
          p.region = s.region;
          p.area = s.area;
        }
      const bool ocean = _oceans.count(id) != 0;
      p.name =
          strait ? "Strait of " + NewName(names) : NewName(names) + (ocean ? " Ocean" : " Sea");
    }
    p.nameKey = "PROV" + std::to_string(id);
    _w._seaZones.push_back(id);
  }
  _w._seaZones.erase(std::remove(_w._seaZones.begin(), _w._seaZones.end(), kLakeId),
                     _w._seaZones.end());
}

void WorldBuilder::Points() {
  // Per province, the depth of each cell (steps to the nearest cell of another province) in
  // its box; the unit point is the deepest cell and the other points lie around it.
  const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
  std::vector<int> depth, frontier, next;
  for (int id : _w._real) {
    WorldProvince& p = P(id);
    const int x0 = p.box.left / S, y0 = p.box.top / S, bw = (p.box.right - p.box.left) / S,
              bh = (p.box.bottom - p.box.top) / S;
    depth.assign(static_cast<size_t>(bw) * bh, -1);
    frontier.clear();
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x) {
        if (_w._cells[CellIndex(x0 + x, y0 + y)] != id) continue;
        bool edge = false;
        for (int k = 0; k < 4 && !edge; ++k) {
          const int nx = x0 + x + dx[k], ny = y0 + y + dy[k];
          edge = ny < 0 || ny >= H || _w._cells[CellIndex((nx + W) % W, ny)] != id;
        }
        if (edge) depth[y * bw + x] = 0, frontier.push_back(y * bw + x);
      }
    int best = frontier.empty() ? 0 : frontier.front(), bestDepth = 0;
    for (int level = 1; !frontier.empty(); ++level) {
      next.clear();
      for (int c : frontier) {
        const int x = c % bw, y = c / bw;
        for (int k = 0; k < 4; ++k) {
          const int nx = x + dx[k], ny = y + dy[k];
          if (nx < 0 || nx >= bw || ny < 0 || ny >= bh) continue;
          const int n = ny * bw + nx;
          if (depth[n] >= 0 || _w._cells[CellIndex(x0 + nx, y0 + ny)] != id) continue;
          depth[n] = level;
          next.push_back(n);
          if (level > bestDepth || (level == bestDepth && n < best)) best = n, bestDepth = level;
        }
      }
      frontier.swap(next);
    }
    const int ux = x0 + best % bw, uy = y0 + best / bw;
    auto at = [&](int cx, int cy) { return WorldPoint{cx * S + S / 2, cy * S + S / 2}; };
    // A cell at Manhattan distance below the depth lies inside the province.
    const int a = std::max(0, (bestDepth - 1) / 3);
    p.unit = at(ux, uy);
    p.building = at(ux - a, uy - a);
    p.capital = at(ux + a, uy - a);
    p.resource = at(ux - a, uy + a);
    p.unit2 = at(ux + a, uy + a);
    p.cue = p.unit;
    p.portPoint = p.unit;
    p.beachPoint = p.unit;
    if (p.water) continue;
    // Port and beach points: the coast cell nearest the unit point facing the port zone (any
    // sea zone for the beach).
    int bestPort = -1, bestBeach = -1, beachDir = 0;
    long portDistance = 1L << 40, beachDistance = 1L << 40;
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x) {
        if (depth[y * bw + x] != 0) continue;
        const int cx = x0 + x, cy = y0 + y;
        const long d = std::labs(cx - ux) + std::labs(cy - uy);
        for (int k = 0; k < 4; ++k) {
          const int nx = cx + dx[k], ny = cy + dy[k];
          if (ny < 0 || ny >= H) continue;
          const int other = _w._cells[CellIndex((nx + W) % W, ny)];
          if (other == id || !P(other).sea) continue;
          if (other == p.portSeaZone && d < portDistance) portDistance = d, bestPort = y * bw + x;
          if (d < beachDistance) beachDistance = d, bestBeach = y * bw + x, beachDir = k;
        }
      }
    if (p.port && bestPort >= 0) p.portPoint = at(x0 + bestPort % bw, y0 + bestPort / bw);
    if (bestBeach >= 0) {
      p.beachPoint = at(x0 + bestBeach % bw, y0 + bestBeach / bw);
      if (p.beach) p.beachFrame = beachDir * 12;  // the frame of the direction facing the sea
    }
  }
}

void WorldBuilder::Crossings() {
  Stream crossings(0x5EED0005u);
  auto mark = [&](int a, int b, int type, int guard) {
    for (WorldNeighbour& n : P(a).neighbours)
      if (n.id == b) n.crossing = type, n.guard = guard;
    for (WorldNeighbour& n : P(b).neighbours)
      if (n.id == a) n.crossing = type, n.guard = guard;
    _w._crossings.push_back({a, b, type, guard, false});
  };
  auto landPairs = [&](int ownerA, int ownerB) {
    std::vector<std::pair<int, int>> pairs;
    for (const auto& [pair, length] : _shared) {
      const WorldProvince &a = P(pair.first), &b = P(pair.second);
      if (a.water || b.water || length < 10) continue;
      if ((a.owner == ownerA && b.owner == ownerB) || (a.owner == ownerB && b.owner == ownerA))
        pairs.push_back(pair);
    }
    return pairs;
  };
  std::set<std::pair<int, int>> taken;
  auto pick = [&](int ownerA, int ownerB, int type, bool guardIsA) {
    const auto pairs = landPairs(ownerA, ownerB);
    std::vector<std::pair<int, int>> free;
    for (const auto& pr : pairs)
      if (!taken.count(pr)) free.push_back(pr);
    if (free.empty()) {
      Fail("no border for a crossing between countries " + std::to_string(ownerA) + " and " +
           std::to_string(ownerB));
      return;
    }
    const auto pr = free[crossings.Below(static_cast<int>(free.size()))];
    taken.insert(pr);
    const int guard = guardIsA ? (P(pr.first).owner == ownerA ? pr.first : pr.second) : 0;
    mark(pr.first, pr.second, type, guard);
  };
  pick(3, 4, kCrossCanal, true);        // a canal on the Kaldor-Nederwaal border, held by Kaldor
  pick(2, 6, kCrossImpassable, false);  // the mountains between Valmont and Ambria
  // Rivers: on some borders and inside the large countries.
  pick(3, 13, kCrossRiver, false);
  pick(2, 3, kCrossRiver, false);
  pick(13, 7, kCrossRiver, false);
  pick(7, 7, kCrossRiver, false);
  pick(3, 3, kCrossRiver, false);
  pick(49, 49, kCrossRiver, false);
  std::sort(_w._crossings.begin(), _w._crossings.end(),
            [](const WorldSpecialCrossing& a, const WorldSpecialCrossing& b) {
              return a.from != b.from ? a.from < b.from : a.to < b.to;
            });
  // Sea crossings the loader adds: across each strait from its guard to the nearest land of
  // the far shore, and once from the island kingdom to the continent.
  auto nearestAcross = [&](int from, int strait, int otherThanOwner) {
    int best = 0;
    long bestDistance = 1L << 40;
    for (const WorldNeighbour& n : P(strait).neighbours) {
      const WorldProvince& q = P(n.id);
      if (q.water || n.id == from || P(from).HasNeighbour(n.id)) continue;
      if (otherThanOwner && q.owner == otherThanOwner) continue;
      const long dx = q.unit.x - P(from).unit.x, dy = q.unit.y - P(from).unit.y;
      if (dx * dx + dy * dy < bestDistance) bestDistance = dx * dx + dy * dy, best = n.id;
    }
    return best;
  };
  for (const Strait& s : kStraits) {
    const int other = nearestAcross(s.guard, s.id, 0);
    if (!other) {
      Fail("no far shore across strait " + std::to_string(s.id));
      continue;
    }
    _w._crossings.push_back(
        {std::min(s.guard, other), std::max(s.guard, other), kCrossSea, s.guard, true});
  }
  {
    const int island = 5;  // the kingdom's port on the narrow sea
    const int other = nearestAcross(island, 251, 1);
    if (!other)
      Fail("no shore across the narrow sea");
    else
      _w._crossings.push_back({island, other, kCrossSea, 0, true});
  }
}

void WorldBuilder::Records() {
  // Neighbours by id, the lake last (it ends the usable records).
  for (int id : _w._real) {
    WorldProvince& p = P(id);
    std::stable_sort(p.neighbours.begin(), p.neighbours.end(),
                     [&](const WorldNeighbour& a, const WorldNeighbour& b) {
                       const bool la = P(a.id).terrain == kRiver, lb = P(b.id).terrain == kRiver;
                       return la != lb ? lb : a.id < b.id;
                     });
    p.usableCount = 0;
    while (p.usableCount < static_cast<int>(p.neighbours.size()) &&
           P(p.neighbours[p.usableCount].id).terrain != kRiver)
      ++p.usableCount;
  }
  _w._index.assign(kProvinceRows + 1, 0);
  _w._records.clear();
  for (int id = 1; id < kProvinceRows; ++id) {
    _w._index[id] = static_cast<uint32_t>(_w._records.size());
    if (id == kPaddingSlot) {
      // The padding: records behind a lake record, so this slot has no usable neighbour.
      if (_w._records.size() >= static_cast<size_t>(kAdjacencyRecords)) {
        Fail("too many neighbour records for the fixed table");
        break;
      }
      _w._records.resize(kAdjacencyRecords, WorldNeighbour{kLakeId, kCrossNormal, 0});
      continue;
    }
    for (const WorldNeighbour& n : P(id).neighbours) _w._records.push_back(n);
  }
  _w._index[kProvinceRows] = static_cast<uint32_t>(_w._records.size());
}

void WorldBuilder::Check() {
  auto need = [&](bool ok, const std::string& fault) {
    if (!ok) Fail(fault);
  };
  for (int id : _w._real) {
    const WorldProvince& p = P(id);
    need(p.cells >= 150, "province " + std::to_string(id) + " is tiny");
    need(p.water || p.owner != 0, "land province " + std::to_string(id) + " has no owner");
    need(!p.water || p.owner == 0, "water province " + std::to_string(id) + " has an owner");
    need(!p.neighbours.empty(), "province " + std::to_string(id) + " has no neighbour");
    need(p.area != 0 && p.region != 0, "province " + std::to_string(id) + " has no area or region");
  }
  auto sea = [&](int id) { return P(id).sea; };
  auto land = [&](int id) { return P(id).real && !P(id).water; };
  for (const Strait& s : kStraits) {
    need(sea(s.id), "strait " + std::to_string(s.id) + " is no sea zone");
    need(land(s.guard) && P(s.id).HasNeighbour(s.guard),
         "guard " + std::to_string(s.guard) + " does not touch its strait");
  }
  for (int id : {251, 307, 357, 445, 732})
    need(sea(id), "choke point " + std::to_string(id) + " is no sea zone");
  for (int id : {19, 399})
    need(land(id) && !P(id).coastal, "province " + std::to_string(id) + " is not inland");
  for (const FixedLand& f : kFixedLand)
    if (f.port)
      need(P(f.id).port && P(f.id).portSeaZone,
           "port " + std::to_string(f.id) + " has no port sea zone");
  need(P(kLakeId).real && P(kLakeId).lake, "the lake is missing");
  for (const WorldNeighbour& n : P(kLakeId).neighbours) need(land(n.id), "the lake touches water");
  // Closed seas: the inner sea reaches the middle sea through 397 alone, the gulf the outer sea
  // through 290 alone, the middle sea the outer sea through 2430 and 2453 alone.
  auto group = [&](int id) {
    const int r = P(id).region;
    if (id == 397 || id == 290 || id == 2430 || id == 2453) return -1;  // straits join groups
    return r == 95 ? 1 : r == 96 ? 2 : (r >= 97 && r <= 99) ? 3 : 0;
  };
  for (int id : _w._seaZones)
    for (const WorldNeighbour& n : P(id).neighbours) {
      if (!sea(n.id) || group(id) < 0 || group(n.id) < 0) continue;
      need(group(id) == group(n.id),
           "sea zones " + std::to_string(id) + " and " + std::to_string(n.id) + " join two seas");
    }
  auto touchesGroup = [&](int strait, int g) {
    for (const WorldNeighbour& n : P(strait).neighbours)
      if (sea(n.id) && group(n.id) == g) return true;
    return false;
  };
  need(touchesGroup(290, 2) && touchesGroup(290, 0),
       "strait 290 does not join the gulf and the outer sea");
  need(touchesGroup(397, 1) && touchesGroup(397, 3),
       "strait 397 does not join the inner and the middle sea");
  need(touchesGroup(2430, 3) && touchesGroup(2430, 0),
       "strait 2430 does not join the middle and the outer sea");
  need(touchesGroup(2453, 3) && touchesGroup(2453, 0),
       "strait 2453 does not join the middle and the outer sea");
  need(static_cast<int>(_w._records.size()) == kAdjacencyRecords,
       "the neighbour table has the wrong size");
}

void WorldBuilder::Build() {
  _w._cells.assign(static_cast<size_t>(W) * H, 0);
  _w._provinces.resize(kProvinceSlots);
  for (int id = 0; id < kProvinceSlots; ++id) _w._provinces[id].id = id;
  DrawLand();
  PlaceLandSeeds();
  AssignLand();
  AssignWater();
  _land.clear();
  _land.shrink_to_fit();
  Measure();
  Adjacency();
  LandData();
  SeaData();
  Points();
  Crossings();
  Records();
  for (WorldProvince& p : _w._provinces) {
    p.water = p.terrain == kOcean || p.terrain == kRiver;
    p.areaTag = AreaTag(p.area);
    p.regionTag = RegionTag(p.region);
    p.climateTag = ClimateTag(p.climate);
    p.continentTag = ContinentTag(p.continent);
  }
  Check();
}

// ---------------------------------------------------------------------------------------------

bool SmallWorldCountry(int id, WorldCountry& into) {
  for (const CountryText& c : kCountries)
    if (c.id == id) {
      into.id = c.id;
      into.tag = c.tag;
      into.colour = c.colour;
      into.faction = c.faction;
      into.name = c.name;
      into.description = c.description;
      return true;
    }
  return false;
}

std::vector<int> WorldProvince::UsableNeighbours() const {
  std::vector<int> ids;
  for (int i = 0; i < usableCount; ++i) ids.push_back(neighbours[i].id);
  return ids;
}

bool WorldProvince::HasNeighbour(int other) const {
  return std::any_of(neighbours.begin(), neighbours.end(),
                     [&](const WorldNeighbour& n) { return n.id == other; });
}

World::World(WorldSize size) : _size(size) {
  if (size == WorldSize::kFull)
    BuildFullWorld(*this);
  else
    WorldBuilder(*this).Build();
}

uint16_t World::CellId(int cx, int cy) const {
  if (cx < 0 || cx >= kCellsX || cy < 0 || cy >= kCellsY) return 0;
  return _cells[CellIndex(cx, cy)];
}

uint16_t World::IdAt(int x, int y) const {
  x %= kWidth;
  if (x < 0) x += kWidth;
  y = std::clamp(y, 0, kHeight - 1);
  return _cells[CellIndex(x / kCellSize, y / kCellSize)];
}

const WorldProvince& World::Province(int id) const {
  return id >= 0 && id < kProvinceSlots ? _provinces[id] : _provinces[0];
}

const WorldCountry* World::Country(int id) const {
  for (const WorldCountry& c : _countries)
    if (c.id == id) return &c;
  return nullptr;
}

int World::Capital(int country) const {
  const WorldCountry* c = Country(country);
  return c ? c->capital : 0;
}

namespace {
WorldSize gSelected = WorldSize::kSmall;
}  // namespace

void SelectWorld(WorldSize size) { gSelected = size; }
WorldSize SelectedWorld() { return gSelected; }

const World& GeneratedWorld(WorldSize size) {
  if (size == WorldSize::kFull) {
    static const World full(WorldSize::kFull);
    return full;
  }
  static const World small(WorldSize::kSmall);
  return small;
}

const World& GeneratedWorld() { return GeneratedWorld(gSelected); }

}  // namespace datagen
