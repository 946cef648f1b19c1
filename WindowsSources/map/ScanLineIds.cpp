// The scan-line province map: loading with its checks, lookups and the window queries.
#include "map/ScanLineIds.h"

#include <algorithm>
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "core/File.h"
#include "map/ProvinceFacts.h"

namespace {
constinit Kestrel::Logging gLog("map", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kError);

// The run count takes four bytes, then each line's start four more; the runs follow.
constexpr size_t kHeaderBytes = 4 + 4 * CScanLineIds::kHeight;

// Building the value from bytes reads little-endian data the same on any host, with no alignment
// needed.
uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
int16_t ReadI16(const uint8_t* p) { return static_cast<int16_t>(uint16_t(p[0] | p[1] << 8)); }
}  // namespace

// Both buffers are allocated once and reused by the window queries, so each query overwrites the
// window of the one before.
CScanLineIds::CScanLineIds() : _work(kWorkBytes / sizeof(int16_t)), _row(kWidth) {}

CScanLineIds::CScanLineIds(const char* name) : CScanLineIds() { Load(name); }

CScanLineIds::~CScanLineIds() = default;

// The largest square window that fits the work buffer: room for 1024 cells would give 32.
int CScanLineIds::MaxWindowSide() {
  int side = 0;
  while ((side + 1) * (side + 1) <= kWorkBytes / static_cast<int>(sizeof(int16_t))) ++side;
  return side;
}

// Emptying the runs makes later lookups answer 0, so a failed load also discards the map held
// before.
bool CScanLineIds::Fail(const char* name, const char* why) {
  _runs.clear();
  std::memset(_lineStarts, 0, sizeof _lineStarts);
  _error = std::string("\"") + name + "\": " + why;
  gLog.error("%s", _error.c_str());
  return false;
}

bool CScanLineIds::Load(const char* name) {
  CFile file(name);
  if (file.ErrorFlag()) return Fail(name, "missing");
  // Stays -1 if the seek to the end fails, which the next check turns into an error.
  int size = -1;
  if (file.SeekEnd(0)) size = file.GetPosition();
  if (size < 0 || !file.SeekStart(0)) return Fail(name, "cannot be read");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (size > 0 && !file.Read(bytes.data(), size)) return Fail(name, "cannot be read");
  return Parse(bytes.data(), bytes.size(), name);
}

// Everything is read and checked in locals and moved into the members only at the end, so a map is
// never half replaced.
bool CScanLineIds::Parse(const uint8_t* bytes, size_t size, const char* name) {
  _error.clear();
  if (size < kHeaderBytes) return Fail(name, "shorter than its header");
  const uint32_t count = ReadU32(bytes);
  // Dividing the size avoids multiplying the file's count, which could overflow; the remainder
  // test refuses stray bytes at the end.
  if ((size - kHeaderBytes) / 4 != count || (size - kHeaderBytes) % 4 != 0)
    return Fail(name, "its run count does not match its size");
  std::vector<Run> runs(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* p = bytes + kHeaderBytes + 4 * size_t(i);
    runs[i] = {ReadI16(p), ReadI16(p + 2)};
  }
  uint32_t starts[kHeight];
  for (int y = 0; y < kHeight; ++y) starts[y] = ReadU32(bytes + 4 + 4 * y);
  // Every line starts at x = 0, rises strictly and ends with the terminator at the plane's
  // width, so every lookup stops inside its own line.
  for (int y = 0; y < kHeight; ++y) {
    const uint32_t begin = starts[y];
    const uint32_t end = y + 1 < kHeight ? starts[y + 1] : count;
    // Two runs are the least a line can have: one at x = 0 and the terminator. The last line ends
    // at the run count.
    if (begin >= end || end > count || end - begin < 2) return Fail(name, "bad line start");
    if (runs[begin].x != 0) return Fail(name, "a line does not start at x = 0");
    for (uint32_t i = begin; i < end; ++i) {
      if (runs[i].id < 0 || runs[i].id > kMaxId) return Fail(name, "province id out of range");
      if (i > begin && runs[i].x <= runs[i - 1].x) return Fail(name, "runs out of order");
    }
    if (runs[end - 1].x != kWidth) return Fail(name, "a line does not end at the plane's width");
  }
  _runs = std::move(runs);
  std::memcpy(_lineStarts, starts, sizeof starts);
  return true;
}

