#pragma once
// The scan-line province map "map\id.tbl": the full-resolution world plane as runs of one
// province per line, with the lookups the map-building tools use.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CProvinceFacts;

class CScanLineIds {
 public:
  static constexpr int kWidth = 29952;
  static constexpr int kHeight = 11520;
  static constexpr int kWorkBytes = 1048576;
  static constexpr int kMaxId = 2611;

  struct Run {
    int16_t x;
    int16_t id;
  };
  static_assert(sizeof(Run) == 4);

  CScanLineIds();
  explicit CScanLineIds(const char* name);
  virtual ~CScanLineIds();
  CScanLineIds(const CScanLineIds&) = delete;
  CScanLineIds& operator=(const CScanLineIds&) = delete;

  // Reads a data-folder file; false (and Error() says why, naming the file) when it is missing,
  // short or malformed, and the map is then empty.
  bool Load(const char* name);
  // The same from bytes already in memory; name is used in the error only.
  bool Parse(const uint8_t* bytes, size_t size, const char* name);
  const std::string& Error() const { return _error; }
  bool IsLoaded() const { return !_runs.empty(); }

  int GetId(int x, int y) const;
  void FillId(int x, int y, int32_t* out, int n) const;
  // The same n pixels as runs: ids[k] for lengths[k] pixels. Returns the number of runs (at
  // most n; a run is cut where x wraps).
  int FillRuns(int x, int y, int32_t* ids, int32_t* lengths, int n) const;
  int GetClosestLand(int x, int y, int exclude, const CProvinceFacts& provinces);
  // window: a size x size square already filled by an earlier query (null: fill it here).
  int FindClosestMatch(int x, int y, int id, int size, const int16_t* window = nullptr);
  void FindClosestMatches(int x, int y, int size, int* ids, int* dists, int count,
                          const CProvinceFacts& provinces);
  int CountIds(int x, int y, int size, int* counts = nullptr);

  // The work buffer as the last window query left it, rows one after the other.
  const int16_t* Window() const { return _work.data(); }
  // Largest square side a window query can lay out.
  static int MaxWindowSide();

  const std::vector<Run>& Runs() const { return _runs; }
  const uint32_t* LineStarts() const { return _lineStarts; }

 private:
  static int Wrap(int x);
  // Index of the run holding x (already wrapped) on line y (already inside the plane).
  uint32_t Locate(int x, int y) const;
  void FillWindow(int left, int top, int size);
  bool Fail(const char* name, const char* why);

  std::vector<Run> _runs;
  uint32_t _lineStarts[kHeight] = {};
  std::vector<int16_t> _work;
  std::vector<int32_t> _row;
  std::string _error;
};
