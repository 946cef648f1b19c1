// The runner's saved games: the world's text through the game's own writer, and the file.
#include "tools/runner/SaveLoad.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "country/Country.h"
#include "savefiles/SaveFile.h"
#include "script/Parser.h"
#include "script/lexer.h"

namespace runner {

std::string SavedGameText() {
  char* bytes = nullptr;
  size_t size = 0;
  std::FILE* memory = open_memstream(&bytes, &size);
  if (memory == nullptr) return {};
  {
    CVXParser writer(new CLexer(memory, "memory"));
    writer.Write();
  }  // closing the stream settles bytes and size
  std::string text(bytes, size);
  std::free(bytes);
  return text;
}

uint64_t TextDigest(const std::string& bytes) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

bool SaveGameTo(const std::string& path, std::string* error) {
  return WriteFileReplacing(
      path, [](CVXParser& parser) { return parser.Write(); }, error);
}

std::string AbsolutePath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char folder[4096];
  if (getcwd(folder, sizeof folder) == nullptr) return path;
  return std::string(folder) + "/" + path;
}

LoadCounts CountWorld() {
  LoadCounts counts;
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    CVXCountry* country = CVXCountry::Get(id);
    if (country == nullptr) continue;
    ++counts.countries;
    counts.provincesOwned += country->GetOwnedProvinces().GetSize();
    counts.units += country->GetUnits().GetSize();
  }
  return counts;
}

}  // namespace runner
