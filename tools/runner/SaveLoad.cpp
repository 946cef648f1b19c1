// The runner's saved games: the world's text through the game's own writer, and the file.
#include "tools/runner/SaveLoad.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "core/File.h"
#include "country/Country.h"
#include "savefiles/SaveFile.h"
#include "script/Parser.h"
#include "script/lexer.h"

namespace runner {

// Turns the running world into saved-game text, hashes that text, and keeps the save and its
// random stream on disk as two files. The text behind the digest comes from the same parser class
// that writes the save. The stream travels as one decimal line in a file named after the save, and
// reading it tells a missing file from a damaged one, because Run goes on from the seed for the
// first and refuses the second.
std::string SavedGameText() {
  std::string text;
  CVXParser writer;
  writer.Write(text);
  return text;
}

uint64_t TextDigest(const std::string& bytes) {
  uint64_t hash = 1469598103934665603ull;
  // Unsigned, so that a byte of 0x80 or more enters as 128 to 255 and is not sign-extended over
  // the hash's upper bits.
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

std::string StreamPath(const std::string& savedGame) { return savedGame + ".rng"; }

bool SaveStreamTo(const std::string& path, uint32_t state, std::string* error) {
  const bool ok = ReplaceFile(path, [state](std::FILE* out) {
    return std::fprintf(out, "%lu\n", static_cast<unsigned long>(state)) > 0;
  });
  if (!ok && error) *error = "the random stream could not be written beside the save";
  return ok;
}

StreamFile LoadStreamFrom(const std::string& path, uint32_t* state) {
  std::FILE* file = OpenRegularFile(path, "rb");
  if (file == nullptr) return errno == ENOENT ? StreamFile::kMissing : StreamFile::kDamaged;
  // One decimal number of at most ten digits and a line end, nothing else.
  char text[16] = {};
  const size_t size = std::fread(text, 1, sizeof text - 1, file);
  const bool more = std::fgetc(file) != EOF;
  std::fclose(file);
  // The size counts the line end: "7\n" has 2 bytes and "4294967295\n" has 11.
  if (more || size < 2 || size > 11 || text[size - 1] != '\n') return StreamFile::kDamaged;
  uint64_t value = 0;
  for (size_t i = 0; i + 1 < size; ++i) {
    if (text[i] < '0' || text[i] > '9') return StreamFile::kDamaged;
    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
  }
  // Ten digits can reach 9999999999, which fits 64 bits but not 32. The caller's state stays
  // untouched unless the whole file is good.
  if (value > UINT32_MAX) return StreamFile::kDamaged;
  *state = static_cast<uint32_t>(value);
  return StreamFile::kRead;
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
