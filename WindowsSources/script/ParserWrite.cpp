// The writing side of CVXParser: the token writer and the saved game's order of blocks.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/Point.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "script/ScriptLinks.h"

namespace {

const CToken kNewline(TOK_NEWLINE, "\n");

CLScript* ListOrEmpty(CLScript* (*source)()) {
  CLScript* tree = source ? source() : nullptr;
  return tree ? tree : new CLSList;
}

// While a saved game is written, its bytes gather in one buffer: the caller's text, or for a
// stream a buffer that goes to it in large chunks. The millions of small writes of a large world
// were a third of saving it. Writes of any other parser go straight to its stream.
struct SaveBuffer {
  const CVXParser* parser = nullptr;
  std::FILE* file = nullptr;  // none when the bytes gather into a text
  bool erredBefore = false;   // the stream's error flag when the save began
  std::string* bytes = nullptr;
  char* cursor = nullptr;
  char* limit = nullptr;
};
thread_local SaveBuffer* gSaveBuffer = nullptr;
constexpr size_t kSaveBufferSize = size_t{1} << 20;
// A text is first made as large as the last one written, and a little more: a save of the same
// world needs no second buffer.
thread_local size_t gLastTextSize = 0;

size_t Used(const SaveBuffer& buffer) {
  return static_cast<size_t>(buffer.cursor - buffer.bytes->data());
}

void Point(SaveBuffer& buffer, size_t used) {
  buffer.cursor = buffer.bytes->data() + used;
  buffer.limit = buffer.bytes->data() + buffer.bytes->size();
}

int Flush(SaveBuffer& buffer) {
  const size_t n = Used(buffer);
  Point(buffer, 0);
  // A large write can count a refused chunk as written: the stream's error flag tells.
  const bool written = n == 0 || (fwrite_unlocked(buffer.bytes->data(), 1, n, buffer.file) == n &&
                                  (buffer.erredBefore || !ferror_unlocked(buffer.file)));
  return written ? 0 : PARSE_MALFORMED;
}

// Room for n more bytes: the stream's chunk written out, or the text made larger.
int MakeRoom(SaveBuffer& buffer, size_t n) {
  if (buffer.file) {
    if (int result = Flush(buffer)) return result;
    if (static_cast<size_t>(buffer.limit - buffer.cursor) >= n) return 0;
  }
  const size_t used = Used(buffer);
  buffer.bytes->resize(std::max(2 * buffer.bytes->size(), used + n));
  Point(buffer, used);
  return 0;
}

// Copies n bytes in a few moves of fixed size: the texts of a save are a few bytes long, where
// a copy of any length starts slowly.
inline void CopyShort(char* to, const char* from, size_t n) {
  if (n >= 8) {
    uint64_t head = 0, tail = 0;
    for (; n > 16; n -= 8, from += 8, to += 8) {
      std::memcpy(&head, from, 8);
      std::memcpy(to, &head, 8);
    }
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4) {
    uint32_t head = 0, tail = 0;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

// The text, then a blank when asked for.
int Put(SaveBuffer& buffer, const char* text, size_t n, bool blank) {
  if (static_cast<size_t>(buffer.limit - buffer.cursor) <= n)
    if (int result = MakeRoom(buffer, n + 1)) return result;
  CopyShort(buffer.cursor, text, n);
  buffer.cursor += n;
  if (blank) *buffer.cursor++ = ' ';
  return 0;
}

int Put(std::FILE* file, const char* text, size_t n, bool blank) {
  // One writer owns the stream: the unlocked calls spare a lock per token.
  if (fwrite_unlocked(text, 1, n, file) != n) return PARSE_MALFORMED;
  return blank && fputc_unlocked(' ', file) == EOF ? PARSE_MALFORMED : 0;
}

// The buffer the parser's save gathers in, if it is saving.
SaveBuffer* BufferOf(const CVXParser* parser) {
  SaveBuffer* buffer = gSaveBuffer;
  return buffer != nullptr && buffer->parser == parser ? buffer : nullptr;
}

// Writes the blocks with their bytes gathering in the buffer.
template <class Blocks>
int Gathered(SaveBuffer& buffer, Blocks blocks) {
  SaveBuffer* const outer = gSaveBuffer;
  gSaveBuffer = &buffer;
  if (gScriptLinks.SavedGameWriting) gScriptLinks.SavedGameWriting(true);
  // Left as it was found whatever happens: a failure the game throws ends the save here.
  struct Restore {
    SaveBuffer* outer;
    ~Restore() {
      gSaveBuffer = outer;
      if (gScriptLinks.SavedGameWriting) gScriptLinks.SavedGameWriting(false);
    }
  } restore{outer};
  return blocks();
}

}  // namespace

int CVXParser::Write(const CToken& token) { return Write(token.type, token.text); }

int CVXParser::Write(CVXTokenType type, const char* text) {
  if (text == nullptr) text = "";
  return Write(type, text, strnlen(text, CToken::TEXT_SIZE - 1));
}

int CVXParser::Write(CVXTokenType type, const char* text, size_t length) {
  // A token holds at most TEXT_SIZE - 1 characters of its text.
  const size_t n = length < CToken::TEXT_SIZE - 1 ? length : CToken::TEXT_SIZE - 1;
  bool blank = true;
  switch (type) {
    case TOK_QUOTE:
    case TOK_STRING:
    case TOK_NEWLINE:
    case TOK_INDENT:
    case TOK_BLANK: blank = false; break;
    default: break;
  }
  if (SaveBuffer* buffer = BufferOf(this)) return Put(*buffer, text, n, blank);
  std::FILE* file = _pLexer ? _pLexer->GetFile() : nullptr;
  if (file == nullptr) return PARSE_MALFORMED;
  return Put(file, text, n, blank);
}

int CVXParser::WriteMany(const CToken& token, int count) {
  for (int i = 0; i < count; ++i)
    if (int result = Write(token)) return result;
  return 0;
}

int CVXParser::Write(const char (&text)[256]) {
  if (SaveBuffer* buffer = BufferOf(this))
    return Put(*buffer, text, strnlen(text, sizeof text), true);
  std::FILE* file = _pLexer ? _pLexer->GetFile() : nullptr;
  if (file == nullptr) return PARSE_MALFORMED;
  return Put(file, text, strnlen(text, sizeof text), true);
}

int CVXParser::WriteText(const char* text) { return WriteText(text, std::strlen(text)); }

int CVXParser::WriteText(const char* text, size_t length) {
  if (SaveBuffer* buffer = BufferOf(this)) return Put(*buffer, text, length, false);
  std::FILE* file = _pLexer ? _pLexer->GetFile() : nullptr;
  if (file == nullptr) return PARSE_MALFORMED;
  return Put(file, text, length, false);
}

int CVXParser::WriteQuoted(const char* text) {
  // Escape into a bounded buffer: at most 511 characters of the name, each quote doubled.
  char escaped[2 * CToken::TEXT_SIZE];
  int n = 0;
  for (int kept = 0; text[kept] != '\0' && kept < CToken::TEXT_SIZE - 1; ++kept) {
    if (text[kept] == '"') escaped[n++] = '"';
    escaped[n++] = text[kept];
  }
  if (int result = Write(TOK_QUOTE, "\"", 1)) return result;
  if (int result = WriteText(escaped, static_cast<size_t>(n))) return result;
  if (int result = Write(TOK_QUOTE, "\"", 1)) return result;
  return Write(TOK_BLANK, " ", 1);
}

int CVXParser::WriteScript(CLScript* node) { return node ? node->Write(*this, 0) : 0; }

// Builds key = value, writes it at depth 0 after the given number of newlines and frees it as
// it goes.
int CVXParser::WriteEntry(CVXTokenType key, CLScript* value, int newlines) {
  int result = WriteMany(kNewline, newlines);
  CLSymbol* symbol = new CLSymbol(key, value);
  symbol->AddRef();
  if (result != 0) {
    CLScript::Release(symbol);
    return result;
  }
  return CLScript::WriteAndRelease(symbol, *this, 0);
}

int CVXParser::Write() {
  std::FILE* file = _pLexer ? _pLexer->GetFile() : nullptr;
  if (file == nullptr) return PARSE_MALFORMED;
  std::string bytes(kSaveBufferSize + CToken::TEXT_SIZE * 2, '\0');
  SaveBuffer buffer{this, file, ferror_unlocked(file) != 0, &bytes};
  Point(buffer, 0);
  const int result = Gathered(buffer, [this] { return WriteBlocks(); });
  const int flushed = Flush(buffer);
  return result != 0 ? result : flushed;
}

int CVXParser::Write(std::string& text) {
  text.assign(std::max(gLastTextSize + gLastTextSize / 8, kSaveBufferSize), '\0');
  SaveBuffer buffer{this, nullptr, false, &text};
  Point(buffer, 0);
  const int result = Gathered(buffer, [this] { return WriteBlocks(); });
  text.resize(Used(buffer));
  gLastTextSize = text.size();
  return result;
}

int CVXParser::WriteBlocks() {
  const CScriptLinks& links = gScriptLinks;
  const bool multiPlayer = links.IsMultiPlayer && links.IsMultiPlayer();

  const char* name = links.ScenarioName ? links.ScenarioName() : nullptr;
  if (int result = WriteEntry(KW_NAME, new CLString(name ? name : ""), 0)) return result;
  const int saved = multiPlayer || !links.PlayerCountry ? 0 : links.PlayerCountry();
  if (int result = WriteEntry(KW_SAVED, new CLID(CVXID(3, static_cast<uint32_t>(saved))), 0))
    return result;
  if (int result = WriteEntry(KW_HEADER, ListOrEmpty(links.HeaderScript), 0)) return result;
  if (int result = WriteEntry(KW_GLOBALDATA, ListOrEmpty(links.GlobalScript), 2)) return result;

  for (int id = 0; id <= 2607; ++id) {
    if (!(links.ShouldSaveProvince && links.ShouldSaveProvince(id) && links.ProvinceScript))
      continue;
    if (int result = WriteEntry(KW_PROVINCE, links.ProvinceScript(id), 2)) return result;
  }
  if (int result = Write(kNewline)) return result;

  for (int id = 0; id < 186 && links.CountryScript; ++id) {
    CLScript* country = links.CountryScript(id);
    if (country == nullptr) continue;
    if (int result = WriteEntry(KW_COUNTRY, country, 2)) return result;
  }

  if (int result = WriteEntry(KW_EYR, GetEYR(), 2)) return result;
  if (int result = WriteEntry(KW_MAP, ListOrEmpty(links.MapScript), 2)) return result;

  for (bool sleeping : {false, true}) {
    CLSList* numbers = new CLSList;
    if (CList<CVXID>* events = links.EventList ? links.EventList(sleeping) : nullptr)
      for (auto it = events->Head(); !it.IsNone(); it = it.Next())
        numbers->Append(new CLInteger(static_cast<int32_t>((*it).number)));
    if (int result = WriteEntry(sleeping ? KW_SLEEPEVENT : KW_HISTORY, numbers, 2)) return result;
  }

  const int files = links.EventFileCount ? links.EventFileCount() : 0;
  for (int i = 0; i < files; ++i)
    if (int result = WriteEntry(KW_EVENT, new CLString(links.EventFile(i)), 0)) return result;

  if (!multiPlayer)
    if (int result = WriteEntry(KW_INTERFACE, GetInterface(), 2)) return result;

  for (int province = 1; province <= 2607 && links.CombatCount && links.CombatScript; ++province) {
    const int battles = links.CombatCount(province);
    for (int i = 0; i < battles; ++i)
      if (int result = WriteEntry(KW_COMBAT, links.CombatScript(province, i), 2)) return result;
  }
  return 0;
}

CLSList* CVXParser::GetEYR() {
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_HISTORY, ListOrEmpty(gScriptLinks.EYRHistoryScript)));
  return list;
}

