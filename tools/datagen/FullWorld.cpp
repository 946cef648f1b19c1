// The world of the game's real size: continents from value noise, all 2,607 table rows real
// land, sea or lake provinces, every country of the fixed table owning land, and the provinces
// the game's code names by number placed where their role needs them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <queue>
#include <set>

#include "country/CountryDB.h"
#include "tools/datagen/AreaTags.h"
#include "tools/datagen/WorldBuilder.h"

namespace datagen {

using namespace worldgen;

namespace {

constexpr int kSeaZones = 640;
constexpr int kLakes = 24;
// The three kinds together use ids 1 to kProvinceRows - 1, and id 0 stands for no province.
// Raising the sea or lake count therefore takes provinces from the land.
constexpr int kLandProvinces = kProvinceRows - 1 - kSeaZones - kLakes;
// Sea zones and ports share these indexes: 1,500 less 640 sea zones leaves at most 860 ports,
// which ChoosePorts() and FullCheck() both test.
constexpr int kNavalIndexes = 1500;  // the sea-distance matrix's side
constexpr int kMinCells = 200;
// The share at the first cut; the islands added afterwards and CleanMask() shift it a little.
constexpr double kLandShare = 0.30;
constexpr int kIslands = 500;  // in the open sea, one province each as a rule

// Kinds of a province while the world is built.
enum Kind : uint8_t { kLandKind, kSeaKind, kLakeKind };

// The countries that exist: every id of the fixed table but the aliens and the placeholder.
std::vector<int> CountryIds() {
  std::vector<int> ids;
  // Ids 1 to 184 without two gaps give 182 countries, so 182 capitals have to find room on the
  // land.
  for (int id = 1; id <= 184; ++id)
    if (id != 163 && id != 164) ids.push_back(id);
  return ids;
}

// Great powers grow faster, want a capital with three land neighbours and start with a higher
// floor for the capital's industry.
bool GreatPower(int id) {
  return id == 1 || id == 2 || id == 3 || id == 6 || id == 7 || id == 11 || id == 49;
}
// Not a subset of the great powers or the reverse: 7 is great but needs no coast, while 4, 44, 45
// and 46 need a coast but grow at ordinary speed.
bool NavalPower(int id) {
  return id == 1 || id == 2 || id == 3 || id == 4 || id == 6 || id == 11 || id == 44 || id == 45 ||
         id == 46 || id == 49;
}
// Ports the game's code names, by the country whose naval bases they anchor.
int AnchorPorts(int country) { return country == 1 ? 4 : country == 2 ? 2 : country == 49 ? 3 : 0; }
// Grouped by country in the order Number() slices them: four for country 1, two for country 2,
// three for country 49. The groups must match AnchorPorts().
const int kAnchorIds[] = {5, 21, 906, 1353, 32, 365, 633, 765, 663};

// Picked by country id modulo 23 for countries without a fixed colour, so colours repeat: ids 5
// and 28 both take index 5, "LightBrown".
const char* const kColours[] = {
    "Black",       "Green",    "Orange",   "LightBlue",   "LightGray", "LightBrown",
    "DarkYellow",  "Yellow",   "DarkGray", "LightYellow", "Gray",      "DarkGreen",
    "Blue",        "LightRed", "White",    "DarkBrown",   "Red",       "LightGreen",
    "LightOrange", "Brown",    "DarkBlue", "DarkRed",     "DarkOrange"};

}  // namespace

// Works in two numberings. Up to Number() the cell grid holds working numbers, which index
// _pieces; from then on it holds table ids, and the pieces are reached through their id field.
// Helpers that compare cells with working numbers, such as Recount() and Relabel(), must not run
// after that switch.
class FullWorldBuilder : public WorldBuilder {
 public:
  explicit FullWorldBuilder(World& world) : WorldBuilder(world) {}
  void BuildFull();

 private:
  // A province while the world is built, by its working number.
  struct Piece {
    Kind kind = kLandKind;
    // Zero marks a piece that was merged away; its slot stays so that the other working numbers
    // keep their meaning.
    int cells = 0;
    // The empty box is inside out: the first counted cell sets all four sides, and a scan over an
    // empty piece's box visits nothing.
    int x0 = W, y0 = H, x1 = -1, y1 = -1;  // box in cells, inclusive
    // Sums rather than means, so that a merge can simply add them; Cx() and Cy() divide when
    // asked.
    double sx = 0, sy = 0;                 // sums of cell coordinates
    int owner = 0;
    // Coastal means touching a sea zone; a lake shore does not count.
    bool coastal = false, port = false, capital = false;
    int portSea = -1;  // working number
    // 0 until Number() gives one, which is also how Number() tells which pieces are still free.
    int id = 0;        // the table id it gets
  };

  void DrawContinents();
  void CleanMask();
  void PlaceSeeds();
  void Flood();
  std::map<int, int> SameKindNeighbours(int piece) const;
  void Relabel(int from, int to);
  void Merge(int piece);
  void Split(int piece);
  void FixCounts();
  void PieceAdjacency();
  void ChooseLakes();
  void ChooseCountries();
  void ChoosePorts();
  void Number();
  void ProvinceData();
  void FullCrossings();
  void FullRecords();
  void FullCheck();
  void Recount(int piece);
  static void Count(Piece& p, int x, int y);
  // The mean cell column; the max keeps a merged-away piece from dividing by zero. The mean does
  // not wrap, so distances built on it do not cross the date line.
  double Cx(int i) const { return _pieces[i].sx / std::max(1, _pieces[i].cells); }
  double Cy(int i) const { return _pieces[i].sy / std::max(1, _pieces[i].cells); }
  const std::map<int, int>& Touching(int i) const { return _touching[i]; }

