// The reader and writer of script text files.
#include "script/Parser.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "WindowsCompat/TextCopy.h"
#include "WindowsCompat/stubs.h"
#include "core/Debug.h"
#include "core/Point.h"
#include "core/Text.h"
#include "script/DataFile.h"
#include "script/NewText.h"
#include "script/ScriptLinks.h"

// Reads script text made of "key = value" statements and hands it to the game. ParseTopLevelObj
// puts one statement into _Key, _Operator and _Value and chooses a reader by the key; most of the
// data goes on through the function pointers of gScriptLinks, each tested before use because it
// may be unset. Readers look ahead with Peek and consume with Take; a block's reader starts just
// after its "{" and has to consume the matching "}". An include runs in a parser of its own, so
// the nesting count here is shared by all parsers.
int CVXParser::_IncludeDepth = 0;

namespace {

void Tickle() {
  if (gScriptLinks.Tickle) gScriptLinks.Tickle();
}

// The lexer's token, copied by the length the lexer found for its text: a statement copies
// three tokens. A short text goes in one move of fixed size, within both tokens' arrays.
void CopyToken(CToken& to, CLexer& lexer) {
  const CToken& token = lexer.GetToken();
  const size_t n = lexer.GetTokenLength();
  constexpr size_t kShort = 32;
  static_assert(kShort <= CToken::TEXT_SIZE);
  // The quick copy holds only while the recorded length still points at the terminator.
  if (n >= CToken::TEXT_SIZE || token.text[n] != '\0') {
    to = token;  // the text was changed since: its end is looked for
    return;
  }
  to.type = token.type;
  // A text of up to 31 characters has its terminator within the 32 bytes moved; what follows it is
  // leftover and is not read as text. From 32 characters on, the exact length plus the terminator
  // is copied.
  if (n < kShort)
    std::memcpy(to.text, token.text, kShort);
  else
    std::memcpy(to.text, token.text, n + 1);
}

}  // namespace