CLSList* CVXParser::GetInterface() {
  const CScriptLinks& links = gScriptLinks;
  CLSList* list = new CLSList;
  CPoint mouse;
  mouse.x = mouse.y = 0;
  if (CPoint* position = links.MousePosition ? links.MousePosition() : nullptr) mouse = *position;
  list->Append(new CLSymbol(KW_MOUSE, mouse.GetScript()));
  CPoint focus;
  focus.x = focus.y = 0;
  if (links.GetMapFocus) links.GetMapFocus(&focus.x, &focus.y);
  list->Append(new CLSymbol(KW_MAP, focus.GetScript()));
  list->Append(new CLSymbol(KW_MAPMODE, new CLInteger(links.GetMapMode ? links.GetMapMode() : 0)));
  list->Append(new CLSymbol(KW_ZOOM, new CLInteger(links.GetZoomLevel ? links.GetZoomLevel() : 0)));
  if (links.IsTutorial && links.IsTutorial())
    list->Append(new CLSymbol(KW_TUTORIAL,
                              new CLInteger(links.GetTutorialPart ? links.GetTutorialPart() : 0)));
  static const CVXTokenType groupKeys[10] = {KW_GROUP1, KW_GROUP2, KW_GROUP3, KW_GROUP4, KW_GROUP5,
                                             KW_GROUP6, KW_GROUP7, KW_GROUP8, KW_GROUP9, KW_GROUP0};
  for (int group = 0; group < 10; ++group) {
    CLSList* ids = new CLSList;
    if (CList<CVXID>* members = links.UnitGroup ? links.UnitGroup(group) : nullptr)
      for (auto it = members->Head(); !it.IsNone(); it = it.Next())
        ids->Append(new CLSymbol(KW_ID, (*it).GetScript()));
    list->Append(new CLSymbol(groupKeys[group], ids));
  }
  return list;
}

