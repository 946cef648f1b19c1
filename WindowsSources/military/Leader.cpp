// Leaders: their rules of rank, skill and experience, their texts and the leader table block.
#include "military/Leader.h"

#include <cstring>

#include "core/TextFormat.h"
#include "country/Country.h"
#include "military/Unit.h"
#include "savefiles/SaveBlocks.h"
#include "savefiles/Script.h"
#include "script/Keywords.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"

// Keeps a leader's rank, skill and experience in step, and builds leaders from table rows or
// leader blocks before they are handed to countries. The experience table ties the last two
// together: entry n is the least experience for skill n, and code reads both skill and skill + 1,
// so skill must stay within 0 to 10. Rank counts downward, with 0 the highest. A leader made from
// a row holds only a country tag until GiveOutLeader finds that country and adds him to its list.
const int32_t CVXLeader::ExpTable[12] = {0,   10,  20,  40,  80,  120,
                                         180, 250, 330, 430, 600, 100000000};
int CVXLeader::_LiveCount = 0;

namespace {

constexpr const char* kDefaultPicture = "gfx\\interface\\pics\\unknown.bmp";
constexpr int kIdHistoricalLeader = 6;
constexpr int kMaxTableLeaders = 5000;

struct STraitText {
  uint32_t keyword;
  const char* key;
};
// The position in this table is the trait's number, so its order must follow VLTLeaderTrait;
// FindTrait returns the index it found, and the other lookups index by trait.
constexpr STraitText kTraits[TRAIT_COUNT] = {
    {KW_LOGISTICS_WIZARD, "TRAIT_LOGWIZ"},
    {KW_DEFENSIVE_DOCTRINE, "TRAIT_DEFDOC"},
    {KW_OFFENSIVE_DOCTRINE, "TRAIT_OFFDOC"},
    {KW_WINTER_SPECIALIST, "TRAIT_WINSPE"},
    {KW_TRICKSTER, "TRAIT_TRICKS"},
    {KW_ENGINEER, "TRAIT_ENGINE"},
    {KW_FORTRESS_BUSTER, "TRAIT_FORBUS"},
    {KW_PANZER_LEADER, "TRAIT_PNZLED"},
    {KW_COMMANDO, "TRAIT_COMMAN"},
    {KW_OLD_GUARD, "TRAIT_OLDGRD"},
    {KW_SEAWOLF, "TRAIT_SEAWOL"},
    {KW_BLOCKADE_RUNNER, "TRAIT_BLKRUN"},
    {KW_SUPERIOR_TACTICIAN, "TRAIT_SUPTAC"},
    {KW_SPOTTER, "TRAIT_SPOTTE"},
    {KW_TANK_BUSTER, "TRAIT_TNKBUS"},
    {KW_CARPET_BOMBER, "TRAIT_CRPBOM"},
    {KW_NIGHT_FLYER, "TRAIT_NGHTFL"},
    {KW_FLEET_DESTROYER, "TRAIT_FLTDES"},
};

// Rows follow the leader type and columns the rank, from 0 on the left to 3.
constexpr const char* kRankKeys[3][4] = {
    {"RANKNAME_1", "RANKNAME_2", "RANKNAME_3", "RANKNAME_4"},
    {"RANKNAME_N1", "RANKNAME_N2", "RANKNAME_N3", "RANKNAME_N4"},
    {"RANKNAME_A1", "RANKNAME_A2", "RANKNAME_A3", "RANKNAME_A4"},
};
constexpr const char* kTypeKeys[3] = {"GENERAL", "ADMIRAL", "COMMANDER"};

int CurrentYear() { return CVXGame::GetCurrentDate().year; }

}  // namespace

CVXLeader::CVXLeader() {
  SetPictureName(kDefaultPicture);
  ++_LiveCount;
}

CVXLeader::~CVXLeader() {
  SetName("deleted");
  delete[] picture;
  picture = nullptr;
  --_LiveCount;
}

int CVXLeader::ParseFields(CVXParser& parser) { return ReadLeaderBlock(*this, parser, nullptr); }

