// The country block of saved games and scenarios: the country's whole state, its unit tables
// and the provinces it owns, controls and claims.
#include <cstdio>

#include "core/Debug.h"
#include "core/Text.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "map/ControlStamp.h"
#include "map/Province.h"
#include "politics/Diplomacy.h"
#include "politics/GovernmentScript.h"
#include "savefiles/KeptStatements.h"
#include "savefiles/SaveBlocks.h"
#include "script/DataFile.h"
#include "script/Script.h"
#include "session/Game.h"
#include "session/ScenarioInformation.h"

namespace {

// Both ends are inclusive: ReadProvinceList accepts 1 and 2607 and reports 0 and 2608. The capital
// uses only the upper end, since 0 is let through there.
constexpr int kFirstProvince = 1;
constexpr int kLastProvince = 2607;
// Missions 1 and 2 are available from the creation, so having them needs no statement; only their
// loss is written.
constexpr int kMissionFirstWritten = 3;
// Id types of the lists: technology applications, historical events, ministers.
constexpr unsigned long kTechnologyApp = 17;
// Saved lists hold bare numbers, so the reader supplies the type again. The same type serves the
// inventions and the event archive.
constexpr unsigned long kGameEvent = 7;
constexpr unsigned long kMinister = 9;

// The index is the position in m_Ministers. Writing goes from index to keyword and the default
// case of ParseFields goes back by searching, so the order here must stay that of the positions.
constexpr CVXTokenType kPositions[GOVERNMENT_POSITION_COUNT] = {
    KW_HEADOFSTATE,      KW_HEADOFGOVERNMENT,   KW_FOREIGNMINISTER,
    KW_ARMAMENTMINISTER, KW_MINISTEROFSECURITY, KW_MINISTEROFINTELLIGENCE,
    KW_CHIEFOFSTAFF,     KW_CHIEFOFARMY,        KW_CHIEFOFNAVY,
    KW_CHIEFOFAIR};
// The index is the value of m_IntrinsicGovernment, and kMarketLiberal below is an index into this
// list; moving an entry means changing both together.
constexpr CVXTokenType kIdeologies[10] = {
    KW_NAZI,           KW_FASCIST,        KW_PATERNAL_AUTOCRAT, KW_SOCIAL_CONSERVATIVE,
    KW_MARKET_LIBERAL, KW_SOCIAL_LIBERAL, KW_SOCIAL_DEMOCRAT,   KW_LEFT_WING_RADICAL,
    KW_LENINIST,       KW_STALINIST};
// Stands for the value that needs no statement: the writer leaves it out, and the reader falls
// back to it when the word given is none of the ten.
constexpr int kMarketLiberal = 4;
// Shares its index with m_CombatEventChance. A new event also needs its own case label in
// ParseFields, or its key would end in the default case, which takes keys for government
// positions.
constexpr CVXTokenType kCombatEvents[COMBAT_EVENT_COUNT] = {
    KW_COUNTERATTACK,       KW_ASSAULT,     KW_ENCIRCLEMENT, KW_AMBUSH, KW_DELAY,
    KW_TACTICAL_WITHDRAWAL, KW_BREAKTHROUGH};
// The previous-day stocks: oil, metal, energy, rare materials, supplies, money, manpower.
enum { PREV_OIL, PREV_METAL, PREV_ENERGY, PREV_RARE, PREV_SUPPLIES, PREV_MONEY, PREV_MANPOWER };

// Plain float keys of the block, in the order written: read as they stand; the factors are
// written only when they are not 1.
struct FloatKey {
  CVXTokenType key;
  // A pointer to member, so that one table serves both directions: GetScript reads through it and
  // PlainFloat hands out the address to store to.
  float CVXCountry::*member;
};
// These are written whatever their value, unlike kFactors, so a saved block always overrides what
// the country held before.
constexpr FloatKey kEfficiencies[] = {{KW_LAND_FORT_EFF, &CVXCountry::m_LandFortEff},
                                      {KW_COAST_FORT_EFF, &CVXCountry::m_CoastFortEff},
                                      {KW_GROUND_DEF_EFF, &CVXCountry::m_GroundDefEff},
                                      {KW_CONVOY_DEF_EFF, &CVXCountry::m_ConvoyDefEff},
                                      {KW_ENERGY_TO_OIL, &CVXCountry::m_EnergyToOil},
                                      {KW_OIL_TO_RARE_MATERIALS, &CVXCountry::m_OilToRareMaterials},
                                      {KW_INDUSTRIAL_MODIFIER, &CVXCountry::m_IndustrialModifier},
                                      {KW_SUPPLY_MODIFIER, &CVXCountry::m_SupplyModifier}};
constexpr FloatKey kIntelligence[] = {{KW_INTELLIGENCE, &CVXCountry::m_Intelligence},
                                      {KW_ENEMY_INTELLIGENCE, &CVXCountry::m_EnemyIntelligence},
                                      {KW_ARMY_DETECTION, &CVXCountry::m_ArmyDetection},
                                      {KW_ENEMY_ARMY_DETECTION, &CVXCountry::m_EnemyArmyDetection},
                                      {KW_LAND_SURPRISE, &CVXCountry::m_LandSurprise},
                                      {KW_NAVAL_SURPRISE, &CVXCountry::m_NavalSurprise},
                                      {KW_AIR_SURPRISE, &CVXCountry::m_AirSurprise},
                                      {KW_HQ_SUPPLY_EFF, &CVXCountry::m_HQSupplyEff},
                                      {KW_SCE_FREQUENCY, &CVXCountry::m_CombatEventFrequency}};
constexpr FloatKey kShares[] = {{KW_CONSUMER, &CVXCountry::m_ConsumerShare},
                                {KW_SUPPLY, &CVXCountry::m_SupplyShare},
                                {KW_PRODUCTION, &CVXCountry::m_ProductionShare},
                                {KW_REINFORCEMENT, &CVXCountry::m_ReinforcementShare},
                                {KW_UPGRADING, &CVXCountry::m_UpgradeShare}};
// A factor of 1 leaves no statement, and reading leaves a field without a statement untouched. The
// field must therefore already be 1 when a block is read, or a saved 1 would not come back.
constexpr FloatKey kFactors[] = {{KW_TC_MOD, &CVXCountry::m_TCMod},
                                 {KW_TC_OCCUPIED_MOD, &CVXCountry::m_TCOccupiedMod},
                                 {KW_ATTRITION_MOD, &CVXCountry::m_AttritionMod},
                                 {KW_SUPPLY_DIST_MOD, &CVXCountry::m_SupplyDistMod},
                                 {KW_REPAIR_MOD, &CVXCountry::m_RepairMod},
                                 {KW_RESEARCH_MOD, &CVXCountry::m_ResearchMod},
                                 {KW_RADAR_EFF, &CVXCountry::m_RadarEff},
                                 {KW_PEACETIME_IC_MOD, &CVXCountry::m_PeacetimeICMod}};

// Finds the field of this country that a key stands for. The tables are searched in turn and the
// first match wins, so a key must stand in only one of them.
float* PlainFloat(CVXCountry& country, CVXTokenType key) {
  for (const FloatKey& entry : kEfficiencies)
    if (entry.key == key) return &(country.*entry.member);
  for (const FloatKey& entry : kIntelligence)
    if (entry.key == key) return &(country.*entry.member);
  for (const FloatKey& entry : kShares)
    if (entry.key == key) return &(country.*entry.member);
  for (const FloatKey& entry : kFactors)
    if (entry.key == key) return &(country.*entry.member);
  // Null tells ParseFields that the key is not a plain float, and it goes on to its switch.
  return nullptr;
}

// The missions a new country may fly (besides none).
bool IsMissionOfCreation(int mission) {
  // Must agree with the missions a newly made country has enabled. If a number were missing here,
  // its loss would not be written and loading would bring the mission back.
  static constexpr int kOfCreation[] = {1, 2, 4, 5, 6, 7, 8, 23, 24, 26, 27};
  for (int m : kOfCreation)
    if (m == mission) return true;
  return false;
}

int TagToID(const char* tag) { return CCountryDB::TagToID(tag); }

// The date blocks at the end of GetScript cast this result to CLIdentifier to use it as a key, so
// the object made here must stay one for which that cast is valid.
CLScript* Tag(int country) { return new CLID(CVXID(ID_COUNTRY, static_cast<uint32_t>(country))); }
// Used where the reader takes the tag from the text of a plain value and turns it back with
// TagToID, as for puppet and control.
CLScript* QuotedTag(int country) { return new CLString(CCountryDB::IDToTag(country)); }

// Keeps the order and any duplicates of the list; an empty list becomes an empty block, not a
// missing statement.
CLSList* Integers(const CList<int>& values) {
  CLSList* list = new CLSList;
  for (auto it = values.Head(); !it.IsNone(); it = it.Next()) list->Append(new CLInteger(*it));
  return list;
}

// Only the number of each id is written and its type is lost, so a list must hold ids of one type.
// The reader adds the type from the key: a blueprint number comes back with type 17.
CLSList* IdNumbers(const CList<CVXID>& ids) {
  CLSList* list = new CLSList;
  for (auto it = ids.Head(); !it.IsNone(); it = it.Next())
    list->Append(new CLInteger(static_cast<int32_t>((*it).number)));
  return list;
}

}  // namespace

