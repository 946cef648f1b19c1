// The scenario header and its selectable-nation records.
#include "session/ScenarioInformation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/TextCopy.h"
#include "WindowsCompat/stubs.h"
#include "core/File.h"
#include "core/Identity.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "script/DataFile.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "session/Difficulty.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/Settings.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

namespace {

// Reads the scenario header and its nation records from script text and writes them back for a
// saved game. Open clears the old records and goes through ParseOnlyHeader to ParseFields, which
// hands each block keyed by a country tag to ReadNation. m_pNations owns the records and is
// indexed by country id, while m_NationOrder lists ids in reading order, so a position and an id
// are different numbers. ChangeCountry and SwitchCountry update both. The start date should come
// before the nations, since ChangeID chooses description keys by the year in the global header.
constinit Kestrel::Logging gLog("session", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// Id 0 is refused as well: the header reader uses it for "no country".
bool ValidCountry(int id) { return id > 0 && id < NATION_SLOTS; }

// Until the country table is linked, every id answers "MIN", so the keys and picture names built
// from it are those of that tag.
const char* TagOf(int id) {
  if (gScriptLinks.IDToTag) return gScriptLinks.IDToTag(id);
  ReportNotBuilt("CCountryDB::IDToTag");
  return "MIN";
}

// The text table answers a missing key with UNKNOWN_STRING, so the contents are compared to find
// out whether the key exists.
bool HasText(const char* key) {
  return std::strcmp(TextStrings.GetString(key), UNKNOWN_STRING) != 0;
}

// A file name from the header: taken only when it stays inside the data folder.
void TakeFileName(char* target, size_t size, const CToken& value, const char* what) {
  // A value that is not a string leaves the target as it was. An empty string is accepted and
  // clears it.
  if (value.type != TOK_STRING) return;
  if (value.text[0] != '\0' && !IsSafeDataName(value.text)) {
    gLog.warn("%s \"%s\" lies outside the data folder; ignored", what, value.text);
    return;
  }
  Kestrel::CopyText(target, size, value.text);
}

// An opening brace is only the first token of its block. Unless the rest is consumed, the next
// statement would be read from inside it. Plain values need nothing more.
void SkipValue(CVXParser& parser) {
  if (parser.GetValue().type == TOK_LBRACE) parser.SkipBlock();
}

}  // namespace

// A qsort comparison: the elements are country ids, ordered by name without regard to case.
int SortCountries(const void* a, const void* b) {
  const int x = *static_cast<const int*>(a);
  const int y = *static_cast<const int*>(b);
  return Windows::stricmp(CCountryDB::IDToName(x), CCountryDB::IDToName(y));
}

// ---- Selectable nation ----

CVXSelectableNation::~CVXSelectableNation() { delete[] _pDescription; }

// Gives the record a new country and resets the description key, tactics key and picture to that
// country's defaults, so texts read from a file are lost unless they are read afterwards.
void CVXSelectableNation::ChangeID(int country) {
  m_ID = CVXID(ID_COUNTRY, static_cast<uint32_t>(country));
  const char* tag = TagOf(country);
  const CVXScenarioInformation* header = gGlobal.m_pScenarioInformation;
  const int year = header ? header->m_StartDate.year : 0;
  const char* pattern = "%s_DESC";
  // The first matching range wins: 1944 and later use _44_, 1941 to 1943 use _41_, 1939 and 1940
  // use _39_, and 1936 alone uses _36_. Other years, such as 1938, or no header at all, keep the
  // plain key. Tag MIN in 1943 gives "MIN_41_DESC".
  if (year > 1943)
    pattern = "%s_44_DESC";
  else if (year >= 1941)
    pattern = "%s_41_DESC";
  else if (year >= 1939 && year <= 1940)
    pattern = "%s_39_DESC";
  else if (year == 1936)
    pattern = "%s_36_DESC";
  std::snprintf(m_DescKey, sizeof m_DescKey, pattern, tag);
  // A dated key without a text falls back to the plain one, so "MIN_41_DESC" becomes "MIN_DESC".
  // The plain key is not looked up.
  if (std::strcmp(pattern, "%s_DESC") != 0 && !HasText(m_DescKey))
    std::snprintf(m_DescKey, sizeof m_DescKey, "%s_DESC", tag);
  Kestrel::CopyText(m_TacticsKey, m_DescKey);
  SetDefaultPicture();
}

// Needs m_ID set beforehand, as the file name is built from its tag. The file is opened only to
// learn whether it exists; if it does not, the general picture is taken.
void CVXSelectableNation::SetDefaultPicture() {
  char name[256];
  std::snprintf(name, sizeof name, "scenarios\\data\\propaganda_%s.bmp",
                TagOf(static_cast<int>(m_ID.number)));
  if (std::FILE* file = fopen_fixed(name, "rb")) {
    std::fclose(file);
    Kestrel::CopyText(m_Picture, name);
  } else {
    Kestrel::CopyText(m_Picture, "scenarios\\data\\propaganda_min.bmp");
  }
}

// Uses m_DescKey as the name of a data file and returns its whole text, or null when the file
// cannot be read or is larger than 1,048,576 bytes. The record owns the text: the pointer holds
// until the next successful call or the record's end.
const char* CVXSelectableNation::GetDescription() {
  if (!IsSafeDataName(m_DescKey)) return nullptr;
  CFile file(m_DescKey);
  if (!file.SeekEnd(0)) return nullptr;
  const int size = file.GetPosition();
  if (size < 0 || size > (1 << 20) || !file.SeekStart(0)) return nullptr;
  char* text = new char[static_cast<size_t>(size) + 1];
  if (!file.Read(text, size)) {
    delete[] text;
    return nullptr;
  }
  text[size] = '\0';
  // The old text is released only once the new one is complete, so a failed read leaves
  // _pDescription valid.
  delete[] _pDescription;
  _pDescription = text;
  return _pDescription;
}

int CVXSelectableNation::ParseFields(CVXParser& parser) {
  m_VictoryCount = 0;
  std::memset(m_VictoryConditions, 0, sizeof m_VictoryConditions);
  // Fills in the defaults first, so that the fields read below replace them. It works from m_ID,
  // which the caller must have set.
  ChangeID(static_cast<int>(m_ID.number));
  while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
    const CToken& value = parser.GetValue();
    const bool isString = value.type == TOK_STRING;
    switch (parser.GetKey().type) {
      case KW_SONGS:
        // Any single token is accepted here, quoted or not; only a block is refused, and SkipValue
        // below passes over it.
        if (value.type != TOK_LBRACE) Kestrel::CopyText(m_Songs, value.text);
        break;
      case KW_DESC:
      case KW_SCENARIOTACTICS:
        if (isString) Kestrel::CopyText(m_DescKey, value.text);
        break;
      case KW_PICTURE: TakeFileName(m_Picture, sizeof m_Picture, value, "picture"); break;
      case KW_COUNTRYTACTICS:
        if (isString) Kestrel::CopyText(m_TacticsKey, value.text);
        break;
      case KW_BOTTOM: m_Bottom = value.type == KW_YES; break;
      case KW_AVI:
        if (value.type != TOK_LBRACE) Kestrel::CopyText(m_Movie, value.text);
        break;
      case KW_PLAYERNAME:
        if (isString) Kestrel::CopyText(m_PlayerName, value.text);
        break;
      case KW_VPCONDITION:
        // More numbers than the record holds are passed over.
        if (value.type == TOK_NUMBER && m_VictoryCount < VICTORY_CONDITIONS)
          m_VictoryConditions[m_VictoryCount++] = parser.ValueInt();
        break;
      case KW_COUNTRYDIFFICULTY: m_Difficulty = parser.ValueInt(); break;
      case KW_COUNTRYECONOMY: m_Economy = parser.ValueInt(); break;
      case KW_COUNTRYMILITARY: m_Military = parser.ValueInt(); break;
      case KW_COUNTRYDIPLOMACY: m_Diplomacy = parser.ValueInt(); break;
      default: parser.ParseError("Selectable Nation : Unexpected field");
    }
    SkipValue(parser);
  }
  return 0;
}