CLScript* CVXLeader::GetScript() const { return LeaderScript(*this); }

// A keyword that matches no trait comes back as TRAIT_SPOTTER, without an error.
VLTLeaderTrait CVXLeader::FindTrait(const CToken& token) {
  for (int t = 0; t < TRAIT_COUNT; ++t)
    if (kTraits[t].keyword == static_cast<uint32_t>(token.type))
      return static_cast<VLTLeaderTrait>(t);
  return TRAIT_SPOTTER;
}

uint32_t CVXLeader::FindToken(VLTLeaderTrait trait) {
  if (trait < 0 || trait >= TRAIT_COUNT) return KW_ENGINEER;
  return kTraits[trait].keyword;
}

const char* CVXLeader::GetTraitName(VLTLeaderTrait trait) {
  if (trait < 0 || trait >= TRAIT_COUNT) return "";
  return TextStrings.GetString(kTraits[trait].key);
}

// An unknown type is named as a general and a rank outside 0 to 3 as rank 3, so the lookup stays
// inside the table.
const char* CVXLeader::GetRankName(CVXLeaderType type, int rank) {
  const int kind = type >= LEADER_GENERAL && type <= LEADER_AIR ? type : LEADER_GENERAL;
  const int row = rank >= 0 && rank <= 3 ? rank : 3;
  return TextStrings.GetString(kRankKeys[kind][row]);
}

CVXLeader* CVXLeader::GetLeader(const CVXID& id) {
  return dynamic_cast<CVXLeader*>(CIdentity::GetObjectFromID(id));
}

// Only raises experience to the least its skill requires; a surplus stays.
void CVXLeader::RaiseExperienceToSkill() {
  const float floor = static_cast<float>(ExpTable[skill]);
  if (experience < floor) experience = floor;
}

// Limits skill to the table's range but not to max_skill. Lowering the skill leaves the experience
// as it was, which is why Promote sets both itself.
void CVXLeader::SetSkill(int value) {
  skill = value < 0 ? 0 : (value > 10 ? 10 : value);
  RaiseExperienceToSkill();
}

// Leaders far below their maximum learn fastest, and high ranks learn slowest. With skill 2,
// maximum 5 and rank 2, the factor is (9 * 0.2 + 1) * 0.66 = 1.848, so an amount of 10 adds 18.48.
// At or above the maximum the factor is divided by three. One call raises skill by one step at
// most, however large the amount.
void CVXLeader::AddExperience(float amount) {
  const float d = static_cast<float>(max_skill - skill);
  const float g = d * d * 0.2f + 1.0f;
  float f = max_skill > skill ? g : g / 3.0f;
  switch (rank) {
    case 0: f *= 0.1f; break;
    case 1: f *= 0.33f; break;
    case 2: f *= 0.66f; break;
    default: break;
  }
  experience += f * amount;
  if (skill < 10 && experience > static_cast<float>(ExpTable[skill + 1]) && skill < max_skill)
    SetSkill(skill + 1);
}

// Moves one rank up, which lowers the number, and stops at 0. Unless skill is kept, the promotion
// costs one level and any surplus experience: skill 4 with 100 becomes skill 3 with exactly 40.
void CVXLeader::Promote(bool keepSkill) {
  if (rank == 0) return;
  --rank;
  if (keepSkill) return;
  if (skill > 0) --skill;
  if (skill > max_skill) skill = max_skill < 0 ? 0 : max_skill;
  experience = static_cast<float>(ExpTable[skill]);
}

// Gives the share of the way to the next level: skill 3 with 60 lies halfway between 40 and 80, so
// 0.5. Experience is first raised to the level's minimum, so the result isn't negative, but the
// call may change the leader.
float CVXLeader::GetExperienceProgress() {
  RaiseExperienceToSkill();
  const float base = static_cast<float>(ExpTable[skill]);
  const float span = static_cast<float>(ExpTable[skill + 1]) - base;
  if (span < 1.0f) return 1.0f;
  return (experience - base) / span;
}