int CScanLineIds::Wrap(int x) {
  if (x >= kWidth) x -= kWidth;
  if (x <= -1) x += kWidth;
  // One step of the width covers the nearby cases above; this handles anything farther. The width
  // is added before the second remainder because % keeps the sign of a negative x.
  if (x < 0 || x >= kWidth) x = ((x % kWidth) + kWidth) % kWidth;
  return x;
}

// Needs loaded runs, y on the plane and x already wrapped. With runs at 0, 40 and 100, x = 40
// stops at the run of 100 and returns the one at 40. The terminator ends the search.
uint32_t CScanLineIds::Locate(int x, int y) const {
  uint32_t i = _lineStarts[y];
  while (x >= _runs[i].x) ++i;
  return i - 1;
}

int CScanLineIds::GetId(int x, int y) const {
  // The unsigned comparison also catches a negative y. Rows outside the plane give 0, whereas x
  // wraps around.
  if (static_cast<unsigned>(y) >= static_cast<unsigned>(kHeight) || _runs.empty()) return 0;
  return _runs[Locate(Wrap(x), y)].id;
}

void CScanLineIds::FillId(int x, int y, int32_t* out, int n) const {
  if (_runs.empty()) {
    std::fill(out, out + std::max(n, 0), 0);
    return;
  }
  // Rows beyond the top or bottom repeat the nearest line, unlike in GetId.
  y = std::clamp(y, 0, kHeight - 1);
  x = Wrap(x);
  const uint32_t start = _lineStarts[y];
  uint32_t i = Locate(x, y);
  // A run at a time: up to the next run's start or the end of the line, where x wraps to 0.
  for (int k = 0; k < n;) {
    const int end = std::min<int>(_runs[i + 1].x, kWidth);
    // Starting at x = 30 in a run that ends at 40, a request for 20 cells takes 10 here and the
    // rest from the next run.
    const int take = std::min(end - x, n - k);
    std::fill(out + k, out + k + take, int32_t(_runs[i].id));
    k += take;
    x += take;
    if (x == kWidth) {
      x = 0;
      i = start;
    } else if (x >= _runs[i + 1].x) {
      ++i;
    }
  }
}

// Takes the same walk as FillId but writes one id and length per run, and the lengths add up to n.
// A run can be a single cell, so both arrays need room for n entries. Runs that meet at the wrap
// are not merged, even with equal ids.
int CScanLineIds::FillRuns(int x, int y, int32_t* ids, int32_t* lengths, int n) const {
  if (_runs.empty()) {
    if (n <= 0) return 0;
    ids[0] = 0;
    lengths[0] = n;
    return 1;
  }
  y = std::clamp(y, 0, kHeight - 1);
  x = Wrap(x);
  const uint32_t start = _lineStarts[y];
  uint32_t i = Locate(x, y);
  int count = 0;
  for (int k = 0; k < n;) {
    const int end = std::min<int>(_runs[i + 1].x, kWidth);
    const int take = std::min(end - x, n - k);
    ids[count] = _runs[i].id;
    lengths[count++] = take;
    k += take;
    x += take;
    if (x == kWidth) {
      x = 0;
      i = start;
    } else if (x >= _runs[i + 1].x) {
      ++i;
    }
  }
  return count;
}

// The window is packed with size as its row stride, so readers must index it with the same size.
// Callers keep size within MaxWindowSide.
void CScanLineIds::FillWindow(int left, int top, int size) {
  for (int row = 0; row < size; ++row) {
    FillId(left, top + row, _row.data(), size);
    int16_t* out = _work.data() + size_t(row) * size;
    for (int c = 0; c < size; ++c) out[c] = static_cast<int16_t>(_row[c]);
  }
}

