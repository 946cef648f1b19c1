// Owned name lists and the row reader of the name tables.
#include "military/NameBase.h"

#include <cstring>

#include "WindowsCompat/Logging.h"
#include "script/ExcelParse.h"

// Keeps a list of heap copies of names and reads tables of up to three fields per row. AddName
// allocates each copy, and FreeNames, which the destructor also runs, releases them. ReadNameTable
// works apart from the list: it checks each row's field count and hands the good rows to a
// callback.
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
  // The texts go first, while the list still leads to them.
  for (auto it = Head(); !it.IsNone(); it = it.Next()) delete[] it.Get();
  RemoveAll();
}

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// Reads the fields of one row into the row (at most its three cells kept); the number of fields
// the row held, 0 at the end of the file.
int ReadTableRow(CExcelParse& table, SNameRow& row) {
  char scratch[CExcelParse::SCRATCH_SIZE];
  int fields = 0;
  for (;;) {
    // Fields past the third are still read, into scratch, so a row of five returns 5 and fails the
    // caller's count.
    const bool kept = fields < SNameRow::MAX_FIELDS;
    char* cell = kept ? row.cells[fields] : scratch;
    const long size =
        kept ? static_cast<long>(sizeof row.cells[0]) : static_cast<long>(sizeof scratch);
    const bool more = table.parse_string(cell, size);
    // A failed read ends the file only if it brought no text and no field came before it;
    // otherwise it closes the last row.
    if (!more && cell[0] == '\0' && fields == 0) return 0;
    ++fields;
    if (!more || table.EndedRow()) return fields;
  }
}

}  // namespace

bool ReadNameTable(const char* file, int fields, bool skipEmptyLines,
                   const std::function<void(const SNameRow& row, int number)>& take) {
  CExcelParse table(file);
  if (!table.IsOpen()) {
    gLog.warn("%s is missing", file);
    return false;
  }
  const int rows = table.CountRows();
  SNameRow row;
  for (int number = 1; number <= rows; ++number) {
    // Clears the text of the previous row, since one buffer serves the whole table.
    std::memset(&row, 0, sizeof row);
    const int found = ReadTableRow(table, row);
    if (found == 0) break;
    if (skipEmptyLines && found == 1 && row.cells[0][0] == '\0') continue;
    if (found != fields) {
      gLog.warn("%s row %d holds %d fields, not %d: skipped", file, number, found, fields);
      continue;
    }
    // The row is overwritten on the next pass, so take must copy what it keeps.
    take(row, number);
  }
  return true;
}