  std::vector<Piece> _pieces;                 // working numbers from 1; 0 unused
  // In ascending working number. The later passes walk this list, so its order decides ties and
  // the sequence of random draws.
  std::vector<int> _order;                    // live working numbers after the count fix
  std::vector<std::map<int, int>> _touching;  // per working number: neighbour -> shared edges
  std::vector<int> _countryIds;
};

// Leaves the result in _land, 1 for land and 0 for water.
void FullWorldBuilder::DrawContinents() {
  // Several octaves of value noise, lowered towards the poles and the date line; the highest
  // share of the plane is land.
  std::vector<float> value(static_cast<size_t>(W) * H);
  for (int y = 0; y < H; ++y) {
    // Runs from -1 at the top row over 0 at the middle to just under 1 at the bottom.
    const double lat = (y - H * 0.5) / (H * 0.5);
    for (int x = 0; x < W; ++x) {
      // The weights add up to 1, so the sum keeps the range of a single noise value and the
      // penalties below keep their relative strength.
      double v = 0.55 * ValueNoise(x, y, 280, 31) + 0.27 * ValueNoise(x, y, 120, 32) +
                 0.13 * ValueNoise(x, y, 48, 33) + 0.05 * ValueNoise(x, y, 17, 34);
      // The fourth power spares the middle latitudes: half way to a pole it takes off 0.6 * 0.0625
      // = 0.0375, at the pole the full 0.6.
      v -= 0.6 * lat * lat * lat * lat;
      // Distance to the nearer side edge. Column 0 loses 1.0, column 40 loses 0.5 and column 80
      // nothing, which discourages land at the edge, where the cell walks of Flood() and Split()
      // do not wrap.
      const int seam = std::min(x, W - 1 - x);
      if (seam < 80) v -= (80 - seam) / 80.0;
      if (y < 60 || y >= H - 60) v = -2;
      value[CellIndex(x, y)] = static_cast<float>(v);
    }
  }
  // A copy, because nth_element reorders its input while value must stay in cell order. With a
  // land share of 0.30 the cut sits at 70 percent of the cells; cells equal to the threshold
  // become water.
  std::vector<float> sorted(value);
  const size_t cut = static_cast<size_t>(sorted.size() * (1.0 - kLandShare));
  std::nth_element(sorted.begin(), sorted.begin() + cut, sorted.end());
  const float threshold = sorted[cut];
  _land.assign(value.size(), 0);
  for (size_t c = 0; c < value.size(); ++c) _land[c] = value[c] > threshold ? 1 : 0;
  // Islands in the open sea: each touches few provinces, which keeps the neighbour records
  // within the fixed table.
  Stream stream(0x5EED1007u);
  int placed = 0;
  // The attempt limit ends the loop when open water runs out, so fewer than kIslands islands may
  // be placed, and that raises no fault.
  for (int attempt = 0; attempt < 20000 && placed < kIslands; ++attempt) {
    const int rx = stream.Range(16, 24), ry = stream.Range(12, 18);
    // The margins keep the whole test box, radius plus 10 cells, inside the plane, so the loops
    // below need no bounds checks.
    const int cx = stream.Range(100 + rx, W - 101 - rx), cy = stream.Range(80 + ry, H - 81 - ry);
    // The box must be free of land including a margin of 10 cells. Earlier islands are already in
    // _land, so islands keep clear of each other too.
    bool open = true;
    for (int y = cy - ry - 10; y <= cy + ry + 10 && open; ++y)
      for (int x = cx - rx - 10; x <= cx + rx + 10 && open; ++x) open = !_land[CellIndex(x, y)];
    if (!open) continue;
    for (int y = cy - ry; y <= cy + ry; ++y)
      for (int x = cx - rx; x <= cx + rx; ++x) {
        const double nx = (x - cx) / static_cast<double>(rx),
                     ny = (y - cy) / static_cast<double>(ry);
        // The noise makes the rim ragged. The smallest radii, 16 by 12, give an ellipse of about
        // 603 cells, hardly more than the 600 that CleanMask() asks for, so a small island may
        // sink again.
        if (nx * nx + ny * ny <= 1.0 + 0.25 * ValueNoise(x, y, 7, 35)) _land[CellIndex(x, y)] = 1;
      }
    ++placed;
  }
}

void FullWorldBuilder::CleanMask() {
  // Islets too small for a province sink; water cut off from the open sea becomes land.
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  std::vector<int> label(_land.size(), -1), queue;
  // Labels each cell of the given kind with the number of its connected component and fills sizes
  // with the cell counts. Cells of the other kind keep -1, so a label may be used as an index only
  // for cells of that kind.
  auto components = [&](uint8_t kind, std::vector<int>& sizes) {
    std::fill(label.begin(), label.end(), -1);
    sizes.clear();
    for (int c = 0; c < W * H; ++c) {
      if (_land[c] != kind || label[c] >= 0) continue;
      const int n = static_cast<int>(sizes.size());
      // Entries are read by position and not removed, so at the end the queue holds the whole
      // component and its length is the size.
      queue.assign(1, c);
      label[c] = n;
      for (size_t q = 0; q < queue.size(); ++q) {
        const int x = queue[q] % W, y = queue[q] / W;
        for (int k = 0; k < 4; ++k) {
          const int nx = x + dx[k], ny = y + dy[k];
          if (nx < 0 || nx >= W || ny < 0 || ny >= H) continue;
          const int m = CellIndex(nx, ny);
          if (_land[m] != kind || label[m] >= 0) continue;
          label[m] = n;
          queue.push_back(m);
        }
      }
      sizes.push_back(static_cast<int>(queue.size()));
    }
  };
  std::vector<int> sizes;
  components(1, sizes);
  // Land under 600 cells goes. The labels stay as they were computed, so changing _land during the
  // loop does not disturb the sizes.
  for (int c = 0; c < W * H; ++c)
    if (_land[c] && sizes[label[c]] < 3 * kMinCells) _land[c] = 0;
  // The water is labelled after the sinking, since a sunk islet can join two waters or become part
  // of the sea.
  components(0, sizes);
  // The largest water component counts as the open sea. Filling the others leaves the sea in one
  // piece, so the sea seeds can reach all of it; lakes are picked later from land pieces.
  const int sea = static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
  for (int c = 0; c < W * H; ++c)
    if (!_land[c] && label[c] != sea) _land[c] = 1;
}

void FullWorldBuilder::PlaceSeeds() {
  // A jittered grid over each kind, spaced for its count; every island gets a seed of its own.
  Stream stream(0x5EED1001u);
  long landCells = 0;
  for (uint8_t v : _land) landCells += v;
  const long seaCells = static_cast<long>(W) * H - landCells;
  // Slot 0 is a dummy, because 0 in the cell grid means that no piece has the cell yet.
  _pieces.assign(1, Piece{});
  auto grid = [&](uint8_t kind, long cells, int count) {
    // Each seed should stand for d * d cells: 90,000 cells for 100 seeds give a spacing of 30.
    const double d = std::sqrt(static_cast<double>(cells) / count);
    for (double gy = 0; gy < H; gy += d)
      for (double gx = 0; gx < W; gx += d) {
        // The seed lies between 0.15 and 0.85 of its grid square, so seeds of neighbouring squares
        // keep about 0.3 of the spacing between them.
        const int x = static_cast<int>(gx + d * (0.15 + 0.7 * stream.Below(1000) / 1000.0));
        const int y = static_cast<int>(gy + d * (0.15 + 0.7 * stream.Below(1000) / 1000.0));
        // Squares whose point falls off the plane or on the other kind give no seed. The number of
        // seeds is therefore approximate, and FixCounts() makes it exact.
        if (x >= W || y >= H || _land[CellIndex(x, y)] != kind) continue;
        const int c = CellIndex(x, y);
        // A second seed in the same cell would overwrite the first and leave a piece without
        // cells.
        if (_w._cells[c]) continue;
        Piece piece;
        // The mask and the enum run opposite ways: land is 1 in _land but kLandKind is 0. Convert
        // between them, do not cast.
        piece.kind = kind ? kLandKind : kSeaKind;
        _w._cells[c] = static_cast<uint16_t>(_pieces.size());
        _pieces.push_back(piece);
      }
  };
  // Lakes are turned from land pieces later, so the land grid has to provide for them as well.
  grid(1, landCells, kLandProvinces + kLakes);
  grid(0, seaCells, kSeaZones);
  // Islands the grid missed: a seed in the middle of each one's cells.
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  std::vector<uint8_t> seen(_land.size(), 0);
  std::vector<int> queue;
  for (int c = 0; c < W * H; ++c) {
    if (!_land[c] || seen[c]) continue;
    queue.assign(1, c);
    seen[c] = 1;
    bool seeded = false;
    for (size_t q = 0; q < queue.size(); ++q) {
      // Finds out during the walk whether the grid put a seed anywhere on this land mass.
      seeded = seeded || _w._cells[queue[q]] != 0;
      const int x = queue[q] % W, y = queue[q] / W;
      for (int k = 0; k < 4; ++k) {
        const int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || nx >= W || ny < 0 || ny >= H) continue;
        const int m = CellIndex(nx, ny);
        if (!_land[m] || seen[m]) continue;
        seen[m] = 1;
        queue.push_back(m);
      }
    }
    // Without a seed of its own an island would stay unreached by Flood(), which does not cross
    // water, and its cells would keep number 0.
    if (seeded) continue;
    _w._cells[queue[queue.size() / 2]] = static_cast<uint16_t>(_pieces.size());
    // A default piece is of the land kind, which fits because this walk visits land alone.
    _pieces.push_back(Piece{});
  }
  // Cell numbers are 16 bits wide, up to 65,535. Split() appends further numbers later, so the
  // limit leaves some room above the seeds.
  if (_pieces.size() > 60000) Fail("too many seeds for the cell grid's numbers");
}

