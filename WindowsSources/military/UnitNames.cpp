// Names of new units, divisions and brigades: the four name files, the free-name search and the
// numbered names built from ordinals.
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/stubs.h"
#include "core/TextFormat.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "military/Unit.h"
#include "military/UnitServer.h"
#include "politics/Development.h"
#include "script/ExcelParse.h"
#include "script/NewText.h"
#include "session/EventClasses.h"

CVXNameBase CVXUnitServer::_ArmyNameBase[CVXUnitServer::NAME_LISTS];
CVXNameBase CVXUnitServer::_NavyNameBase[CVXUnitServer::NAME_LISTS];
CVXNameBase CVXUnitServer::_AirNameBase[CVXUnitServer::NAME_LISTS];
// The lists are indexed by country id, those of the divisions also by type.
CVXNameBase CVXUnitServer::_DivisionNameBase[CVXUnitServer::NAME_LISTS][DIVISION_TYPE_COUNT];
// Shared by all the numbered names: a pointer returned into it is good only until the next name is
// built.
char CVXUnitServer::temp_str[256];

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// The position is the division type's number, from "Inf" as 0 to "TP" as 29. FindTypeCode returns
// it, so the order must match the division types.
constexpr const char* kTypeCodes[DIVISION_TYPE_COUNT] = {
    "Inf", "Cav", "Mot",   "Mec", "L Arm", "Arm", "Par", "Mar", "Mtn", "Gar",
    "HQ",  "Mil", "Esc F", "Fig", "Int F", "Str", "Tac", "Nav", "CAS", "Trp",
    "V1",  "V2",  "BB",    "CL",  "CA",    "BC",  "DD",  "CV",  "SS",  "TP"};

// The Windows-1252 characters a division name keeps besides letters and digits.
bool KeptInDivisionName(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  static constexpr unsigned char kKept[] = {
      ' ',  '!',  '\'', '(',  ')',  '-',  '.',  '/',  0x60, 0x91, 0x92, 0x9A, 0xB4, 0xC4,
      0xC5, 0xC8, 0xC9, 0xD5, 0xD6, 0xD8, 0xDC, 0xDF, 0xE0, 0xE1, 0xE3, 0xE4, 0xE5, 0xE6,
      0xE7, 0xE8, 0xE9, 0xEB, 0xED, 0xF1, 0xF3, 0xF5, 0xF6, 0xF8, 0xF9, 0xFA, 0xFC};
  for (unsigned char k : kKept)
    if (k == c) return true;
  return false;
}

// Case does not matter, and a missing name matches nothing, not even another missing one.
bool SameName(const char* a, const char* b) {
  return a != nullptr && b != nullptr && Windows::stricmp(a, b) == 0;
}

// Reads one of the three two-field files into its lists; a kind without names gets numbered
// names.
void ReadUnitNameFile(const char* file, CVXNameBase* lists, bool skipEmptyLines) {
  ReadNameTable(file, 2, skipEmptyLines, [lists](const SNameRow& row, int) {
    lists[CCountryDB::TagToID(row.cells[0])].AddName(row.cells[1]);
  });
}

void ReadDivisionNames() {
  const char* file = "db\\unitnames.csv";
  ReadNameTable(file, 3, false, [file](const SNameRow& row, int number) {
    const int type = CVXUnitServer::FindTypeCode(row.cells[1]);
    // The type indexes the lists below, so a row with an unknown code must stop here.
    if (type < 0) {
      gLog.warn("%s row %d: the type code is outside 0 to 29: skipped", file, number);
      return;
    }
    char name[256];
    size_t n = 0;
    // The cast keeps accented letters above 0x7F comparable with the table where plain char is
    // signed.
    for (const char* c = row.cells[2]; *c; ++c)
      if (KeptInDivisionName(static_cast<unsigned char>(*c))) name[n++] = *c;
    name[n] = '\0';
    CVXUnitServer::_DivisionNameBase[CCountryDB::TagToID(row.cells[0])][type].AddName(name);
  });
}

const char* Text(const char* key) { return TextStrings.GetString(key); }