// Here "bottom" is written only when it is set.
CLScript* CVXSelectableNation::GetScript() const {
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_SONGS, new CLString(m_Songs)));
  list->Append(new CLSymbol(KW_DESC, new CLString(m_DescKey)));
  list->Append(new CLSymbol(KW_PICTURE, new CLString(m_Picture)));
  list->Append(new CLSymbol(KW_COUNTRYTACTICS, new CLString(m_TacticsKey)));
  if (m_Bottom) list->Append(new CLSymbol(KW_BOTTOM, new CLBool(true)));
  return list;
}

// ---- Scenario information ----

CVXScenarioInformation::CVXScenarioInformation() = default;

CVXScenarioInformation::~CVXScenarioInformation() { DeleteNations(); }

void CVXScenarioInformation::DeleteNations() {
  for (CVXSelectableNation*& nation : m_pNations) {
    delete nation;
    nation = nullptr;
  }
}

void CVXScenarioInformation::Close() { DeleteNations(); }

CVXSelectableNation* CVXScenarioInformation::GetNation(int country) const {
  return country >= 0 && country < NATION_SLOTS ? m_pNations[country] : nullptr;
}

bool CVXScenarioInformation::IsPlayable(int country) const { return GetNation(country) != nullptr; }

// The argument is a position in m_NationOrder, not a country id. Null also answers a position
// whose record is gone.
const char* CVXScenarioInformation::GetCountryDesc(int n) {
  if (n < 0 || n >= m_NationCount) return nullptr;
  CVXSelectableNation* nation = GetNation(m_NationOrder[n]);
  return nation ? nation->GetDescription() : nullptr;
}