// A shortest-path search from all seeds at once, with each cell taking over the number of the cell
// that reached it most cheaply.
void FullWorldBuilder::Flood() {
  // Each cell goes to the seed of its kind that reaches it cheapest over noisy step costs, so
  // every province is connected and its borders wander.
  std::vector<uint32_t> cost(_land.size(), UINT32_MAX);
  using Item = std::pair<uint32_t, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  for (int c = 0; c < W * H; ++c)
    if (_w._cells[c]) cost[c] = 0, open.push({0, c});
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  while (!open.empty()) {
    const auto [d, c] = open.top();
    open.pop();
    // A cell is pushed again whenever its cost drops; entries with an older, higher cost are
    // skipped here.
    if (d != cost[c]) continue;
    const int x = c % W, y = c / W;
    for (int k = 0; k < 4; ++k) {
      const int nx = x + dx[k], ny = y + dy[k];
      if (nx < 0 || nx >= W || ny < 0 || ny >= H) continue;
      const int n = CellIndex(nx, ny);
      // Growth stops at the coast, so no piece mixes land and water.
      if (_land[n] != _land[c]) continue;
      // With noise 0 a step costs 8 + 6 = 14, with noise -1 it costs 8 and with noise 1 it costs
      // 20. The base of 8 keeps steps positive, and the wider noise at sea gives broader curves.
      const uint32_t step =
          8 + static_cast<uint32_t>(6.0 * (ValueNoise(nx, ny, _land[n] ? 18 : 30, 37) + 1.0));
      // An equal cost does not take a cell over. Together with the queue's order by cost and then
      // cell index this makes the borders repeatable.
      if (cost[n] <= d + step) continue;
      cost[n] = d + step;
      _w._cells[n] = _w._cells[c];
      open.push({d + step, n});
    }
  }
  // Counted after the search, since a cell can change hands while the queue still runs.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) Count(_pieces[_w._cells[CellIndex(x, y)]], x, y);
}

void FullWorldBuilder::Recount(int piece) {
  // Cell count, sums and box, from a scan of the piece's old box.
  Piece& p = _pieces[piece];
  // The box is copied before it is reset. It must enclose all cells of the piece, because cells
  // outside it are not found again.
  const int bx0 = p.x0, by0 = p.y0, bx1 = p.x1, by1 = p.y1;
  p.cells = 0;
  p.sx = p.sy = 0;
  p.x0 = W, p.y0 = H, p.x1 = -1, p.y1 = -1;
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x)
      if (_w._cells[CellIndex(x, y)] == piece) Count(p, x, y);
}

// Expects a piece whose box is empty or already valid, and adds one cell to all the figures at
// once.
void FullWorldBuilder::Count(Piece& p, int x, int y) {
  ++p.cells;
  p.sx += x;
  p.sy += y;
  p.x0 = std::min(p.x0, x), p.x1 = std::max(p.x1, x);
  p.y0 = std::min(p.y0, y), p.y1 = std::max(p.y1, y);
}

// Reads the cell grid as it is now, so it stays right while pieces merge and split, before
// _touching exists. The values are shared cell edges; an empty map means an island. Unlike
// PieceAdjacency(), it does not wrap at the side edges.
std::map<int, int> FullWorldBuilder::SameKindNeighbours(int piece) const {
  const Piece& p = _pieces[piece];
  std::map<int, int> shared;
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  for (int y = p.y0; y <= p.y1; ++y)
    for (int x = p.x0; x <= p.x1; ++x) {
      const int c = CellIndex(x, y);
      if (_w._cells[c] != piece) continue;
      for (int k = 0; k < 4; ++k) {
        const int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || nx >= W || ny < 0 || ny >= H) continue;
        const int n = CellIndex(nx, ny);
        if (_w._cells[n] != piece && _land[n] == _land[c]) ++shared[_w._cells[n]];
      }
    }
  return shared;
}

// Hands all cells and figures of one piece to another of the same kind. The two must differ: with
// the same number twice, the last lines would wipe the piece that was meant to stay.
void FullWorldBuilder::Relabel(int from, int to) {
  Piece& a = _pieces[from];
  Piece& b = _pieces[to];
  for (int y = a.y0; y <= a.y1; ++y)
    for (int x = a.x0; x <= a.x1; ++x)
      if (_w._cells[CellIndex(x, y)] == from)
        _w._cells[CellIndex(x, y)] = static_cast<uint16_t>(to);
  b.x0 = std::min(b.x0, a.x0), b.x1 = std::max(b.x1, a.x1);
  b.y0 = std::min(b.y0, a.y0), b.y1 = std::max(b.y1, a.y1);
  b.cells += a.cells;
  b.sx += a.sx;
  b.sy += a.sy;
  // Marks the piece as gone; live() in FixCounts() passes over it from here on.
  a.cells = 0;
  a.x0 = W, a.y0 = H, a.x1 = -1, a.y1 = -1;
}

void FullWorldBuilder::Merge(int piece) {
  // Into the neighbour of its kind with the longest shared edge; an island alone stays.
  const std::map<int, int> shared = SameKindNeighbours(piece);
  int best = 0, length = 0;
  // On equal length the lowest number wins, as the map is sorted: edges {4: 12, 9: 12, 15: 7}
  // choose 4.
  for (const auto& [other, n] : shared)
    if (n > length) best = other, length = n;
  // 0 means no neighbour was found, which works because working number 0 is unused.
  if (best) Relabel(piece, best);
}

