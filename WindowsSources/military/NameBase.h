#pragma once
// A list of names that owns its texts: the random leader names and the unit name lists.
#include <functional>

#include "core/List.h"

class CVXNameBase : public CList<char*> {
 public:
  CVXNameBase() = default;
  ~CVXNameBase() override;
  // Appends a copy of the text.
  void AddName(const char* name);
  // The name at the index from 0, or null.
  const char* GetAt(int index) const;
  void FreeNames();
};

// The fields of one row of a name table.
struct SNameRow {
  static constexpr int MAX_FIELDS = 3;
  char cells[MAX_FIELDS][256];
};

// Reads a ';' name table without a header, one row per CR: each row of exactly `fields` fields
// goes to take, with its number from 1; a row of any other count is skipped with a warning (and
// an empty line silently where skipEmptyLines). False, with a warning, when the file is missing.
bool ReadNameTable(const char* file, int fields, bool skipEmptyLines,
                   const std::function<void(const SNameRow& row, int number)>& take);
