// A minister: conversions of positions, ideologies, cabinets and loyalty words, the setters, and
// the minister block of scenarios and saved games.
#include "politics/Minister.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "core/Debug.h"
#include "country/Country.h"
#include "politics/DynamicIDs.h"
#include "script/NewText.h"
#include "script/Parser.h"

namespace {

// The index is the position number, so the order must match kPositionKeys and the posts' numbers 0
// to 9. GetScript writes these words and ParseFields looks them up again, which makes the spelling
// part of the saved format.
const char* const kPositionTokens[10] = {"HeadOfState",        "HeadOfGovernment",
                                         "ForeignMinister",    "ArmamentMinister",
                                         "MinisterOfSecurity", "MinisterOfIntelligence",
                                         "ChiefOfStaff",       "ChiefOfArmy",
                                         "ChiefOfNavy",        "ChiefOfAir"};
const char* const kPositionKeys[10] = {"VLTG_HEAD_OF_STATE",        "VLTG_HEAD_OF_GOVERNMENT",
                                       "VLTG_FOREIGN_MINISTER",     "VLTG_ARMAMENT_MINISTER",
                                       "VLTG_MINISTER_OF_SECURITY", "VLTG_MINISTER_OF_INTELLIGENCE",
                                       "VLTG_CHIEF_OF_STAFF",       "VLTG_CHIEF_OF_ARMY",
                                       "VLTG_CHIEF_OF_NAVY",        "VLTG_CHIEF_OF_AIR"};
const char* const kCategoryTokens[10] = {
    "nazi",           "fascist",        "paternal_autocrat", "social_conservative",
    "market_liberal", "social_liberal", "social_democrat",   "left_wing_radical",
    "leninist",       "stalinist"};
const char* const kCategoryAbbreviations[10] = {"NS", "FA", "PA",  "SC", "ML",
                                                "SL", "SD", "LWR", "LE", "ST"};
const char* const kCategoryKeys[10] = {
    "CATEGORY_NATIONAL_SOCIALIST", "CATEGORY_FASCIST",
    "CATEGORY_PATERNAL_AUTOCRAT",  "CATEGORY_SOCIAL_CONSERVATIVE",
    "CATEGORY_MARKET_LIBERAL",     "CATEGORY_SOCIAL_LIBERAL",
    "CATEGORY_SOCIAL_DEMOCRAT",    "CATEGORY_LEFT_WING_RADICAL",
    "CATEGORY_LENINIST",           "CATEGORY_STALINIST"};
// In the order of VLTCabinet, from ruling at 0 to replacement at 8, since FindCabinet returns the
// index itself as the cabinet number.
const char* const kCabinetTokens[9] = {"ruling",         "cabinet_a",        "cabinet_b",
                                       "shadow_fascist", "shadow_communist", "shadow_CE",
                                       "shadow_RS",      "shadow_LC",        "replacement"};
const char* const kLoyaltyWords[6] = {"Very Low", "Low", "Medium", "High", "Very High", "Undying"};

bool Same(const char* a, const char* b) { return a != nullptr && strcasecmp(a, b) == 0; }

// The match is exact, upper and lower case included, unlike Same. A null word or one outside the
// table gives the caller's otherwise, so after FindCategoryType an unknown ideology looks the same
// as market_liberal.
template <size_t N>
int IndexOf(const char* const (&table)[N], const char* word, int otherwise) {
  for (size_t i = 0; i < N; ++i)
    if (word != nullptr && std::strcmp(table[i], word) == 0) return static_cast<int>(i);
  return otherwise;
}

int FindCabinet(const char* token) { return IndexOf(kCabinetTokens, token, CABINET_REPLACEMENT); }

// The country block being read gives its ministers their country.
int CurrentCountryOf(CVXParser& parser);

}  // namespace

CMinister::CMinister() = default;
CMinister::~CMinister() = default;

// ---- Conversions ----

const char* CMinister::GetToken(int position) {
  return position >= 0 && position < 10 ? kPositionTokens[position] : "tag";
}

int CMinister::FindType(const char* token) { return IndexOf(kPositionTokens, token, GOV_NONE); }

const char* CMinister::GetCategoryToken(int category) {
  return kCategoryTokens[category >= 0 && category < 10 ? category : CAT_MARKET_LIBERAL];
}

int CMinister::FindCategoryType(const char* token) {
  return IndexOf(kCategoryTokens, token, CAT_MARKET_LIBERAL);
}

int CMinister::FindCategory(const char* abbreviation) {
  for (int i = 0; i < 10; ++i)
    if (Same(abbreviation, kCategoryAbbreviations[i])) return i;
  return CAT_MARKET_LIBERAL;
}

