// The number parser and the small text functions.
#include "core/Text.h"

#include <locale.h>

#include <cstdio>
#include <cstdlib>

#include "WindowsCompat/TextCopy.h"

namespace {

locale_t CLocale() {
  // Made on the first call and kept for the whole run. With the user's locale, a decimal comma
  // could make "1.5" read as 1.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

float qln_atof(const char* text) {
  if (!text) return 0.0f;
  char* end = nullptr;
  // Parsing stops at the first character that does not fit, so "12abc" gives 12; end is not looked
  // at.
  return static_cast<float>(strtod_l(text, &end, CLocale()));
}

void toupperstring(const char* source, char* target, size_t size) {
  Kestrel::CopyText(target, size, source);
  // Without room for even a terminator, the loop below must not read the target.
  if (!target || size == 0) return;
  // The "C" locale's toupper: only a-z change.
  for (char* p = target; *p; ++p)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
}

void ConvertToUnicode(const char* source, char* target, size_t size) {
  Kestrel::CopyText(target, size, source);
}

char* ConvertFromUnicode(const char* source, char* target, size_t size) {
  Kestrel::CopyText(target, size, source);
  return target;
}
