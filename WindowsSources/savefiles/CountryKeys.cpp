// The country block's keys whose statements objects of other folders hold, with their readers and
// writers.
#include "ai/Preferences.h"
#include "country/Country.h"
#include "politics/GovernmentScript.h"
#include "savefiles/SaveBlocks.h"
#include "script/Keywords.h"

namespace {

// The computer player's preferences: a block is read into them (the file name is then none); a
// name loads that file of the "ai" folder. They are always written, as a block.
void ReadPreferences(CVXCountry& country, CVXParser& parser) {
  if (parser.GetValue().type == TOK_LBRACE) {
    country.m_PreferenceFile[0] = '\0';
    if (country.m_pPreferences != nullptr)
      country.m_pPreferences->ParseFields(parser);
    else
      parser.SkipBlock();
    return;
  }
  country.SetAIPrefs(parser.GetValue().text);
}

void WritePreferences(const CVXCountry& country, CLSList* block) {
  if (country.m_pPreferences == nullptr) return;
  block->Append(new CLSymbol(KW_AI, country.m_pPreferences->GetScript()));
}

// A key whose statements another key writes (so that a list read keeps its order), or that leaves
// nothing to write.
void WriteNothing(const CVXCountry&, CLSList*) {}

using namespace countrykeys;

constexpr SCountryKey kCountryKeys[] = {
    {KW_AI, &ReadPreferences, &WritePreferences},
    {KW_POLICY, &ReadPolicy, &WritePolicy},
    {KW_LEADER, &ReadLeader, &WriteLeaders},
    {KW_MINISTER, &ReadMinister, &AppendMinisters},
    {KW_TECH_TEAM, &ReadTeam, &WriteTeams},
    {KW_FREE, &ReadFreeTrade, &WriteFreeTrade},
    // Read by the country itself while it holds upgrade records.
    {KW_UPGRADE, nullptr, nullptr},
    {KW_DIPLOMACY, &ReadDiplomacy, &WriteDiplomacy},
    {KW_APPLICATION, &ReadProject, &AppendProjects},
    {KW_LEADERTABLE, &ReadLeaderTable, &WriteLeaderTable},
    {KW_LANDUNIT, &ReadUnit, &WriteUnits},
    {KW_NAVALUNIT, &ReadUnit, &WriteNothing},
    {KW_AIRUNIT, &ReadUnit, &WriteNothing},
    {KW_CONVOY, &ReadConvoy, &WriteConvoys},
    {KW_LANDDIVISION, &ReadPoolDivision, &WritePool},
    {KW_NAVALDIVISION, &ReadPoolDivision, &WriteNothing},
    {KW_AIRDIVISION, &ReadPoolDivision, &WriteNothing},
    {KW_PROVINCE_DEVELOPMENT, &ReadLine, &WriteLines},
    {KW_BRIGADE_DEVELOPMENT, &ReadLine, &WriteNothing},
    {KW_DIVISION_DEVELOPMENT, &ReadLine, &WriteNothing},
    {KW_CONVOY_DEVELOPMENT, &ReadLine, &WriteNothing},
    // Taken when read; nothing of them is left to write.
    {KW_STEAL_LEADER, &StealLeader, &WriteNothing},
    {KW_DORMANT_LEADERS, &ReadDormantLeaders, &WriteNothing},
};

}  // namespace

const SCountryKey* CountryKeyEntry(uint32_t key) {
  for (const SCountryKey& entry : kCountryKeys)
    if (entry.key == key) return &entry;
  return nullptr;
}