// Saturates instead of wrapping: "3000000000" gives 2147483647. Reading stops at the first
// character that is no digit, so "12abc" gives 12, and a text without a number gives 0.
int ScriptAtoi(const char* text) {
  // A minus sign and at most 18 digits, which is what the game writes, is read here: no sum of
  // them overflows 64 bits. Anything else takes the C library's way.
  const char* digits = text[0] == '-' ? text + 1 : text;
  if (*digits >= '0' && *digits <= '9') {
    long long value = 0;
    const char* p = digits;
    for (; *p >= '0' && *p <= '9' && p - digits < 18; ++p) value = value * 10 + (*p - '0');
    // A digit still standing here means the loop stopped at its limit of 18, so the sum is
    // incomplete and strtoll reads the text again from the start.
    if (!(*p >= '0' && *p <= '9')) {
      if (digits != text) value = -value;
      if (value > INT_MAX) return INT_MAX;
      if (value < INT_MIN) return INT_MIN;
      return static_cast<int>(value);
    }
  }
  long long value = std::strtoll(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

float ScriptAtof(const char* text) {
  // A text of digits, points and minus signs only, as the game writes its numbers, has no sign
  // "+", blank, exponent, hexadecimal or infinity that the two ways could read apart: from_chars
  // finds the same nearest double as strtod, more quickly. Anything else goes to qln_atof.
  size_t n = 0;
  for (; text[n] != '\0'; ++n)
    if (!((text[n] >= '0' && text[n] <= '9') || text[n] == '.' || text[n] == '-'))
      return qln_atof(text);
  double value = 0.0;
  // Fails for an empty text, a lone "-" or a number beyond a double's range, which then take the
  // other way. Only the leading number counts: "1.2.3" gives 1.2.
  if (std::from_chars(text, text + n, value).ec != std::errc()) return qln_atof(text);
  return static_cast<float>(value);
}

// Gives fixed words only: marks and keywords by their table text, an empty token as nothing and
// anything else as "...". Error messages built from it therefore do not quote names or values out
// of the file.
const char* ShownToken(const CToken& token) {
  if (token.text[0] == '\0') return "";
  switch (token.type) {
    case TOK_EQUALS:
    case TOK_QUOTE:
    case TOK_LBRACE:
    case TOK_RBRACE:
    case TOK_LPAREN:
    case TOK_RPAREN:
    case TOK_COMMA: return CLexer::GetString(static_cast<int>(token.type));
    default: break;
  }
  if (token.type >= TOK_FIRST_KEYWORD && token.type <= TOK_LAST_KEYWORD) {
    const char* word = CLexer::GetString(static_cast<int>(token.type));
    if (word != nullptr) return word;
  }
  return "...";
}

bool CVXTimeID::operator==(const CVXTimeID& other) const {
  // Field by field: the date's fill byte is not part of the date.
  return date.hour == other.date.hour && date.day == other.date.day &&
         date.month == other.date.month && date.year == other.date.year && id == other.id;
}

CVXParser::CVXParser(const char* file, const char* mode) : _pLexer(new CLexer(file, mode)) {}

// The parser owns its lexer however it came by it, so one handed to the constructor, as in
// ReadInclude, must come from new and have no other owner.
CVXParser::~CVXParser() { delete _pLexer; }

bool CVXParser::Take() { return _pLexer != nullptr && _pLexer->getTok() != 0; }

// Never null for want of a lexer: a shared end-of-file token stands in, so the reading loops end
// by their usual test. Callers must not write to it.
CToken* CVXParser::Peek() {
  static CToken endOfFile(TOK_EOF, "");
  return _pLexer ? _pLexer->peek() : &endOfFile;
}

// ---------------------------------------------------------------------------------------------
// Statements and lists

int CVXParser::ParseSimpleStatement() {
  CToken* next = Peek();
  // The "}" is only seen here, not consumed. The caller has to take it, as ParseBlockStatement and
  // ParseTopLevelObj do, or the next call stops at the same place.
  if (next->type == TOK_RBRACE) return PARSE_DONE;
  if (next->type == TOK_EOF) return PARSE_END_OF_FILE;
  if (!Take()) return PARSE_END_OF_FILE;
  CopyToken(_Key, *_pLexer);
  if (!Take()) return PARSE_END_OF_FILE;
  // Two tokens are gone by now and _Key is already the new one, while _Operator and _Value are
  // still those of an earlier statement. Given "a b = 3 c = 4", repeated calls drop "a b", then "=
  // 3", and then read "c = 4".
  if (_pLexer->GetToken().type != TOK_EQUALS) return PARSE_MALFORMED;
  CopyToken(_Operator, *_pLexer);
  // A value that the end of the file ends is still the statement's value.
  const bool more = Take();
  CopyToken(_Value, *_pLexer);
  if (!more && _Value.type == TOK_EOF) return PARSE_END_OF_FILE;
  return PARSE_STATEMENT;
}

// Consumes the closing "}" and passes over malformed statements, so callers see only a statement,
// the end of the block or the end of the file. When the value is "{", the parser stands inside the
// nested block, which the caller must read or skip before it asks for the next statement.
int CVXParser::ParseBlockStatement() {
  for (;;) {
    int result = ParseSimpleStatement();
    if (result == PARSE_DONE) Take();
    if (result != PARSE_MALFORMED) return result;
  }
}

// True only when a comma and the "}" after it were both consumed. In "1, 2 }" the first comma is
// taken and the answer is false, so the list goes on at 2.
bool CVXParser::CommaEndsList() {
  if (Peek()->type != TOK_COMMA) return false;
  Take();
  if (Peek()->type != TOK_RBRACE) return false;
  Take();
  return true;
}

// Expects the opening "{" to be taken already, hence the starting depth of 1. For "a = { 1 } }"
// the depth goes 2, 1, 0, and the last brace is consumed before returning.
int CVXParser::SkipBlock() {
  int depth = 1;
  for (;;) {
    CToken* next = Peek();
    if (next->type == TOK_EOF) return PARSE_END_OF_FILE;
    if (next->type == TOK_RBRACE) --depth;
    if (next->type == TOK_LBRACE) ++depth;
    Take();
    if (depth == 0) return PARSE_DONE;
  }
}

// The number lists share everything but what they do with a number.
template <class Store>
int CVXParser::ReadNumbers(Store store) {
  for (;;) {
    CToken* next = Peek();
    if (next->type == TOK_RBRACE) break;
    if (next->type == TOK_EOF) return PARSE_END_OF_FILE;
    Take();
    // The peeked token is read after Take, here and in the other list readers, so the lexer must
    // leave it in place until the next peek.
    if (next->type != TOK_NUMBER) continue;  // anything else is dropped
    store(next->text);
    if (CommaEndsList()) return PARSE_DONE;
  }
  Take();
  return PARSE_DONE;
}

// Zero is stored at most once, other repeated numbers each time: "0 5 5 0" gives 0, 5, 5.
int CVXParser::ParseListValues(CList<int>& list) {
  return ReadNumbers([&](const char* text) {
    int value = ScriptAtoi(text);
    if (value != 0 || !list.Contains(0)) list.AddTail(value);
  });
}

int CVXParser::ParseListValues(CList<short>& list) {
  return ReadNumbers([&](const char* text) {
    const short value = static_cast<short>(ScriptAtoi(text));
    if (value != 0 || !list.Contains(0)) list.AddTail(value);
  });
}

float CVXParser::FiniteListNumber(const char* text) {
  const float value = ScriptAtof(text);
  // This test has to come first: a NaN compares false with both bounds and would pass the range
  // check below.
  if (!std::isfinite(value)) RefuseValue("holds a number that is not finite");
  if (value < -SCRIPT_MOST_FRACTION || value > SCRIPT_MOST_FRACTION)
    RefuseValue("holds a number out of range");
  return value;
}

int CVXParser::ParseListValues(CList<float>& list) {
  return ReadNumbers([&](const char* text) { list.AddTail(FiniteListNumber(text)); });
}

// Numbers past the capacity are checked but not stored, and places without a number keep what the
// caller put there. With a capacity of 3, "1 2 3 4" fills three places and drops the 4.
int CVXParser::ParseListValues(float* array, int capacity) {
  int n = 0;
  return ReadNumbers([&](const char* text) {
    const float value = FiniteListNumber(text);
    if (n < capacity) array[n] = value;
    ++n;
  });
}

// Without a TagToID link each tag gives 0, so nothing is added, yet the list is still read to its
// end.
int CVXParser::ParseCountryListValues(CList<int>& countries) {
  for (;;) {
    CToken* next = Peek();
    if (next->type == TOK_RBRACE) break;
    if (next->type == TOK_EOF) return PARSE_END_OF_FILE;
    Take();
    if (next->type != TOK_STRING) {
      if (Peek()->type == TOK_RBRACE) {
        Take();
        return PARSE_DONE;
      }
      continue;
    }
    // An unknown tag names no country: it is skipped, never read as country 0.
    const int id = gScriptLinks.TagToID ? gScriptLinks.TagToID(next->text) : 0;
    if (id != 0) countries.AddTail(id);
  }
  Take();
  return PARSE_DONE;
}

// Stricter than the number lists: a token that is no number, the end of the file included, makes
// the list malformed and is left unread. Ids added before it stay in the list.
int CVXParser::ParseIDList(unsigned long type, CList<CVXID>& list) {
  for (;;) {
    CToken* next = Peek();
    if (next->type == TOK_RBRACE) break;
    if (next->type != TOK_NUMBER) return PARSE_MALFORMED;
    Take();
    int value = ScriptAtoi(next->text);
    // Tested before the cast to unsigned, where -1 would turn into the id 4294967295.
    if (value < 0) return PARSE_MALFORMED;
    list.AddTail(CVXID(static_cast<uint16_t>(type), static_cast<uint32_t>(value)));
    if (CommaEndsList()) return PARSE_DONE;
  }
  Take();
  return PARSE_DONE;
}

int CVXParser::ParseTimeIDList(unsigned long type, CList<CVXTimeID>& list) {
  // Kept outside the loop, so a field that one entry's date leaves out keeps the value from the
  // entry before.
  CDate date{};
  for (;;) {
    CToken* next = Peek();
    if (next->type == TOK_RBRACE) break;
    if (next->type == TOK_EOF) return PARSE_MALFORMED;
    int result = date.ParseFields(*this);
    if (result != 0) return result;
    next = Peek();
    // ParseFields returns 0 at the end of the file as well as at the "}"; a date cut off by the
    // end of the file is caught here, since no number follows it.
    if (next->type != TOK_NUMBER) return PARSE_MALFORMED;
    Take();
    int value = ScriptAtoi(next->text);
    if (value < 0) return PARSE_MALFORMED;
    CVXTimeID entry;
    entry.date = date;
    entry.id = CVXID(static_cast<uint16_t>(type), static_cast<uint32_t>(value));
    list.AddTail(entry);
    if (CommaEndsList()) return PARSE_DONE;
  }
  Take();
  return PARSE_DONE;
}

// The message is cut to the buffer on purpose.
#pragma GCC diagnostic push
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wformat-truncation"
#endif
// Shows the tokens of the last statement read. The lexer counts lines from 0, hence the 1 added,
// and its line is the one reached by now, which may lie past the statement.
void CVXParser::ParseError(const char* reason) {
  static char buffer[1024];
  std::snprintf(buffer, sizeof buffer, "ERROR : (%s) '%s %s %s' Line = %u file = %s", reason,
                ShownToken(_Key), ShownToken(_Operator), ShownToken(_Value),
                _pLexer ? _pLexer->GetLine() + 1 : 1, _pLexer ? _pLexer->GetFileName() : "");
  // Passed through "%s" so that a percent sign in the file name is not taken as a format.
  _AssertRelease("%s", buffer);
}

void CVXParser::RefuseValue(const char* why) {
  static char buffer[1024];
  std::snprintf(buffer, sizeof buffer, "ERROR : (%s %s) Line = %u file = %s", ShownToken(_Key), why,
                _pLexer ? _pLexer->GetLine() + 1 : 1, _pLexer ? _pLexer->GetFileName() : "");
  _AssertRelease("%s", buffer);
}
#pragma GCC diagnostic pop

// Both bounds are allowed values. Since ScriptAtoi saturates, "3000000000" checked against 0 to
// 100 arrives as 2147483647 and is refused; it cannot wrap into the range.
int CVXParser::ValueInt(int low, int high) {
  const int value = ScriptAtoi(_Value.text);
  if (value < low || value > high) {
    char why[64];
    std::snprintf(why, sizeof why, "out of range %d to %d", low, high);
    RefuseValue(why);
  }
  return value;
}

float CVXParser::ValueFloat(float low, float high) {
  const float value = ScriptAtof(_Value.text);
  // A NaN would slip through the comparison below, which is false for it on both sides.
  if (!std::isfinite(value)) RefuseValue("is no finite number");
  if (value < low || value > high) {
    char why[96];
    std::snprintf(why, sizeof why, "out of range %g to %g", static_cast<double>(low),
                  static_cast<double>(high));
    RefuseValue(why);
  }
  return value;
}

// ---------------------------------------------------------------------------------------------
// The top level

int CVXParser::ParseTopLevelObj() {
  // Cleared for each object, so nothing left by an earlier one is seen while this one is read.
  _pCurrentCountry = nullptr;
  int result = ParseSimpleStatement();
  Tickle();
  if (result == PARSE_END_OF_FILE || result == PARSE_MALFORMED) return result;
  if (result == PARSE_DONE) {
    Take();  // a stray "}" at the top level is dropped
    return PARSE_DONE;
  }

  // The reader gets the parser just after the "{". Without a reader the block is skipped whole,
  // which leaves the next call at a statement and not in the middle of this block. The reader's
  // result is passed up, so PARSE_MALFORMED from it ends Parse.
  auto block = [&](int (*reader)(CVXParser&)) -> int {
    if (_Value.type != TOK_LBRACE) ParseError("No left curly");
    return reader ? reader(*this) : SkipBlock();
  };

  switch (_Key.type) {
    case KW_COUNTRY:
      // The result is dropped: if the file ended inside the block, the next call finds that end
      // for itself. The loading bar moves one step for each country statement, read or not.
      if (_Value.type == TOK_LBRACE) ParseCountry();
      if (gScriptLinks.StepLoadingBar) gScriptLinks.StepLoadingBar();
      return PARSE_DONE;
    case KW_PROVINCE:
      if (_Value.type == TOK_LBRACE) ParseProvince();
      return PARSE_DONE;
    case KW_GLOBALDATA: return block(gScriptLinks.ReadGlobalData);
    case KW_EYR:
      if (_Value.type != TOK_LBRACE) ParseError("No left curly");
      return ParseEYR();
    case KW_MAP: return block(gScriptLinks.ReadMap);
    case KW_INTERFACE:
      if (_Value.type != TOK_LBRACE) ParseError("No left curly");
      return ParseInterface();
    case KW_HEADER: return block(gScriptLinks.ReadHeader);
    case KW_NAME: {
      const char* text = TextStrings.GetString(_Value.text);
      // GetString gives a fixed text, not null, for a key it does not hold. The name is then taken
      // as written in the file.
      if (Windows::stricmp(text, UNKNOWN_STRING) == 0) text = _Value.text;
      Kestrel::CopyText(_szName, sizeof _szName, text);
      if (gScriptLinks.SetScenarioName) gScriptLinks.SetScenarioName(text);
      // A name also clears the panel text and the saved country, so "panel" and "saved" take
      // effect only when they follow "name" in the file.
      if (gScriptLinks.SetPanelText) gScriptLinks.SetPanelText("");
      if (gScriptLinks.SetSavedCountry) gScriptLinks.SetSavedCountry(0);
      return PARSE_DONE;
    }
    case KW_PANEL:
      if (gScriptLinks.SetPanelText) gScriptLinks.SetPanelText(_Value.text);
      return PARSE_DONE;
    case KW_SAVED:
      if (gScriptLinks.SetSavedCountry)
        gScriptLinks.SetSavedCountry(gScriptLinks.TagToID ? gScriptLinks.TagToID(_Value.text) : 0);
      return PARSE_DONE;
    case KW_COMBAT:
      if (gScriptLinks.ReadCombat)
        return gScriptLinks.ReadCombat(*this) ? PARSE_DONE : PARSE_MALFORMED;
      // Only a "{" opens something to skip; a plain value was consumed with the statement.
      return _Value.type == TOK_LBRACE ? SkipBlock() : PARSE_DONE;
    case KW_INCLUDE: {
      char file[CToken::TEXT_SIZE];
      std::snprintf(file, sizeof file, "%s", _Value.text);
      return ReadInclude(file);
    }
    case KW_EVENT:
      if (!IsSafeDataName(_Value.text)) ParseError("Event file outside the data folder");
      if (gScriptLinks.ReadEventFile) gScriptLinks.ReadEventFile(_Value.text);
      return PARSE_DONE;
    case KW_HISTORY:
    case KW_SLEEPEVENT: {
      // Without a link the ids go into this list and are thrown away, because they must be
      // consumed either way for the next statement to be found.
      CList<CVXID> scratch;
      CList<CVXID>* list =
          gScriptLinks.EventList ? gScriptLinks.EventList(_Key.type == KW_SLEEPEVENT) : nullptr;
      ParseIDList(7, list ? *list : scratch);
      return PARSE_DONE;
    }
    default: ParseError("Illegal top level object");
  }
}

int CVXParser::ReadInclude(const char* file) {
  if (!IsSafeDataName(file)) ParseError("Included file outside the data folder");
  if (_IncludeDepth >= MAX_INCLUDE_DEPTH) ParseError("Includes nested too deep");
  // Raised only after both checks, so an error reported there leaves the count as it was.
  ++_IncludeDepth;
  try {
    char path[CLexer::NAME_SIZE];
    bool outside = false;
    std::FILE* stream = OpenIncludedFile(file, path, sizeof path, outside);
    // Asked before the null test, since a file leading outside also comes back as null and would
    // be reported as one that could not be opened.
    if (outside) ParseError("Included file outside the data folder");
    if (stream == nullptr) _AssertRelease("Couldn't open file:%s\n", file);
    // The nested parser has its own lexer and statement tokens, so the including file goes on
    // where it stood. Both share gScriptLinks, and what the included file sets there stays.
    CVXParser nested(new CLexer(stream, path));
    for (;;) {
      Tickle();
      int result = nested.ParseTopLevelObj();
      if (result == PARSE_END_OF_FILE) break;
      // A malformed statement ends the included file only: PARSE_DONE still goes back, and the
      // including file is read on.
      if (result == PARSE_MALFORMED) {
        mydebug("got a parsing error at line %d\n",
                static_cast<int>(nested._pLexer->GetLine() + 1));
        break;
      }
    }
  } catch (...) {
    // The count outlives this parser. Without the step back, each failed include would use up one
    // level for good, until later files hit the limit.
    --_IncludeDepth;
    throw;
  }
  --_IncludeDepth;
  return PARSE_DONE;
}

// Returns 0 both at the end of the file and after a malformed top-level statement; only the debug
// message tells them apart.
int CVXParser::Parse() {
  for (;;) {
    Tickle();
    int result = ParseTopLevelObj();
    if (result == PARSE_MALFORMED) {
      mydebug("got a parsing error at line %d\n",
              _pLexer ? static_cast<int>(_pLexer->GetLine() + 1) : 0);
      return 0;
    }
    if (result == PARSE_END_OF_FILE) return 0;
  }
}

// Reads the first three top-level objects, whatever they are, and returns the result of the third.
// A shorter file does no harm to the count: further calls just report its end again.
int CVXParser::ParseOnlyHeader() {
  ParseTopLevelObj();
  ParseTopLevelObj();
  return ParseTopLevelObj();
}

int CVXParser::ParseOnlyName() { return ParseOnlyHeader(); }

int CVXParser::ParseCountry() {
  Tickle();
  for (;;) {
    int result = ParseBlockStatement();
    if (result == PARSE_DONE) Tickle();
    if (result != PARSE_STATEMENT) return result;
    if (_Key.type != KW_TAG) ParseError("tag HAS to be first in country");
    // A tag whose value is no plain string is passed over, and the next statement has to be a tag
    // again.
    if (_Value.type != TOK_STRING) continue;
    int id = gScriptLinks.TagToID ? gScriptLinks.TagToID(_Value.text) : 0;
    if (id == 0) ParseError("unknown tag");
    // The reader goes on in the same block, behind the tag, and must consume the country's "}".
    // SkipBlock does the same from this point.
    if (gScriptLinks.ReadCountry)
      gScriptLinks.ReadCountry(*this, id);
    else
      SkipBlock();
    Tickle();
    return PARSE_DONE;
  }
}

int CVXParser::ParseProvince() {
  for (;;) {
    int result = ParseBlockStatement();
    if (result != PARSE_STATEMENT) return result;
    if (_Key.type != KW_ID) ParseError("id HAS to be first in province");
    if (_Value.type != TOK_NUMBER) return PARSE_DONE;
    int id = ScriptAtoi(_Value.text);
    // Ids 0 to 2607 are accepted, both ends included.
    if (id < 0 || id > 2607) ParseError("illegal province id");
    if (gScriptLinks.ReadProvince)
      gScriptLinks.ReadProvince(*this, id);
    else
      SkipBlock();
    return PARSE_DONE;
  }
}

int CVXParser::ParseEYR() {
  // Without a player the block is still consumed, up to its "}", so that the statements after it
  // are read as usual.
  if (!(gScriptLinks.HasPlayer && gScriptLinks.HasPlayer())) return SkipBlock();
  if (gScriptLinks.InitEYR) gScriptLinks.InitEYR();
  for (;;) {
    int result = ParseBlockStatement();
    if (result != PARSE_STATEMENT) return result;
    switch (_Key.type) {
      case KW_HISTORY:
        // SkipBlock is right only after a "{". After a plain value it would take the "}" of the
        // enclosing block for its own and swallow the pages that follow.
        if (gScriptLinks.ReadEYRHistory)
          gScriptLinks.ReadEYRHistory(*this);
        else if (_Value.type == TOK_LBRACE)
          SkipBlock();
        break;
      case KW_AIR:
      case KW_LAND:
      case KW_NAVAL:
        // One reader serves the three pages and is passed no page number; the key still held by
        // the parser tells which one it is.
        if (gScriptLinks.ReadEYRGraph)
          gScriptLinks.ReadEYRGraph(*this);
        else if (_Value.type == TOK_LBRACE)
          SkipBlock();
        break;
      default: ParseError("unknown EYR page");
    }
  }
}

int CVXParser::ParseInterface() {
  if (!(gScriptLinks.HasPlayer && gScriptLinks.HasPlayer())) return SkipBlock();
  for (;;) {
    int result = ParseBlockStatement();
    if (result != PARSE_STATEMENT) return result;
    // Worked out for each key, though only the plain settings use it; blocks read their content
    // from the parser.
    const int value = ScriptAtoi(_Value.text);
    switch (_Key.type) {
      case KW_MAP: {
        if (_Value.type != TOK_LBRACE) ParseError("No left curly");
        CPoint point;
        // Set first because the block may leave out a coordinate, which then counts as 0.
        point.x = point.y = 0;
        point.ParseFields(*this);
        if (gScriptLinks.SetMapFocus) gScriptLinks.SetMapFocus(point.x, point.y);
        break;
      }
      case KW_MOUSE: {
        if (_Value.type != TOK_LBRACE) ParseError("No left curly");
        // Takes the coordinates when there is no mouse position to fill, so the block is consumed
        // all the same.
        CPoint scratch;
        scratch.x = scratch.y = 0;
        CPoint* mouse = gScriptLinks.MousePosition ? gScriptLinks.MousePosition() : nullptr;
        (mouse ? mouse : &scratch)->ParseFields(*this);
        break;
      }
      case KW_MAPMODE:
        if (gScriptLinks.SetColorCoding) gScriptLinks.SetColorCoding(value);
        break;
      case KW_ZOOM:
        if (gScriptLinks.SetZoomLevel) gScriptLinks.SetZoomLevel(value);
        break;
      case KW_TUTORIAL:
        if (gScriptLinks.SetTutorialPart) gScriptLinks.SetTutorialPart(value);
        break;
      case KW_GROUP1:
      case KW_GROUP2:
      case KW_GROUP3:
      case KW_GROUP4:
      case KW_GROUP5:
      case KW_GROUP6:
      case KW_GROUP7:
      case KW_GROUP8:
      case KW_GROUP9:
      case KW_GROUP0: {
        // group1 is group 0, ..., group9 is group 8 and group0 is group 9.
        const int group = _Key.type == KW_GROUP0 ? 9 : static_cast<int>(_Key.type - KW_GROUP1);
        if (_Value.type != TOK_LBRACE) ParseError("No left curly");
        // The group number is settled before the loop because the statements inside replace _Key.
        // A null list still has its ids read, and they are dropped.
        CList<CVXID>* ids = gScriptLinks.UnitGroup ? gScriptLinks.UnitGroup(group) : nullptr;
        for (;;) {
          int inner = ParseBlockStatement();
          if (inner == PARSE_DONE) break;
          if (inner == PARSE_END_OF_FILE) return PARSE_END_OF_FILE;
          if (_Key.type != KW_ID || _Value.type != TOK_LBRACE)
            ParseError("not id field in unitlist");
          CVXID id = NOID;
          id.ParseFields(*this);
          // Ids that name no existing object are left out, and without an ObjectExists link none
          // is added.
          if (ids && gScriptLinks.ObjectExists && gScriptLinks.ObjectExists(id)) ids->AddTail(id);
        }
        break;
      }
      default: ParseError("unknown interface data");
    }
  }
}

// Expects the "{" to be taken already, as SkipBlock does; unlike the top-level "map" statement it
// makes no check of its own.
int CVXParser::ParseMap() {
  return gScriptLinks.ReadMap ? gScriptLinks.ReadMap(*this) : SkipBlock();
}

// Null when no link is set, so the caller has to allow for having no map to write.
CLScript* CVXParser::GetMap() {
  return gScriptLinks.MapScript ? gScriptLinks.MapScript() : nullptr;
}
