// The tokenizer of script text.
#include "script/lexer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "WindowsCompat/Logging.h"
#include "core/Debug.h"
#include "script/DataFile.h"
#include "script/ScriptLinks.h"

const char* const UNKNOWN_STRING = "UNKNOWN STRING WANTED\n";

CText CLexer::_TokenTree;
const char* CLexer::_pQuickIndex[TOK_KIND_COUNT];
char CLexer::_Directive[CLexer::DIRECTIVE_SIZE];

// ---------------------------------------------------------------------------------------------
// CToken

void CToken::Init(CVXTokenType kind, const char* value) {
  type = kind;
  if (value == nullptr) value = "";
  size_t n = std::strlen(value);
  if (n > TEXT_SIZE - 1) n = TEXT_SIZE - 1;
  std::memcpy(text, value, n);
  text[n] = '\0';
}

CToken::CToken(int value) {
  type = TOK_NUMBER;
  std::snprintf(text, sizeof text, "%d", value);
}

CToken::CToken(bool value) { Init(TOK_BOOL, value ? "yes" : "no"); }

namespace {
bool gExactFractions = false;
}  // namespace

namespace {

// "%.4f" of a float in whole numbers: the value is m * 2^e, m below 2^24; m * 10^4 * 2^e rounded
// half to even, as printf rounds the exact value, gives the digits. Every float whose scaled
// value fits 64 bits (all but the infinities, NaNs and those beyond 2^49) was checked to give
// the bytes of to_chars; for the others, false.
bool FourDecimals(float value, char* text, size_t size, size_t* length) {
  if (size < 32) return false;
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const uint32_t biased = (bits >> 23) & 0xFFu;
  if (biased == 0xFFu) return false;
  const uint64_t mantissa = biased == 0 ? (bits & 0x7FFFFFu) : ((bits & 0x7FFFFFu) | 0x800000u);
  const int exponent = biased == 0 ? -149 : static_cast<int>(biased) - 150;
  const uint64_t scaled = mantissa * 10000u;  // below 2^38
  // Shifted by 63 or more, what is below 2^38 rounds to nothing.
  uint64_t rounded = 0;
  if (exponent >= 0) {
    if (exponent > 25) return false;
    rounded = scaled << exponent;
  } else if (exponent > -63) {
    const int shift = -exponent;
    rounded = scaled >> shift;
    const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (rounded & 1) != 0)) ++rounded;
  }
  char* p = text;
  if (bits >> 31) *p++ = '-';
  p = std::to_chars(p, text + size - 6, rounded / 10000).ptr;
  const unsigned fraction = static_cast<unsigned>(rounded % 10000);
  p[0] = '.';
  p[1] = static_cast<char>('0' + fraction / 1000);
  p[2] = static_cast<char>('0' + fraction / 100 % 10);
  p[3] = static_cast<char>('0' + fraction / 10 % 10);
  p[4] = static_cast<char>('0' + fraction % 10);
  p[5] = '\0';
  *length = static_cast<size_t>(p + 5 - text);
  return true;
}

}  // namespace

size_t FormatFraction(float value, char* text, size_t size) {
  if (std::isnan(value)) {
    KW_assert_failed("!isnan(Float)", __FILE__, __LINE__);
    value = 0.0f;
  }
  // "%.4f" as the "C" locale writes it, whatever locale the process runs in; with exact
  // fractions, as many more decimals as the value needs to read back the same.
  char* end = nullptr;
  if (size_t length = 0; FourDecimals(value, text, size, &length))
    end = text + length;
  else
    end = std::to_chars(text, text + size - 1, static_cast<double>(value), std::chars_format::fixed,
                        4)
              .ptr;
  for (int decimals = 5; gExactFractions && decimals <= 12; ++decimals) {
    float back = 0.0f;
    std::from_chars(text, end, back);
    if (back == value) break;
    end = std::to_chars(text, text + size - 1, static_cast<double>(value), std::chars_format::fixed,
                        decimals)
              .ptr;
  }
  *end = '\0';
  return static_cast<size_t>(end - text);
}