// Also false when there is no scenario header at all. ParseFields passes the answer on when it
// reads technologies, to choose whether their effects are applied.
bool ReadingSavedGame() {
  const CVXScenarioInformation* header = gGlobal.m_pScenarioInformation;
  return header != nullptr && header->m_Saved;
}

// ---- Writing ----

CLScript* CVXCountry::GetScript() const {
  // Builds the block as one flat list of key and value symbols, in file order. Fields at their
  // usual value are often left out, which works only because ParseFields changes nothing for a key
  // it does not meet.
  CLSList* list = new CLSList;
  // The same number under which ParseFields keeps statements; with another one the kept statements
  // would not be found again.
  const int64_t self = KeptCountry(GetCountryID());
  auto add = [list](CVXTokenType key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
  auto addFloat = [&](CVXTokenType key, float value) { add(key, new CLFloat(value)); };
  auto addInt = [&](CVXTokenType key, int value) { add(key, new CLInteger(value)); };
  // A flag that is off leaves no statement at all, so after reading it has whatever value the
  // country had before.
  auto addYes = [&](CVXTokenType key, bool set) {
    if (set) add(key, new CLBool(true));
  };
  // Objects of other subsystems: through their entry, else as kept.
  auto kept = [&](CVXTokenType key) {
    // A table entry with a writer takes full charge, and that writer may append several statements
    // or none. Statements kept as read are appended only when there is no entry or it has no
    // writer.
    const SCountryKey* entry = CountryKeyEntry(key);
    if (entry && entry->Write)
      entry->Write(*this, list);
    else
      AppendKeptStatements(list, self, key);
  };

  add(KW_TAG, Tag(GetCountryID()));
  kept(KW_AI);
  addInt(KW_CAPITAL, m_Capital);
  // 0 means that no such country is set.
  if (m_RegularID != 0) add(KW_REGULAR_ID, QuotedTag(m_RegularID));
  // The range test guards the index into kIdeologies as well: 9 writes the last word, while 4, -1
  // and 10 write nothing.
  if (m_IntrinsicGovernment != kMarketLiberal && m_IntrinsicGovernment >= 0 &&
      m_IntrinsicGovernment < 10)
    add(KW_INTRINSIC_GOV_TYPE, new CLIdentifier(kIdeologies[m_IntrinsicGovernment]));
  kept(KW_POLICY);
  addFloat(KW_BELLIGERENCE, m_Belligerence);
  addFloat(KW_DISSENT, m_Dissent);
  add(KW_WAR, m_WarDate.GetScript());
  add(KW_LASTPEACE, m_LastPeace.GetScript());
  add(KW_COMBATLOSSES, m_CombatLosses.GetScript());
  add(KW_ATTRITIONLOSSES, m_AttritionLosses.GetScript());
  add(KW_DISBANDLOSSES, m_DisbandLosses.GetScript());
  addFloat(KW_REVOLT, m_Revolt);
  addInt(KW_REVOLTRISK, m_RevoltRisk);
  add(KW_REVOLTRISKDATE, m_RevoltRiskDate.GetScript());
  for (const FloatKey& entry : kEfficiencies) addFloat(entry.key, this->*entry.member);
  addInt(KW_MINISUB_BONUS, m_MinisubBonus);
  addFloat(KW_AA_EFFICIENCY, m_AAEfficiency);
  addInt(KW_NUKE, m_Nukes);
  add(KW_NUKEDATE, m_NextNuke.GetScript());
  addInt(KW_CARRIER_LEVEL, m_CarrierLevel);
  for (const FloatKey& entry : kIntelligence) addFloat(entry.key, this->*entry.member);
  for (int e = 0; e < COMBAT_EVENT_COUNT; ++e) addFloat(kCombatEvents[e], m_CombatEventChance[e]);
  // A master of 0 means the country is nobody's puppet, and a country without a diplomacy object
  // has no master to write.
  if (m_pDiplomacy != nullptr && m_pDiplomacy->m_Master != 0)
    add(KW_PUPPET, QuotedTag(m_pDiplomacy->m_Master));
  addYes(KW_DOUBLE_NUKE_PROD, m_bDoubleNukeProd);
  // One statement for each country, since the reader sets one flag for each control statement it
  // meets and clears none.
  for (int c = 0; c < COUNTRY_COUNT; ++c)
    if (m_MilitaryControl[c]) add(KW_CONTROL, QuotedTag(c));
  kept(KW_LEADER);
  kept(KW_MINISTER);
  // A vacant position is left out, so the reader leaves that entry as it finds it.
  for (int p = 0; p < GOVERNMENT_POSITION_COUNT; ++p)
    if (m_Ministers[p] != NOID) add(kPositions[p], m_Ministers[p].GetScript());
  kept(KW_TECH_TEAM);
  // Empty slots are written too, because the reader gives numbers to slots by position: the third
  // number goes to index 2. Leaving one out would shift all the later ones.
  CLSList* slots = new CLSList;
  for (const DynamicID& slot : m_TechSlots)
    slots->Append(new CLInteger(static_cast<int32_t>(slot.number)));
  add(KW_TEAM_SLOTS, slots);
  addFloat(KW_MANPOWER, m_ManPower);
  kept(KW_FREE);
  addFloat(KW_OIL, m_Oil);
  addFloat(KW_SUPPLIES, m_Supplies);
  addFloat(KW_RARE_MATERIALS, m_RareMaterials);
  addFloat(KW_METAL, m_Metal);
  addFloat(KW_ENERGY, m_Energy);
  addFloat(KW_MONEY, m_Money);
  for (const FloatKey& entry : kShares) addFloat(entry.key, this->*entry.member);
  addFloat(KW_TRANSPORTS, m_Transports);
  addFloat(KW_ESCORTS, m_Escorts);
  addFloat(KW_RELATIVE_MANPOWER, m_RelativeManpower);
  addYes(KW_ALLOW_CONVOY_ESCORTS, m_bAllowConvoyEscorts);
  addYes(KW_ALLOW_DIG_IN, m_bAllowDigIn);
  addYes(KW_ABOMB_PRODUCTION, m_bABombProduction);
  // A size of 1 or less leaves no statement.
  if (m_MaxReactorSize > 1) addInt(KW_MAX_REACTOR_SIZE, m_MaxReactorSize);
  // This flag and the next are written in both states, so unlike the addYes flags a "no" in the
  // file can clear them.
  add(KW_MISSILE_CARRIER, new CLBool(m_bMissileCarrier));
  add(KW_NUCLEAR_CARRIER, new CLBool(m_bNuclearCarrier));
  // Only the events' part of the victory points goes into the block; the reader adds it back to
  // that same part.
  const float eventPoints = m_BaseVP.Get(VP_EVENTS);
  if (eventPoints != 0.0f) addFloat(KW_VP, eventPoints);
  if (m_ExtraTC != 0) addInt(KW_EXTRA_TC, m_ExtraTC);
  // The total IC of the day's step: worked out again from the stocks the day has used, it would
  // differ from what the rest of the day and the next day's income were given.
  if (m_TotalIC != 0) addInt(KW_IC, m_TotalIC);
  for (const FloatKey& entry : kFactors)
    if (this->*entry.member != 1.0f) addFloat(entry.key, this->*entry.member);
  addYes(KW_GAS_ATTACK, m_bGasAttack);
  addYes(KW_GAS_PROTECTION, m_bGasProtection);
  // Written directly and not through kept, as ParseFields also handles this key before it looks at
  // the table of object keys.
  add(KW_UPGRADE, GetUpgradeTemplateScript());
  // One function writes both tables: false picks the models in use, true the obsolete ones.
  add(KW_MODELS, GetModelsScript(false));
  add(KW_OBSOLETE_MODELS, GetModelsScript(true));
  add(KW_ALLOWED_DIVISIONS, GetAllowedDivisionScript());
  add(KW_ALLOWED_BRIGADES, GetAllowedBrigadeScript());
  add(KW_ALLOWED_BUILDINGS, GetAllowedBuildingScript());
  add(KW_BUILDING_PROD_MOD, GetBuildingProdModScript());
  add(KW_CONVOY_PROD_MOD, GetConvoyProdModScript());
  add(KW_MISSION_EFFICIENCY, GetMissionEfficiencyScript());
  add(KW_MAX_POSITIONING, GetMaxPositioningScript());
  add(KW_MIN_POSITIONING, GetMinPositioningScript());
  add(KW_MODIFIERS, GetModifiersScript());
  // Missions available from the creation that the country has lost are written as "no", so a
  // reader of the saved game does not make them available again.
  for (int m = 1; m < MISSION_TYPE_COUNT; ++m) {
    // For example, mission 2 writes nothing while enabled and "no" once lost; mission 4 writes
    // "yes" or "no"; mission 3, which is not of the creation, writes "yes" or nothing.
    if (m_EnabledTasks[m] && m >= kMissionFirstWritten) add(MissionKeyword(m), new CLBool(true));
    if (!m_EnabledTasks[m] && IsMissionOfCreation(m)) add(MissionKeyword(m), new CLBool(false));
  }
  kept(KW_DIPLOMACY);
  add(KW_OWNEDPROVINCES, Integers(m_OwnedProvinces));
  add(KW_CONTROLLEDPROVINCES, Integers(m_ControlledProvinces));
  add(KW_NATIONALPROVINCES, Integers(m_NationalProvinces));
  add(KW_TECHAPPS, IdNumbers(m_KnownTechs));
  add(KW_INVENTIONS, IdNumbers(m_Inventions));
  add(KW_BLUEPRINTS, IdNumbers(m_Blueprints));
  add(KW_DEACTIVATE, IdNumbers(m_DeactivatedTechs));
  add(KW_DORMANT_MINISTERS, IdNumbers(m_DormantMinisters));
  // The invention events that happened for the country, so that a loaded game does not raise
  // them for it again.
  if (m_pEventArchive != nullptr && !m_pEventArchive->IsEmpty()) {
    // Each entry keeps its date beside the event number. The id type is dropped here and given
    // again as kGameEvent by the reader.
    CLSList* archive = new CLSList;
    for (auto it = m_pEventArchive->Head(); !it.IsNone(); it = it.Next())
      archive->Append(new CLTimeID((*it).date, (*it).id.number));
    add(KW_ARCHIVEDGAMEEVENTS, archive);
  }
  kept(KW_APPLICATION);
  kept(KW_LEADERTABLE);
  // Units keep the order read; a file's units of all three kinds stand together.
  for (CVXTokenType key : {KW_LANDUNIT, KW_NAVALUNIT, KW_AIRUNIT}) kept(key);
  kept(KW_CONVOY);
  // The writer of the land divisions writes the whole pool; the other two keys have writers that
  // add nothing. Their calls keep all three going through the same table.
  for (CVXTokenType key : {KW_LANDDIVISION, KW_NAVALDIVISION, KW_AIRDIVISION}) kept(key);
  // The first key's writer does the work for all four, so that production lines of different kinds
  // stay in one sequence.
  for (CVXTokenType key : {KW_PROVINCE_DEVELOPMENT, KW_BRIGADE_DEVELOPMENT, KW_CONVOY_DEVELOPMENT,
                           KW_DIVISION_DEVELOPMENT})
    kept(key);
  // These last two keys act when they are read, and their writers append nothing.
  kept(KW_STEAL_LEADER);
  kept(KW_DORMANT_LEADERS);
  for (CVXTokenType key : {KW_DIPLOMATICDATES, KW_WARDATES}) {
    // Both tables are indexed by country ID and differ only in the key, so one loop body writes
    // the two.
    const CDate* dates = key == KW_DIPLOMATICDATES ? m_DiplomaticSendDates : m_WarDates;
    CLSList* block = new CLSList;
    // Starts at 1 because entry 0 is where the reader puts dates of tags it cannot place. A year
    // of 0 or less counts as no date and is left out.
    for (int c = 1; c < COUNTRY_COUNT; ++c)
      if (dates[c].year > 0)
        block->Append(new CLSymbol(static_cast<CLIdentifier*>(Tag(c)), dates[c].GetScript()));
    add(key, block);
  }
  return list;
}

// ---- Reading ----

namespace {

// Reads a province list statement and hands each province to the country as owner, controller
// or nation, with the checks of a scenario.
void ReadProvinceList(CVXParser& parser, CVXCountry& country, CVXTokenType key) {
  // Read into a list of its own first, so the checks below visit only the provinces of this
  // statement and not those the country already held. A value that is no block leaves it empty.
  CList<int> read;
  if (parser.GetValue().type == TOK_LBRACE) parser.ParseListValues(read);
  CList<int>& target = key == KW_OWNEDPROVINCES        ? country.GetOwnedProvinces()
                       : key == KW_CONTROLLEDPROVINCES ? country.GetControlledProvinces()
                                                       : country.GetNationalProvinces();
  // Appended without a test for duplicates, so a second statement with the same key extends the
  // list and does not replace it.
  for (auto it = read.Head(); !it.IsNone(); it = it.Next()) target.AddTail(*it);
  // The controlled list was just changed directly through a reference, so the stamp has to be told
  // here.
  if (key == KW_CONTROLLEDPROVINCES) ControlStamp::MarkChanged();
  for (auto it = read.Head(); !it.IsNone(); it = it.Next()) {
    const int id = *it;
    // Tested before the province is looked up, and for claimed provinces too. The message names
    // the first bad number met in the list.
    if (id < kFirstProvince || id > kLastProvince) {
      char reason[64];
      std::snprintf(reason, sizeof reason, "Illegal province ID  %d", id);
      parser.ParseError(reason);
    }
    // A claim is recorded only in the country's list and leaves the province itself alone, so
    // several countries may claim the same one.
    if (key == KW_NATIONALPROVINCES) continue;
    CProvince* province = CProvince::GetProvince(id);
    // A number within the range can still have no province; it stays in the list but has no holder
    // to set.
    if (province == nullptr) continue;
    const bool owning = key == KW_OWNEDPROVINCES;
    // Has to be read before the province is handed over below, or the message would name the new
    // holder as the old one.
    CVXCountry* holder = owning ? province->GetOwner() : province->GetController();
    if (holder != nullptr)
      _AssertRelease(owning ? "%s (%d) is already owned by %s when %s wants it."
                            : "%s (%d) is already controlled by %s when %s wants it.",
                     province->GetName(), id, holder->GetName(), country.GetName());
    if (owning)
      province->SetOwner(&country);
    else
      province->InitController(&country);
  }
}

// Gives every number in the block the id type passed in. A value that is not a block leaves the
// list as it was.
void ReadIds(CVXParser& parser, unsigned long type, CList<CVXID>& list) {
  if (parser.GetValue().type == TOK_LBRACE) parser.ParseIDList(type, list);
}

}  // namespace

// Takes the block one statement at a time and offers each key to the mission words, the upgrades,
// the table of object keys, the plain floats and last the switch. The order matters, as the first
// to accept a key ends the search. Steps that need the whole block come after the loop, so
// statements may stand in any order in the file.
int CVXCountry::ParseFields(CVXParser& parser) {
  const int64_t self = KeptCountry(GetCountryID());
  // These two record whether the block said anything about the subject; if not, the defaults are
  // loaded after the loop.
  bool preferencesGiven = false;
  bool leaderTableGiven = false;
  // Must come before the loop, because dormant leader statements met there are acted on only by
  // RetireDormantLeaders after the end of the block.
  ForgetDormantLeaders();
  for (;;) {
    const int result = parser.ParseBlockStatement();
    if (result == PARSE_END_OF_FILE) return 0;  // the end-of-block steps are not taken
    if (result != PARSE_STATEMENT) break;
    const CVXTokenType key = parser.GetKey().type;
    const CToken& value = parser.GetValue();
    // Both tests are made before any nested reader moves the parser on to other tokens.
    const bool number = value.type == TOK_NUMBER;
    const bool block = value.type == TOK_LBRACE;
    // A number is taken only by the field that needs it, within what that field holds.
    auto fraction = [&] { return parser.ValueFloat(); };
    auto factor = [&] { return parser.ValueFactor(); };
    auto count = [&] { return parser.ValueInt(0, SCRIPT_MOST_WHOLE); };
    // Only reports a missing brace; it reads nothing, so the block is still there for the reader
    // called next.
    auto needCurly = [&](const char* reason) {
      if (!block) parser.ParseError(reason);
    };

    // Mission availability comes first: "nuke = yes" is the mission, "nuke = 3" the bombs.
    if (value.type == KW_YES || value.type == KW_NO) {
      // MissionOf gives 0 for a key that is no mission, so a plain flag such as the one for
      // digging in fails the test below and goes on to its own case.
      const int mission = MissionOf(key);
      if (mission >= 1 && mission < MISSION_TYPE_COUNT) {
        m_EnabledTasks[mission] = value.type == KW_YES;
        continue;
      }
    }
    // Must stand before the table lookup: the table has an entry for this key but no reader, so
    // the statement would be kept as text and the templates never filled.
    if (key == KW_UPGRADE) {
      if (block) ParseUpgradeTemplates(parser);
      continue;
    }
    // Keys whose data belongs to other objects. The checks here concern only the form of the
    // value; the content is left to the entry's reader.
    if (const SCountryKey* entry = CountryKeyEntry(key)) {
      if (key == KW_AI) {
        if (!block && value.type != TOK_STRING) parser.ParseError("No filename ");
        // Set for a file name as well as for a block, since either one replaces the default
        // preferences.
        preferencesGiven = true;
      }
      if (key == KW_LEADERTABLE) {
        if (!block && value.type != TOK_STRING) parser.ParseError("No filename ");
        leaderTableGiven = true;
      }
      if (key == KW_POLICY || key == KW_DIPLOMACY || key == KW_LANDUNIT || key == KW_NAVALUNIT ||
          key == KW_AIRUNIT)
        needCurly("No Left curly");
      if (key == KW_LEADER || key == KW_MINISTER) needCurly("No left curly");
      // A file named here is a data name: nothing outside the data or mod folder.
      if ((key == KW_AI || key == KW_LEADERTABLE) && !block && !IsSafeDataName(value.text))
        parser.ParseError("File outside the data folder");
      // Without a reader the statement is stored under this country's number, and GetScript can
      // append it again as it was read.
      if (entry->Read)
        entry->Read(*this, parser);
      else
        KeepStatement(self, parser);
      continue;
    }
    if (float* field = PlainFloat(*this, key)) {
      *field = factor();
      continue;
    }
    switch (key) {
      case KW_CAPITAL:
        // The acting capital starts out equal to the capital. Whatever SetCapital does about it
        // comes after the loop, when the provinces are known too.
        if (number) m_Capital = m_ActingCapital = parser.ValueInt(0, kLastProvince);
        break;
      case KW_REGULAR_ID: m_RegularID = TagToID(value.text); break;
      case KW_INTRINSIC_GOV_TYPE: {
        // Set first, so that a word matching none of the ten gives market liberal (4) and not the
        // earlier value; the fifth word gives 4 as well, and the last gives 9.
        m_IntrinsicGovernment = kMarketLiberal;
        for (int i = 0; i < 10; ++i)
          if (value.type == kIdeologies[i]) m_IntrinsicGovernment = i;
        break;
      }
      case KW_BELLIGERENCE:
        if (number) m_Belligerence = fraction();
        break;
      case KW_DISSENT: {
        const float dissent = fraction();
        // Held within 0 to 100: -5 becomes 0, 140 becomes 100 and 37.5 stays.
        m_Dissent = dissent < 0.0f ? 0.0f : dissent > 100.0f ? 100.0f : dissent;
        break;
      }
      case KW_WAR:
        if (block) m_WarDate.ParseFields(parser);
        break;
      case KW_LASTPEACE:
        needCurly("No Left curly");
        m_LastPeace.ParseFields(parser);
        break;
      case KW_COMBATLOSSES:
        if (block) m_CombatLosses.ParseFields(parser);
        break;
      case KW_ATTRITIONLOSSES:
        if (block) m_AttritionLosses.ParseFields(parser);
        break;
      case KW_DISBANDLOSSES:
        if (block) m_DisbandLosses.ParseFields(parser);
        break;
      case KW_REVOLT:
        if (number) m_Revolt = fraction();
        break;
      case KW_REVOLTRISK:
        if (number) m_RevoltRisk = parser.ValueInt();
        break;
      case KW_REVOLTRISKDATE:
        needCurly("No Left curly");
        m_RevoltRiskDate.ParseFields(parser);
        break;
      case KW_MINISUB_BONUS: m_MinisubBonus = parser.ValueInt(); break;
      case KW_AA_EFFICIENCY: m_AAEfficiency = factor(); break;
      case KW_NUKE: m_Nukes = count(); break;
      case KW_NUKEDATE:
        if (block) m_NextNuke.ParseFields(parser);
        break;
      case KW_CARRIER_LEVEL: m_CarrierLevel = parser.ValueInt(); break;
      case KW_COUNTERATTACK:
      case KW_ASSAULT:
      case KW_ENCIRCLEMENT:
      case KW_AMBUSH:
      case KW_DELAY:
      case KW_TACTICAL_WITHDRAWAL:
      case KW_BREAKTHROUGH:
        // The case labels above repeat kCombatEvents, and this search turns the key into its
        // index.
        for (int e = 0; e < COMBAT_EVENT_COUNT; ++e)
          if (kCombatEvents[e] == key) m_CombatEventChance[e] = factor();
        break;
      case KW_PUPPET:
        // The master is held by the diplomacy object; without one the tag is dropped.
        if (m_pDiplomacy != nullptr) m_pDiplomacy->m_Master = TagToID(value.text);
        break;
      case KW_DOUBLE_NUKE_PROD: m_bDoubleNukeProd = value.type == KW_YES; break;
      case KW_CONTROL: m_MilitaryControl[TagToID(value.text)] = true; break;
      case KW_TEAM_SLOTS: {
        // A temporary list, because the slots are a fixed array and the file may give more or
        // fewer numbers than there are slots.
        CList<CVXID> ids;
        ReadIds(parser, 10, ids);
        // Five slots: numbers past them are read and dropped.
        int slot = 0;
        // Number 0 marks an empty slot and becomes NOID. With three numbers in the file, slots 0
        // to 2 are set and the others keep what they held.
        for (auto it = ids.Head(); !it.IsNone() && slot < TECH_SLOT_COUNT; it = it.Next(), ++slot)
          m_TechSlots[slot] = (*it).number == 0 ? DynamicID(NOID) : DynamicID(*it);
        break;
      }
      case KW_MANPOWER:
        if (number) m_ManPower = fraction();
        // Done even when the value was no number, so the previous day's figure always equals the
        // stock at this point.
        m_PreviousDay[PREV_MANPOWER] = m_ManPower;
        break;
      // This and the stocks below set the previous day to the same figure, so right after reading
      // the change since yesterday is zero: oil = 250 gives 250 in both places.
      case KW_OIL: m_PreviousDay[PREV_OIL] = m_Oil = fraction(); break;
      case KW_SUPPLIES: m_PreviousDay[PREV_SUPPLIES] = m_Supplies = fraction(); break;
      case KW_RARE_MATERIALS: m_PreviousDay[PREV_RARE] = m_RareMaterials = fraction(); break;
      case KW_METAL: m_PreviousDay[PREV_METAL] = m_Metal = fraction(); break;
      case KW_ENERGY: m_PreviousDay[PREV_ENERGY] = m_Energy = fraction(); break;
      case KW_MONEY: m_PreviousDay[PREV_MONEY] = m_Money = fraction(); break;
      case KW_TRANSPORTS:
        if (number) m_Transports = fraction();
        break;
      case KW_ESCORTS:
        if (number) m_Escorts = fraction();
        break;
      case KW_RELATIVE_MANPOWER: m_RelativeManpower = factor(); break;
      // For this flag and those like it, any value other than the word yes clears it.
      case KW_ALLOW_CONVOY_ESCORTS: m_bAllowConvoyEscorts = value.type == KW_YES; break;
      case KW_ALLOW_DIG_IN: m_bAllowDigIn = value.type == KW_YES; break;
      case KW_ABOMB_PRODUCTION: m_bABombProduction = value.type == KW_YES; break;
      case KW_MAX_REACTOR_SIZE: m_MaxReactorSize = parser.ValueInt(); break;
      case KW_MISSILE_CARRIER: m_bMissileCarrier = value.type == KW_YES; break;
      case KW_NUCLEAR_CARRIER: m_bNuclearCarrier = value.type == KW_YES; break;
      case KW_VP:
        // Added and not assigned: statements of 5 and 3 raise the events' part by 8 in all.
        if (number) m_BaseVP.Add(VP_EVENTS, fraction());
        break;
      case KW_EXTRA_TC: m_ExtraTC = parser.ValueInt(); break;
      case KW_IC: m_TotalIC = parser.ValueInt(0, SCRIPT_MOST_WHOLE); break;
      case KW_GAS_ATTACK: m_bGasAttack = value.type == KW_YES; break;
      case KW_GAS_PROTECTION: m_bGasProtection = value.type == KW_YES; break;
      case KW_MODELS:
      case KW_OBSOLETE_MODELS:
        if (block) ParseModels(parser, key == KW_OBSOLETE_MODELS);
        break;
      case KW_ALLOWED_DIVISIONS:
        if (block) ParseAllowedDivisions(parser);
        break;
      case KW_ALLOWED_BRIGADES:
        if (block) ParseAllowedBrigades(parser);
        break;
      case KW_ALLOWED_BUILDINGS:
        if (block) ParseAllowedBuildings(parser);
        break;
      case KW_BUILDING_PROD_MOD:
        if (block) ParseBuildingProdMods(parser);
        break;
      case KW_CONVOY_PROD_MOD:
        if (block) ParseConvoyProdMods(parser);
        break;
      case KW_MISSION_EFFICIENCY:
        if (block) ParseMissionEfficiency(parser);
        break;
      case KW_MAX_POSITIONING:
        if (block) ParseMaxPositioning(parser);
        break;
      case KW_MIN_POSITIONING:
        if (block) ParseMinPositioning(parser);
        break;
      case KW_MODIFIERS:
        if (block) ParseModifiers(parser);
        break;
      case KW_OWNEDPROVINCES:
      case KW_CONTROLLEDPROVINCES:
      case KW_NATIONALPROVINCES: ReadProvinceList(parser, *this, key); break;
      case KW_TECHAPPS:
        // A scenario's technologies take effect as they are read; a saved game's are not
        // applied again.
        ReadGovernmentStatement(*this, parser, ReadingSavedGame());
        break;
      case KW_TECHLEVELS: {
        // The ids are read only to move the parser past the block; nothing of them is kept.
        CList<CVXID> dropped;
        ReadIds(parser, kTechnologyApp, dropped);
        break;
      }
      // This key and the next three differ only in the id type, which has to match what the saved
      // numbers were before their type was dropped.
      case KW_BLUEPRINTS: ReadIds(parser, kTechnologyApp, m_Blueprints); break;
      case KW_DEACTIVATE: ReadIds(parser, kTechnologyApp, m_DeactivatedTechs); break;
      case KW_INVENTIONS: ReadIds(parser, kGameEvent, m_Inventions); break;
      case KW_DORMANT_MINISTERS: ReadIds(parser, kMinister, m_DormantMinisters); break;
      case KW_ARCHIVEDGAMEEVENTS:
        // The archive is filled directly. Any result other than PARSE_DONE is reported, as the
        // list was then not read to its proper end.
        if (block && m_pEventArchive != nullptr &&
            parser.ParseTimeIDList(kGameEvent, *m_pEventArchive) != PARSE_DONE)
          parser.ParseError("country.archivedgameevents");
        break;
      case KW_CIVIL_WAR:
        // The content is not used, but it must be passed over, or its statements would be taken
        // for the country's own.
        if (block) parser.SkipBlock();
        break;
      case KW_DIPLOMATICDATES:
      case KW_WARDATES: {
        CDate* dates = key == KW_DIPLOMATICDATES ? m_DiplomaticSendDates : m_WarDates;
        // A nested block with country tags as its keys; anything but a complete statement ends it.
        for (;;) {
          const int inner = parser.ParseBlockStatement();
          if (inner != PARSE_STATEMENT) break;
          const int other = TagToID(parser.GetKey().text);
          // A tag outside the table is sent to entry 0, which GetScript never writes, so its date
          // is read past and has no further effect.
          CDate& date = dates[other >= 0 && other < COUNTRY_COUNT ? other : 0];
          if (parser.GetValue().type == TOK_LBRACE) date.ParseFields(parser);
        }
        break;
      }
      default: {
        // Government positions have no case labels of their own; their index is found by searching
        // kPositions.
        int position = -1;
        for (int p = 0; p < GOVERNMENT_POSITION_COUNT; ++p)
          if (kPositions[p] == key) position = p;
        if (position < 0) parser.ParseError("Country : Unexpected field");
        // Starts as NOID, so a position given without a block becomes vacant.
        CVXID id = NOID;
        if (block) id.ParseFields(parser);
        m_Ministers[position] = id;
        break;
      }
    }
  }
  // The end of the block.
  if (!preferencesGiven) SetAIPrefs();
  // Waits for the end of the block because a leader may be named dormant before the statement that
  // brings him in.
  RetireDormantLeaders(*this);
  // A leader table in the block, read or named, takes the place of the historical leaders, so they
  // are read only when there was none.
  if (!leaderTableGiven) ReadHistoricalLeaders(*this, parser);
  // Last, when both the capital's number and the province lists have been read, whichever came
  // first.
  SetCapital();
  return 0;
}
