#pragma once
// Dates as the player's language writes them, and the order texts that shape them.
#include "core/Date.h"

extern char dateorder[256];
extern char timeorder[256];

// Dates as text, at most kDateTextSize bytes with the closing zero, whatever the order texts say.
constexpr int kDateTextSize = 128;
int ConvertToLocaleDate(char* out, const CDate& date);
void ConvertToLocaleTime(char* out, const CDate& date);
void ConvertToLocaleTimeShort(char* out, const CDate& date);