CToken::CToken(float value) {
  type = TOK_FLOAT;
  FormatFraction(value, text, sizeof text);
}

void SetExactFractions(bool exact) { gExactFractions = exact; }

CToken::CToken(const char* value) { Init(TOK_STRING, value); }

// ---------------------------------------------------------------------------------------------
// CText

CText::~CText() {
  delete[] _pKey;
  delete[] _pText;
  delete _pLower;
  delete _pHigher;
}

// Compares without case as the C library's tolower does in the "C" locale, which the game keeps.
static int CompareText(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int x = static_cast<signed char>(*a), y = static_cast<signed char>(*b);
    if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
    if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

static char* CopyText(const char* text) {
  size_t n = std::strlen(text) + 1;
  char* copy = new char[n];
  std::memcpy(copy, text, n);
  return copy;
}

char* CText::Insert(const char* key, const char* text, int id) {
  CText* node = this;
  while (node->_pKey != nullptr) {
    int order = CompareText(key, node->_pKey);
    if (order == 0) _AssertRelease(" Duplicate string in text database %s", key);
    CText*& child = order < 0 ? node->_pLower : node->_pHigher;
    if (child == nullptr) child = new CText;
    node = child;
  }
  node->_ID = id;
  node->_pKey = CopyText(key);
  node->_pText = CopyText(text);
  return node->_pText;
}

const CText* CText::FindNode(const char* key) const {
  const CText* node = this;
  while (node != nullptr && node->_pKey != nullptr) {
    int order = CompareText(key, node->_pKey);
    if (order == 0) return node;
    node = order < 0 ? node->_pLower : node->_pHigher;
  }
  return nullptr;
}

int CText::GetID(const char* key) const {
  const CText* node = FindNode(key);
  return node ? node->_ID : -1;
}

const char* CText::GetString(const char* key) const {
  const CText* node = FindNode(key);
  if (node) return node->_pText;
  mydebug("Unable to find string for tag: %s\n", key);
  return UNKNOWN_STRING;
}

const char* CText::GetString(int id) const {
  const CText* node = this;
  while (node != nullptr && node->_pKey != nullptr) {
    if (id == node->_ID) return node->_pText;
    node = id < node->_ID ? node->_pLower : node->_pHigher;
  }
  mydebug("Unable to find string for id: %d\n", id);
  return UNKNOWN_STRING;
}

int CText::Init(const char* file) {
  CLexer lexer(file, "r");
  for (;;) {
    if (lexer.getTok() == 0) return 1;
    CToken key = lexer.GetToken();
    if (lexer.getTok() == 0 || lexer.GetToken().type != TOK_EQUALS) return 0;
    if (lexer.getTok() == 0 && lexer.GetToken().type == TOK_EOF) return 0;
    Insert(key.text, lexer.GetToken().text, 0);
  }
}

// ---------------------------------------------------------------------------------------------
// CLexer

CLexer::CLexer(const char* file, const char* mode) {
  _pFile = OpenDataFile(file, mode, _szFileName, sizeof _szFileName);
  const bool writing = std::strpbrk(mode, "wa") != nullptr;
  if (_pFile == nullptr && !writing) _AssertRelease("Couldn't open file:%s\n", file);
}

CLexer::CLexer(std::FILE* stream, const char* name) : _pFile(stream) {
  std::snprintf(_szFileName, sizeof _szFileName, "%s", name ? name : "");
}

CLexer::~CLexer() {
  if (_pFile) std::fclose(_pFile);
}

namespace {
constexpr size_t kReadChunk = 64 * 1024;
}  // namespace

int CLexer::Refill() {
  if (_pFile == nullptr) return EOF;
  if (!_pBuffer) _pBuffer = std::make_unique<unsigned char[]>(kReadChunk);
  _Next = 0;
  _End = fread_unlocked(_pBuffer.get(), 1, kReadChunk, _pFile);
  return _End == 0 ? EOF : _pBuffer[_Next++];
}

inline int CLexer::ReadByte() { return _Next < _End ? _pBuffer[_Next++] : Refill(); }

// The byte given back is always the last one read, which the buffer still holds.
inline void CLexer::PushBack(int c) {
  if (c != EOF) --_Next;
}

void CLexer::TooLong(const char* what) {
  _Token.text[40] = '\0';
  _AssertRelease("ERROR : (%s too long) '%s' Line = %u file = %s", what, _Token.text, _nLine + 1,
                 _szFileName);
}

CVXTokenType CLexer::isSingleCharTok(char c) {
  switch (static_cast<unsigned char>(c)) {
    case '=': return TOK_EQUALS;
    case '"': return TOK_QUOTE;
    case '{': return TOK_LBRACE;
    case '}': return TOK_RBRACE;
    case '(': return TOK_LPAREN;
    case ')': return TOK_RPAREN;
    case ',': return TOK_COMMA;
    case '#':
    case '!':
    case ';': return TOK_COMMENT;
    case DIRECTIVE_BYTE: return TOK_DIRECTIVE;
    default: return TOK_NULL;
  }
}

namespace {

// The keywords by their text folded as CompareText folds it (A-Z only), in open addressing:
// every word of a script is looked up, and the tree's two dozen comparisons a word were most of
// reading a saved game. The folded texts lie together, apart from the table's wide rows.
constexpr size_t kKeywordSlots = 4096;
static_assert(kKeywordSlots >= 2 * KEYWORD_COUNT, "the table stays at most half full");
struct KeywordSlotEntry {
  uint16_t kind;  // 0 when empty
  uint16_t mark;  // the hash's high bits: most other words are told apart without the text
  uint32_t text;  // where its folded text starts in gKeywordTexts
  uint32_t length;
};
KeywordSlotEntry gKeywordSlots[kKeywordSlots];
std::string gKeywordTexts;
// No keyword is written as a number: a word of digits, points and minus signs is a number
// without looking it up. Set if the table ever holds such a keyword.
bool gNumberKeyword = false;

inline unsigned char FoldByte(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// The hash of a word, a byte at a time as the lexer reads it: a rotation and an exclusive or a
// byte (a multiplication a byte made this most of reading a word), mixed once at the end. A byte
// goes in with its bit 0x20 set, which gives A-Z and a-z alike, as folding does, in one step: two
// words the same when folded have the same hash (and others that share it are told apart by
// their texts).
constexpr uint32_t kWordHashStart = 0x811C9DC5u;
inline uint32_t WordHashStep(uint32_t hash, char c) {
  return ((hash << 5) | (hash >> 27)) ^ (static_cast<unsigned char>(c) | 0x20u);
}
inline uint32_t WordHashEnd(uint32_t hash) {
  hash ^= hash >> 15;
  hash *= 0x2C1B3C6Du;
  hash ^= hash >> 12;
  return hash;
}

uint32_t KeywordHash(const char* word) {
  uint32_t hash = kWordHashStart;
  for (; *word; ++word) hash = WordHashStep(hash, *word);
  return WordHashEnd(hash);
}

// Whether the word of that length folded is the folded text of that length. Eight bytes are
// folded and compared at once: A-Z (bytes below 0x80 only) take their bit 0x20.
bool SameFolded(const char* folded, size_t foldedLength, const char* word, size_t length) {
  if (foldedLength != length) return false;
  constexpr uint64_t kBytes = 0x0101010101010101u;
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t x = 0, y = 0;
    std::memcpy(&x, word + i, 8);
    std::memcpy(&y, folded + i, 8);
    const uint64_t low = x & (0x7F * kBytes);
    const uint64_t fromA = low + (0x80 - 'A') * kBytes;
    const uint64_t pastZ = low + (0x80 - 'Z' - 1) * kBytes;
    const uint64_t upper = fromA & ~pastZ & ~x & (0x80 * kBytes);
    if ((x | (upper >> 2)) != y) return false;
  }
  for (; i < length; ++i)
    if (folded[i] != static_cast<char>(FoldByte(word[i]))) return false;
  return true;
}

// The slot of the word of that hash: the one holding it, else the empty one where it would go.
size_t KeywordSlot(const char* word, size_t length, uint32_t hash, uint16_t* mark) {
  *mark = static_cast<uint16_t>(hash >> 16);
  size_t slot = hash & (kKeywordSlots - 1);
  for (;; slot = (slot + 1) & (kKeywordSlots - 1)) {
    const KeywordSlotEntry& entry = gKeywordSlots[slot];
    if (entry.kind == 0) return slot;
    if (entry.mark == *mark &&
        SameFolded(gKeywordTexts.data() + entry.text, entry.length, word, length))
      return slot;
  }
}

size_t KeywordSlot(const char* word, uint16_t* mark) {
  return KeywordSlot(word, std::strlen(word), KeywordHash(word), mark);
}

// What a byte is to a word: a blank ends it, a stop ends it and starts the next token, a number
// is made of number bytes only, and a zero byte ends the word's text where it stands.
enum : uint8_t { kBlankByte = 1, kStopByte = 2, kNumberByte = 4, kWordByte = 8, kZeroByte = 16 };
constexpr auto kByteClasses = [] {
  std::array<uint8_t, 256> classes{};
  classes.fill(kWordByte);
  classes[0] = kZeroByte;
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) classes[c] = kBlankByte;
  for (unsigned char c : {'=', '{', '}', ',', ';', '(', ')', '!', '#', '"'}) classes[c] = kStopByte;
  classes[DIRECTIVE_BYTE] = kStopByte;
  for (unsigned char c = '0'; c <= '9'; ++c) classes[c] = kNumberByte;
  classes['.'] = classes['-'] = kNumberByte;
  return classes;
}();

inline uint8_t ClassOf(int c) { return kByteClasses[static_cast<unsigned char>(c)]; }

bool IsNumberText(const char* text) {
  for (; *text; ++text)
    if (ClassOf(*text) != kNumberByte) return false;
  return true;
}

// The kind of a word of that length and hash, which holds number bytes only or not.
CVXTokenType WordKind(const char* word, size_t length, uint32_t hash, bool numberBytes) {
  if (!gNumberKeyword && numberBytes) return TOK_NUMBER;
  uint16_t mark = 0;
  const uint16_t kind = gKeywordSlots[KeywordSlot(word, length, hash, &mark)].kind;
  if (kind != 0) return kind;
  return numberBytes ? TOK_NUMBER : TOK_STRING;
}

}  // namespace

