#pragma once
// Windows calls and Windows C library functions the game uses, with bodies of our own.
#include <cstddef>

namespace Windows {

// C library functions of the Windows compilers.
int stricmp(const char* a, const char* b);              // -1, 0 or 1, case-free
int strnicmp(const char* a, const char* b, size_t n);   // the same over at most n characters
char* strupr(char* text);                                // in place; returns text
char* strlwr(char* text);                                // in place; returns text
// Base 10 ("%d") or 16 ("%x"); any other base throws std::logic_error("Unknown base value.").
// The buffer must hold 12 bytes.
char* itoa(int value, char* buffer, int base);

}  // namespace Windows
