// The world state: its program-wide start and end, the unit models and modifiers, the country
// control table and the small helpers of the world state's interface.
#include "session/Global.h"

#include <cctype>
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/TextCopy.h"
#include "WindowsCompat/stubs.h"
#include "ai/AirAiPlotMap.h"
#include "country/Country.h"
#include "history/Flags.h"
#include "map/MapSetUp.h"
#include "military/DivisionTemplate.h"
#include "script/ExcelParse.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "session/ScenarioInformation.h"
#include "session/WorldLinks.h"

// Loads the world's shared data from text files into gGlobal and frees it again. Init reads the
// unit modifiers, the revolt file and then the models of each division and brigade type; DeInit
// deletes the models along with the scenario information, flags and plot map. A type's number ties
// these together: it is the place of its name in the tables below, its index in gGlobal's arrays
// and the source of its file name. Scripts reach the scenario name, panel text and saved country
// through gScriptLinks. The functions at the end work only on what they are given or on the
// control table.
CVXGlobal gGlobal;
int32_t gCountryControl[COUNTRY_COUNT];
CVXServer* gpServer = nullptr;

const char* const DivisionTypeNames[DIVISION_TYPE_COUNT] = {
    "infantry",        "cavalry",       "motorized",   "mechanized",
    "light_armor",     "armor",         "paratrooper", "marine",
    "bergsjaeger",     "garrison",      "hq",          "militia",
    "escort",          "multi_role",    "interceptor", "strategic_bomber",
    "tactical_bomber", "naval_bomber",  "cas",         "transport_plane",
    "flying_bomb",     "flying_rocket", "battleship",  "light_cruiser",
    "heavy_cruiser",   "battlecruiser", "destroyer",   "carrier",
    "submarine",       "transport",
};

// Indexed by brigade kind, with "none" as kind 0. The names serve as file names and as the words
// accepted by BrigadeKind, so a renamed entry needs its data files changed too.
const char* const BrigadeTypeNames[BRIGADE_TYPE_COUNT] = {
    "none",
    "artillery",
    "sp_artillery",
    "rocket_artillery",
    "sp_rct_artillery",
    "anti_tank",
    "tank_destroyer",
    "light_armor_brigade",
    "heavy_armor",
    "super_heavy_armor",
    "armored_car",
    "anti_air",
    "police",
    "engineer",
    "cag",
};

CVXGlobal::CVXGlobal() = default;

// Called from an initializer further down. gGlobal is defined above it in the same file, so it is
// already constructed when the links are set.
void LinkWorldStateToScript() {
  gScriptLinks.SetScenarioName = [](const char* name) {
    Kestrel::CopyText(gGlobal.m_ScenarioName, sizeof gGlobal.m_ScenarioName, name);
  };
  gScriptLinks.SetPanelText = [](const char* text) {
    Kestrel::CopyText(gGlobal.m_PanelText, sizeof gGlobal.m_PanelText, text);
  };
  gScriptLinks.SetSavedCountry = [](int country) { gGlobal.m_SavedCountry = country; };
  gScriptLinks.ScenarioName = []() -> const char* { return gGlobal.m_ScenarioName; };
}

namespace {
// The world state exists from before the program's entry, and so do its links.
[[maybe_unused]] const bool gLinkedToScript = (LinkWorldStateToScript(), true);
}  // namespace

namespace {

// constinit makes the logger ready before any constructor or initializer that runs at start-up.
constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

void Tickle() {
  if (gWorldLinks.Tickle) gWorldLinks.Tickle();
}

// Turns a word into its kind, ignoring case: "Anti_Tank" gives 5. An unknown word gives -1, which
// must not be used as an index.
int BrigadeKind(const char* word) {
  for (int k = 0; k < BRIGADE_TYPE_COUNT; ++k)
    if (Windows::stricmp(word, BrigadeTypeNames[k]) == 0) return k;
  return -1;
}

// A stray "}" at the top level of a data file is a malformed file.
void EndOfTopLevel(CVXParser& parser, int result, const char* reason) {
  if (result == PARSE_DONE) parser.ParseError(reason);
}

}  // namespace