CVXTokenType CLexer::isMultiCharTok() const {
  return WordKind(_Token.text, std::strlen(_Token.text), KeywordHash(_Token.text),
                  IsNumberText(_Token.text));
}

CVXTokenType CLexer::GetTokenType(const char* word) {
  uint16_t mark = 0;
  const uint16_t kind = gKeywordSlots[KeywordSlot(word, &mark)].kind;
  return kind == 0 ? static_cast<CVXTokenType>(TOK_STRING) : kind;
}

const char* CLexer::GetString(int kind) {
  switch (kind) {
    case TOK_EQUALS: return "=";
    case TOK_QUOTE: return "\"";
    case TOK_LBRACE: return "{";
    case TOK_RBRACE: return "}";
    case TOK_LPAREN: return "(";
    case TOK_RPAREN: return ")";
    case TOK_COMMA: return ",";
    case TOK_COMMENT: return "#";
    case TOK_DIRECTIVE: return "\xA4";
    case TOK_NEWLINE: return "\n";
    case TOK_INDENT: return "    ";
    case TOK_BLANK: return " ";
    default: break;
  }
  if (kind < 0 || kind >= static_cast<int>(TOK_KIND_COUNT)) return nullptr;
  return _pQuickIndex[kind];
}

void CLexer::InitTokens() {
  for (const char*& entry : _pQuickIndex) entry = nullptr;
  if (_TokenTree.GetID(tokDescriptor[0].text) >= 0) {
    // Built already (tests start the game's services more than once): the index is fixed data.
    for (const CTokenDescriptor& row : tokDescriptor) _pQuickIndex[row.kind] = row.text;
    return;
  }
  for (const CTokenDescriptor& row : tokDescriptor) {
    _TokenTree.Insert(row.text, row.text, static_cast<int>(row.kind));
    _pQuickIndex[row.kind] = row.text;
  }
  // The tree refused every repeated keyword above: each text has one slot.
  for (const CTokenDescriptor& row : tokDescriptor) {
    uint16_t mark = 0;
    KeywordSlotEntry& entry = gKeywordSlots[KeywordSlot(row.text, &mark)];
    entry = {static_cast<uint16_t>(row.kind), mark, static_cast<uint32_t>(gKeywordTexts.size()),
             static_cast<uint32_t>(std::strlen(row.text))};
    for (const char* c = row.text; *c; ++c)
      gKeywordTexts.push_back(static_cast<char>(FoldByte(*c)));
    gKeywordTexts.push_back('\0');
    if (IsNumberText(row.text)) gNumberKeyword = true;
  }
}

