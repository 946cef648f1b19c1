#pragma once
// Texts of the text database filled with numbers. The texts come from data files, so they are
// never handed to printf as they stand: only plain conversions of numbers are filled in.
#include <cstddef>

// Fills the text of a key with the numbers, in order: each %d or %i takes the next number
// truncated, each %f, %g or %e (with flags, width and precision) the next number as it is;
// "%%" is a percent sign. Any other conversion, or one beyond the numbers given, is copied as
// it stands. Returns the buffer.
char* FormatText(char* buffer, size_t size, const char* key, const double* numbers, int count);
// The same with a text already looked up.
char* FormatRaw(char* buffer, size_t size, const char* text, const double* numbers, int count);
