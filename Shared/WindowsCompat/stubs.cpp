#include "WindowsCompat/stubs.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace Windows {

namespace {
int Sign(int d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }
int Lower(char c) { return std::tolower(static_cast<unsigned char>(c)); }
}  // namespace

int stricmp(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int d = Lower(*a) - Lower(*b);
    if (d != 0 || *a == '\0') return Sign(d);
  }
}

int strnicmp(const char* a, const char* b, size_t n) {
  for (; n > 0; --n, ++a, ++b) {
    const int d = Lower(*a) - Lower(*b);
    if (d != 0 || *a == '\0') return Sign(d);
  }
  return 0;
}

char* strupr(char* text) {
  for (char* p = text; *p; ++p)
    if (std::isalpha(static_cast<unsigned char>(*p))) *p = static_cast<char>(*p & ~0x20);
  return text;
}

char* strlwr(char* text) {
  for (char* p = text; *p; ++p)
    if (std::isalpha(static_cast<unsigned char>(*p))) *p = static_cast<char>(*p | 0x20);
  return text;
}

char* itoa(int value, char* buffer, int base) {
  if (base == 10)
    std::snprintf(buffer, 12, "%d", value);
  else if (base == 16)
    std::snprintf(buffer, 12, "%x", static_cast<unsigned>(value));
  else
    throw std::logic_error("Unknown base value.");
  return buffer;
}

}  // namespace Windows
