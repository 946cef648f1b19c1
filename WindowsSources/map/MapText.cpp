// Filling texts of the text database with numbers without trusting them as printf formats.
#include "map/MapText.h"

#include <cstdio>
#include <cstring>

#include "script/NewText.h"

// Copies a text into the buffer piece by piece and hands printf one checked number conversion at a
// time, so a text from a data file cannot make it read arguments that were not given. FormatText
// looks a key up and passes its text on to FormatRaw. Output that does not fit is cut, and the
// result ends in a zero unless size is 0.
char* FormatRaw(char* buffer, size_t size, const char* text, const double* numbers, int count) {
  if (size == 0) return buffer;
  size_t out = 0;
  int next = 0;
  auto put = [&](const char* piece, size_t n) {
    // One byte stays free for the closing zero: a size of 8 takes at most 7 characters.
    for (size_t i = 0; i < n && out + 1 < size; ++i) buffer[out++] = piece[i];
  };
  for (const char* p = text ? text : ""; *p;) {
    if (*p != '%') {
      put(p, 1);
      ++p;
      continue;
    }
    if (p[1] == '%') {
      put("%", 1);
      p += 2;
      continue;
    }
    // One conversion: flags, width, precision, then its letter.
    const char* q = p + 1;
    while (*q && std::strchr("-+ #0", *q)) ++q;
    while (*q >= '0' && *q <= '9') ++q;
    if (*q == '.') {
      ++q;
      while (*q >= '0' && *q <= '9') ++q;
    }
    const char letter = *q;
    const size_t specLength = static_cast<size_t>(q - p) + 1;
    const bool integer = letter == 'd' || letter == 'i';
    const bool real = letter == 'f' || letter == 'g' || letter == 'e';
    // A refused conversion uses up no number. "%ld" stops at the letter l, so "%l" is copied and
    // "d" follows as plain text.
    if ((!integer && !real) || next >= count || specLength > 16) {
      put(p, letter ? specLength : static_cast<size_t>(q - p));
      p += letter ? specLength : static_cast<size_t>(q - p);
      continue;
    }
    char spec[20];
    std::memcpy(spec, p, specLength);
    spec[specLength] = '\0';
    char piece[64];
    if (integer)
      std::snprintf(piece, sizeof(piece), spec, static_cast<int>(numbers[next]));
    else
      std::snprintf(piece, sizeof(piece), spec, numbers[next]);
    ++next;
    put(piece, std::strlen(piece));
    p += specLength;
  }
  buffer[out] = '\0';
  return buffer;
}

char* FormatText(char* buffer, size_t size, const char* key, const double* numbers, int count) {
  return FormatRaw(buffer, size, TextStrings.GetString(key), numbers, count);
}