// Each type owns four consecutive combat variables, one per rank: an admiral of rank 1 reads 34 +
// 1 = 35. A rank outside 0 to 2 reads the fourth.
int CVXLeader::GetCommandMax() const {
  int first = 0;
  switch (type) {
    case LEADER_GENERAL: first = 26; break;
    case LEADER_AIR: first = 30; break;
    case LEADER_ADMIRAL: first = 34; break;
    default: return 1;
  }
  const int row = rank >= 0 && rank <= 2 ? rank : 3;
  return static_cast<int>(gGlobal.GetCombatVar(first + row));
}

bool CVXLeader::CanCommand(const CVXUnit* unit) const {
  if (unit == nullptr) return false;
  switch (type) {
    case LEADER_GENERAL: return UnitIsLand(unit);
    case LEADER_ADMIRAL: return UnitIsNaval(unit);
    case LEADER_AIR: return UnitIsAir(unit);
  }
  return false;
}

const char* CVXLeader::GetTypeName() const {
  const int kind = type >= LEADER_GENERAL && type <= LEADER_AIR ? type : LEADER_GENERAL;
  return TextStrings.GetString(kTypeKeys[kind]);
}

// Searches from the highest rank down, so the first year already reached gives the best rank
// earned. If no year has been reached, the rank stays unchanged.
void CVXLeader::SetToYearRank() {
  const int year = CurrentYear();
  for (int r = 0; r < 4; ++r) {
    if (rank_year[r] <= year) {
      rank = r;
      return;
    }
  }
}

// A leader with a unit stays active whatever his years say. Otherwise the end year itself is
// already too late, and a dormant leader doesn't count.
bool CVXLeader::IsActive() const {
  if (m_pUnit != nullptr) return true;
  const int year = CurrentYear();
  return startyear <= year && endyear > year && !dormant;
}

void CVXLeader::SetType(int value) {
  type = value >= LEADER_GENERAL && value <= LEADER_AIR ? static_cast<CVXLeaderType>(value)
                                                        : LEADER_GENERAL;
}

// Clearing the country keeps the tag, so GiveOutLeader can still find where he belongs.
void CVXLeader::SetCountry(CVXCountry* value) {
  m_pCountry = value;
  if (value != nullptr) country = value->GetCountryID();
  CVXCountry::LeaderChangedCountry(*this);
}

// Copies the new name before freeing the old one, so passing the leader's own picture name works.
// Null becomes an empty name.
void CVXLeader::SetPictureName(const char* name) {
  const size_t length = name ? std::strlen(name) : 0;
  char* copy = new char[length + 1];
  if (length) std::memcpy(copy, name, length);
  copy[length] = '\0';
  delete[] picture;
  picture = copy;
}

void CVXLeader::Randomize(int) { rank = RANDOM_RANK; }

// Returns a buffer shared by all leaders, so the next call overwrites the text; a caller that
// keeps it must copy it. Text beyond the buffer is cut off.
const char* CVXLeader::GetInfo() {
  static char info[2048];
  char line[512];
  info[0] = '\0';
  auto append = [&](const char* text) {
    const size_t used = std::strlen(info);
    if (used + 1 < sizeof info) std::strncat(info, text, sizeof info - used - 1);
  };
  FormatText(line, sizeof line, "%s %s\n", GetRankName(), GetName());
  append(line);
  // The wording follows the unit he leads, not his own type; without a unit it is the general
  // form.
  const char* limitKey = "CANCOMMAND";
  if (m_pUnit != nullptr && UnitIsNaval(m_pUnit)) limitKey = "CANCOMMANDN";
  if (m_pUnit != nullptr && UnitIsAir(m_pUnit)) limitKey = "CANCOMMANDA";
  FormatText(line, sizeof line, TextStrings.GetString(limitKey), GetCommandMax());
  append(line);
  append("\n");
  FormatText(line, sizeof line, TextStrings.GetString("LEADER_SKILL"), skill);
  append(line);
  FormatText(line, sizeof line, TextStrings.GetString("LEADER_EXP"),
             static_cast<double>(GetExperienceProgress() * 100.0f));
  append(line);
  for (int t = 0; t < TRAIT_COUNT; ++t) {
    if (!HasTrait(static_cast<VLTLeaderTrait>(t))) continue;
    append(GetTraitName(static_cast<VLTLeaderTrait>(t)));
    append("\n");
  }
  return info;
}

