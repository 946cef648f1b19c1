// The sea distance table: the generated province, neighbour and strait tables are loaded with the
// game's loaders from the folder being written, and the game's own rebuild writes the cache, so
// the game finds it valid and never has to rebuild it. The game writes its caches into the user's
// cache folder: here that is a folder inside the one being written, and the table is moved from
// it into the data folder.
#include "tools/datagen/NavalDistances.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "core/File.h"
#include "map/Path.h"
#include "map/Province.h"
#include "map/Terrain.h"

namespace datagen {

namespace {
constexpr std::uintmax_t kTableSize = 4 + 1500ull * 1500ull * 4;
}

bool WriteNavalDistances(const std::filesystem::path& where, std::string& error) {
  // Game paths are relative to the data folder: the folder being generated is settled as the
  // data folder and entered for this family alone.
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::absolute(where, ec);
  const std::filesystem::path previous = std::filesystem::current_path(ec);
  if (!SetDataPath(root.c_str())) {
    error = "cannot enter " + root.string() + ": " + std::strerror(errno);
    return false;
  }
  const std::filesystem::path table = root / "map" / "navaldist.tbl";
  std::filesystem::remove(table, ec);
  const std::filesystem::path cache = root / "datagen-cache";
  const char* userCache = std::getenv("XDG_CACHE_HOME");
  const std::string savedCache = userCache ? userCache : "";
  ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  const std::string written = DataFilePath("map\\navaldist.tbl");
  bool ok = CTerrain::Init();
  if (!ok) error = "cannot read map\\terrain types.csv";
  if (ok) {
    CGameMapProvince::AllocateProvinces();
    ok = CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl") &&
         CGameMapProvince::InitProvinces() == 1;
    if (!ok) error = CGameMapProvince::LoadError();
    CGameMapProvince::FreeProvinces();
  }
  if (userCache)
    ::setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
  else
    ::unsetenv("XDG_CACHE_HOME");
  if (ok) std::filesystem::rename(written, table, ec);
  std::filesystem::remove_all(cache, ec);
  std::filesystem::current_path(previous, ec);
  if (!ok) return false;
  if (std::filesystem::file_size(table, ec) != kTableSize || ec) {
    error = "map\\navaldist.tbl was not written whole";
    return false;
  }
  return true;
}

}  // namespace datagen
