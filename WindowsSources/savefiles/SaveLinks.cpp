// The script reader's and writer's entries for the blocks of provinces and countries, and the
// country block's force pool.
#include <memory>

#include "country/Country.h"
#include "map/Province.h"
#include "military/Division.h"
#include "politics/DiplomacySprites.h"
#include "politics/GovernmentScript.h"
#include "savefiles/SaveBlocks.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"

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
  countrykeys::BeginCountryBlock();
  country->ParseFields(parser);
  if (country->m_pDiplomacySprites) country->m_pDiplomacySprites->Init(id);
  country->MergeAllRebels();
}

CLScript* CountryScript(int id) {
  const CVXCountry* country = CVXCountry::Get(id);
  return country ? country->GetScript() : nullptr;
}

// The ministers by country while a saved game is written; a save inside a save keeps the outer's.
thread_local std::unique_ptr<CMinistersByCountry> gSavedMinisters;
thread_local int gSavesWriting = 0;

void SavedGameWriting(bool begins) {
  if (begins) {
    if (gSavesWriting++ == 0) gSavedMinisters = std::make_unique<CMinistersByCountry>();
  } else if (gSavesWriting > 0 && --gSavesWriting == 0) {
    gSavedMinisters.reset();
  }
}

// A pool far beyond any country's: a longer list is a damaged file, not a large army.
constexpr int kMaxPoolDivisions = 5000;

}  // namespace

namespace countrykeys {

// A division of the pool: made of the statement's kind, owned by the country, appended to the
// pool, then read from its block.
void ReadPoolDivision(CVXCountry& country, CVXParser& parser) {
  if (parser.GetValue().type != TOK_LBRACE) parser.ParseError("No left curly");
  if (country.m_ForcePool.GetSize() >= kMaxPoolDivisions) parser.ParseError("Too many divisions");
  const CVXTokenType key = parser.GetKey().type;
  CDivision* division = key == KW_LANDDIVISION    ? static_cast<CDivision*>(new CLandDivision)
                        : key == KW_NAVALDIVISION ? static_cast<CDivision*>(new CNavalDivision)
                                                  : new CAirDivision;
  division->SetCountry(&country);
  country.m_ForcePool.AddTail(division);
  division->ParseFields(parser);
}

// The whole pool in pool order, each division under its kind's key; the land entry writes it.
void WritePool(const CVXCountry& country, CLSList* block) {
  for (auto it = country.m_ForcePool.Head(); !it.IsNone(); it = it.Next()) {
    const CDivision* division = it.Get();
    if (!division->IsLand() && !division->IsNaval() && !division->IsAir()) continue;
    const CVXTokenType key = division->IsLand()    ? KW_LANDDIVISION
                             : division->IsNaval() ? KW_NAVALDIVISION
                                                   : KW_AIRDIVISION;
    block->Append(new CLSymbol(key, division->GetScript()));
  }
}

}  // namespace countrykeys

void InstallSaveLinks() {
  CScriptLinks& links = gScriptLinks;
  links.ReadProvince = &ReadProvince;
  links.ShouldSaveProvince = &ShouldSaveProvince;
  links.ProvinceScript = &ProvinceScript;
  links.ReadCountry = &ReadCountry;
  links.CountryScript = &CountryScript;
  links.SavedGameWriting = &SavedGameWriting;
}