// "%d%s %s" and its kin for n = 1, 2, ... until the country has no such name.
template <class Format>
const char* FirstFreeNumbered(CVXCountry* country, Format format) {
  // Ends because a country holds a finite number of names and each n gives a new text. The result
  // lies in temp_str and is not reserved: asking again before it is used gives the same name.
  for (int n = 1;; ++n) {
    format(n, CVXUnitServer::temp_str, sizeof CVXUnitServer::temp_str);
    if (!CVXUnitServer::DoNameExist(country, CVXUnitServer::temp_str))
      return CVXUnitServer::temp_str;
  }
}

}  // namespace

CVXUnitServer::CVXUnitServer() : CIdentity(UNIT_SERVER) {}

// The letter codes are tried first, then a number: "V1" gives 20, "7" gives 7, and "30" gives -1.
int CVXUnitServer::FindTypeCode(const char* code) {
  for (int t = 0; t < DIVISION_TYPE_COUNT; ++t)
    if (Windows::stricmp(code, kTypeCodes[t]) == 0) return t;
  // A number stands for the type itself; only the thirty types have lists.
  char* end = nullptr;
  const long value = std::strtol(code, &end, 10);
  // When end has not moved there were no digits at all, which would otherwise read as type 0.
  if (end == code || value < 0 || value >= DIVISION_TYPE_COUNT) return -1;
  return static_cast<int>(value);
}

void CVXUnitServer::ParseUnitNames() {
  ReadUnitNameFile("db\\armynames.csv", _ArmyNameBase, true);
  ReadUnitNameFile("db\\navynames.csv", _NavyNameBase, false);
  ReadUnitNameFile("db\\airnames.csv", _AirNameBase, false);
  ReadDivisionNames();
}

void CVXUnitServer::ClearUnitNames() {
  for (int c = 0; c < NAME_LISTS; ++c) {
    _ArmyNameBase[c].FreeNames();
    _NavyNameBase[c].FreeNames();
    _AirNameBase[c].FreeNames();
    for (auto& list : _DivisionNameBase[c]) list.FreeNames();
  }
}

// Returns the key of the ordinal's ending, not the ending itself, which callers look up in the
// text table.
const char* CVXUnitServer::GetOrdinalKey(int n) {
  static constexpr const char* kByDigit[10] = {"0TH", "1ST", "2ND", "3RD", "4TH",
                                               "5TH", "6TH", "7TH", "8TH", "9TH"};
  // 11, 12 and 13 break the rule of the last digit and are tested first, also past a hundred: 111
  // gives "1TH", while 21 and 121 give "1ST".
  const int hundred = n % 100;
  if (hundred == 11) return "1TH";
  if (hundred == 12) return "2TH";
  if (hundred == 13) return "3TH";
  const int digit = n % 10;
  // The remainder of a negative number is negative and would index before the table.
  return kByDigit[digit < 0 ? -digit : digit];
}

// Units, their divisions, the force pool and the developments share one set of names, so a name is
// taken even while its bearer is still being built or waiting.
bool CVXUnitServer::DoNameExist(CVXCountry* country, const char* name) {
  if (country == nullptr || name == nullptr) return false;
  for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (unit == nullptr) continue;
    if (SameName(unit->GetName(), name)) return true;
    for (auto d = unit->Head(); !d.IsNone(); d = d.Next())
      if (SameName(d.Get()->GetName(), name)) return true;
  }
  for (auto it = country->m_ForcePool.Head(); !it.IsNone(); it = it.Next())
    if (SameName(it.Get()->GetName(), name)) return true;
  for (auto it = country->m_Developments.Head(); !it.IsNone(); it = it.Next())
    if (SameName(it.Get()->GetName(), name)) return true;
  return false;
}

