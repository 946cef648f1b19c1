// libFuzzer target: the ';' table reader over any bytes, with every kind of read call, and the
// same bytes read as a table of the text database (a release assertion there is the loader
// refusing a key with a blank, which is expected).
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/Debug.h"
#include "script/ExcelParse.h"
#include "script/NewText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "r");
  if (stream == nullptr) return 0;
  CExcelParse table(stream);
  table.CountRows();
  char small[32];
  char field[256];
  int i = 0;
  short s = 0;
  char c = 0;
  double d = 0;
  float f = 0;
  for (unsigned step = 0;; ++step) {
    bool more = true;
    switch (step % 8) {
      case 0: more = table.parse_string(field, sizeof field); break;
      case 1: more = table.parse_int(&i); break;
      case 2: more = table.parse_short_int(&s); break;
      case 3: more = table.parse_char(&c); break;
      case 4: more = table.parse_double(&d); break;
      case 5: more = table.parse_float(&f); break;
      case 6: more = table.parse_string(small, sizeof small) && table.skip_entries(2); break;
      case 7: more = table.skip_rows(1); break;
    }
    if (!more) break;
  }

  std::FILE* text = fmemopen(bytes.data(), bytes.size(), "r");
  if (text == nullptr) return 0;
  CExcelParse rows(text);
  TextStrings.Lock();
  try {
    TextStrings.ParseTable(rows, data[0] % 10);
  } catch (const CReleaseAssertion&) {
  }
  TextStrings.Unlock();
  TextStrings.DeleteAll();
  return 0;
}
