#pragma once
// The one bounded text copy: at most size - 1 characters, always terminated; a null source copies
// as the empty text. Returns the characters copied.
#include <cstddef>

namespace Kestrel {

size_t CopyText(char* target, size_t size, const char* source);

template <size_t N>
size_t CopyText(char (&target)[N], const char* source) {
  return CopyText(target, N, source);
}

}  // namespace Kestrel