void FullWorldBuilder::Split(int piece) {
  // Two far cells of the piece, found by breadth-first walks inside it, share its cells by
  // walking distance: both halves stay connected.
  Piece& p = _pieces[piece];
  // The walks use indexes local to the piece's box, y * bw + x, so dist needs the size of the box
  // and not of the plane.
  const int bw = p.x1 - p.x0 + 1, bh = p.y1 - p.y0 + 1;
  std::vector<int> dist(static_cast<size_t>(bw) * bh), queue;
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  // Fills dist with steps from the given cells, -1 where the walk does not come, and returns the
  // last cell reached, which is one of the farthest.
  auto walk = [&](std::vector<int> from) {
    std::fill(dist.begin(), dist.end(), -1);
    queue = from;
    for (int s : from) dist[s] = 0;
    int last = from.front();
    for (size_t q = 0; q < queue.size(); ++q) {
      const int x = queue[q] % bw, y = queue[q] / bw;
      last = queue[q];
      for (int k = 0; k < 4; ++k) {
        const int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || nx >= bw || ny < 0 || ny >= bh) continue;
        const int n = ny * bw + nx;
        if (dist[n] >= 0 || _w._cells[CellIndex(p.x0 + nx, p.y0 + ny)] != piece) continue;
        dist[n] = dist[queue[q]] + 1;
        queue.push_back(n);
      }
    }
    return last;
  };
  // Any cell of the piece will do as a start; this takes the first in the box.
  int start = -1;
  for (int i = 0; i < bw * bh && start < 0; ++i)
    if (_w._cells[CellIndex(p.x0 + i % bw, p.y0 + i / bw)] == piece) start = i;
  // The cell farthest from an arbitrary start lies at one end of the piece, and the cell farthest
  // from that end lies near the other.
  const int a = walk({start});
  const int b = walk({a});
  std::vector<int> fromA(dist.size());
  walk({a});
  // Kept as a copy, since the next walk overwrites dist.
  fromA = dist;
  walk({b});
  const int fresh = static_cast<int>(_pieces.size());
  Piece half;
  half.kind = p.kind;
  _pieces.push_back(half);
  // The push_back above may move the vector's storage, so p may no longer be used and the piece is
  // looked up again.
  Piece& q = _pieces[piece];
  // Cells nearer to b go to the new piece, ties stay. In a strip of nine cells with the ends a and
  // b, the middle cell is four steps from both, so the new piece gets four cells and the old one
  // keeps five.
  for (int i = 0; i < bw * bh; ++i)
    if (dist[i] >= 0 && dist[i] < fromA[i])
      _w._cells[CellIndex(q.x0 + i % bw, q.y0 + i / bw)] = static_cast<uint16_t>(fresh);
  // Recount() scans the box a piece already has, so the new piece borrows the old piece's box
  // first. Both recounts then shrink their boxes to fit.
  _pieces[fresh].x0 = q.x0, _pieces[fresh].y0 = q.y0;
  _pieces[fresh].x1 = q.x1, _pieces[fresh].y1 = q.y1;
  Recount(fresh);
  Recount(piece);
}

void FullWorldBuilder::FixCounts() {
  // Tiny pieces join a neighbour; then the smallest merge or the largest split until each kind
  // has its count.
  auto live = [&](Kind kind) {
    std::vector<int> list;
    for (size_t i = 1; i < _pieces.size(); ++i)
      if (_pieces[i].cells && _pieces[i].kind == kind) list.push_back(static_cast<int>(i));
    return list;
  };
  for (Kind kind : {kLandKind, kSeaKind}) {
    // The list is taken once but the sizes are read fresh, so a small piece that has grown through
    // an earlier merge is left alone.
    for (int i : live(kind))
      if (_pieces[i].cells < kMinCells) Merge(i);
    const int target = kind == kLandKind ? kLandProvinces + kLakes : kSeaZones;
    // Each pass changes the count by one. If the limit is ever reached the loop just ends, and the
    // wrong count shows in Number(), where the ids then fail to fill the table.
    for (int guard = 0; guard < 20000; ++guard) {
      const std::vector<int> list = live(kind);
      const int n = static_cast<int>(list.size());
      if (n == target) break;
      // Ties go by working number, so the sorting and the choice of the largest piece do not
      // depend on the library.
      auto bySize = [&](int a, int b) {
        return _pieces[a].cells != _pieces[b].cells ? _pieces[a].cells < _pieces[b].cells : a < b;
      };
      if (n > target) {
        // The smallest piece that has a neighbour of its kind.
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end(), bySize);
        bool merged = false;
        for (int i : sorted) {
          // A piece that is a whole island cannot merge, so the next larger one is tried.
          if (SameKindNeighbours(i).empty()) continue;
          Merge(i);
          merged = true;
          break;
        }
        if (!merged) {
          Fail("no province can be merged");
          return;
        }
      } else {
        Split(*std::max_element(list.begin(), list.end(), bySize));
      }
    }
    // Catches lone islets that no merge could remove and halves that came out too small.
    for (int i : live(kind))
      if (_pieces[i].cells < kMinCells) Fail("a province stays tiny");
  }
  for (size_t i = 1; i < _pieces.size(); ++i)
    if (_pieces[i].cells) _order.push_back(static_cast<int>(i));
}

// Fills the neighbour map for land, sea and lakes alike. Each cell looks right and down, which
// visits each edge once, and touch() writes both directions, so the map is symmetric.
void FullWorldBuilder::PieceAdjacency() {
  _touching.assign(_pieces.size(), {});
  auto touch = [&](int a, int b) {
    if (a == b) return;
    ++_touching[a][b];
    ++_touching[b][a];
  };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int id = _w._cells[CellIndex(x, y)];
      // The last column touches the first: pieces meet across the date line here, although they
      // were grown without wrapping.
      touch(id, _w._cells[CellIndex((x + 1) % W, y)]);
      if (y + 1 < H) touch(id, _w._cells[CellIndex(x, y + 1)]);
    }
  // Runs before the lakes are chosen, and ChooseLakes() relies on the coastal flag it sets.
  for (int i : _order) {
    Piece& p = _pieces[i];
    if (p.kind != kLandKind) continue;
    for (const auto& [other, n] : _touching[i])
      if (_pieces[other].kind == kSeaKind) p.coastal = true;
  }
}

void FullWorldBuilder::ChooseLakes() {
  // Inland pieces of middling size whose neighbours are all land and no other lake.
  Stream stream(0x5EED1002u);
  std::vector<int> candidates;
  for (int i : _order) {
    const Piece& p = _pieces[i];
    if (p.kind != kLandKind || p.coastal || p.cells > 2500 || _touching[i].size() < 3) continue;
    candidates.push_back(i);
  }
  // A shuffle, so that the lakes are not all taken from the start of _order.
  for (size_t k = candidates.size(); k > 1; --k)
    std::swap(candidates[k - 1], candidates[stream.Below(static_cast<int>(k))]);
  int made = 0;
  for (int i : candidates) {
    if (made == kLakes) break;
    bool free = true;
    // A neighbour that has already become a lake is no longer of the land kind, so two lakes
    // cannot touch. Ruling out coastal neighbours keeps a full province between a lake and the
    // sea.
    for (const auto& [other, n] : _touching[i])
      free = free && _pieces[other].kind == kLandKind && !_pieces[other].coastal;
    if (!free) continue;
    _pieces[i].kind = kLakeKind;
    ++made;
  }
  if (made < kLakes) Fail("not enough room for the lakes");
}

