// The script reader's and writer's entries for the blocks of provinces and countries.
#include "savefiles/SaveLinks.h"

#include "country/Country.h"
#include "country/CountryLinks.h"
#include "map/Province.h"
#include "savefiles/SaveBlocks.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"

CSaveLinks gSaveLinks{{{KW_AI},
                       {KW_POLICY},
                       {KW_LEADER},
                       {KW_MINISTER},
                       {KW_TECH_TEAM},
                       {KW_FREE},
                       {KW_UPGRADE},
                       {KW_DIPLOMACY},
                       {KW_APPLICATION},
                       {KW_LEADERTABLE},
                       {KW_LANDUNIT},
                       {KW_NAVALUNIT},
                       {KW_AIRUNIT},
                       {KW_CONVOY},
                       {KW_LANDDIVISION},
                       {KW_NAVALDIVISION},
                       {KW_AIRDIVISION},
                       {KW_PROVINCE_DEVELOPMENT},
                       {KW_BRIGADE_DEVELOPMENT},
                       {KW_DIVISION_DEVELOPMENT},
                       {KW_CONVOY_DEVELOPMENT},
                       {KW_STEAL_LEADER},
                       {KW_DORMANT_LEADERS}}};

CSaveLinks::CountryKey* CountryKeyEntry(uint32_t key) {
  for (CSaveLinks::CountryKey& entry : gSaveLinks.country)
    if (entry.key == key) return &entry;
  return nullptr;
}

namespace {

CProvince* ProvinceOf(int id) {
  if (CGameMapProvince::Province == nullptr || id < 0 || id >= PROVINCE_ROWS) return nullptr;
  return CProvince::GetProvince(id);
}

void ReadProvince(CVXParser& parser, int id) {
  CProvince* province = ProvinceOf(id);
  if (province == nullptr) {
    parser.SkipBlock();
    return;
  }
  province->ParseFields(parser);
}

bool ShouldSaveProvince(int id) {
  const CProvince* province = ProvinceOf(id);
  return province != nullptr && province->ShouldSave();
}

CLScript* ProvinceScript(int id) {
  const CProvince* province = ProvinceOf(id);
  return province ? province->GetScript() : nullptr;
}

// The country of the tag is made when it does not exist yet, then reads its block.
void ReadCountry(CVXParser& parser, int id) {
  CVXCountry* country = CVXCountry::Get(id);
  if (country == nullptr) {
    CVXCountry::ConstructCountry(id);
    country = CVXCountry::Get(id);
  }
  if (country == nullptr) {
    parser.SkipBlock();
    return;
  }
  parser.SetCurrentCountry(country);
  country->ParseFields(parser);
  if (country->m_pDiplomacySprites && gCountryLinks.InitDiplomacySprites)
    gCountryLinks.InitDiplomacySprites(country->m_pDiplomacySprites, id);
  country->MergeAllRebels();
}

CLScript* CountryScript(int id) {
  const CVXCountry* country = CVXCountry::Get(id);
  return country ? country->GetScript() : nullptr;
}

}  // namespace

void InstallSaveLinks() {
  CScriptLinks& links = gScriptLinks;
  links.ReadProvince = &ReadProvince;
  links.ShouldSaveProvince = &ShouldSaveProvince;
  links.ProvinceScript = &ProvinceScript;
  links.ReadCountry = &ReadCountry;
  links.CountryScript = &CountryScript;
}