int CVXParser::WritePlayerUnits() {
  const CScriptLinks& links = gScriptLinks;
  auto writeTree = [&](CVXTokenType key, CLScript* value) {
    WriteEntry(key, value ? value : new CLSList, 0);
    Write(kNewline);
  };
  WriteText("globaldata = {\r\n");
  writeTree(KW_FLAGS, links.GlobalFlagsScript ? links.GlobalFlagsScript() : nullptr);
  WriteText("}\r\n");
  WriteText("\r\n");
  WriteText("country = {\r\n");
  char line[CToken::TEXT_SIZE + 16];
  const int country = links.PlayerCountry ? links.PlayerCountry() : 0;
  std::snprintf(line, sizeof line, "   tag = %s\r\n",
                links.IDToTag ? links.IDToTag(country) : "MIN");
  WriteText(line);
  WriteText("   ai = {\r\n");
  writeTree(KW_FLAGS, links.PlayerAIFlagsScript ? links.PlayerAIFlagsScript() : nullptr);
  WriteText("}\r\n");
  const int units = links.PlayerUnitCount ? links.PlayerUnitCount() : 0;
  for (int i = 0; i < units && links.PlayerUnitKind && links.PlayerUnitScript; ++i) {
    bool aboard = false;
    const int kind = links.PlayerUnitKind(i, &aboard);
    if (aboard) continue;  // carried units are written inside their carrier
    static const CVXTokenType keys[3] = {KW_AIRUNIT, KW_NAVALUNIT, KW_LANDUNIT};
    if (kind < 0 || kind > 2) continue;
    writeTree(keys[kind], links.PlayerUnitScript(i));
  }
  WriteText("}\r\n");
  return 0;
}
