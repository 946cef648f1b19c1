// The script form of a game date: year, month (by name or number), day and hour.
#include <cstdint>

#include "WindowsCompat/Logging.h"
#include "core/Date.h"
#include "script/Parser.h"
#include "script/Script.h"

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

long long Clamp(long long value, long long low, long long high) {
  return value < low ? low : value > high ? high : value;
}

// A value outside the calendar is taken as its nearest day of it, as the block's rule says; the
// file and the line are named, so a scenario's author learns of it (the value itself is not
// quoted: it is the file's).
long long Calendar(CVXParser& parser, long long value, long long low, long long high) {
  const long long kept = Clamp(value, low, high);
  if (kept != value) {
    const CLexer* lexer = parser.GetLexer();
    gLog.warn("a date's %s lies outside the calendar and is taken as %lld (line %u, file %s)",
              ShownToken(parser.GetKey()), kept, lexer ? lexer->GetLine() + 1 : 1,
              lexer ? lexer->GetFileName() : "");
  }
  return kept;
}

}  // namespace

CLScript* CDate::GetScript() const {
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_YEAR, new CLInteger(year)));
  const int monthIndex = month >= 1 && month <= 11 ? month : 0;
  list->Append(
      new CLSymbol(KW_MONTH, new CLIdentifier(static_cast<CVXTokenType>(KW_JANUARY + monthIndex))));
  list->Append(new CLSymbol(KW_DAY, new CLInteger(day)));
  list->Append(new CLSymbol(KW_HOUR, new CLInteger(hour)));
  return list;
}

int CDate::ParseFields(CVXParser& parser) {
  for (;;) {
    // The end of the file ends the block as its "}" would.
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) return 0;
    const CToken& value = parser.GetValue();
    const bool number = value.type == TOK_NUMBER;
    switch (parser.GetKey().type) {
      case KW_YEAR:
        // Held in 16 bits: a year beyond them stays at the nearest one they hold, never wraps.
        if (number)
          year =
              static_cast<int16_t>(Calendar(parser, ScriptAtoi(value.text), INT16_MIN, INT16_MAX));
        break;
      case KW_MONTH: {
        long long m = value.type >= KW_JANUARY && value.type <= KW_DECEMBER
                          ? static_cast<int>(value.type - KW_JANUARY)
                          : ScriptAtoi(value.text);
        month = static_cast<int8_t>(Calendar(parser, m, 0, 11));
        break;
      }
      case KW_DAY:
        day = static_cast<int8_t>(Calendar(parser, number ? ScriptAtoi(value.text) : day, 0, 29));
        break;
      case KW_HOUR:
        hour = static_cast<int8_t>(Calendar(parser, number ? ScriptAtoi(value.text) : hour, 0, 23));
        break;
      default: parser.ParseError("Date : Unexpected field");
    }
  }
}