int CLexer::ReadDirective() {
  int n = 0;
  for (;;) {
    int c = ReadByte();
    if (c == EOF) return 0;
    if (c == '\n') break;
    if (n >= DIRECTIVE_SIZE - 1) {
      std::memcpy(_Token.text, _Directive, 40);
      TooLong("Directive line");
    }
    _Directive[n++] = static_cast<char>(c);
  }
  _Directive[n] = '\0';
  if (n < 2) return 0;
  ++_nLine;
  if (_Directive[0] == 'I') {
    const char* name = n > 10 ? std::strchr(_Directive + 10, ' ') : nullptr;
    if (name == nullptr) return 0;
    _Skip = gScriptLinks.IsParseOption ? gScriptLinks.IsParseOption(name) : 0;
  } else if (_Directive[0] == 'E' || _Directive[1] == 'L') {
    _Skip = !_Skip;
  }
  if (!_Skip) return 1;
  for (;;) {
    int c = ReadByte();
    if (c == EOF) return 0;
    if (c == '\n') ++_nLine;
    if (c == DIRECTIVE_BYTE) return 1;
  }
}

uint32_t CLexer::EndOfFile() {
  _Token.type = TOK_EOF;
  _Token.text[0] = '\0';
  _TokenLength = 0;
  return 0;
}