void FullWorldBuilder::ChooseCountries() {
  // Capitals spread by farthest-point sampling; the countries grow from them over the land, the
  // great powers faster; islands no country reached join the nearest one.
  Stream stream(0x5EED1003u);
  _countryIds = CountryIds();
  // Lakes are left out, so they get no owner and no capital.
  std::vector<int> land;
  for (int i : _order)
    if (_pieces[i].kind == kLandKind) land.push_back(i);
  // Squared distance to the nearest capital chosen so far; squares are enough for comparing.
  std::vector<double> nearest(_pieces.size(), 1e300);
  std::vector<int> capitals;
  int next = land[stream.Below(static_cast<int>(land.size()))];
  // Each round adds the land piece farthest from all capitals so far. A chosen piece drops to
  // distance 0 and is not taken again while other land remains.
  while (capitals.size() < _countryIds.size()) {
    capitals.push_back(next);
    int far = -1;
    for (int i : land) {
      const double dx = Cx(i) - Cx(next), dy = Cy(i) - Cy(next);
      nearest[i] = std::min(nearest[i], dx * dx + dy * dy);
      if (far < 0 || nearest[i] > nearest[far]) far = i;
    }
    next = far;
  }
  std::vector<bool> used(capitals.size(), false);
  std::vector<double> weight(_pieces.size(), 1.0);
  std::map<int, double> speed;
  // Countries choose in id order and take the first free site that fits, so lower ids have the
  // better choice.
  for (int country : _countryIds) {
    // Naval powers sit on a coast of a continent (three land neighbours or more), great powers
    // on a continent.
    const bool coast = NavalPower(country), continent = coast || GreatPower(country);
    auto fits = [&](int piece) {
      int landNeighbours = 0;
      for (const auto& [other, n] : _touching[piece])
        landNeighbours += _pieces[other].kind == kLandKind;
      return (!coast || _pieces[piece].coastal) && (!continent || landNeighbours >= 3);
    };
    size_t pick = 0;
    while (pick < capitals.size() && (used[pick] || !fits(capitals[pick]))) ++pick;
    // With no fitting site left, the country takes the first free one and its wishes are dropped
    // without a fault. There are as many sites as countries, so one is always free.
    if (pick == capitals.size()) {
      pick = 0;
      while (used[pick]) ++pick;
    }
    used[pick] = true;
    Piece& capital = _pieces[capitals[pick]];
    capital.owner = country;
    capital.capital = true;
    // Distance is divided by speed: 48 cells cost a great power 48 / 2.4 = 20, and a country of
    // speed 1.0 the full 48. Ordinary speeds lie between 0.7 and 1.3.
    speed[country] = GreatPower(country) ? 2.4 : 0.7 + stream.Below(600) / 1000.0;
  }
  using Item = std::pair<double, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  std::vector<double> cost(_pieces.size(), 1e300);
  for (int c : capitals) cost[c] = 0, open.push({0, c});
  // The claim is provisional and may change while a cheaper path turns up; the owner is written
  // when the piece leaves the queue at its final cost.
  std::vector<int> claim(_pieces.size(), 0);
  for (int c : capitals) claim[c] = _pieces[c].owner;
  while (!open.empty()) {
    const auto [d, i] = open.top();
    open.pop();
    if (d != cost[i]) continue;
    _pieces[i].owner = claim[i];
    for (const auto& [other, n] : _touching[i]) {
      // Sea zones and lakes stop the growth, which is why islands can be left for the loop below.
      if (_pieces[other].kind != kLandKind || _pieces[other].owner) continue;
      const double dx = Cx(other) - Cx(i), dy = Cy(other) - Cy(i);
      const double step = std::sqrt(dx * dx + dy * dy) / speed[claim[i]];
      if (cost[other] <= d + step) continue;
      cost[other] = d + step;
      claim[other] = claim[i];
      open.push({d + step, other});
    }
  }
  for (int i : land) {
    if (_pieces[i].owner) continue;
    int best = 0;
    double bestDistance = 1e300;
    for (int j : land) {
      // Islands settled earlier in this loop count as owned too, so a chain of islands can pass an
      // owner along.
      if (!_pieces[j].owner) continue;
      const double dx = Cx(j) - Cx(i), dy = Cy(j) - Cy(i);
      if (dx * dx + dy * dy < bestDistance) bestDistance = dx * dx + dy * dy, best = j;
    }
    _pieces[i].owner = _pieces[best].owner;
  }
}

void FullWorldBuilder::ChoosePorts() {
  // A port on the sea zone of the longest coast: on coastal capitals, on about two coasts in
  // five, at least one per country with a coast and enough for the anchored naval bases.
  Stream stream(0x5EED1004u);
  std::map<int, int> ports;
  for (int i : _order) {
    Piece& p = _pieces[i];
    if (p.kind != kLandKind || !p.coastal) continue;
    int best = -1, length = 0;
    // A coastal piece has at least one sea neighbour, so best is always set. On equal length the
    // lower working number wins.
    for (const auto& [other, n] : _touching[i])
      if (_pieces[other].kind == kSeaKind && n > length) best = other, length = n;
    // Stored for portless coasts as well, because the loop below may still turn them into ports.
    p.portSea = best;
    p.port = p.capital || stream.Chance(38);
    ports[p.owner] += p.port;
  }
  for (int country : _countryIds) {
    // Country 1 needs four ports, 2 needs two, 49 needs three and the others one. A country with
    // too few gets its first portless coasts in _order.
    const int need = std::max(1, AnchorPorts(country));
    for (int i : _order) {
      Piece& p = _pieces[i];
      if (ports[country] >= need) break;
      if (p.kind == kLandKind && p.owner == country && p.coastal && !p.port)
        p.port = true, ++ports[country];
    }
    // A landlocked country without anchors passes with no port at all; missing anchor ports are a
    // fault.
    if (ports[country] < AnchorPorts(country))
      Fail("country " + std::to_string(country) + " has too few ports for its anchors");
  }
  int total = 0;
  for (const auto& [country, n] : ports) total += n;
  if (total + kSeaZones > kNavalIndexes) Fail("more naval indexes than the sea-distance matrix");
}