// The window reaches 15 cells left and up and 16 right and down, which puts the point at column
// 15, row 15. If no other land lies inside, exclude itself is returned.
int CScanLineIds::GetClosestLand(int x, int y, int exclude, const CProvinceFacts& provinces) {
  FillWindow(x - 15, y - 15, 32);
  int best = 1000000;
  int result = exclude;
  for (int row = 0; row < 32; ++row) {
    for (int col = 0; col < 32; ++col) {
      int16_t& cell = _work[row * 32 + col];
      if (cell == 2608) cell = 0;
      if (cell == 0 || cell == exclude || provinces.IsWater(cell)) continue;
      const int dx = col - 15, dy = row - 15;
      const int distance = dx * dx + dy * dy;
      // Squared distances order the same as real ones, and the strict comparison keeps the first
      // cell in row order on a tie.
      if (distance < best) {
        best = distance;
        result = cell;
      }
    }
  }
  return result;
}

// Returns a squared distance, or -1 when the id is absent or the size does not fit. A window
// passed in must hold size * size cells by rows, with the point at column and row size / 2 - 1,
// which is 15 for 32.
int CScanLineIds::FindClosestMatch(int x, int y, int id, int size, const int16_t* window) {
  if (size <= 0 || size > MaxWindowSide()) return -1;
  const int c = size / 2 - 1;
  if (window == nullptr) {
    FillWindow(x - c, y - c, size);
    window = _work.data();
  }
  int best = -1;
  for (int row = 0; row < size; ++row)
    for (int col = 0; col < size; ++col)
      if (window[row * size + col] == id) {
        const int d = (col - c) * (col - c) + (row - c) * (row - c);
        if (best < 0 || d < best) best = d;
      }
  return best;
}

void CScanLineIds::FindClosestMatches(int x, int y, int size, int* ids, int* dists, int count,
                                      const CProvinceFacts& provinces) {
  // Indexed by province id; -1 marks one not seen, or already handed out below.
  std::vector<int> distance(2609, -1);
  if (size > 0 && size <= MaxWindowSide()) {
    const int c = size / 2 - 1;
    FillWindow(x - c, y - c, size);
    for (int row = 0; row < size; ++row)
      for (int col = 0; col < size; ++col) {
        const int id = _work[row * size + col];
        if (id < 1 || id > 2608 || provinces.Terrain(id) == VXTerrain::kRiver) continue;
        const int d = (col - c) * (col - c) + (row - c) * (row - c);
        if (distance[id] < 0 || d < distance[id]) distance[id] = d;
      }
  }
  // Each pass takes the nearest id left, the lowest id on a tie: distances 4, 1 and 4 for ids 7, 9
  // and 12 give 9, 7, 12. Once none is left, the remaining places get id 0 and distance 1000000.
  for (int k = 0; k < count; ++k) {
    int bestId = 0;
    for (int id = 1; id <= 2608; ++id)
      if (distance[id] >= 0 && (bestId == 0 || distance[id] < distance[bestId])) bestId = id;
    ids[k] = bestId;
    dists[k] = bestId ? distance[bestId] : 1000000;
    if (bestId) distance[bestId] = -1;
  }
}

// Here x and y are the window's top left corner, not its middle. Without an array from the caller
// a local one does the counting, and only the number of distinct ids comes back.
int CScanLineIds::CountIds(int x, int y, int size, int* counts) {
  std::vector<int> own;
  if (counts == nullptr) {
    own.assign(2610, 0);
    counts = own.data();
  }
  std::fill(counts, counts + 2609, 0);
  if (size > 0 && size <= MaxWindowSide()) {
    FillWindow(x, y, size);
    for (int i = 0; i < size * size; ++i) {
      const int id = _work[i];
      if (id >= 0 && id <= 2609) ++counts[id];
    }
  }
  int distinct = 0;
  // Id 0 is tallied in counts but left out of the distinct total.
  for (int id = 1; id <= 2608; ++id) distinct += counts[id] > 0;
  return distinct;
}
