#pragma once
// Texts of the politics window built from the text database: each format is checked against its
// values and written into a growable string, so no text of a translation can overrun a buffer.
#include <cstring>
#include <string>
#include <vector>

#include "core/TextFormat.h"

namespace PoliticsText {

// The text of a key; the key itself when the database has none.
const char* Text(const char* key);
// Whether the database holds the key.
bool HasText(const char* key);

inline size_t Room(const char* text) { return text ? std::strlen(text) : 8; }
template <class T>
size_t Room(T) {
  return 64;
}

// Appends the format filled with the values (or the format itself when they do not fit it).
template <class... Args>
void Append(std::string& out, const char* format, Args... args) {
  if (format == nullptr) return;
  size_t size = std::strlen(format) + 64;
  ((size += Room(args)), ...);
  std::vector<char> buffer(size, '\0');
  FormatText(buffer.data(), buffer.size(), format, args...);
  out += buffer.data();
}

}  // namespace PoliticsText
