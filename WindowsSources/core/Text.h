#pragma once
// The game's number parser and small text functions.
#include <cstddef>

// The decimal number at the start of the text (C library rules, "C" locale whatever the user's
// locale is), as a float; 0 when the text holds no number.
float qln_atof(const char* text);

// Copies the source into the target (at most size - 1 characters, always terminated) with
// every letter a-z made upper case; digits, punctuation and bytes above 127 stay.
void toupperstring(const char* source, char* target, size_t size);
template <size_t N>
void toupperstring(const char* source, char (&target)[N]) {
  toupperstring(source, target, N);
}

// Copy the text unchanged (no character set is converted), bounded like toupperstring.
void ConvertToUnicode(const char* source, char* target, size_t size);
char* ConvertFromUnicode(const char* source, char* target, size_t size);
template <size_t N>
void ConvertToUnicode(const char* source, char (&target)[N]) {
  ConvertToUnicode(source, target, N);
}
template <size_t N>
char* ConvertFromUnicode(const char* source, char (&target)[N]) {
  return ConvertFromUnicode(source, target, N);
}
