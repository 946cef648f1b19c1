// Dates as the player's language writes them: the orders come from the text tables at start-up
// ("DATE", "TIME"), the month names from the month keys.
#include "session/LocaleTime.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/Date.h"
#include "script/NewText.h"

char dateorder[256];
char timeorder[256];

namespace {

int DateText(char* out, const CDate& date, const char* order, const char* const* months) {
  int n = 0;
  char piece[64];
  out[0] = '\0';
  for (const char* p = order; *p; ++p) {
    switch (*p) {
      case 'D': std::snprintf(piece, sizeof piece, "%d", date.day + 1); break;
      case 'H': std::snprintf(piece, sizeof piece, "%d", date.hour); break;
      case 'Y': std::snprintf(piece, sizeof piece, "%d", date.year); break;
      case 'M':
        std::snprintf(piece, sizeof piece, "%s",
                      TextStrings.GetString(months[((date.month % 12) + 12) % 12]));
        break;
      default:
        piece[0] = *p;
        piece[1] = '\0';
        break;
    }
    // The order text comes from the data folder: the date never outgrows its buffer.
    const int length = std::min(static_cast<int>(std::strlen(piece)), kDateTextSize - 1 - n);
    std::memcpy(out + n, piece, static_cast<size_t>(length));
    out[n + length] = '\0';
    n += length;
  }
  return n;
}

}  // namespace

int ConvertToLocaleDate(char* out, const CDate& date) {
  return DateText(out, date, dateorder, pMonthIDs);
}
void ConvertToLocaleTime(char* out, const CDate& date) {
  DateText(out, date, timeorder, pMonthIDs);
}
void ConvertToLocaleTimeShort(char* out, const CDate& date) {
  DateText(out, date, timeorder, pShortMonthIDs);
}
