// The news that the countries' diplomatic handlers show.
#include "country/CountryNews.h"

#include "core/NotBuilt.h"
#include "country/Country.h"
#include "script/NewText.h"
#include "session/WorldLinks.h"

namespace CountryNews {

void Show(int type, int country, int province, std::initializer_list<const char*> texts) {
  if (gWorldLinks.ShowMessage == nullptr) {
    return;
  }
  const char* t[5] = {};
  // Texts past the fifth are dropped, a null text becomes an empty one, and slots not given stay
  // null: {"A", nullptr} is sent as "A", "", null, null, null.
  int n = 0;
  for (const char* text : texts)
    if (n < 5) t[n++] = text ? text : "";
  gWorldLinks.ShowMessage(type, country, t[0], t[1], t[2], t[3], t[4], province);
}

const char* Name(int country) {
  const CVXCountry* c = CVXCountry::Get(country);
  // Both an unknown id and a country without a name end as "", so callers may hand the result
  // straight to a %s.
  const char* name = c ? static_cast<const CVXObj*>(c)->GetName() : nullptr;
  return name ? name : "";
}

int Capital(int country) {
  const CVXCountry* c = CVXCountry::Get(country);
  return c ? c->GetCapital() : 0;
}

std::string Names(const CVXCountryList& list, int leaveOutA, int leaveOutB) {
  std::string text;
  auto named = [&](int id) { return id != leaveOutA && id != leaveOutB && CVXCountry::Get(id); };
  // Counting first lets the second pass choose its separators. With A, B and C, remaining is 2
  // after A (", "), 1 after B (INVAND) and 0 after C (nothing).
  int remaining = 0;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (named(it.Get())) ++remaining;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
    if (!named(it.Get())) continue;
    --remaining;
    text += Name(it.Get());
    if (remaining > 1)
      text += ", ";
    else if (remaining == 1)
      text += TextStrings.GetString("INVAND");
  }
  return text;
}

}  // namespace CountryNews