void FullWorldBuilder::Number() {
  // The numbers the game's code names go to provinces of their kind; the rest in order: land by
  // country, then the lakes, then the sea zones.
  std::set<int> reserved = {5,   21,   906, 1353, 32,  365,  633, 765, 663, 19,  399, 290, 294, 397,
                            409, 2430, 348, 2453, 900, 2575, 889, 251, 307, 357, 445, 732, 2607};
  // A negative piece means the search found none. Refusing a piece that already has a number keeps
  // one province from taking two ids.
  auto give = [&](int piece, int id) {
    if (piece <= 0 || _pieces[piece].id) {
      Fail("no province for number " + std::to_string(id));
      return;
    }
    _pieces[piece].id = id;
  };
  // Lists the pieces that are unnumbered at the moment of the call. The list does not follow later
  // changes, so code that gives out numbers while walking one must check the id again.
  auto of = [&](auto rule) {
    std::vector<int> list;
    for (int i : _order)
      if (!_pieces[i].id && rule(_pieces[i])) list.push_back(i);
    return list;
  };
  // Anchor ports.
  for (int country : {1, 2, 49}) {
    const std::vector<int> list =
        of([&](const Piece& p) { return p.kind == kLandKind && p.owner == country && p.port; });
    // The offsets 4 and 6 skip the ids of the countries before in kAnchorIds.
    const int* ids = country == 1 ? kAnchorIds : country == 2 ? kAnchorIds + 4 : kAnchorIds + 6;
    for (int k = 0; k < AnchorPorts(country); ++k)
      give(k < static_cast<int>(list.size()) ? list[k] : -1, ids[k]);
  }
  // Inland provinces.
  for (auto [id, country] : {std::pair{19, 3}, std::pair{399, 7}}) {
    // An inland province of the named country is preferred; failing that, any inland province that
    // is no capital will do.
    std::vector<int> list = of([&](const Piece& p) {
      return p.kind == kLandKind && !p.coastal && !p.capital && p.owner == country;
    });
    if (list.empty())
      list = of([&](const Piece& p) { return p.kind == kLandKind && !p.coastal && !p.capital; });
    give(list.empty() ? -1 : list.front(), id);
  }
  // Straits with their guards, and the choke points: sea zones spread over the world.
  std::vector<int> seas = of([&](const Piece& p) { return p.kind == kSeaKind; });
  const int straits[5][2] = {{290, 294}, {397, 409}, {2430, 348}, {2453, 900}, {2575, 889}};
  const int chokes[5] = {251, 307, 357, 445, 732};
  for (int k = 0; k < 10; ++k) {
    // Starts at the odd twentieths of the list: with 640 zones at 32, 96, 160 and so on up to 608.
    // The search moves forward from there and does not wrap.
    const size_t at = (seas.size() * (2 * k + 1)) / 20;
    int zone = -1;
    for (size_t j = at; j < seas.size() && zone < 0; ++j) {
      // The list was made before any of these numbers were given, so a zone taken in an earlier
      // round may still be in it.
      if (_pieces[seas[j]].id) continue;
      if (k >= 5) {
        zone = seas[j];
        break;
      }
      // A strait needs a guard: the unnumbered land neighbour with the longest shared edge. A zone
      // without one is passed over.
      int guard = -1, length = 0;
      for (const auto& [other, n] : _touching[seas[j]])
        if (_pieces[other].kind == kLandKind && !_pieces[other].id && n > length)
          guard = other, length = n;
      if (guard < 0) continue;
      zone = seas[j];
      give(guard, straits[k][1]);
    }
    give(zone, k < 5 ? straits[k][0] : chokes[k - 5]);
  }
  // The slot that holds the neighbour table's padding: land beside a lake, so the padding can
  // repeat its lake record, which no query uses.
  int holder = -1;
  // ChooseLakes() made sure that a lake's neighbours are all land, so the first unnumbered one
  // qualifies. This has to come before the general numbering, which leaves no piece free.
  for (int i : _order) {
    if (_pieces[i].kind != kLakeKind || holder >= 0) continue;
    for (const auto& [other, n] : _touching[i])
      if (holder < 0 && !_pieces[other].id) holder = other;
  }
  give(holder, kPaddingSlot);
  int next = 1;
  // Hands out the lowest free number and steps over the reserved ones, which were given by hand
  // above.
  auto take = [&](int piece) {
    while (reserved.count(next)) ++next;
    _pieces[piece].id = next++;
  };
  std::vector<int> land = of([](const Piece& p) { return p.kind == kLandKind; });
  // Gives a country consecutive ids apart from the reserved ones. The stable sort keeps the order
  // of _order within a country.
  std::stable_sort(land.begin(), land.end(),
                   [&](int a, int b) { return _pieces[a].owner < _pieces[b].owner; });
  for (int i : land) take(i);
  for (int i : of([](const Piece& p) { return p.kind == kLakeKind; })) take(i);
  for (int i : of([](const Piece& p) { return p.kind == kSeaKind; })) take(i);
  while (reserved.count(next)) ++next;
  // Too few or too many pieces, or a reserved number missing from the set, leaves next at another
  // value.
  if (next != kProvinceRows) Fail("the provinces do not fill the table's rows");
  // Working numbers and ids overlap, so the grid is translated through a separate table in one
  // pass; replacing number by number would mix the two.
  std::vector<uint16_t> id(_pieces.size(), 0);
  for (int i : _order) id[i] = static_cast<uint16_t>(_pieces[i].id);
  for (uint16_t& cell : _w._cells) cell = id[cell];
}

