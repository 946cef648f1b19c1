// The countries' entry points for the script reader, the static-id look-up and the map.
#include "country/CountryInstall.h"

#include <algorithm>

#include "country/Country.h"
#include "country/CountryDB.h"
#include "country/CountryEconomy.h"
#include "script/ScriptLinks.h"

namespace {

CVXStaticObject* CountryLookup(uint32_t index) {
  return index < static_cast<uint32_t>(COUNTRY_COUNT) ? CVXCountry::_pCountry[index] : nullptr;
}

const char* IDToTag(int id) { return CCountryDB::IDToTag(id); }
int TagToID(const char* tag) { return CCountryDB::TagToID(tag); }

}  // namespace

void InstallCountryLinks() {
  CVXStaticObject::SetCountryLookup(&CountryLookup);
  gScriptLinks.TagToID = &TagToID;
  gScriptLinks.IDToTag = &IDToTag;
}
