#pragma once
// One entry of a table of entry points, as the table's .def declares it: its name, the folder
// that fills it and where it sits in the table. The start-up test and the headless runner read
// these lists; the tables themselves are plain structs of function pointers.
#include <cstddef>
#include <cstring>

struct SLinkEntry {
  const char* name;
  const char* folder;  // the source folder that fills the entry when it starts
  size_t offset;       // in the table, one function pointer wide
  bool draws;          // shows, sounds or reads input: a machine without a screen leaves it empty
};

// What an entry is for, the second column of an entry table's .def.
namespace linkuse {
enum Use { runs, draws };
}

// Whether the entry at the offset of a table is filled, and emptying it.
inline bool LinkFilled(const void* table, const SLinkEntry& entry) {
  void (*slot)() = nullptr;
  std::memcpy(&slot, static_cast<const char*>(table) + entry.offset, sizeof slot);
  return slot != nullptr;
}
inline void ClearLink(void* table, const SLinkEntry& entry) {
  void (*slot)() = nullptr;
  std::memcpy(static_cast<char*>(table) + entry.offset, &slot, sizeof slot);
}