const char* CVXScenarioInformation::GetPicture(int n) const {
  if (n < 0 || n >= m_NationCount) return nullptr;
  CVXSelectableNation* nation = GetNation(m_NationOrder[n]);
  return nation ? nation->m_Picture : nullptr;
}

// Adds one nation under the id its tag stands for. The record enters the table only after its
// block has been read completely, so a failed read leaves an earlier record for that country in
// place.
void CVXScenarioInformation::ReadNation(CVXParser& parser, int country) {
  if (m_NationCount >= NATION_SLOTS) parser.ParseError("ScenarioInfo : too many nations");
  CVXSelectableNation* nation = new CVXSelectableNation;
  nation->m_ID = CVXID(ID_COUNTRY, static_cast<uint32_t>(country));
  try {
    // Until it is stored in m_pNations nothing else owns the record, so it is freed here before
    // the error travels on.
    nation->ParseFields(parser);
  } catch (...) {
    delete nation;
    throw;
  }
  // A second record for the same country replaces the first.
  delete m_pNations[country];
  m_pNations[country] = nation;
  m_NationOrder[m_NationCount] = country;
  nation->m_IDAsRead = country;
  // The link is asked with this record's position, counted from 0, for the country that now stands
  // there. If that differs from the id in the file, the record is moved to it, while m_IDAsRead
  // keeps the id from the file.
  const int current = gWorldLinks.CurrentCountry ? gWorldLinks.CurrentCountry(m_NationCount) : 0;
  // The count must rise before ChangeCountry runs, because its loop stops at m_NationCount and
  // would otherwise miss the entry just added.
  ++m_NationCount;
  if (current != 0 && current != country && ValidCountry(current)) ChangeCountry(current, country);
}

// Invalid ids are dropped and at most NATION_SLOTS are kept. The ids are copied out first because
// the list is emptied before it is refilled in name order.
void CVXScenarioInformation::SortSelectable() {
  std::vector<int> ids;
  for (auto it = m_Selectable.Head(); !it.IsNone(); it = it.Next())
    if (ValidCountry(it.Get()) && ids.size() < NATION_SLOTS) ids.push_back(it.Get());
  if (!ids.empty()) std::qsort(ids.data(), ids.size(), sizeof(int), &SortCountries);
  m_Selectable.RemoveAll();
  for (int id : ids) m_Selectable.AddTail(id);
}

