// Owned name lists and the row reader of the name tables.
#include "military/NameBase.h"

#include <cstring>

#include "script/ExcelParse.h"

CVXNameBase::~CVXNameBase() { FreeNames(); }

void CVXNameBase::AddName(const char* name) {
  const size_t length = std::strlen(name);
  char* copy = new char[length + 1];
  std::memcpy(copy, name, length + 1);
  AddTail(copy);
}

const char* CVXNameBase::GetAt(int index) const {
  int i = 0;
  for (auto it = Head(); !it.IsNone(); it = it.Next(), ++i)
    if (i == index) return it.Get();
  return nullptr;
}

void CVXNameBase::FreeNames() {
  for (auto it = Head(); !it.IsNone(); it = it.Next()) delete[] it.Get();
  RemoveAll();
}

int ReadTableRow(CExcelParse& table, char* cells, int cellSize, int count) {
  char scratch[CExcelParse::SCRATCH_SIZE];
  int fields = 0;
  for (;;) {
    char* cell = fields < count ? cells + fields * cellSize : scratch;
    const long size = fields < count ? cellSize : static_cast<long>(sizeof scratch);
    const bool more = table.parse_string(cell, size);
    if (!more && cell[0] == '\0' && fields == 0) return 0;
    ++fields;
    if (!more || table.EndedRow()) return fields;
  }
}