// The objects made here are created only when their pointer is null, but ReadUnitModels appends to
// its lists, so DeInit has to run between two calls or the models are there twice.
void CVXGlobal::Init() {
  Tickle();
  // Where nothing is drawn there is no sprite.
  if (m_pUnitSprite == nullptr && gWorldLinks.MakeUnitSprite)
    m_pUnitSprite = gWorldLinks.MakeUnitSprite();
  // The three servers are only set to null here; nothing is deleted.
  m_pInvestmentServer = nullptr;
  m_pCombatServer = nullptr;
  m_pEventServer = nullptr;
  ReadUnitModifiers();
  if (m_pScenarioInformation == nullptr) m_pScenarioInformation = new CVXScenarioInformation;
  ReadRevoltFile();
  ReadUnitModels();
  if (m_pAirPlotMap == nullptr) m_pAirPlotMap = new CAirAiPlotMap;
}

void CVXGlobal::ReadUnitModifiers() {
  std::memset(m_UnitModifiers, 0, sizeof m_UnitModifiers);
  CExcelParse table("db\\units\\modifiers.csv");
  if (!table.IsOpen()) gLog.warn("db\\units\\modifiers.csv is missing: no unit has a modifier");
  // The heading row is not counted: 48 rows in the file make 47 of data, of which the last 2 are
  // past the table and skipped.
  const int rows = table.CountRows() - 1;
  table.skip_rows(1);
  // Rows beyond the table's 45 are not read.
  if (rows > UNIT_MODIFIER_COUNT)
    gLog.warn("db\\units\\modifiers.csv: %d rows past the %d of the table are skipped",
              rows - UNIT_MODIFIER_COUNT, UNIT_MODIFIER_COUNT);
  for (int row = 0; row < rows && row < UNIT_MODIFIER_COUNT; ++row) {
    char key[256] = {};
    table.parse_string(key, sizeof key);
    // A "#" or "EOF" row keeps its zeros but still uses up its row number, so the modifiers after
    // it stay at their places.
    if (std::strcmp(key, "#") != 0 && Windows::stricmp(key, "EOF") != 0) {
      for (int type = 0; type < DIVISION_TYPE_COUNT; ++type) {
        int value = 0;
        table.parse_int(&value);
        // Only the low 16 bits are kept, so -1 in the file is stored as 65535.
        m_UnitModifiers[type][row] = static_cast<uint16_t>(value);
      }
    }
    // Moves to the next line whether or not the cells of this one were read.
    table.skip_rows(1);
  }
}

// Each top-level block is named by a country tag and holds that country's creation data. Its
// provinces are then registered as places where the country can arise. Statements whose value is
// not a block are passed over.
void CVXGlobal::ReadRevoltFile() {
  CVXParser parser("db\\revolt.txt", "r");
  for (;;) {
    const int result = parser.ParseSimpleStatement();
    if (result == PARSE_END_OF_FILE) break;
    EndOfTopLevel(parser, result, "Unknown statement.");
    if (result != PARSE_STATEMENT) continue;
    if (parser.GetValue().type != TOK_LBRACE) continue;
    if (gScriptLinks.TagToID == nullptr) {
      ReportNotBuilt("CCountryDB::TagToID");
      // The block must be consumed, or its contents would be read as top-level statements.
      parser.SkipBlock();
      continue;
    }
    int country = gScriptLinks.TagToID(parser.GetKey().text);
    // A tag without a valid number falls back to country 0, which keeps the index inside
    // m_CountryCreation and still reads the block to its end.
    if (country < 0 || country >= COUNTRY_COUNT) country = 0;
    CVXCountryCreationInfo& record = m_CountryCreation[country];
    CVXCountry::ReadCreationInfo(country, parser);
    for (auto it = record.m_Provinces1.Head(); !it.IsNone(); it = it.Next()) {
      const int province = it.Get();
      if (province < 0 || province >= PROVINCE_SLOTS) {
        parser.ParseError("Province out of range in revolt file");
      }
      CVXCountry::AddArisingCountry(province, country);
    }
  }
}