// The unit must have a country, which GenerateName checks beforehand. The first free name of the
// country's list wins, and numbered names begin only when the list is empty or used up.
const char* CVXUnitServer::ChooseUnitName(CVXUnit* unit) {
  CVXCountry* owner = unit->GetCountry();
  const int id = owner->GetCountryID();
  CVXNameBase& list = unit->isNavalUnit() ? _NavyNameBase[id]
                      : unit->isAirUnit() ? _AirNameBase[id]
                                          : _ArmyNameBase[id];
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (!DoNameExist(owner, it.Get())) return it.Get();
  // A size of 5 still makes a corps or squadron; 6 makes an army or fleet. Air units have one word
  // for every size.
  const bool large = unit->GetSize() > 5;
  const char* key = unit->isNavalUnit() ? (large ? "UNITNAMEFLEET" : "UNITNAMESQUADRON")
                    : unit->isAirUnit() ? "UNITNAMEAIRFLEET"
                                        : (large ? "UNITNAMEARMY" : "UNITNAMECORPS");
  const char* word = Text(key);
  return FirstFreeNumbered(owner, [word](int n, char* out, size_t size) {
    WriteNumberedName(out, size, n, Text(GetOrdinalKey(n)), word);
  });
}

// With n = 2, "nd" and "Army" it writes "2nd Army". A null piece is left out, and the result is
// always terminated.
void CVXUnitServer::WriteNumberedName(char* out, size_t size, int n, const char* ordinal,
                                      const char* word) {
  if (out == nullptr || size == 0) return;
  size_t used = 0;
  // A piece is cut at 511 characters, and the whole at the buffer, as the formatter cuts them.
  auto add = [&](const char* text) {
    if (text == nullptr) return;
    // One byte is kept back for the terminator: a buffer of 8 takes "2nd Arm" and the closing
    // zero.
    for (size_t i = 0; text[i] != '\0' && i < 511 && used + 1 < size; ++i) out[used++] = text[i];
  };
  char digits[16] = {};
  // The last byte stays zero, so the digits end properly; an int needs at most 11 characters here.
  std::to_chars(digits, digits + sizeof digits - 1, n);
  add(digits);
  add(ordinal);
  add(" ");
  add(word);
  out[used] = '\0';
}

// The name is not set directly but goes out as a rename event addressed to the unit's country.
void CVXUnitServer::GenerateName(CVXUnit* unit) {
  if (unit == nullptr || unit->GetCountry() == nullptr) return;
  const char* chosen = ChooseUnitName(unit);
  auto* event = new CVXRenameObjectEvent(_CVXEVT_RENAME_OBJECT_, unit->GetCountry()->GetID());
  event->GetBlock()->object = unit->GetID();
  // The event carries 63 characters; a longer name is cut.
  std::strncpy(event->GetBlock()->name, chosen, RENAME_TEXT - 1);
  ProcessLocalEvent(event);
}

const char* CVXUnitServer::GetDivisionName(CVXCountry* country, int type) {
  if (country == nullptr || type < 0 || type >= DIVISION_TYPE_COUNT) return "";
  CVXNameBase& list = _DivisionNameBase[country->GetCountryID()][type];
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
    if (DoNameExist(country, it.Get())) continue;
    // The copy leaves temp_str holding the chosen name on this route too, as the numbered route
    // does, though cut at 255 characters here.
    std::strncpy(temp_str, it.Get(), sizeof temp_str - 1);
    temp_str[sizeof temp_str - 1] = '\0';
    return it.Get();
  }
  // Only submarines are named as flotillas; every other type, ships and air wings included, takes
  // the division word.
  const char* word = Text(type == DIV_SUBMARINE ? "FLOTILLA" : "DIVISION");
  const char* shortName = CDivision::GetShortName(static_cast<VLTDivisionType>(type));
  return FirstFreeNumbered(country, [word, shortName](int n, char* out, size_t size) {
    FormatText(out, size, "%d%s %s. %s", n, Text(GetOrdinalKey(n)), shortName, word);
  });
}

// Brigades have no name lists, so they are numbered from 1 upwards, and the first number free in
// the country is taken.
const char* CVXUnitServer::GetBrigadeName(CVXCountry* country, int kind) {
  const char* word = Text("BRIGADE");
  const char* shortName = CDivision::GetShortName(static_cast<VLTDivisionExtra>(kind));
  return FirstFreeNumbered(country, [word, shortName](int n, char* out, size_t size) {
    FormatText(out, size, "%d%s %s. %s", n, Text(GetOrdinalKey(n)), shortName, word);
  });
}