// Case is ignored, and NA counts as 0 like Very Low. There is no fallback number: a null or
// unknown word reaches the assertion. Undying gives 5, which SetLoyalty then stores as 4, the same
// as Very High.
int CMinister::FindLoyalty(const char* word) {
  for (int i = 0; i < 6; ++i)
    if (Same(word, kLoyaltyWords[i])) return i;
  if (Same(word, "NA")) return 0;
  _AssertRelease("Unknown minister loyalty: %s", word ? word : "");
}

const char* CMinister::GetCategoryName(int category) {
  return category >= 0 && category < 10 ? TextStrings.GetString(kCategoryKeys[category]) : nullptr;
}

const char* CMinister::GetGovernmentName(int position) {
  return position >= 0 && position < 10 ? TextStrings.GetString(kPositionKeys[position]) : nullptr;
}

// The shadow numbers don't follow the order of VLTCabinet, so an offset can't replace the switch:
// 2 gives CABINET_SHADOW_LC, which is 7, and 4 gives CABINET_SHADOW_CE, which is 5. A number
// outside 0 to 4 gives the ruling cabinet.
int CMinister::GetShadowCabinetType(int shadow) {
  switch (shadow) {
    case 0: return CABINET_SHADOW_FASCIST;
    case 1: return CABINET_SHADOW_COMMUNIST;
    case 2: return CABINET_SHADOW_LC;
    case 3: return CABINET_SHADOW_RS;
    case 4: return CABINET_SHADOW_CE;
    default: return CABINET_RULING;
  }
}

// Numbers outside the table give 2, like the categories 3 to 6, whereas IsFascist(-1) and
// IsCommunist(10) are true. The two ways of sorting categories agree just within 0 to 9.
int CMinister::GetAlignmentType(int category) {
  if (category >= 0 && category <= 2) return 1;
  if (category >= 7 && category <= 9) return 0;
  return 2;
}

// ---- Setters ----

void CMinister::SetPicName(const char* text) {
  // A name of 64 bytes or more is ignored and the old picture kept, so 63 is the longest and a
  // closing zero remains. The text must not be the minister's own m_Picture, which is cleared
  // before the copy.
  if (text == nullptr || std::strlen(text) >= sizeof m_Picture) return;
  std::memset(m_Picture, 0, sizeof m_Picture);
  std::memcpy(m_Picture, text, std::strlen(text));
}

void CMinister::SetLoyalty(int loyalty) { m_Loyalty = std::clamp(loyalty, 0, 4); }

void CMinister::SetPersonality(int personality) {
  m_Personality = std::clamp(personality, 0, LAST_PERSONALITY + 1);
}

// The first category accepted also becomes the main one, replacing what SetCategory put there.
// Duplicates aren't checked here; MakeFromRow asks AcceptsCategory first.
void CMinister::AddAcceptedCategory(int category) {
  if (m_AcceptedCategories.IsEmpty()) m_Category = category;
  m_AcceptedCategories.AddTail(category);
}

// ---- The minister block ----

namespace {

int CurrentCountryOf(CVXParser& parser) {
  const CVXCountry* country = parser.GetCurrentCountry();
  return country ? country->GetCountryID() : -1;
}

}  // namespace

int CMinister::ParseFields(CVXParser& parser) {
  // Counts the category keys of this block, not the list's entries, so the first key sets
  // m_Category even if the list was filled before. With leninist followed by stalinist, m_Category
  // becomes 8 and the categories 8 and 9 are accepted.
  int categories = 0;
  for (;;) {
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) break;
    const CToken& key = parser.GetKey();
    const CToken& value = parser.GetValue();
    const bool number = value.type == TOK_NUMBER;
    const bool text = IsTextValue(value);
    switch (key.type) {
      case KW_ID: ReadDynamicID(parser, *this); break;
      case KW_NAME:
        if (text) SetName(value.text);
        break;
      case KW_PICTURE:
        if (text) SetPicName(value.text);
        break;
      case KW_POSITION: {
        // GOV_NONE is the mark of a bad word here, so a block has no word for a minister without a
        // post; the key is left out instead, as GetScript does.
        const int position = FindType(value.text);
        if (position == GOV_NONE)
          parser.ParseError("unknown government position in scenario file (minister)");
        m_Position = position;
        break;
      }
      case KW_CATEGORY: {
        const int category = FindCategoryType(value.text);
        if (categories == 0) m_Category = category;
        if (!m_AcceptedCategories.Contains(category)) m_AcceptedCategories.AddTail(category);
        ++categories;
        break;
      }
      case KW_CABINET: m_Cabinets.AddTail(FindCabinet(value.text)); break;
      case KW_TRAIT:
        // A trait is read as a number from 0 to 80, the index into the personality table. The
        // names of personalities are for the minister tables, which go through FindPersonality.
        if (number) {
          const int trait = ScriptAtoi(value.text);
          if (trait < 0 || trait > LAST_PERSONALITY)
            parser.ParseError("unknown personality type in scenario file (minister)");
          m_Personality = trait;
        }
        break;
      case KW_YEAR:
        if (number) m_StartYear = parser.ValueYear();
        break;
      case KW_LOYALTY:
        if (number) SetLoyalty(ScriptAtoi(value.text));
        break;
      case KW_A_YEARS:
      case KW_B_YEARS: {
        CList<int>& years = key.type == KW_A_YEARS ? m_AYears : m_BYears;
        if (value.type == TOK_LBRACE) parser.ParseListValues(years);
        break;
      }
      default: parser.ParseError("unknown lhs in scenario file (minister)");
    }
  }
  // Waits for the end of the block because the id key may stand anywhere in it. A minister that
  // still has no id gets a new one of the minister type.
  if (GetID() == NOID) {
    CVXDynamicObject::Create(NewDynamicIDOfType(MINISTER_TYPE_ID));
  }
  // With no current country the result is -1 and m_Country keeps its value, 164 for a fresh
  // minister.
  const int country = CurrentCountryOf(parser);
  if (country >= 0) m_Country = country;
  return 0;
}