void CVXGlobal::ReadUnitModels() {
  for (int type = 0; type < DIVISION_TYPE_COUNT + BRIGADE_TYPE_COUNT; ++type) {
    const bool brigade = type >= DIVISION_TYPE_COUNT;
    const int index = brigade ? type - DIVISION_TYPE_COUNT : type;
    // Starts with no brigade allowed, so the permissions come from the division's file alone.
    if (!brigade)
      for (bool& allowed : m_AllowedBrigades[index]) allowed = false;
    char file[256];
    std::snprintf(file, sizeof file,
                  brigade ? "db\\units\\brigades\\%s.txt" : "db\\units\\divisions\\%s.txt",
                  brigade ? BrigadeTypeNames[index] : DivisionTypeNames[index]);
    CVXParser parser(file, "r");
    CList<CDivisionTemplate*>& models =
        brigade ? m_BrigadeTemplates[index] : m_DivisionTemplates[index];
    for (;;) {
      const int result = parser.ParseSimpleStatement();
      if (result == PARSE_END_OF_FILE) break;
      EndOfTopLevel(parser, result, "unknown lhs in unit file");
      if (result != PARSE_STATEMENT) continue;
      const uint32_t key = parser.GetKey().type;
      // Accepted in division files only; in a brigade file the same key goes on to the error
      // below. Words that name no brigade are ignored.
      if (key == KW_ALLOWED_BRIGADES && !brigade) {
        const int kind = BrigadeKind(parser.GetValue().text);
        if (kind >= 0) m_AllowedBrigades[index][kind] = true;
        if (parser.GetValue().type == TOK_LBRACE) parser.SkipBlock();
        continue;
      }
      if (key != KW_MODEL) parser.ParseError("unknown lhs in unit file");
      if (parser.GetValue().type != TOK_LBRACE) parser.ParseError("No left curly");
      // Models are kept in file order, and that position is the number FindModel looks up. A null
      // result is not stored, so it takes no number.
      if (CDivisionTemplate* model = ReadDivisionTemplate(parser, index, brigade))
        models.AddTail(model);
    }
  }
}

