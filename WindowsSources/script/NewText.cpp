// The text database.
#include "script/NewText.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/stubs.h"
#include "core/Date.h"
#include "core/Debug.h"
#include "core/File.h"
#include "script/ExcelParse.h"
#include "script/lexer.h"

CNewText TextStrings;

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

}  // namespace

const char* const CNewText::Files[13] = {
    "config\\modtext.csv",        "config\\text.csv",          "config\\messages.csv",
    "config\\models.csv",         "config\\tutorial.csv",      "config\\event_text.csv",
    "config\\province_names.csv", "config\\tech_names.csv",    "config\\unit_names.csv",
    "config\\world_names.csv",    "config\\scenario_text.csv", "config\\extra_text.csv",
    "config\\new_text.csv",
};

CNewText::~CNewText() { DeleteAll(); }

void CNewText::DeleteData(char* text) { delete[] text; }

bool CNewText::Init(VXLanguageType language) {
  DeleteAll();
  Lock();
  for (const char* file : Files) ParseFile(file, language);
  auto copy = [](const char* text) {
    char* array = new char[std::strlen(text) + 1];
    std::strcpy(array, text);
    return array;
  };
  Add("AI_EVENT", copy("AI_EVENT"));
  Add("AI Loaded", copy("AI_EVENT"));
  Unlock();
  return true;
}

void CNewText::ParseFile(const char* file, VXLanguageType language) {
  // Only a table the data folder holds is read; the mod folder may then replace it.
  std::FILE* plain = fopen_fixed(file, "rb");
  if (plain == nullptr) {
    // The other tables still load; the keys of this one show the missing-key text.
    gLog.warn("%s is missing: its texts are not there", file);
    return;
  }
  std::fclose(plain);
  CExcelParse table(file);
  ParseTable(table, language);
}

void CNewText::ParseTable(CExcelParse& table, VXLanguageType language) {
  if (language < 0 || language >= LANGUAGES) language = 0;
  char key[KEY_SIZE];
  // Ten columns of up to 8,191 characters each: on the heap, not the stack.
  std::vector<char> columns(static_cast<size_t>(LANGUAGES) * TEXT_SIZE);
  for (;;) {
    if (!table.parse_string(key, sizeof key)) return;
    if (Windows::stricmp(key, "#EOF") == 0) return;
    if (key[0] == '#' || key[0] == '\0' || key[1] == '\0') {
      table.skip_rows(1);
      continue;
    }
    if (std::strchr(key, ' ') != nullptr)
      _AssertRelease("ERROR in language file, token '%s'\n", key);
    for (int column = 0; column < LANGUAGES; ++column)
      table.parse_string(&columns[static_cast<size_t>(column) * TEXT_SIZE], TEXT_SIZE);
    // Outside Init nothing is queued: a key held already keeps its text (as Unlock keeps the
    // first), since the tree would replace it without releasing it.
    if (!IsLocked() && Get(key) != nullptr) {
      table.skip_rows(1);
      continue;
    }
    const char* source = &columns[static_cast<size_t>(language) * TEXT_SIZE];
    const size_t length = std::strlen(source);
    char* text = new char[length + 1];
    for (size_t i = 0; i <= length; ++i) {
      if (source[i] == '\\' && source[i + 1] == 'n') {
        text[i] = '\r';
        text[++i] = '\n';
      } else {
        text[i] = source[i];
      }
    }
    Add(key, text);
    table.skip_rows(1);
  }
}

void CNewText::Unlock() {
  // Equal keys queued twice would leave one text without an owner: keep the first of each.
  std::vector<LockData*> pending;
  for (auto it = _Pending.Head(); !it.IsNone(); it = it.Next()) pending.push_back(*it);
  std::stable_sort(pending.begin(), pending.end(),
                   [](LockData* a, LockData* b) { return Windows::stricmp(a->key, b->key) < 0; });
  for (size_t i = 1; i < pending.size(); ++i) {
    if (Windows::stricmp(pending[i - 1]->key, pending[i]->key) != 0) continue;
    LockData* duplicate = pending[i];
    pending[i] = pending[i - 1];
    _Pending.Remove(duplicate);
    DeleteData(duplicate->value);
    std::free(duplicate->key);
    delete duplicate;
  }
  CTernary<char*>::Unlock();
}

const char* CNewText::GetString(const char* key) {
  if (char* text = Get(key)) return text;
  mydebug("Unable to find string for key: %s\n", key);
  return UNKNOWN_STRING;
}

// The month of a date by name, in the chosen language.
const char* CDate::GetMonthName() const { return TextStrings.GetString(GetMonthTag()); }