int CVXScenarioInformation::ParseFields(CVXParser& parser) {
  m_Combat = false;
  m_Tutorial = false;
  m_Saved = false;
  m_OptionMode = 0;
  // -1 means the header gave no value, which stays distinct from a real level 0.
  m_AiAggressiveness = m_Difficulty = m_GameSpeed = m_ShareCountry = -1;
  m_TutorialFile[0] = '\0';
  m_OptionFile[0] = '\0';
  while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
    const CToken& value = parser.GetValue();
    // Cases that read a block themselves leave with "continue": the closing brace is then already
    // consumed, and SkipValue at the end of the loop would swallow what follows. Cases that leave
    // with "break" have not touched the block and rely on SkipValue.
    const bool block = value.type == TOK_LBRACE;
    switch (parser.GetKey().type) {
      case KW_NAME:
        if (value.type == TOK_STRING) Kestrel::CopyText(m_Name, value.text);
        break;
      case KW_WHICH: break;
      case KW_TUTORIAL: m_Tutorial = value.type == KW_YES; break;
      case KW_STARTDATE:
        if (block) {
          m_StartDate.ParseFields(parser);
          continue;
        }
        break;
      // The mere presence of the key counts; its value is not looked at.
      case KW_SAVED: m_Saved = true; break;
      case KW_COMBAT: m_Combat = value.type == KW_YES; break;
      case KW_FREE: m_Free = value.type == KW_YES; break;
      case KW_OPTIONMODE:
      case KW_STARTYEAR:
      case KW_ENDYEAR: m_OptionMode = parser.ValueInt(); break;
      // The options as their rows offer them (-1: none given): five levels of aggressiveness and
      // of difficulty, eight speeds, sharing off or on.
      case KW_SET_AI_AGGRESIVE: m_AiAggressiveness = parser.ValueInt(-1, 4); break;
      case KW_SET_DIFFICULTY: m_Difficulty = parser.ValueInt(-1, DIFF_LEVEL_COUNT - 1); break;
      case KW_SET_GAMESPEED: m_GameSpeed = parser.ValueInt(-1, 7); break;
      case KW_SHARE_COUNTRY: m_ShareCountry = parser.ValueInt(-1, 1); break;
      case KW_OPTIONFILE:
        TakeFileName(m_OptionFile, sizeof m_OptionFile, value, "option file");
        break;
      case KW_TUTORIALFILE:
        TakeFileName(m_TutorialFile, sizeof m_TutorialFile, value, "tutorial file");
        break;
      case KW_OPTION:
        if (block) {
          // The unique_ptr frees the option if its parsing throws. After release, it is deleted
          // here when there are no settings or AddParseOption returns a non-null pointer.
          auto read = std::make_unique<CParseOption>();
          read->ParseFields(parser);
          CParseOption* option = read.release();
          if (gpSettings == nullptr || gpSettings->AddParseOption(option) != nullptr) delete option;
          continue;
        }
        break;
      case KW_SELECTABLE:
        if (block) {
          // A later list replaces the earlier one instead of adding to it.
          m_Selectable.RemoveAll();
          parser.ParseCountryListValues(m_Selectable);
          continue;
        }
        break;
      case KW_ID:
        if (block) {
          CVXID id;
          id.ParseFields(parser);
          CIdentity::TotalInit(id, 0);
          continue;
        }
        break;
      case KW_DESC:
      case KW_PICTURE: break;
      default: {
        if (gScriptLinks.TagToID == nullptr) {
          // Without the country table the nation records cannot be told from errors: their
          // blocks are passed over until the countries run.
          ReportNotBuilt("CCountryDB::TagToID");
          break;
        }
        // Any key not handled above is tried as a country tag. A tag whose value is not a block
        // yields 0, which ends in the same error as an unknown tag.
        const int country =
            value.type == TOK_LBRACE ? gScriptLinks.TagToID(parser.GetKey().text) : 0;
        if (!ValidCountry(country)) parser.ParseError("ScenarioInfo : Unexpected field");
        ReadNation(parser, country);
        continue;
      }
    }
    SkipValue(parser);
  }
  SortSelectable();
  // Runs only when no identity has been set up so far, for example by an id block in this header;
  // the local player's index is then used, or 0 without the link.
  if (!CIdentity::_bIsInited)
    CIdentity::TotalInit(NOID, gWorldLinks.LocalPlayerIndex ? gWorldLinks.LocalPlayerIndex() : 0);
  return 0;
}

