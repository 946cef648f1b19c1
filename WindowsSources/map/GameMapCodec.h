#pragma once
// The compressed province-id maps "map\lightmap%d.tbl" and "map\idgrid.tbl": loading with
// checks, block decoding, province lookup under a world pixel, block drawing, and the
// compressor that writes a level.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "map/GameMapProvince.h"

class CPoint;
class CProvinceFacts;
class CScanLineIds;

class CGameMapCodec : public CGameMapProvince {
 public:
  static constexpr int kWorldWidth = 29952;
  static constexpr int kWorldHeight = 11520;
  static constexpr int kLevels = 4;
  static constexpr int kGridIds = 46080;
  static constexpr int kPaletteRoom = 512;
  static constexpr int kMaxProvince = 2608;  // palette values above are border entries

  CGameMapCodec();
  ~CGameMapCodec() override;
  CGameMapCodec(const CGameMapCodec&) = delete;
  CGameMapCodec& operator=(const CGameMapCodec&) = delete;

  // Block offset entries of a level: (rows x 936) / 2^level with rows = ceil(360 / 2^level).
  static int EntryCount(int level);
  static int BlockColumns(int level) { return 936 >> level; }

  // Loads and checks the four levels. False when a file is missing or bad: LoadError() names
  // it, and every level stays empty (lookups then answer 0).
  bool InitDecode();
  static void ShutDownDecode();
  bool LoadIdGrid();
  const std::string& LoadError() const { return _loadError; }
  // One level from a file image already in memory (the tools' self-checks); same checks.
  static bool SetLevel(int level, std::vector<uint8_t> file, const char* name, std::string& error);
  static bool IsLevelLoaded(int level);
  // Block offset table and block data of a loaded level.
  static const std::vector<uint32_t>& LevelOffsets(int level);
  static const std::vector<uint8_t>& LevelData(int level);

  int GetGridId(int x, int y, int id) const;
  int GetIdGrid(int x, int y, int n) const;
  static int32_t* GetIdPalette();

  static void DecompressBlock(int x, int y, int level);
  static void TreeInfo(int level);
  static void KillBranch(int level);
  static void BlockId(int x, int y, int level);
  int32_t GetId(const CPoint& point, int level);
  int32_t GetId(int x, int y, int level);

  void BottomRightDraw(int a, int b, int c);
  void LeftDraw(int x, int y, int level);
  void TopDraw(int x, int y, int level);
  void BlockDrawClear(int x, int y, int sx, int sy, int level);
  void BlockDraw(int x, int y, int sx, int sy, int level);
  int FindAdjacent(int province, int other) const;

  // What the decoder asks of provinces (border entries, drawing). Registered by the game or a
  // tool; without it border entries resolve to their province and drawing uses light 0,
  // texture 0.
  static void SetProvinceFacts(const CProvinceFacts* facts);
  static const CProvinceFacts* ProvinceFacts();
  // The map view's mode flag word (CGameMapBase::MapMode), registered by the map view; bit
  // 0x4000 shows the borders between controllers. Without it no such border is shown.
  static void SetMapModeSource(int (*source)());

  // --- The compressor ------------------------------------------------------------------------
  // The light samples of a level, one row at a time (W bytes, row y of H), and the border
  // bitmap at full resolution (0 none, 1 style 0, 2 style 1).
  class LightSource {
   public:
    virtual ~LightSource() = default;
    virtual void Row(int y, uint8_t* out) = 0;
  };
  class BorderSource {
   public:
    virtual ~BorderSource() = default;
    virtual uint8_t Border(int x, int y) = 0;
    // count pixels of line y from x on, every step pixels; sources that can do better override.
    virtual void Row(int x, int y, int step, int count, uint8_t* out) {
      for (int i = 0; i < count; ++i) out[i] = Border(x + i * step, y);
    }
  };
  // Writes one complete level file image for scale s (1, 2, 4 or 8) into out. False with error
  // filled when the level cannot be encoded (a block palette beyond what leaves can address,
  // block data beyond 30,000,000 bytes). border may be null (no borders); it is not read at s = 8.
  static bool CompressLevel(CScanLineIds& ids, const CProvinceFacts& provinces, LightSource& light,
                            BorderSource* border, int s, std::vector<uint8_t>& out,
                            std::string& error);
  // The tool's form: a raw light file of the level, the scan-line map "map\id.tbl", the border
  // bitmap "..\..\build files\bordermap.bmp" and the registered province facts. 1 on success.
  static int CompressMap(const char* lightName, const char* outName, int s);

  // --- State the map view uses ----------------------------------------------------------------
  bool bBlockCacheInvalid = true;
  uint32_t IdGrid[kGridIds] = {};
  uint16_t* pDrawTarget = nullptr;
  int nDrawPitch = 0;  // bytes

  static uint8_t ShadowBuffer[4096];  // light values, rows of 64
  static uint8_t IdBuffer[4096];      // leaf palette indices, rows of 64
  static uint8_t ExtraBuffer[4096];   // extra shade term, rows of 32
  static uint8_t Light[4096];         // light byte per drawn pixel, rows of 64
  static uint8_t RangeCheck[512];
  static uint16_t ColorShades32[128 * 64];

 private:
  void DrawWalk(int x, int y, int level, bool clear);
  void DrawPixel(int x, int y, int value, int light, int texture, int extra);

  std::string _loadError;
};
