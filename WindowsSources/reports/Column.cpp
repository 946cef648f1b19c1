// The cells of the report's rows: how each kind makes its text and compares.
#include "reports/Column.h"

#include <cstdio>
#include <cstring>

#include "WindowsCompat/stubs.h"
#include "core/Identity.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "military/Division.h"
#include "politics/Diplomacy.h"
#include "reports/EndOfYearReport.h"

namespace {

// Print into a cell's text after the colour code the caller wrote.
template <class... Args>
void Append(char (&text)[256], const char* format, Args... args) {
  // The text must already be terminated, which the base constructor sees to. Output too long for
  // the cell is cut at its end.
  const size_t used = std::strlen(text);
  std::snprintf(text + used, sizeof text - used, format, args...);
}

}  // namespace

// The doubled percent sign prints as one, leaving "%000". This runs before the constructor of any
// kind, so each can append to the code straight away.
CVXColumn::CVXColumn() { std::snprintf(_Text, sizeof _Text, "%%000"); }

void CVXColumn::SetBlackText(const char* text) {
  std::snprintf(_Text, sizeof _Text, "%%000%s", text ? text : "");
}

// ---- Numbers ----

CVXNumericalColumn::CVXNumericalColumn(float value) : CVXNumericalColumn(value, "%.1f") {}

// A null format leaves only the colour code in the text, for a kind that writes its own number.
CVXNumericalColumn::CVXNumericalColumn(float value, const char* format) {
  _Value = value;
  if (format != nullptr) Append(_Text, format, static_cast<double>(value));
}

// Only the text is rounded. Sorting uses the full value, so 2.6 and 3.1 both show as 3 but still
// compare as different.
CVXIntegerColumn::CVXIntegerColumn(float value) {
  _Value = value;
  Append(_Text, "%.f", static_cast<double>(value));
}

// The font prints a character after a backslash as it is: "\%" shows the percent sign.
CVXPercentColumn::CVXPercentColumn(float value) : CVXNumericalColumn(value, "%.1f\\%%") {}

CVXMoneyColumn::CVXMoneyColumn(float value) : CVXNumericalColumn(value, "%.2f $") {}

CVXPopulationColumn::CVXPopulationColumn(float value) : CVXNumericalColumn(value, nullptr) {
  // `a` is the population in thousands and `r` its last three digits. A value of 20.25 gives a =
  // 2025 and r = 25, shown as "2, 025 000"; 5.5 gives 550, shown as "550 000".
  const int a = static_cast<int>(value * 100.0f);
  const int r = a - (a / 1000) * 1000;
  if (value * 0.1f > 0.99f) {
    // The last three digits always show three places.
    const char* first = r <= 9 ? "0" : (r <= 99 ? "0" : "");
    const char* second = r <= 9 ? "0" : "";
    Append(_Text, "%d, %s%s%d 000", static_cast<int>(value * 0.1f), first, second, r);
  } else {
    Append(_Text, "%d 000", r);
  }
}

// ---- Texts ----

CVXStringColumn::CVXStringColumn(const char* text) { SetBlackText(text); }

// The colour code is compared before the name, so country cells are grouped by relation first and
// sorted by name within each group.
bool CVXStringColumn::operator>(const CVXColumn& other) const {
  return Windows::stricmp(_Text, other.GetText()) < 0;
}

