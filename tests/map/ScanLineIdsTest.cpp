// Tests of the scan-line id maps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../core/DataFolderFixture.h"
#include "SyntheticMap.h"
#include "map/GameMapCreate.h"
#include "map/ScanLineIds.h"

namespace {

// A scan-line map of given spans (the tool's writer adds the line placeholders).
std::vector<uint8_t> Table(const std::vector<CGameMapCreate::Span>& spans) {
  std::vector<uint8_t> bytes;
  std::string error;
  // EXPECT rather than ASSERT, since a fatal check cannot sit in a function that returns a value;
  // after a failure the test goes on with whatever bytes are there.
  EXPECT_TRUE(CGameMapCreate::WriteIdTable(spans, bytes, error)) << error;
  return bytes;
}

// The casts keep 16 bits only, so arguments must lie in 0 to 65,535.
CGameMapCreate::Span S(int x, int y, int id) {
  CGameMapCreate::Span s;
  s.x = static_cast<uint16_t>(x);
  s.y = static_cast<uint16_t>(y);
  s.id = static_cast<uint16_t>(id);
  return s;
}

class ScanLineIdsTest : public DataFolderTest {
 protected:
  void Load(const std::vector<CGameMapCreate::Span>& spans) {
    const std::vector<uint8_t> bytes = Table(spans);
    // A fatal failure here ends only this helper; the test that called it still runs its remaining
    // lines.
    ASSERT_TRUE(ids.Parse(bytes.data(), bytes.size(), "map\\id.tbl")) << ids.Error();
  }
  CScanLineIds ids;
  synthetic::Facts facts;
};

}  // namespace

TEST_F(ScanLineIdsTest, LookupsWrapInXAndStopAtTheEdgesInY) {
  // Line 0 and the last line: 11 from x = 0, 12 from 100, 13 from 29,950.
  Load({S(0, 0, 11), S(100, 0, 12), S(29950, 0, 13), S(0, 11519, 11), S(100, 11519, 12)});
  // Lines are 29,952 pixels wide: x = 29,952 comes round to 0 and x = -1 to 29,951, inside the
  // span of 13 that runs to the line's end.
  EXPECT_EQ(ids.GetId(29952, 0), ids.GetId(0, 0));
  EXPECT_EQ(ids.GetId(-1, 0), ids.GetId(29951, 0));
  EXPECT_EQ(ids.GetId(-1, 0), 13);
  EXPECT_EQ(ids.GetId(99, 0), 11);
  EXPECT_EQ(ids.GetId(100, 0), 12);
  // Unlike the x wrap, a single lookup past either y edge gives 0; FillId below takes the nearest
  // line instead.
  EXPECT_EQ(ids.GetId(5, 11520), 0);
  EXPECT_EQ(ids.GetId(5, -1), 0);
  EXPECT_EQ(ids.GetId(5, 1), 0) << "a line no span reached";
  int32_t out[4];
  // Pixels 29,950 and 29,951 end the line, then the run goes on at x = 0 and 1 of the same line.
  ids.FillId(29950, 0, out, 4);
  EXPECT_EQ(std::vector<int32_t>(out, out + 4), (std::vector<int32_t>{13, 13, 11, 11}));
  ids.FillId(98, -1, out, 4);  // line -1 reads line 0
  EXPECT_EQ(std::vector<int32_t>(out, out + 4), (std::vector<int32_t>{11, 11, 12, 12}));
  ids.FillId(98, 11520, out, 4);  // and line 11,520 the last line
  EXPECT_EQ(std::vector<int32_t>(out, out + 4), (std::vector<int32_t>{11, 11, 12, 12}));
}

