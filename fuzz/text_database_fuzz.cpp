// libFuzzer target: the text database loaded from its tables as the game loads it at start-up.
// The first byte picks the language and the table that the bytes after it stand for; a 0xFF
// byte among them splits off a second table, the next one in reading order, so that keys given
// twice across tables are tried too. Every key read must then give a text, and the tables must
// be emptied again without a leak. A key with a blank is the loader refusing the table (a release
// assertion), which is expected.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Debug.h"
#include "script/NewText.h"

namespace {

// The data name "config\x.csv" as the file below the run's folder.
std::string PathOf(const char* name) {
  std::string path(name);
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The run's own folder is the data folder: the tables are written into it.
  char folder[4096];
  if (getcwd(folder, sizeof folder) == nullptr) std::abort();
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
    setenv(name, folder, 1);
  std::filesystem::create_directories("config");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int language = data[0] % CNewText::LANGUAGES;
  const int first = (data[0] / CNewText::LANGUAGES) % 13;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = bytes.find('\xFF');
  for (const char* name : CNewText::Files) std::filesystem::remove(PathOf(name));
  std::ofstream(PathOf(CNewText::Files[first]), std::ios::binary) << bytes.substr(0, split);
  if (split != std::string::npos)
    std::ofstream(PathOf(CNewText::Files[(first + 1) % 13]), std::ios::binary)
        << bytes.substr(split + 1);
  try {
    TextStrings.Init(language);
  } catch (const CReleaseAssertion&) {
    TextStrings.Unlock();
    TextStrings.DeleteAll();
    return 0;
  }
  // The fixed entries are there, and a key taken from the input's start answers a text.
  if (std::strcmp(TextStrings.GetString("AI_EVENT"), "AI_EVENT") != 0) std::abort();
  char key[CNewText::KEY_SIZE] = {};
  std::memcpy(key, bytes.data(), std::min(bytes.size(), sizeof key - 1));
  if (char* end = std::strpbrk(key, ";\r\n")) *end = '\0';
  if (TextStrings.GetString(key) == nullptr) std::abort();
  TextStrings.DeleteAll();
  return 0;
}