// Schedules an event with the leader's ID for the current date and leaves the object alone here. A
// leader without a country gets no event.
void CVXLeader::Kill() {
  if (m_pCountry == nullptr) return;
  auto* event = new CVXLeaderEvent(_CVXEVT_KILL_LEADER_, m_pCountry->GetID());
  event->GetBlock()->leader = GetID();
  ScheduleGlobalEvent(event, CVXGame::GetCurrentDate());
}

// The table owns its leaders, so a leader in it must not be deleted elsewhere while still listed.
CVXLeaderTable::~CVXLeaderTable() {
  for (auto it = Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  RemoveAll();
}

// Reads leader blocks until something other than a statement follows, and accepts both keywords,
// though GetScript writes only the historical one.
int CVXLeaderTable::ParseFields(CVXParser& parser) {
  for (;;) {
    const int result = parser.ParseBlockStatement();
    if (result != PARSE_STATEMENT) return 0;
    const uint32_t key = parser.GetKey().type;
    if ((key != KW_LEADER && key != KW_HISTORICALLEADER) || parser.GetValue().type != TOK_LBRACE)
      parser.ParseError("LeaderTable : unexpected field");
    // Far beyond any country's leaders: a longer table is a damaged file.
    if (GetSize() >= kMaxTableLeaders) parser.ParseError("Too many leaders");
    auto* leader = new CVXLeader;
    // A block naming a leader that exists changed him: the fresh leader, never registered, goes.
    if (leader->ParseFields(parser) == -3) {
      delete leader;
      continue;
    }
    AddTail(leader);
  }
}

CLScript* CVXLeaderTable::GetScript() const {
  auto* list = new CLSList;
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    list->Append(
        new CLSymbol(static_cast<CVXTokenType>(KW_HISTORICALLEADER), it.Get()->GetScript()));
  return list;
}

CVXLeader* MakeLeaderFromRow(const SLeaderRow& row) {
  const CVXID id(kIdHistoricalLeader, static_cast<uint32_t>(row.id));
  // A row whose ID is already in use makes no second leader, so callers must expect null.
  if (CIdentity::GetObjectFromID(id) != nullptr) return nullptr;
  auto* leader = new CVXLeader;
  leader->SetName(row.name);
  leader->Create(id);
  leader->country = row.country;
  // The row lists rank 3 first and rank 0 last.
  for (int r = 0; r < 4; ++r) leader->rank_year[3 - r] = row.rankYears[r];
  // Needs the rank years filled in above.
  leader->SetToYearRank();
  leader->max_skill = row.maxSkill;
  leader->traits = static_cast<uint32_t>(row.traits);
  leader->SetSkill(row.skill);
  leader->experience = static_cast<float>(row.experience);
  leader->loyalty = row.loyalty;
  leader->SetType(row.type);
  leader->SetPictureName(row.picture);
  leader->startyear = row.startYear;
  leader->endyear = row.endYear;
  leader->dormant = row.dormant;
  // Repeats the call because the row's experience replaced the value set with the skill. A row
  // with skill 3 and experience 0 ends at 40.
  leader->SetSkill(leader->skill);
  return leader;
}

// Returns true only if the leader was added now. One who already has a country or unit, whose tag
// finds no country, or who is already listed is left alone, so a repeated call adds no duplicate.
bool GiveOutLeader(CVXLeader* leader) {
  if (leader->GetCountry() != nullptr || leader->GetUnit() != nullptr) return false;
  CVXCountry* country = CVXCountry::Get(leader->country);
  if (country == nullptr || country->m_Leaders.Contains(leader)) return false;
  leader->SetCountry(country);
  country->m_Leaders.AddTail(leader);
  CVXCountry::ListsGrew();
  return true;
}