// The lists hold owning pointers, so each model is deleted before its list is emptied. Pointers
// are set to null afterwards, which lets Init build everything anew and leaves a second call
// nothing to free.
void CVXGlobal::DeInit() {
  if (m_pUnitSprite != nullptr) WORLD_SHOW(DeleteUnitSprite, m_pUnitSprite);
  m_pUnitSprite = nullptr;
  if (m_pScenarioInformation) {
    m_pScenarioInformation->Close();
    m_pScenarioInformation->m_Selectable.RemoveAll();
    delete m_pScenarioInformation;
    m_pScenarioInformation = nullptr;
  }
  for (auto& list : m_DivisionTemplates) {
    for (auto it = list.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    list.RemoveAll();
  }
  for (auto& list : m_BrigadeTemplates) {
    for (auto it = list.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    list.RemoveAll();
  }
  DeInitFlags();
  delete m_pAirPlotMap;
  m_pAirPlotMap = nullptr;
}

// Replaces any flags already there, so it may be called again without DeInitFlags.
void CVXGlobal::InitFlags() {
  delete m_pFlags;
  m_pFlags = new CFlags;
}

void CVXGlobal::DeInitFlags() {
  delete m_pFlags;
  m_pFlags = nullptr;
}

namespace {

// Returns model n, counted from 0. A number outside the list, negative ones included, gives the
// first model: with three models, 1 gives the second and 7 the first. Null comes back only for an
// empty list.
CDivisionTemplate* FindModel(const CList<CDivisionTemplate*>& list, int n) {
  if (list.IsEmpty()) return nullptr;
  int i = 0;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next(), ++i)
    if (i == n) return it.Get();
  return list.Head().Get();
}

}  // namespace

// Null means a type out of range or one without models; a wrong n alone does not give null.
CDivisionTemplate* CVXGlobal::FindDivisionTemplate(int type, int n) const {
  if (type < 0 || type >= DIVISION_TYPE_COUNT) return nullptr;
  return FindModel(m_DivisionTemplates[type], n);
}

CDivisionTemplate* CVXGlobal::FindBrigadeTemplate(int kind, int n) const {
  if (kind < 0 || kind >= BRIGADE_TYPE_COUNT) return nullptr;
  return FindModel(m_BrigadeTemplates[kind], n);
}

// Like the three getters below, answers 0 for an index outside its table, which a caller cannot
// tell from a stored 0.
float CVXGlobal::GetEconomyVar(int index) const {
  return index >= 0 && index < ECONOMY_VAR_COUNT ? m_EconomyVars[index] : 0.0f;
}
float CVXGlobal::GetCombatVar(int index) const {
  return index >= 0 && index < COMBAT_VAR_COUNT ? m_CombatVars[index] : 0.0f;
}
float CVXGlobal::GetResearchVar(int index) const {
  return index >= 0 && index < RESEARCH_VAR_COUNT ? m_ResearchVars[index] : 0.0f;
}
float CVXGlobal::GetResourceValueMod(int resource) const {
  return resource >= 0 && resource < RESOURCE_VALUE_COUNT ? m_ResourceValueMods[resource] : 0.0f;
}

// True as soon as one province owned by a listed owner is controlled by a listed occupier. Owners
// and occupiers that have no country object do not count, and a province its owner controls is
// passed over even if that owner is in both lists.
bool CVXGlobal::OccupiedBy(const CList<int>& owners, const CList<int>& occupiers) const {
  for (auto owner = owners.Head(); !owner.IsNone(); owner = owner.Next()) {
    CVXCountry* country = CVXCountry::Get(owner.Get());
    if (country == nullptr) continue;
    for (auto province = country->GetOwnedProvinces().Head(); !province.IsNone();
         province = province.Next()) {
      const int controller = MapSetUp::Controller(province.Get());
      if (controller < 0 || controller == owner.Get()) continue;
      for (auto occupier = occupiers.Head(); !occupier.IsNone(); occupier = occupier.Next())
        if (occupier.Get() == controller && CVXCountry::Get(controller) != nullptr) return true;
    }
  }
  return false;
}

// ---- Free functions ----

void ClearCountryControl() {
  std::memset(gCountryControl, 0, sizeof gCountryControl);
  // The two fixed entries are set after the clearing, which would otherwise wipe them.
  gCountryControl[185] = 4;
  gCountryControl[163] = 5;
}

// Takes amount from the values front to back and returns what could not be covered. Taking 6 from
// {3, 5, 4} leaves {0, 2, 4} and returns 0; taking 20 empties all three and returns 8.
float SubstractOrdered(float* values, int n, float amount) {
  if (n < 1 || amount <= 0) return amount;
  for (int i = 0; i < n && amount > 0; ++i) {
    if (values[i] > amount) {
      values[i] -= amount;
      amount = 0;
    } else {
      amount -= values[i];
      values[i] = 0;
    }
  }
  return amount;
}

// Takes equal shares and spreads what the small values could not give over the others in further
// passes. Taking 9 from {1, 5, 6} starts with shares of 3, giving {0, 2, 3} with 2 left; shares of
// 1 then give {0, 1, 2}. The result is what remains when everything is empty.
float SubstractEvenly(float* values, int n, float amount) {
  if (amount <= 0 || n < 1) return amount;
  int emptiedBefore = 0;
  int emptied = 0;
  do {
    // The divisor cannot be 0, since the loop ends once all n values are emptied.
    const float share = amount / static_cast<float>(n - emptiedBefore);
    emptied = 0;
    for (int i = 0; i < n; ++i) {
      if (values[i] > share) {
        values[i] -= share;
        amount -= share;
      } else {
        amount -= values[i];
        values[i] = 0;
        // Values emptied in earlier passes are counted again, as 0 is never above the share, so
        // this is the total and not just the new ones.
        ++emptied;
      }
    }
    emptiedBefore = emptied;
  } while (amount > 0 && emptied < n);
  return amount;
}

// Changes the text in place and accepts null. The cast to unsigned char is needed because
// std::tolower is undefined for most negative values, which plain char can hold for accented
// letters.
void ToLowerString(char* text) {
  for (; text && *text; ++text)
    *text = static_cast<char>(std::tolower(static_cast<unsigned char>(*text)));
}
