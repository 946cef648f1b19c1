#pragma once
// Dates as the player's language writes them, apart from the start-up so that the world's own
// texts (missions, messages) have them without the window.
#include "core/Date.h"

// The orders, read from the text tables at start-up ("DATE", "TIME").
extern char dateorder[256];
extern char timeorder[256];

// Dates as text, at most kDateTextSize bytes with the closing zero, whatever the order texts say.
constexpr int kDateTextSize = 128;
int ConvertToLocaleDate(char* out, const CDate& date);
void ConvertToLocaleTime(char* out, const CDate& date);
void ConvertToLocaleTimeShort(char* out, const CDate& date);