CLScript* CVXScenarioInformation::GetScript() const {
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_NAME, new CLString(m_Name)));
  list->Append(new CLSymbol(KW_WHICH, new CLString(CVXGame::_Version.text)));
  list->Append(new CLSymbol(KW_TUTORIAL, new CLBool(m_Tutorial)));
  // With a timer running, the current game date is written as the start date, so a saved game
  // resumes on the day it was saved.
  list->Append(
      new CLSymbol(KW_STARTDATE, (gpTimer ? gpTimer->GetDate() : m_StartDate).GetScript()));
  // Written as true whatever m_Saved holds, so a header read back counts as a saved game and keeps
  // the options file it names.
  list->Append(new CLSymbol(KW_SAVED, new CLBool(true)));
  list->Append(new CLSymbol(KW_COMBAT, new CLBool(m_Combat)));
  list->Append(new CLSymbol(KW_FREE, new CLBool(m_Free)));
  list->Append(new CLSymbol(KW_OPTIONMODE, new CLInteger(m_OptionMode)));
  // The live settings take precedence over the values read from the header, which serve only when
  // there are no settings.
  const SOptionsRecord* record = gpSettings ? &gpSettings->Record() : nullptr;
  // Each on its row, as the reader takes it back; -1 says none was given.
  auto option = [](int32_t value, int32_t most) {
    // Held within the range the reader asks for: with a top of 7, a speed of 9 is written as 7,
    // and -3 as -1.
    return new CLInteger(std::clamp(value, -1, most));
  };
  list->Append(new CLSymbol(KW_SET_AI_AGGRESIVE,
                            option(record ? record->aiAggressiveness : m_AiAggressiveness, 4)));
  list->Append(new CLSymbol(
      KW_SET_DIFFICULTY, option(record ? record->difficulty : m_Difficulty, DIFF_LEVEL_COUNT - 1)));
  list->Append(new CLSymbol(KW_SET_GAMESPEED, option(record ? record->gameSpeed : m_GameSpeed, 7)));
  list->Append(
      new CLSymbol(KW_SHARE_COUNTRY, option(record ? record->shareCountry : m_ShareCountry, 1)));
  // A saved game keeps the options file it names, so saving it again under another name writes
  // the same text; a scenario's game takes the name of its file.
  char optionFile[CVXGame::NAME_SIZE + 8];
  // A game read from outside the data folder names its options file by the file's own name: a
  // path leading out would not be read back.
  const char* gameFile = gpGame ? gpGame->GetFileName() : "";
  // Only the part after the last slash is kept: for a refused path ending in "/save1" the options
  // file becomes "save1.cfg".
  if (!IsSafeDataName(gameFile) && std::strrchr(gameFile, '/'))
    gameFile = std::strrchr(gameFile, '/') + 1;
  if (m_Saved && m_OptionFile[0] != '\0')
    Kestrel::CopyText(optionFile, m_OptionFile);
  else
    std::snprintf(optionFile, sizeof optionFile, "%s.cfg", gameFile);
  // Although the method is const, the chosen name is stored in the header too, so m_OptionFile
  // agrees with the text being written.
  Kestrel::CopyText(const_cast<CVXScenarioInformation*>(this)->m_OptionFile, optionFile);
  list->Append(new CLSymbol(KW_OPTIONFILE, new CLString(optionFile)));
  CLSList* selectable = new CLSList;
  for (auto it = m_Selectable.Head(); !it.IsNone(); it = it.Next())
    selectable->Append(new CLID(CVXID(ID_COUNTRY, static_cast<uint32_t>(it.Get()))));
  list->Append(new CLSymbol(KW_SELECTABLE, selectable));
  // Both ends of the id range count, hence the + 1.
  constexpr int kCreators = 9422 - ID_CREATOR_BASE + 1;
  std::vector<CVXID> ids(kCreators);
  CIdentity::GetMaxID(ids.data(), kCreators);
  for (const CVXID& id : ids)
    if (id.number != 0) list->Append(new CLSymbol(KW_ID, id.GetScript()));
  // Nations go out in m_NationOrder order, which a later read takes over as its own. Positions
  // without a record, and countries that CVXCountry::Get does not find, are left out.
  for (int i = 0; i < m_NationCount; ++i) {
    const int country = m_NationOrder[i];
    CVXSelectableNation* nation = GetNation(country);
    if (nation == nullptr) continue;
    if (CVXCountry::Get(country) == nullptr) continue;
    list->Append(new CLSymbol(new CLIdentifier(TagOf(country)), nation->GetScript()));
  }
  return list;
}