uint32_t CLexer::getTok() {
  if (_LookAhead) {
    _LookAhead = 0;
    return _CachedResult;
  }
  for (;;) {
    // Blanks are skipped where they lie in the buffer.
    {
      const unsigned char* const bytes = _pBuffer.get();
      const size_t end = _End;
      size_t i = _Next;
      uint32_t lines = 0;
      for (; i < end && kByteClasses[bytes[i]] == kBlankByte; ++i) lines += bytes[i] == '\n';
      _Next = i;
      _nLine += lines;
    }
    int c = ReadByte();
    while (c != EOF && ClassOf(c) == kBlankByte) {
      if (c == '\n') ++_nLine;
      c = ReadByte();
    }
    if (c == EOF) return EndOfFile();

    _Token.text[0] = static_cast<char>(c);
    _Token.text[1] = '\0';
    _TokenLength = 1;
    _Token.type = isSingleCharTok(static_cast<char>(c));
    switch (_Token.type) {
      case TOK_COMMENT:
        for (;;) {
          c = ReadByte();
          if (c == EOF) return EndOfFile();
          if (c == '\n') break;
        }
        ++_nLine;
        continue;
      case TOK_DIRECTIVE:
        if (ReadDirective() == 0) return EndOfFile();
        continue;
      case TOK_QUOTE: {
        // A doubled quote inside a string stands for one quote: the writer escapes names so.
        int n = 0;
        for (;;) {
          // The bytes before the next quote are copied from where they lie in the buffer.
          const unsigned char* const bytes = _pBuffer.get();
          const size_t end = _End;
          size_t i = _Next;
          for (; i < end && bytes[i] != '"'; ++i) {
            if (n >= CToken::TEXT_SIZE - 1) {
              _Next = i;
              _Token.text[n] = '\0';
              TooLong("String");
            }
            _Token.text[n++] = static_cast<char>(bytes[i]);
          }
          _Next = i;
          c = ReadByte();
          if (c == EOF) {
            _StringCut = true;
            break;
          }
          if (c == '"') {
            int next = ReadByte();
            if (next != '"') {
              PushBack(next);
              break;
            }
          }
          if (n >= CToken::TEXT_SIZE - 1) {
            _Token.text[n] = '\0';
            TooLong("String");
          }
          _Token.text[n++] = static_cast<char>(c);
        }
        _Token.text[n] = '\0';
        _TokenLength = static_cast<size_t>(n);
        _Token.type = TOK_STRING;
        return 1;
      }
      case TOK_NULL: break;
      default: return 1;
    }

    // A word: its kind's look-up hash and whether it holds number bytes only are made as it
    // is read.
    int n = 1;
    bool atEnd = false;
    uint32_t hash = WordHashStep(kWordHashStart, static_cast<char>(c));
    uint8_t classes = ClassOf(c);
    for (;;) {
      // The word's bytes that the buffer holds are scanned where they lie; the byte after them
      // (its end, or the first of the next chunk) is read as any other.
      const unsigned char* const bytes = _pBuffer.get();
      const size_t end = _End;
      size_t i = _Next;
      for (; i < end; ++i) {
        const uint8_t kind = kByteClasses[bytes[i]];
        if (kind & (kBlankByte | kStopByte)) break;
        if (n >= CToken::TEXT_SIZE - 1) {
          _Next = i;
          _Token.text[n] = '\0';
          TooLong("Token");
        }
        _Token.text[n++] = static_cast<char>(bytes[i]);
        hash = WordHashStep(hash, static_cast<char>(bytes[i]));
        classes |= kind;
      }
      _Next = i;
      c = ReadByte();
      if (c == EOF) {
        atEnd = true;
        break;
      }
      const uint8_t kind = ClassOf(c);
      if (kind == kBlankByte) {
        if (c == '\n') ++_nLine;
        break;
      }
      if (kind == kStopByte) {
        PushBack(c);
        break;
      }
      if (n >= CToken::TEXT_SIZE - 1) {
        _Token.text[n] = '\0';
        TooLong("Token");
      }
      _Token.text[n++] = static_cast<char>(c);
      hash = WordHashStep(hash, static_cast<char>(c));
      classes |= kind;
    }
    _Token.text[n] = '\0';
    _TokenLength = static_cast<size_t>(n);
    // A zero byte cuts the text the kind is found for: then it is found from the text.
    _Token.type = classes & kZeroByte ? isMultiCharTok()
                                      : WordKind(_Token.text, static_cast<size_t>(n),
                                                 WordHashEnd(hash), classes == kNumberByte);
    return atEnd ? 0 : 1;
  }
}

CToken* CLexer::peek() {
  if (_LookAhead) return &_Token;
  _CachedResult = getTok();
  if (_CachedResult == 0) _Token.type = TOK_EOF;
  _LookAhead = 1;
  return &_Token;
}
