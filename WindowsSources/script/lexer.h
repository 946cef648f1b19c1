#pragma once
// The tokenizer of script text and the keyword table.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "script/Keywords.h"

// Token kinds. Keywords are 11 to 1132 (KW_ constants, kind 618 is not assigned).
using CVXTokenType = uint32_t;
enum : CVXTokenType {
  TOK_NULL = 0,
  TOK_EQUALS = 1,
  TOK_QUOTE = 2,
  TOK_LBRACE = 3,
  TOK_RBRACE = 4,
  TOK_LPAREN = 5,
  TOK_RPAREN = 6,
  TOK_COMMA = 8,
  TOK_COMMENT = 9,
  TOK_DIRECTIVE = 10,
  TOK_FIRST_KEYWORD = 11,
  TOK_LAST_KEYWORD = 1132,
  TOK_NUMBER = 1133,
  TOK_FLOAT = 1134,
  TOK_BOOL = 1135,
  TOK_STRING = 1136,
  TOK_NEWLINE = 1137,
  TOK_INDENT = 1138,
  TOK_BLANK = 1139,
  TOK_EOF = 1140,
  TOK_KIND_COUNT = 1141,
};

constexpr int KEYWORD_COUNT = 1121;
constexpr unsigned char DIRECTIVE_BYTE = 0xA4;

struct CTokenDescriptor {
  uint32_t kind;
  char text[512];
};
extern const CTokenDescriptor tokDescriptor[KEYWORD_COUNT];

// One token: a kind and its text (at most 511 characters).
struct CToken {
  static constexpr int TEXT_SIZE = 512;

  CVXTokenType type = TOK_NULL;
  char text[TEXT_SIZE] = {};

  CToken() = default;
  explicit CToken(int value);
  explicit CToken(bool value);
  explicit CToken(float value);
  explicit CToken(const char* value);
  explicit CToken(const char (&value)[256]) : CToken(static_cast<const char*>(value)) {}
  CToken(CVXTokenType kind, const char* value) { Init(kind, value); }
  CToken(const CToken&) = default;
  // The kind and the text up to its end: readers copy a token for each statement, and the
  // bytes past the text are never read.
  CToken& operator=(const CToken& other) {
    type = other.type;
    const size_t n = strnlen(other.text, TEXT_SIZE);
    if (this != &other) std::memcpy(text, other.text, n < TEXT_SIZE ? n + 1 : TEXT_SIZE);
    return *this;
  }

  // Copies at most 511 characters of the text.
  void Init(CVXTokenType kind, const char* value);
};

// Fractions are written with four decimals; exact, each with the decimals it needs to read back
// the same value (the headless runner's saves for comparing a continued game with an unbroken
// one).
void SetExactFractions(bool exact);
// A fraction's text as its token holds it, into text (at least 64 bytes); returns its length.
size_t FormatFraction(float value, char* text, size_t size);

// A binary search tree from texts (compared without case) to a text and a number. Never
// balanced: its shape follows the insertion order.
class CText {
 public:
  CText() = default;
  CText(const CText&) = delete;
  CText& operator=(const CText&) = delete;
  virtual ~CText();

  // Stops the program on a key that is already present.
  char* Insert(const char* key, const char* text, int id);
  int GetID(const char* key) const;
  const char* GetString(const char* key) const;
  virtual const char* GetString(int id) const;
  // Reads key = value pairs; 1 when the whole file was read, 0 on a malformed pair.
  int Init(const char* file);

 private:
  const CText* FindNode(const char* key) const;

  char* _pKey = nullptr;
  char* _pText = nullptr;
  CText* _pLower = nullptr;
  CText* _pHigher = nullptr;
  int _ID = 0;
};

extern const char* const UNKNOWN_STRING;  // "UNKNOWN STRING WANTED\n"

class CLexer {
 public:
  static constexpr int NAME_SIZE = 256;
  static constexpr int DIRECTIVE_SIZE = 8192;

  // Opens the file, in the mod folder first. A file to be read that opens nowhere stops the
  // program; a file to be written that cannot be made leaves the lexer without a file.
  CLexer(const char* file, const char* mode);
  // Reads an already open stream (taken over and closed by the lexer); name is for messages.
  CLexer(std::FILE* stream, const char* name);
  CLexer(const CLexer&) = delete;
  CLexer& operator=(const CLexer&) = delete;
  virtual ~CLexer();

  // 1 when a token was read into the current token, 0 at the end of the file.
  uint32_t getTok();
  // The next token without taking it; kind TOK_EOF when the file ends.
  CToken* peek();

  static CVXTokenType isSingleCharTok(char c);
  CVXTokenType isMultiCharTok() const;
  static CVXTokenType GetTokenType(const char* word);
  static const char* GetString(int kind);
  static void InitTokens();

  CToken& GetToken() { return _Token; }
  // The length of the current token's text as the lexer made it.
  size_t GetTokenLength() const { return _TokenLength; }
  uint32_t GetLine() const { return _nLine; }
  // True once a quoted text ran into the end of the input before its closing quote.
  bool StringCut() const { return _StringCut; }
  const char* GetFileName() const { return _szFileName; }
  std::FILE* GetFile() const { return _pFile; }
  // Gives the stream back to the caller, who closes it; the lexer then has none.
  std::FILE* ReleaseFile() {
    std::FILE* file = _pFile;
    _pFile = nullptr;
    return file;
  }

 private:
  int ReadByte();
  // Reads the next chunk of the stream into the buffer; the next byte, or EOF.
  int Refill();
  // The end of the input: the token becomes TOK_EOF with an empty text.
  uint32_t EndOfFile();
  // Gives back the byte just read (nothing for EOF).
  void PushBack(int c);
  [[noreturn]] void TooLong(const char* what);
  // 1: go on reading tokens, 0: the input ends here.
  int ReadDirective();

  uint32_t _CachedResult = 0;
  std::FILE* _pFile = nullptr;
  // What is read of the stream and not lexed yet: the stream is read in large chunks, not a
  // call a byte (a saved game of a large world is some twenty million bytes).
  std::unique_ptr<unsigned char[]> _pBuffer;
  size_t _Next = 0;
  size_t _End = 0;
  CToken _Token;
  size_t _TokenLength = 0;
  uint8_t _LookAhead = 0;
  uint8_t _Skip = 0;
  uint32_t _nLine = 0;
  bool _StringCut = false;
  char _szFileName[NAME_SIZE] = {};

  static CText _TokenTree;
  static const char* _pQuickIndex[TOK_KIND_COUNT];
  static char _Directive[DIRECTIVE_SIZE];
};