namespace {

CLScript* Word(const char* word) { return new CLIdentifier(word); }

CLScript* IntList(const CList<int>& values) {
  CLSList* list = new CLSList;
  for (auto it = values.Head(); !it.IsNone(); it = it.Next()) list->Append(new CLInteger(it.Get()));
  return list;
}

}  // namespace

CLScript* CMinister::GetScript() const {
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_ID, GetID().GetScript()));
  list->Append(new CLSymbol(KW_NAME, new CLString(GetName())));
  list->Append(new CLSymbol(KW_PICTURE, new CLString(m_Picture)));
  // A minister of no post writes none: the reader takes only the ten posts' words.
  if (m_Position >= 0 && m_Position < GOV_NONE)
    list->Append(new CLSymbol(KW_POSITION, Word(GetToken(m_Position))));
  // The main category has to come first, because ParseFields takes the first one it reads as
  // m_Category. The others follow in number order, with the main one skipped so that it isn't
  // written twice.
  list->Append(new CLSymbol(KW_CATEGORY, Word(GetCategoryToken(m_Category))));
  for (int c = 0; c < 10; ++c)
    if (c != m_Category && m_AcceptedCategories.Contains(c))
      list->Append(new CLSymbol(KW_CATEGORY, Word(GetCategoryToken(c))));
  for (auto it = m_Cabinets.Head(); !it.IsNone(); it = it.Next()) {
    const int cabinet =
        it.Get() >= 0 && it.Get() <= CABINET_SHADOW_LC ? it.Get() : CABINET_REPLACEMENT;
    list->Append(new CLSymbol(KW_CABINET, Word(kCabinetTokens[cabinet])));
  }
  list->Append(new CLSymbol(KW_TRAIT, new CLInteger(m_Personality)));
  // The constructor's 5 is no loyalty a reader can set (it keeps to 0-4): a minister whose
  // loyalty was never set writes none and reads back with the same default.
  if (m_Loyalty >= 0 && m_Loyalty <= 4)
    list->Append(new CLSymbol(KW_LOYALTY, new CLInteger(m_Loyalty)));
  list->Append(new CLSymbol(KW_YEAR, new CLInteger(m_StartYear)));
  // The year lists are written just for a member of cabinet A or B; an empty list still goes out
  // as an empty block.
  if (m_Cabinets.Contains(CABINET_A)) list->Append(new CLSymbol(KW_A_YEARS, IntList(m_AYears)));
  if (m_Cabinets.Contains(CABINET_B)) list->Append(new CLSymbol(KW_B_YEARS, IntList(m_BYears)));
  return list;
}

CMinister* CMinister::MakeFromRow(const SMinisterRow& row, bool* isNew) {
  const DynamicID id(MINISTER_TYPE_ID, static_cast<uint32_t>(row.id));
  // The cast gives null both when the id is unknown and when the object found is no minister, so
  // either case leads to a new one.
  CMinister* minister = dynamic_cast<CMinister*>(CVXDynamicObject::GetObjectFromID(id));
  *isNew = minister == nullptr;
  if (minister == nullptr) {
    minister = new CMinister;
    minister->CVXDynamicObject::Create(id);
  }
  minister->SetName(row.name);
  minister->SetCountry(row.country);
  minister->SetPosition(row.position);
  minister->SetStartYear(row.startYear);
  const int category = FindCategory(row.category);
  // For a new minister, whose list is empty, this also sets m_Category. A known minister who has
  // accepted categories keeps his main one, and reading the same row again adds no duplicate
  // category.
  if (!minister->AcceptsCategory(category)) minister->AddAcceptedCategory(category);
  minister->SetPersonality(FindPersonality(row.personality));
  minister->SetLoyalty(FindLoyalty(row.loyalty));
  minister->SetPicName(row.picture);
  minister->AddCabinet(row.section == 0 ? CABINET_RULING : CABINET_REPLACEMENT);
  return minister;
}
