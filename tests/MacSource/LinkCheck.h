#pragma once
// The start-up check of the tables of calls upward, shared by the game's test and the headless
// runner's: every entry is filled, or the folder that fills it is not part of this build. The
// folders and their tiers come from the build (VELTARA_BUILT_FOLDERS, VELTARA_ALL_FOLDERS).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "core/LinkEntry.h"

namespace linkcheck {

// "folder:tier,folder:tier,..." as a map.
inline std::map<std::string, int> Folders(const char* list) {
  std::map<std::string, int> folders;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) {
    const size_t colon = item.find(':');
    if (colon != std::string::npos)
      folders[item.substr(0, colon)] = std::stoi(item.substr(colon + 1));
  }
  return folders;
}

inline const std::map<std::string, int>& Built() {
  static const std::map<std::string, int> built = Folders(VELTARA_BUILT_FOLDERS);
  return built;
}
inline const std::map<std::string, int>& All() {
  static const std::map<std::string, int> all = Folders(VELTARA_ALL_FOLDERS);
  return all;
}

// Each entry of a table declared with its folder: the folder is a tier folder above the tier of
// the table's caller, and a folder of this build fills it. With drawn false, an entry that only
// draws may stay empty (the headless runner draws nothing).
inline void ExpectEntries(const char* table, const void* links, size_t size,
                          const SLinkEntry* entries, int count, const char* caller, bool drawn) {
  ASSERT_EQ(static_cast<size_t>(count) * sizeof(void (*)()), size)
      << table << ": every entry is declared";
  ASSERT_TRUE(All().count(caller)) << caller;
  const int callerTier = All().at(caller);
  for (int i = 0; i < count; ++i) {
    const SLinkEntry& entry = entries[i];
    SCOPED_TRACE(std::string(table) + "::" + entry.name);
    ASSERT_TRUE(All().count(entry.folder)) << entry.folder << " is no tier folder";
    EXPECT_GT(All().at(entry.folder), callerTier)
        << "filled by " << entry.folder << ", which is not above " << caller;
    if (!Built().count(entry.folder)) continue;  // waits for a folder this build lacks
    if (entry.draws && !drawn) continue;
    EXPECT_TRUE(LinkFilled(links, entry)) << "empty although " << entry.folder << " is built";
  }
}

// A table whose entries one folder fills, all of them: filled when that folder is built, and
// all empty while it is not.
template <class T>
void ExpectTable(const char* table, const T& links, const char* folder, const char* caller) {
  static_assert(sizeof(T) % sizeof(void (*)()) == 0, "a table holds only entry points");
  ASSERT_TRUE(All().count(folder)) << folder;
  EXPECT_GE(All().at(folder), All().at(caller)) << table << " calls " << folder;
  const bool built = Built().count(folder) != 0;
  for (size_t offset = 0; offset < sizeof(T); offset += sizeof(void (*)())) {
    const SLinkEntry entry{"", folder, offset, false};
    EXPECT_EQ(LinkFilled(&links, entry), built)
        << table << " entry " << offset / sizeof(void (*)()) << ": " << folder
        << (built ? " is built and fills it" : " is not built: nothing fills it");
  }
}

}  // namespace linkcheck