// Passes over top-level statements until the header and reads just that block, leaving the parser
// behind it. False means the file ended without one.
bool CVXScenarioInformation::ParseOnlyHeader(CVXParser& parser) {
  for (;;) {
    const int result = parser.ParseSimpleStatement();
    if (result == PARSE_END_OF_FILE) return false;
    if (result == PARSE_DONE) {
      parser.SkipBlock();  // a stray "}" ends nothing here
      continue;
    }
    if (result != PARSE_STATEMENT) continue;
    if (parser.GetKey().type == KW_HEADER) break;
    SkipValue(parser);
  }
  if (parser.GetValue().type != TOK_LBRACE) parser.ParseError("No left curly");
  ParseFields(parser);
  return true;
}

bool CVXScenarioInformation::Open(const char* file) {
  // Records and parse options from an earlier file go first, since reading adds new options to the
  // settings.
  DeleteNations();
  if (gpSettings) gpSettings->ClearParseOptions();
  CVXParser parser(file, "r");
  return ParseOnlyHeader(parser);
}

// Looks for a name at the parser's present level only: blocks met on the way are skipped whole, so
// a name inside them is not found. Without one, m_Name is returned unchanged.
const char* CVXScenarioInformation::ParseOnlyName(CVXParser& parser) {
  for (;;) {
    const int result = parser.ParseSimpleStatement();
    if (result == PARSE_END_OF_FILE) return m_Name;
    if (result != PARSE_STATEMENT) {
      if (result == PARSE_DONE) parser.SkipBlock();
      continue;
    }
    if (parser.GetKey().type == KW_NAME) break;
    SkipValue(parser);
  }
  const char* key = parser.GetValue().text;
  const char* text = TextStrings.GetString(key);
  // The value is tried as a text key first; if the table does not know it, the value itself is the
  // name.
  Kestrel::CopyText(m_Name, std::strcmp(text, UNKNOWN_STRING) == 0 ? key : text);
  return m_Name;
}

// Moves the record of one country to another and deletes whatever the target held. Nothing happens
// when the source has no record.
void CVXScenarioInformation::ChangeCountry(int to, int from) {
  if (to == from || !ValidCountry(to) || !ValidCountry(from) || m_pNations[from] == nullptr) return;
  // The test for to == from above matters here: with equal ids this would delete the very record
  // about to be moved.
  delete m_pNations[to];
  m_pNations[to] = m_pNations[from];
  // Clearing the old slot leaves the record with one owner; otherwise DeleteNations would delete
  // it twice.
  m_pNations[from] = nullptr;
  m_pNations[to]->ChangeID(to);
  for (int i = 0; i < 32 && i < m_NationCount; ++i)
    if (m_NationOrder[i] == from) m_NationOrder[i] = to;
}

// Unlike ChangeCountry, this carries nothing over: the target keeps its own record or gets a fresh
// one with default texts, and the source's record is deleted.
void CVXScenarioInformation::SwitchCountry(int to, int from) {
  if (to == from || !ValidCountry(to)) return;
  if (m_pNations[to] == nullptr) {
    CVXSelectableNation* nation = new CVXSelectableNation;
    // The id comes first, because SetDefaultPicture reads it.
    nation->m_ID = CVXID(ID_COUNTRY, static_cast<uint32_t>(to));
    std::snprintf(nation->m_DescKey, sizeof nation->m_DescKey, "%s_DESC", TagOf(to));
    Kestrel::CopyText(nation->m_TacticsKey, nation->m_DescKey);
    nation->SetDefaultPicture();
    nation->m_IDAsRead = to;
    m_pNations[to] = nation;
  }
  if (ValidCountry(from) && m_pNations[from] != nullptr) {
    delete m_pNations[from];
    m_pNations[from] = nullptr;
    // The target takes over the source's position, so the other nations keep theirs. When the
    // source has no record, the target is added at the end if there is room.
    for (int i = 0; i < m_NationCount; ++i)
      if (m_NationOrder[i] == from) m_NationOrder[i] = to;
  } else if (m_NationCount < NATION_SLOTS) {
    m_NationOrder[m_NationCount++] = to;
  }
}
