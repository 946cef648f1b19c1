#pragma once
// A list of names that owns its texts: the random leader names and the unit name lists.
#include "core/List.h"

class CExcelParse;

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

// Reads the fields of one row of a ';' table into cells (each cellSize bytes, at most count
// cells kept); the number of fields the row held, 0 at the end of the file.
int ReadTableRow(CExcelParse& table, char* cells, int cellSize, int count);