void FullWorldBuilder::ProvinceData() {
  Stream data(0x5EED1005u);
  // Names have a stream of their own, so a change to the dice for resources does not rename the
  // provinces.
  Stream names(0x5EED1006u);
  // Leads from the table id back to the piece, which still holds the centre, the owner and the
  // port.
  std::vector<int> pieceOf(kProvinceSlots, 0);
  for (int i : _order) pieceOf[_pieces[i].id] = i;
  std::map<int, int> capitalOf;
  for (int id : _w._real) {
    const Piece& piece = _pieces[pieceOf[id]];
    WorldProvince& p = P(id);
    const double cx = Cx(pieceOf[id]), cy = Cy(pieceOf[id]);
    // Continents by the quarter of the plane; climates by latitude.
    const double fx = cx / W, fy = cy / H;
    // Example: a centre at 0.5 across and 0.5 down gives continent 6, one at 0.1 across and 0.6
    // down gives 2.
    p.continent = fx < 0.3   ? (fy < 0.52 ? 1 : 2)
                  : fx < 0.6 ? (fy < 0.45 ? 3 : 6)
                             : (fy < 0.6 ? 4 : 5);
    // 0 at the middle row and 1 at the top and bottom; the noise added next keeps climate borders
    // from being straight lines.
    const double lat = std::fabs(fy - 0.5) * 2;
    const double wobble = 0.05 * ValueNoise(static_cast<int>(cx), static_cast<int>(cy), 90, 41);
    const double l = lat + wobble;
    p.climate = l < 0.14   ? 7
                : l < 0.28 ? (fx > 0.35 && fx < 0.6 ? 8 : 6)
                : l < 0.42 ? 5
                : l < 0.62 ? (fx > 0.65 ? 4 : 3)
                : l < 0.8  ? 2
                           : 1;
    if (piece.kind == kSeaKind) {
      p.terrain = kOcean;
      p.sea = true;
      // Sea areas come from a grid of 16 by 10 squares, the regions from blocks of two by two
      // squares.
      const int gx = std::min(15, static_cast<int>(fx * 16)),
                gy = std::min(9, static_cast<int>(fy * 10));
      // Yields 442 to 592, above the land areas 1 to 440. The grid has 160 squares for 151
      // numbers, so the last nine squares share areas with the first nine.
      p.area = 442 + (gy * 16 + gx) % 151;
      p.region = 95 + (gy / 2 * 8 + gx / 2) % 53;
      p.name = NewName(names) + (p.cells > 6000 ? " Ocean" : " Sea");
      _w._seaZones.push_back(id);
    } else if (piece.kind == kLakeKind) {
      // Lakes carry the terrain kRiver, and FullRecords() recognises them by it.
      p.terrain = kRiver;
      p.lake = true;
      p.area = kLakeArea;
      p.region = kLakeRegion;
      p.name = "Lake " + NewName(names);
    } else {
      p.water = false;
      p.owner = piece.owner;
      p.coastal = piece.coastal;
      p.port = piece.port;
      p.navalBase = piece.port;
      // The piece stores a working number, so it is turned into a table id here.
      if (piece.port) p.portSeaZone = _pieces[piece.portSea].id;
      const bool capital = piece.capital;
      if (capital) capitalOf[p.owner] = id;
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
      // The lower middle and lower right of the plane count as colonies, with weaker industry and
      // roads but more rare materials.
      const bool colony = p.continent == 6 || p.continent == 5;
      p.infrastructure = capital ? 90 : colony ? data.Range(30, 45) : data.Range(35, 85);
      p.ic = capital           ? data.Range(GreatPower(p.owner) ? 12 : 4, 20)
             : colony          ? data.Range(0, 1)
             : data.Chance(55) ? data.Range(1, 8)
                               : 0;
      p.manpower = capital ? 10 : colony ? data.Range(0, 2) : data.Range(1, 6);
      p.oil = data.Chance(p.climate == 8 || p.climate == 4 ? 45 : 12) ? data.Range(1, 6) : 0;
      p.metal = data.Chance(35) ? data.Range(1, 5) : 0;
      p.energy = data.Chance(colony ? 10 : 55) ? data.Range(1, 8) : 0;
      p.rareMaterials = data.Chance(colony ? 40 : 12) ? data.Range(1, 3) : 0;
      p.victoryPoints = capital ? 5 : p.ic >= 6 ? 2 : data.Chance(15) ? 1 : 0;
      p.airBase = capital;
      p.name = NewName(names);
      // Half of the portless coasts get a beach, and two in five of the ports.
      if (p.coastal && !p.port && data.Chance(50)) p.beach = 1;
      if (p.port && data.Chance(40)) p.beach = 1;
      _w._land.push_back(id);
    }
    p.nameKey = "PROV" + std::to_string(id);
  }
  // Land areas: each country's provinces in groups around spread centres, numbered in turn over
  // the 440 areas; regions gather neighbouring area numbers.
  int area = 0;
  for (int country : _countryIds) {
    std::vector<int> own;
    for (int id : _w._land)
      if (P(id).owner == country) own.push_back(id);
    if (own.empty()) {
      Fail("country " + std::to_string(country) + " owns no land");
      continue;
    }
    // A country with a tenth of the land gets 44 of the 440 groups, and the smallest still gets
    // one.
    const int groups = std::max(
        1, static_cast<int>(std::lround(own.size() * 440.0 / static_cast<double>(kLandProvinces))));
    std::vector<int> centres = {own.front()};
    // Centres are spread by the farthest-point method used for the capitals. The lower of the two
    // limits stops a small country from being asked for more centres than it has provinces.
    while (static_cast<int>(centres.size()) < std::min<int>(groups, own.size())) {
      int far = -1;
      double farDistance = -1;
      for (int id : own) {
        double d = 1e300;
        for (int c : centres) {
          const double dx = Cx(pieceOf[id]) - Cx(pieceOf[c]), dy = Cy(pieceOf[id]) - Cy(pieceOf[c]);
          d = std::min(d, dx * dx + dy * dy);
        }
        if (d > farDistance) farDistance = d, far = id;
      }
      centres.push_back(far);
    }
    for (int id : own) {
      size_t best = 0;
      double bestDistance = 1e300;
      for (size_t k = 0; k < centres.size(); ++k) {
        const double dx = Cx(pieceOf[id]) - Cx(pieceOf[centres[k]]),
                     dy = Cy(pieceOf[id]) - Cy(pieceOf[centres[k]]);
        if (dx * dx + dy * dy < bestDistance) bestDistance = dx * dx + dy * dy, best = k;
      }
      // The minimum of one group each can push the total past 440, and then the numbers wrap: area
      // 438 with group 3 gives 1 + 441 % 440 = 2.
      P(id).area = 1 + (area + static_cast<int>(best)) % 440;
      // Spreads areas 1 to 440 over regions 1 to 93: area 1 gives region 1, and area 440 gives 1 +
      // 40,827 / 440 = 93. The sea regions start above, at 95.
      P(id).region = 1 + (P(id).area - 1) * 93 / 440;
    }
    area += static_cast<int>(centres.size());
  }
  // The lakes lie on the continent of the land around them.
  for (int id : _w._real)
    if (P(id).lake) P(id).continent = P(P(id).neighbours.front().id).continent;
  const std::map<int, std::pair<const char*, WorldFaction>> known = {
      {1, {"Red", kAllies}},         {2, {"Blue", kAllies}},     {3, {"DarkGray", kAxis}},
      {4, {"DarkOrange", kNeutral}}, {6, {"LightGreen", kAxis}}, {7, {"Brown", kComintern}},
      {10, {"DarkGreen", kNeutral}}, {11, {"Yellow", kAxis}},    {13, {"LightRed", kNeutral}},
      {49, {"LightBlue", kAllies}}};
  for (int country : _countryIds) {
    WorldCountry c;
    c.id = country;
    c.tag = CCountryDB::IDToTag(country);
    const auto it = known.find(country);
    c.colour = it != known.end() ? it->second.first : kColours[country % std::size(kColours)];
    c.faction = it != known.end() ? it->second.second : kNeutral;
    WorldCountry small;
    // Takes over name and description where SmallWorldCountry() has an entry; other countries get
    // an invented name.
    if (SmallWorldCountry(country, small)) {
      c.name = small.name;
      c.description = small.description;
    } else {
      c.name = NewName(names) + "ia";
      c.description = "The nation of " + c.name + " keeps its own counsel.";
    }
    c.capital = capitalOf[country];
    for (int id : _w._land)
      if (P(id).owner == country) c.provinces.push_back(id);
    _w._countries.push_back(c);
  }
}

