#pragma once
// The text database: every text shown to a player, by key (any case), in the chosen language.
#include "core/Ternary.h"

class CExcelParse;

// The language column 0 to 9 of the text tables (0 English, 1 French, 2 Italian, 3 Spanish,
// 4 German, 5 Polish).
using VXLanguageType = int;

class CNewText : public CTernary<char*> {
 public:
  static constexpr int KEY_SIZE = 256;
  static constexpr int TEXT_SIZE = 8192;
  static constexpr int LANGUAGES = 10;
  // The thirteen tables, in reading order.
  static const char* const Files[13];

  ~CNewText() override;

  // Empties the table and loads the thirteen tables for the language; true.
  bool Init(VXLanguageType language);
  void ParseFile(const char* file, VXLanguageType language);
  // The rows of one open text table, up to "#EOF" or its end.
  void ParseTable(CExcelParse& table, VXLanguageType language);
  // The text of the key, or "UNKNOWN STRING WANTED\n".
  const char* GetString(const char* key);
  void DeleteData(char* text) override;
  // Inserts what was added while locked; of a key added twice, the first text is kept.
  void Unlock() override;
};

extern CNewText TextStrings;