CVXCountryColumn::CVXCountryColumn(int country) : CVXStringColumn(CCountryDB::IDToName(country)) {
  // The player's small flag: the country's flag strip, its first frame, the flags' palette.
  _pFlag = new CSprite;
  _pFlag->SetBitmap(CVXCountry::GetFlagName(country));
  _pFlag->SetTotalFrames(25);
  _pFlag->SetFrame(0);
  _pFlag->SetLocalPalette(CPalette::FindPalette("flag palette.bmp"));
  CVXCountry* shown = CVXCountry::Get(country);
  // For an id without a country the cell keeps its flag and the black text from the base
  // constructor.
  if (shown == nullptr) return;
  const CVXCountry* report = CVXEndOfYearReport::_pCountry;
  // Each colour here is four bytes long, like "%000", as the cell's text requires. The tests run
  // in order: the report's own country, then an enemy, then an ally, so an enemy is shown as one
  // even if allied.
  const char* colour = "\xA7Z\xA7Z";
  if (report != nullptr && shown == report)
    colour = "%024";
  else if (report != nullptr && report->IsEnemy(country))
    colour = "\xA7R\xA7R";
  else if (report != nullptr && shown->m_pDiplomacy &&
           shown->m_pDiplomacy->AreWeAllied(report->GetCountryID()))
    colour = "\xA7G\xA7G";
  std::snprintf(_Text, sizeof _Text, "%s%s", colour, shown->GetName() ? shown->GetName() : "");
}

// The flag sprite belongs to the cell, unlike the symbol strips of the resource and fort cells.
CVXCountryColumn::~CVXCountryColumn() { delete _pFlag; }

CVXUpgradeColumn::CVXUpgradeColumn(const DynamicID& division)
    : CVXStringColumn(nullptr), _Division(division) {}

void CVXUpgradeColumn::Refresh() {
  // The cell keeps an id instead of a pointer and looks it up on each refresh, so a division that
  // is gone shows "---".
  auto* division = dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(_Division));
  const CVXCountry* player = CVXEndOfYearReport::_pCountry;
  if (division == nullptr || player == nullptr) {
    SetBlackText("---");
    return;
  }
  const int type = division->type, kind = division->extra;
  bool divisionUp = false;
  if (type >= 0 && type < DIVISION_TYPE_COUNT) {
    // An upgrade is open when the player has the next model: a division of model 1 looks for 2 in
    // the list of its type.
    divisionUp = !division->IsNaval() &&
                 player->m_DivisionModels[type].Contains(static_cast<short>(division->model + 1));
    // A light tank of the last model follows the tanks' first.
    if (!divisionUp && type == DIV_LIGHT_ARMOR && division->model == 2)
      divisionUp = player->m_DivisionModels[DIV_ARMOR].Contains(2);
  }
  const bool brigadeUp =
      kind > EXTRA_NONE && kind < BRIGADE_TYPE_COUNT &&
      player->m_BrigadeModels[kind].Contains(static_cast<short>(division->brigade_model + 1));
  // Progress is kept as a fraction: 0.5 shows as 50.00%. When only the brigade can upgrade, a "-"
  // stands in the division's place.
  const double x = 100.0 * division->div_upgr_progress, y = 100.0 * division->brig_upgr_progress;
  if (divisionUp && brigadeUp)
    std::snprintf(_Text, sizeof _Text, "%%000%.2f\\%%/%.2f\\%%", x, y);
  else if (divisionUp)
    std::snprintf(_Text, sizeof _Text, "%%000%.2f\\%%", x);
  else if (brigadeUp)
    std::snprintf(_Text, sizeof _Text, "%%000-/%.2f\\%%", y);
  else
    SetBlackText("---");
}

// ---- Symbols ----

CVXResourceColumn::CVXResourceColumn(int resource) : CVXStringColumn(nullptr), _Frame(resource) {}

// Cells can share one strip, so the frame is set on every call and holds only until another cell
// sets its own. Before SetSymbols the result is null.
CSprite* CVXResourceColumn::GetSprite() {
  if (_pSymbols) _pSymbols->SetFrame(_Frame);
  return _pSymbols;
}

// The level serves twice: as the number shown and sorted by, and as the frame of the symbol.
CVXFortColumn::CVXFortColumn(int level)
    : CVXIntegerColumn(static_cast<float>(level)), _Frame(level) {}

CSprite* CVXFortColumn::GetSprite() {
  if (_pSymbols) _pSymbols->SetFrame(_Frame);
  return _pSymbols;
}