void FullWorldBuilder::FullCrossings() {
  // A river on every fourth country's first long inner border, a canal and an impassable pass on
  // two borders between countries, and a sea crossing across each strait.
  auto mark = [&](int a, int b, int type, int guard, bool added) {
    // Both provinces list each other, so the crossing is written on both sides and reads the same
    // from either.
    for (WorldNeighbour& n : P(a).neighbours)
      if (n.id == b) n.crossing = type, n.guard = guard;
    for (WorldNeighbour& n : P(b).neighbours)
      if (n.id == a) n.crossing = type, n.guard = guard;
    _w._crossings.push_back({std::min(a, b), std::max(a, b), type, guard, added});
  };
  std::set<int> rivers;
  int canal = 0, pass = 0, countries = 0;
  for (const auto& [pair, length] : _shared) {
    const WorldProvince &a = P(pair.first), &b = P(pair.second);
    if (a.water || b.water || length < 10) continue;
    // Owners 1, 5, 9 and so on, one river each, on the first border of at least 10 edges that the
    // loop meets.
    if (a.owner == b.owner && a.owner % 4 == 1 && !rivers.count(a.owner)) {
      rivers.insert(a.owner);
      mark(pair.first, pair.second, kCrossRiver, 0, false);
    } else if (a.owner != b.owner && !canal) {
      canal = 1;
      mark(pair.first, pair.second, kCrossCanal, pair.first, false);
    } else if (a.owner != b.owner && !pass && ++countries > 40) {
      // Reached at the 41st long border between countries after the canal's, because the counter
      // in the condition starts once the canal is set.
      pass = 1;
      mark(pair.first, pair.second, kCrossImpassable, 0, false);
    }
  }
  // Sorts the marked crossings alone; the strait crossings are appended afterwards and stay at the
  // end in table order.
  std::sort(_w._crossings.begin(), _w._crossings.end(),
            [](const WorldSpecialCrossing& a, const WorldSpecialCrossing& b) {
              return a.from != b.from ? a.from < b.from : a.to < b.to;
            });
  const int straits[5][2] = {{290, 294}, {397, 409}, {2430, 348}, {2453, 900}, {2575, 889}};
  for (const auto& s : straits) {
    int best = 0;
    long bestDistance = 1L << 40;
    for (const WorldNeighbour& n : P(s[0]).neighbours) {
      const WorldProvince& q = P(n.id);
      // The far shore must be land that touches the strait but neither is the guard nor borders
      // it, or the crossing would join provinces that already meet.
      if (q.water || n.id == s[1] || P(s[1]).HasNeighbour(n.id)) continue;
      // Uses the unit positions, so Points() has to run before this method.
      const long dx = q.unit.x - P(s[1]).unit.x, dy = q.unit.y - P(s[1]).unit.y;
      if (dx * dx + dy * dy < bestDistance) bestDistance = dx * dx + dy * dy, best = n.id;
    }
    // A strait with no far shore gets no crossing and raises no fault. The pair goes into
    // _crossings alone; the neighbour lists stay unchanged.
    if (best)
      _w._crossings.push_back({std::min(s[1], best), std::max(s[1], best), kCrossSea, s[1], true});
  }
}

void FullWorldBuilder::FullRecords() {
  // Neighbours by id, lakes last; the table's surplus repeats the padding slot's lake record.
  for (int id : _w._real) {
    WorldProvince& p = P(id);
    // Neighbours 2000 (a lake), 12 and 7 become 7, 12, 2000, and usableCount is then 2. The count
    // below stops at the first lake, so it depends on this order.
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
  // The records of province id run from _index[id] up to _index[id + 1], which is why the index
  // has one entry more than the last id.
  _w._index.assign(kProvinceRows + 1, 0);
  _w._records.clear();
  for (int id = 1; id < kProvinceRows; ++id) {
    _w._index[id] = static_cast<uint32_t>(_w._records.size());
    for (const WorldNeighbour& n : P(id).neighbours) _w._records.push_back(n);
  }
  const WorldProvince& holder = P(kPaddingSlot);
  // Checked before the resize, which would otherwise cut off real records without a word.
  if (_w._records.size() > static_cast<size_t>(kAdjacencyRecords))
    Fail("too many neighbour records for the fixed table: " + std::to_string(_w._records.size()));
  else if (holder.neighbours.empty() || !P(holder.neighbours.back().id).lake)
    Fail("the padding slot has no lake record to repeat");
  else
    _w._records.resize(kAdjacencyRecords, holder.neighbours.back());
  // Taken after the resize, so the span of the last row runs to the end of the padding.
  _w._index[kProvinceRows] = static_cast<uint32_t>(_w._records.size());
}

// Tests the finished tables by table id, independently of the pieces, and so also covers what was
// derived after Number().
void FullWorldBuilder::FullCheck() {
  auto need = [&](bool ok, const std::string& fault) {
    if (!ok) Fail(fault);
  };
  need(static_cast<int>(_w._real.size()) == kProvinceRows - 1, "a table row has no province");
  int naval = 0;
  for (int id : _w._real) {
    const WorldProvince& p = P(id);
    need(p.cells >= 150, "province " + std::to_string(id) + " is tiny");
    need(p.water || p.owner != 0, "land province " + std::to_string(id) + " has no owner");
    need(!p.water || p.owner == 0, "water province " + std::to_string(id) + " has an owner");
    need(!p.neighbours.empty(), "province " + std::to_string(id) + " has no neighbour");
    need(p.area != 0 && p.region != 0, "province " + std::to_string(id) + " has no area or region");
    if (p.lake)
      for (const WorldNeighbour& n : p.neighbours)
        need(!P(n.id).water, "lake " + std::to_string(id) + " touches water");
    // Adds two truth values: a port with a sea zone counts one, a sea zone counts one.
    naval += (p.port && p.portSeaZone) + p.sea;
  }
  need(naval <= kNavalIndexes, "more naval indexes than the sea-distance matrix");
  const int straits[5][2] = {{290, 294}, {397, 409}, {2430, 348}, {2453, 900}, {2575, 889}};
  for (const auto& s : straits)
    need(P(s[0]).sea && !P(s[1]).water && P(s[0]).HasNeighbour(s[1]),
         "strait " + std::to_string(s[0]) + " has no guard beside it");
  for (int id : {251, 307, 357, 445, 732})
    need(P(id).sea, "choke point " + std::to_string(id) + " is no sea zone");
  for (int id : {19, 399})
    need(!P(id).water && !P(id).coastal, "province " + std::to_string(id) + " is not inland");
  for (int id : kAnchorIds)
    need(P(id).port && P(id).portSeaZone, "port " + std::to_string(id) + " has no port sea zone");
  need(static_cast<int>(_w._records.size()) == kAdjacencyRecords,
       "the neighbour table has the wrong size");
}

// The order of the steps matters, since each reads what the ones before it left: the mask, then
// pieces, counts, neighbours, owners, ports, ids and finally the records.
void FullWorldBuilder::BuildFull() {
  _w._cells.assign(static_cast<size_t>(W) * H, 0);
  _w._provinces.resize(kProvinceSlots);
  // A province's id equals its slot, including slots that end up without a province.
  for (int id = 0; id < kProvinceSlots; ++id) _w._provinces[id].id = id;
  DrawContinents();
  CleanMask();
  PlaceSeeds();
  Flood();
  FixCounts();
  PieceAdjacency();
  ChooseLakes();
  ChooseCountries();
  ChoosePorts();
  // The steps above record faults and carry on; numbering a plan with faults would only add
  // misleading ones.
  if (!_w._fault.empty()) return;
  Number();
  if (!_w._fault.empty()) return;
  // The mask belongs to the working stage and is no longer needed; SameKindNeighbours() cannot be
  // called from here on.
  _land.clear();
  _land.shrink_to_fit();
  // From here the cell grid holds table ids. ProvinceData() reads the neighbours of the lakes, so
  // Adjacency() comes before it.
  Measure();
  Adjacency();
  ProvinceData();
  Points();
  FullCrossings();
  FullRecords();
  // Visits all slots, not just the real provinces, so empty ones get a water flag and tags that
  // agree with their numbers too.
  for (WorldProvince& p : _w._provinces) {
    p.water = p.terrain == kOcean || p.terrain == kRiver;
    p.areaTag = AreaTag(p.area);
    p.regionTag = RegionTag(p.region);
    p.climateTag = ClimateTag(p.climate);
    p.continentTag = ContinentTag(p.continent);
  }
  FullCheck();
}

void BuildFullWorld(World& world) { FullWorldBuilder(world).BuildFull(); }

}  // namespace datagen
