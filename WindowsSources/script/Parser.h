#pragma once
// The reader and writer of script text files: statements, lists, the top level of scenarios and
// saved games, and the token writer the script tree prints through.
#include <cstdint>
#include <string>

#include "core/Date.h"
#include "core/List.h"
#include "core/VXID.h"
#include "script/lexer.h"

class CLScript;
class CLSList;
class CVXCountry;

// A date and an id, as read from a dated id list.
struct CVXTimeID {
  CDate date;
  CVXID id;
  bool operator==(const CVXTimeID& other) const;
};

// What the game holds of a number that no rule of its own bounds: counts and amounts within a
// million either way, so that the sums the game forms of thousands of them stay inside 32 bits;
// the values of units and the modifiers, efficiencies and shares that multiply other numbers
// within a thousand, so that their products do too. No game comes near either.
constexpr int SCRIPT_MOST_WHOLE = 1000000;
constexpr float SCRIPT_MOST_FRACTION = 1.0e6f;
constexpr float SCRIPT_MOST_FACTOR = 1000.0f;

// Results of the statement and block readers.
enum : int {
  PARSE_STATEMENT = 1,
  PARSE_DONE = 0,
  PARSE_END_OF_FILE = -1,
  PARSE_MALFORMED = -2,
};

class CVXParser {
 public:
  static constexpr int NAME_SIZE = 256;
  static constexpr int MAX_INCLUDE_DEPTH = 16;

  CVXParser() = default;
  // Reads ("r") or writes ("w") the named data file, in the mod folder first. A file to be read
  // that cannot be opened stops the program; one to be written leaves the parser without a file.
  CVXParser(const char* file, const char* mode);
  // Reads through a lexer made by the caller (taken over).
  explicit CVXParser(CLexer* lexer) : _pLexer(lexer) {}
  CVXParser(const CVXParser&) = delete;
  CVXParser& operator=(const CVXParser&) = delete;
  virtual ~CVXParser();

  // --- Reading --------------------------------------------------------------------------
  int ParseSimpleStatement();
  // The next statement of a block whose "{" was read, by the block convention: 1 a statement,
  // 0 once its "}" is taken, -1 at the end of the file; malformed statements are dropped.
  int ParseBlockStatement();
  int ParseListValues(CList<int>& list);
  int ParseListValues(CList<short>& list);
  int ParseListValues(CList<float>& list);
  // Fills at most capacity elements; further numbers are read and dropped.
  int ParseListValues(float* array, int capacity);
  int ParseCountryListValues(CList<int>& countries);
  int ParseIDList(unsigned long type, CList<CVXID>& list);
  int ParseTimeIDList(unsigned long type, CList<CVXTimeID>& list);
  // Stops the read: the reason, the statement as the game's own words show it (a keyword, a sign;
  // the file's own texts and numbers are never quoted), the line and the file.
  [[noreturn]] void ParseError(const char* reason);
  // The value of the last statement as a number the field may hold; any other stops the read
  // with the field, the line and the file named. A value that is no number reads as 0, as atoi
  // reads it.
  int ValueInt(int low, int high);
  int ValueInt() { return ValueInt(-SCRIPT_MOST_WHOLE, SCRIPT_MOST_WHOLE); }
  // A finite number within what the game holds; an infinite or undefined one stops the read.
  float ValueFloat() { return ValueFloat(-SCRIPT_MOST_FRACTION, SCRIPT_MOST_FRACTION); }
  float ValueFloat(float low, float high);
  float ValueFactor() { return ValueFloat(-SCRIPT_MOST_FACTOR, SCRIPT_MOST_FACTOR); }
  // A year, as a date holds it (16 bits).
  int ValueYear() { return ValueInt(INT16_MIN, INT16_MAX); }
  // Stops the read because the field's value cannot be taken.
  [[noreturn]] void RefuseValue(const char* why);

  int ParseTopLevelObj();
  int Parse();
  int ParseOnlyHeader();
  int ParseOnlyName();
  int ParseCountry();
  int ParseProvince();
  int ParseEYR();
  int ParseInterface();
  int ParseMap();
  CLScript* GetMap();
  // Reads and drops the rest of a block whose "{" was read, its "}" included; 0, or -1 when
  // the file ends first.
  int SkipBlock();

  // --- Writing --------------------------------------------------------------------------
  int Write(const CToken& token);
  // The same as writing CToken(type, text), without making the token.
  int Write(CVXTokenType type, const char* text);
  // The same for a text whose length the caller knows (as strnlen finds it).
  int Write(CVXTokenType type, const char* text, size_t length);
  int WriteMany(const CToken& token, int count);
  int Write(const char (&text)[256]);
  // A quoted string: the quotes, the text with every quote doubled, and a blank. Texts longer
  // than a token can hold are cut, so that the reader never refuses what was written.
  int WriteQuoted(const char* text);
  int WriteScript(CLScript* node);
  // The saved game, to the lexer's stream.
  int Write();
  // The saved game into text (what it held is replaced), without a stream.
  int Write(std::string& text);
  int WritePlayerUnits();
  CLSList* GetEYR();
  CLSList* GetInterface();

  // --- State ----------------------------------------------------------------------------
  CLexer* GetLexer() { return _pLexer; }
  const CToken& GetKey() const { return _Key; }
  const CToken& GetOperator() const { return _Operator; }
  const CToken& GetValue() const { return _Value; }
  CVXCountry* GetCurrentCountry() const { return _pCurrentCountry; }
  void SetCurrentCountry(CVXCountry* country) { _pCurrentCountry = country; }
  const char* GetName() const { return _szName; }

 private:
  // Takes the next token; false at the end of the file.
  bool Take();
  CToken* Peek();
  // After a list entry: takes a comma, and a "}" right after it; true when that ended the list.
  bool CommaEndsList();
  int ReadInclude(const char* file);
  float FiniteListNumber(const char* text);
  template <class Store>
  int ReadNumbers(Store store);
  int WriteText(const char* text);
  int WriteText(const char* text, size_t length);
  int WriteEntry(CVXTokenType key, CLScript* value, int newlines);
  // The saved game's blocks in their order (Write gathers their bytes).
  int WriteBlocks();

  CLexer* _pLexer = nullptr;
  CToken _Key;
  CToken _Operator;
  CToken _Value;
  CVXCountry* _pCurrentCountry = nullptr;
  char _szName[NAME_SIZE] = {};

  static int _IncludeDepth;
};

// Decimal integer conversion: leading blanks, an optional sign, digits up to the first other
// character; no digits give 0; values beyond 32 bits are clamped.
int ScriptAtoi(const char* text);
// A number as qln_atof reads it.
float ScriptAtof(const char* text);
// The text of a token as a message may show it: a keyword or a sign as the game writes it;
// anything the file itself holds (a word, a text, a number) as "...".
const char* ShownToken(const CToken& token);
