// The reader of ';'-separated tables.
#include "script/ExcelParse.h"

#include <locale.h>

#include <cstdlib>
#include <cstring>

#include "core/Debug.h"
#include "script/DataFile.h"
#include "script/Parser.h"
#include "WindowsCompat/Logging.h"
#include "script/ScriptLinks.h"

// Reads and writes tables one character at a time over a single stdio stream, which the object
// owns and closes. Each typed read goes through parse_string, which takes one field and records in
// _EndedRow whether that field closed its row; the number readers then convert its text. Skipping
// and counting look only at the separators and leave _EndedRow as it was. Writing goes through
// WriteBytes, and the caller places the separators itself with write_next and write_new.
CExcelParse::CExcelParse(const char* name) { Open(name, "r"); }

CExcelParse::CExcelParse(const char* name, const char* mode) { Open(name, mode); }

CExcelParse::~CExcelParse() {
  if (_pFile) std::fclose(_pFile);
}

void CExcelParse::Open(const char* name, const char* mode) {
  char path[1024];
  _pFile = OpenDataFile(name, mode, path, sizeof path);
}

void CExcelParse::ChangeStream(const char* name) {
  if (_pFile) std::fclose(_pFile);
  _pFile = nullptr;
  Open(name, "r");
}

// An empty field is still a success: "a;;b" with nothing after it gives "a", then "", then false
// with "b" in the buffer.
bool CExcelParse::parse_string(char* buffer, long size) {
  long n = 0;
  bool reported = false;
  for (;;) {
    int c = _pFile ? getc_unlocked(_pFile) : EOF;
    if (c == EOF) {
      if (size > 0) buffer[n] = '\0';
      _EndedRow = true;
      return false;
    }
    if (c == '\n') continue;
    if (c == ';' || c == '\r') {
      _EndedRow = c == '\r';
      break;
    }
    // The last place is kept for the terminator. Characters beyond it are read and dropped, so the
    // next call still starts at the next field.
    if (n < size - 1) {
      buffer[n++] = static_cast<char>(c);
    } else if (!reported) {
      KW_assert_failed("i < inMaxLength", __FILE__, __LINE__);
      reported = true;
    }
  }
  if (size > 0) buffer[n] = '\0';
  return true;
}

namespace {

// Numbers in tables use "." whatever the user's locale is.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// On false the caller's value is left untouched. An empty field gives 0.
bool ParseNumber(CExcelParse& table, long long* value) {
  char field[CExcelParse::SCRATCH_SIZE];
  if (!table.parse_string(field, sizeof field)) return false;
  *value = ScriptAtoi(field);
  return true;
}

}  // namespace

bool CExcelParse::parse_int(int* value) {
  long long n;
  if (!ParseNumber(*this, &n)) return false;
  *value = static_cast<int>(n);
  return true;
}

bool CExcelParse::parse_short_int(short* value) {
  long long n;
  if (!ParseNumber(*this, &n)) return false;
  *value = static_cast<short>(n);
  return true;
}

bool CExcelParse::parse_char(char* value) {
  long long n;
  if (!ParseNumber(*this, &n)) return false;
  *value = static_cast<char>(n);
  return true;
}

bool CExcelParse::parse_double(double* value) {
  char field[SCRATCH_SIZE];
  if (!parse_string(field, sizeof field)) return false;
  *value = strtod_l(field, nullptr, CLocale());
  return true;
}

bool CExcelParse::parse_float(float* value) {
  double n;
  if (!parse_double(&n)) return false;
  *value = static_cast<float>(n);
  return true;
}

bool CExcelParse::skip_entries(int n) {
  if (n < 1) return true;
  // A carriage return counts like ';', so the count runs on across rows: in "a;b\rc;d" skipping 2
  // leaves "c" as the next field.
  for (int seen = 0;;) {
    int c = _pFile ? getc_unlocked(_pFile) : EOF;
    if (c == EOF) return false;
    if ((c == ';' || c == '\r') && ++seen == n) return true;
  }
}

// Counts from the current position: in the middle of a row, the rest of that row is the first one
// skipped.
bool CExcelParse::skip_rows(int n) {
  if (n < 1) return true;
  for (int seen = 0;;) {
    int c = _pFile ? getc_unlocked(_pFile) : EOF;
    if (c == EOF) return false;
    if (c == '\r' && ++seen == n) return true;
  }
}

// A last row without a carriage return is not counted. The reading position is lost: the table
// stands at its start afterwards.
int CExcelParse::CountRows() {
  if (_pFile == nullptr) return 0;
  std::rewind(_pFile);
  int rows = 0;
  for (int c; (c = getc_unlocked(_pFile)) != EOF;)
    if (c == '\r') ++rows;
  std::rewind(_pFile);
  return rows;
}

bool CExcelParse::Reset() { return _pFile != nullptr && std::fseek(_pFile, 0, SEEK_SET) == 0; }

bool CExcelParse::WriteBytes(const char* bytes) {
  if (_pFile == nullptr || std::fputs(bytes, _pFile) < 0) {
    mydebug(" Excel file write failed!");
    return false;
  }
  return true;
}

bool CExcelParse::write_string(const char* text) { return WriteBytes(text); }

bool CExcelParse::write_int(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return WriteBytes(text);
}

bool CExcelParse::write_next() { return WriteBytes(";"); }

// The reader drops the line feed and ends the row at the carriage return, so the pair reads back
// as one row end.
bool CExcelParse::write_new() { return WriteBytes("\n") && WriteBytes("\r"); }

bool CExcelParse::Flush() {
  if (_pFile) std::fflush(_pFile);
  return true;
}