TEST_F(ScanLineIdsTest, WindowQueries) {
  // Around (1000, 500): ocean to the left, land 10 and 11 at equal distance right and below.
  std::vector<CGameMapCreate::Span> spans;
  for (int y = 480; y < 520; ++y) {
    // Spans of a line are pushed in ascending x. The ocean span pushed after each land span cuts
    // that land to one pixel.
    spans.push_back(S(0, y, synthetic::kOcean));
    if (y == 500) spans.push_back(S(1003, y, 10));  // dx 3, dy 0
    if (y == 503) spans.push_back(S(1000, y, 11));  // dx 0, dy 3: same distance, lower row
    if (y == 503) spans.push_back(S(1001, y, synthetic::kOcean));
    if (y == 500) spans.push_back(S(1004, y, synthetic::kOcean));
  }
  Load(spans);
  EXPECT_EQ(ids.GetClosestLand(1000, 500, 99, facts), 10) << "the upper row wins a tie";
  EXPECT_EQ(ids.GetClosestLand(1000, 500, 10, facts), 11);
  EXPECT_EQ(ids.GetClosestLand(1000, 520, 99, facts), 99) << "only sea around";
  // Distances are squared: dx 3 and dy 0 give 9. No match gives -1.
  EXPECT_EQ(ids.FindClosestMatch(1000, 500, 10, 16), 9);
  EXPECT_EQ(ids.FindClosestMatch(1000, 500, 42, 16), -1);
  EXPECT_EQ(ids.FindClosestMatch(1000, 500, 10, 0), -1);
  int found[3], dists[3];
  ids.FindClosestMatches(1000, 500, 16, found, dists, 3, facts);
  // The ocean under the centre, then the two land provinces at one distance, lower id first.
  EXPECT_EQ(found[0], synthetic::kOcean);
  EXPECT_EQ(dists[0], 0);
  EXPECT_EQ(found[1], 10);
  EXPECT_EQ(dists[1], 9);
  EXPECT_EQ(found[2], 11);
  int more[4], moreDists[4];
  ids.FindClosestMatches(1000, 500, 16, more, moreDists, 4, facts);
  EXPECT_EQ(more[3], 0) << "no candidate left";
  EXPECT_EQ(moreDists[3], 1000000);
  // Indexed by province id, so it must be longer than the highest id counted.
  std::vector<int> counts(2610, 0);
  // Three different ids: the ocean, 10 and 11.
  EXPECT_EQ(ids.CountIds(995, 495, 10, counts.data()), 3);
  EXPECT_EQ(counts[10], 1);
  EXPECT_EQ(ids.CountIds(0, 0, 10), 0) << "line 0 holds only unclaimed pixels";
}

TEST_F(ScanLineIdsTest, MalformedFilesAreRefusedNamingThem) {
  const std::vector<uint8_t> good = Table({S(0, 0, 5)});
  // Copies the good file and overwrites bytes at one offset, so each case has a single fault. The
  // patch must fit inside the file, as memcpy checks no bounds.
  auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> file = good;
    std::memcpy(&file[at], bytes.data(), bytes.size());
    return file;
  };
  // A 4-byte count and 11,520 line starts of 4 bytes put the first record at byte 46,084. A record
  // is 4 bytes, x and then id, so +2 is the first id, +4 the second x and +6 the second id.
  const size_t records = 4 + 4 * 11520;
  struct Case {
    std::vector<uint8_t> file;
    const char* fault;
  };
  const Case cases[] = {
      {std::vector<uint8_t>(good.begin(), good.begin() + 100), "shorter than its header"},
      {std::vector<uint8_t>(good.begin(), good.end() - 4), "run count"},
      {patched(4, {9, 9, 0, 0}), "line start"},
      {patched(records, {1, 0}), "start at x = 0"},
      {patched(records + 4, {0, 0}), "out of order"},
      {patched(records + 2, {0x40, 0x0A}), "province id out of range"},
      {patched(records + 6, {0xFF, 0xFF}), "province id out of range"},
  };
  for (const Case& c : cases) {
    CScanLineIds map;
    EXPECT_FALSE(map.Parse(c.file.data(), c.file.size(), "map\\id.tbl")) << c.fault;
    EXPECT_NE(map.Error().find(c.fault), std::string::npos) << map.Error();
    EXPECT_NE(map.Error().find("map\\id.tbl"), std::string::npos);
    // A refused map answers as an empty one, with nothing of the bad file left in it.
    EXPECT_EQ(map.GetId(0, 0), 0);
  }
  CScanLineIds missing;
  // Must run before WriteFile below puts a file at this path.
  EXPECT_FALSE(missing.Load("map\\id.tbl"));
  EXPECT_NE(missing.Error().find("missing"), std::string::npos);
  WriteFile("map/id.tbl", std::string(good.begin(), good.end()));
  CScanLineIds loaded("map\\id.tbl");
  EXPECT_EQ(loaded.GetId(7, 0), 5);
}
