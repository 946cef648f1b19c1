// Formatting with a checked text as the format.
#include "core/TextFormat.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// The kind of the next placeholder at format (just after its '%'), its end in next; 0 for a
// placeholder that is refused, '%' for a percent sign.
char NextKind(const char* format, const char** next) {
  const char* p = format;
  while (*p && std::strchr("-+ #0", *p)) ++p;
  while (*p >= '0' && *p <= '9') ++p;
  if (*p == '$' || *p == '*') return 0;
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '*') return 0;
  }
  bool hasLong = false;
  // Integer size modifiers are allowed: the argument is promoted to one of them below.
  while (*p == 'h' || *p == 'l') {
    hasLong = hasLong || *p == 'l';
    ++p;
  }
  if (*p == 0) return 0;
  *next = p + 1;
  switch (*p) {
    case '%': return p == format ? '%' : 0;
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
    case 'o':
    case 'c': return 'd';
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G': return hasLong ? 0 : 'f';
    case 's': return hasLong ? 0 : 's';
    default: return 0;
  }
}

}  // namespace

bool FormatMatches(const char* format, const char* kinds) {
  if (format == nullptr || kinds == nullptr) return false;
  size_t used = 0;
  for (const char* p = format; *p;) {
    if (*p != '%') {
      ++p;
      continue;
    }
    const char* next = nullptr;
    const char kind = NextKind(p + 1, &next);
    if (kind == 0) return false;
    p = next;
    if (kind == '%') continue;
    if (kinds[used] != kind) return false;
    ++used;
  }
  return kinds[used] == 0;
}

namespace TextFormatDetail {

bool FormatChecked(char* buffer, size_t size, const char* format, const char* kinds, ...) {
  if (buffer == nullptr || size == 0) return false;
  if (format == nullptr) format = "";
  if (!FormatMatches(format, kinds)) {
    std::snprintf(buffer, size, "%s", format);
    return false;
  }
  // Every argument is read as the kind its placeholder names, at the width the call passed:
  // integers go as long long, so "%d" and "%ld" both read what was given.
  char rebuilt[4096];
  size_t out = 0;
  std::va_list args;
  va_start(args, kinds);
  size_t written = 0;
  buffer[0] = 0;
  size_t used = 0;
  for (const char* p = format; *p;) {
    if (*p != '%') {
      if (written + 1 < size) buffer[written++] = *p;
      ++p;
      continue;
    }
    const char* next = nullptr;
    const char kind = NextKind(p + 1, &next);
    if (kind == '%') {
      if (written + 1 < size) buffer[written++] = '%';
      p = next;
      continue;
    }
    // The placeholder's own text, with its size modifiers replaced by the one of the argument.
    out = 0;
    for (const char* q = p; q < next - 1 && out + 4 < sizeof(rebuilt); ++q)
      if (*q != 'h' && *q != 'l') rebuilt[out++] = *q;
    char text[512];
    int length = 0;
    switch (kinds[used++]) {
      case 'd': {
        const long long value = va_arg(args, long long);
        if (next[-1] == 'c') {
          rebuilt[out++] = 'c';
          rebuilt[out] = 0;
          length = std::snprintf(text, sizeof(text), rebuilt,
                                 static_cast<int>(static_cast<unsigned char>(value)));
        } else {
          rebuilt[out++] = 'l';
          rebuilt[out++] = 'l';
          rebuilt[out++] = next[-1];
          rebuilt[out] = 0;
          length = std::snprintf(text, sizeof(text), rebuilt, value);
        }
        break;
      }
      case 'f': {
        rebuilt[out++] = next[-1];
        rebuilt[out] = 0;
        length = std::snprintf(text, sizeof(text), rebuilt, va_arg(args, double));
        break;
      }
      default: {
        rebuilt[out++] = 's';
        rebuilt[out] = 0;
        const char* value = va_arg(args, const char*);
        length = std::snprintf(text, sizeof(text), rebuilt, value ? value : "");
        break;
      }
    }
    for (int i = 0; i < length && i < static_cast<int>(sizeof(text)) - 1 && written + 1 < size; ++i)
      buffer[written++] = text[i];
    p = next;
  }
  va_end(args);
  buffer[written] = 0;
  return true;
}

}  // namespace TextFormatDetail
