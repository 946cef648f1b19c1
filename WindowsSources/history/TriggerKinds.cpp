// The leaf conditions of the trigger tree, one class per keyword, and the keyword table.
#include <cmath>
#include <cstdlib>

#include "WindowsCompat/TextCopy.h"
#include "ai/Preferences.h"
#include "core/Random.h"
#include "core/Text.h"
#include "core/TextFormat.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "history/Flags.h"
#include "history/GameEvent.h"
#include "history/GameEventServer.h"
#include "history/Trigger.h"
#include "map/AreaDB.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "politics/Minister.h"
#include "politics/Technology.h"
#include "politics/Treaty.h"
#include "politics/War.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "session/Difficulty.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/Settings.h"
#include "session/timer.h"

namespace {

// Country numbers that CMajorTrigger counts as major. The list is fixed in code, so a country
// joins or leaves it by an edit here and not through script.
constexpr int kMajors[] = {1, 2, 3, 6, 7, 11, 49};

// Gives null when no country stands behind the number. The conditions below rely on that, testing
// the result before they read a field or treating null as a failed condition.
CVXCountry* Country(int id) { return CVXCountry::Get(id); }
const char* Name(int id) { return CCountryDB::IDToName(id); }
const char* Tag(int id) { return CCountryDB::IDToTag(id); }
int Number(const CToken& token) { return ScriptAtoi(token.text); }
// A result of 0 is read throughout as no country. CProvinceTrigger tests for it to tell a tag from
// a number, and the block kinds use 0 as the mark of an absent country key.
int TagOf(const CToken& token) { return CCountryDB::TagToID(token.text); }
const CDate& Today() { return CVXGame::GetCurrentDate(); }

// Reads the war state from the side of a alone. A country without a diplomacy object, or without a
// relation to b, counts as being at peace.
bool AtWarWith(const CVXCountry& a, int b) {
  const CVXDipRelation* relation = a.m_pDiplomacy ? a.m_pDiplomacy->GetRelation(b) : nullptr;
  return relation != nullptr && relation->m_bAtWar;
}

// The land divisions of the country's units and of its force pool.
int ArmySize(const CVXCountry& c) {
  // Divisions on the map come from the unit list, while the loop below adds one for each land
  // division in the pool. With 12 in the units and a pool of 3 land and 2 other divisions the
  // result is 15.
  int size = TotalLandSize(c.m_Units, false);
  // Pool entries may be null, so each one is tested before its type is read.
  for (auto it = c.m_ForcePool.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && CDivision::IsLand(it.Get()->type)) ++size;
  return size;
}

// Counts what the country controls, not what it owns, so an occupied province gives its points to
// the occupier. Numbers in the list that lead to no province are passed over.
int VictoryPoints(const CVXCountry& c) {
  int points = 0;
  for (auto it = c.m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next())
    if (const CProvince* p = CProvince::GetProvince(it.Get())) points += p->GetVictoryPoints();
  // The country's own points are cut to a whole number before they are added: 40 from provinces
  // and 2.7 of its own give 42.
  return points + static_cast<int>(c.m_VictoryPoints);
}

// Sums the points of the members. A faction that is missing or has no participant list scores 0,
// which still meets a condition whose value is 0 or less.
int FactionPoints(const CVXAlliance* faction) {
  if (faction == nullptr || faction->m_pParticipants == nullptr) return 0;
  int points = 0;
  for (auto it = faction->m_pParticipants->Head(); !it.IsNone(); it = it.Next())
    if (const CVXCountry* c = Country(it.Get())) points += VictoryPoints(*c);
  return points;
}

// A leaf: one token, or a block read by the kind itself; formats its key's text for a line.
class CLeafTrigger : public CTrigger {
 public:
  int ParseFields(CVXParser& parser) override {
    // A block given to a one-token condition holds nothing it reads.
    parser.SkipBlock();
    return 0;
  }

 protected:
  // The text found under the key is itself the format. The number, order and types of the
  // arguments must therefore match its placeholders, in the plain and in the negated sense alike,
  // and a change to either side has to be made on both.
  template <class... Args>
  void Line(CVXCountry* country, std::string& text, bool negate, int depth, const char* name,
            Args... args) {
    char line[1024];
    FormatText(line, sizeof line, KeyText(name, negate), args...);
    AppendLine(country, text, negate, depth, line);
  }
};

// A block condition: its keys in any order, the ones it does not know skipped.
class CBlockTrigger : public CLeafTrigger {
 public:
  // Reads statements until the parser reports something other than a statement, which ends the
  // block. Each pair goes to the virtual Key of the derived kind, so most block kinds supply
  // nothing but that method.
  int ParseFields(CVXParser& parser) override {
    for (;;) {
      if (parser.ParseBlockStatement() != PARSE_STATEMENT) return 0;
      const CToken& value = parser.GetValue();
      // An unknown key with a nested block must have that block skipped here. Otherwise its inner
      // statements would be read as if they were keys of this condition. A Key that returns true
      // for a brace value must therefore have read the nested block to its end itself.
      if (!Key(parser.GetKey().type, value, parser) && value.type == TOK_LBRACE) parser.SkipBlock();
    }
  }
  bool IsBlock() const override { return true; }

 protected:
  // False for a key the kind does not know.
  virtual bool Key(uint32_t key, const CToken& value, CVXParser& parser) = 0;
};

}  // namespace

// ---- One integer -------------------------------------------------------------------------

class CLevelTrigger : public CLeafTrigger {
 public:
  // Takes the one token after the keyword as a whole number. The derived kinds differ in what they
  // compare it with and in whether the value itself passes.
  void Assign(const CToken& value) override { m_Value = Number(value); }

 protected:
  // Stays 0 when Assign is not called, for instance when the script gives a block and CLeafTrigger
  // skips it. The comparison then runs against 0.
  int32_t m_Value = 0;
};

class CYearTrigger : public CLevelTrigger {
 public:
  // Holds from the given year onward: with 1940 it is false throughout 1939 and true in 1940 and
  // in every later year.
  bool Evaluate(CVXCountry*) override { return Today().year >= m_Value; }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, "YEAR", m_Value);
  }
};

class CMonthTrigger : public CLevelTrigger {
 public:
  // Looks at the month alone, without the year. The condition becomes true in the given month,
  // stays true to the end of that year and is false again when the next year starts, unless the
  // value is at or below the first month.
  bool Evaluate(CVXCountry*) override { return Today().month >= m_Value; }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, "MONTH", m_Value);
  }
};

class CDayTrigger : public CLevelTrigger {
 public:
  // Looks at the day of the month alone, so it turns false again when a new month starts below the
  // value. Combined with a month and a year condition it does not mean "from this date on": each
  // part is tested separately.
  bool Evaluate(CVXCountry*) override { return Today().day >= m_Value; }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, "DAY", m_Value);
  }
};

class CRandomChanceTrigger : public CLevelTrigger {
 public:
  bool Evaluate(CVXCountry*) override {
    // Seeded from the clock's animation ticks: evaluated on the host alone.
    vxsrand(static_cast<uint32_t>(gpTimer ? gpTimer->GetAnimTicks() : 0));
    // The generator is seeded again just before each roll, so evaluations that see the same tick
    // count start from the same seed and get the same roll. The reseeding also affects whatever
    // draws from this generator afterwards.
    return vxrand() % 100 <= m_Value;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, "RANDOM_CHANCE", m_Value);
  }
};

class CEventOccurredTrigger : public CLevelTrigger {
 public:
  // The value is an event number looked up in the server's record of events that have happened.
  // Without a server the condition is false and the same feedback is given.
  bool Evaluate(CVXCountry*) override {
    const CVXGameEventServer* server = gGlobal.m_pEventServer;
    if (server != nullptr && server->HasEventHappened(m_Value)) return true;
    EventFeedBack("Event %d has not occurred.", m_Value);
    return false;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    const CVXGameEvent* event = CVXGameEvent::Find(m_Value);
    // An event number that finds no event adds no line, since there is no title to show.
    if (event != nullptr) Line(c, t, n, d, "EVENT_OCCURRED", event->m_Title);
  }
};

class CDifficultyTrigger : public CLevelTrigger {
 public:
  // The difficulty level setting (0 to 4) is the value or higher.
  bool Evaluate(CVXCountry*) override { return Level() >= m_Value; }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    // The keys run against the level: level 0 uses FE_DIFFI5 and level 4 uses FE_DIFFI1. The range
    // test below guards the index, with an empty text outside 0 to 4.
    static const char* const kLevels[5] = {"FE_DIFFI5", "FE_DIFFI4", "FE_DIFFI3", "FE_DIFFI2",
                                           "FE_DIFFI1"};
    const int level = Level();
    Line(c, t, n, d, "DIFFICULTY",
         level >= 0 && level < 5 ? TextStrings.GetString(kLevels[level]) : "");
  }

 private:
  // Without a settings object the level is 2, the middle of the range, so conditions with a value
  // of 2 or less hold.
  static int Level() { return gpSettings ? gpSettings->Record().difficulty : 2; }
};

// A stock of the country compared with "N or more".
template <float CVXCountry::*kStock>
class CStockTrigger : public CLevelTrigger {
 public:
  // The pointer is kept, not the characters, so the name has to outlive the condition. NewTrigger
  // passes string literals, which do.
  explicit CStockTrigger(const char* name) : m_Name(name) {}
  bool Evaluate(CVXCountry* c) override {
    // The stock keeps its fraction, and the whole number is widened to match. With a value of 100
    // a stock of 99.9 fails, while 100 and 100.5 pass. A missing country fails.
    return c != nullptr && c->*kStock >= static_cast<float>(m_Value);
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, m_Name, m_Value);
  }

 private:
  const char* m_Name;
};
using COilTrigger = CStockTrigger<&CVXCountry::m_Oil>;
using CEnergyTrigger = CStockTrigger<&CVXCountry::m_Energy>;
using CMetalTrigger = CStockTrigger<&CVXCountry::m_Metal>;
using CRareMaterialsTrigger = CStockTrigger<&CVXCountry::m_RareMaterials>;
using CSuppliesTrigger = CStockTrigger<&CVXCountry::m_Supplies>;
using CDissentTrigger = CStockTrigger<&CVXCountry::m_Dissent>;

// Kept apart from the CStockTrigger kinds because the comparison is strict: with a value of 50, a
// manpower of exactly 50 fails and 50.5 passes.
class CManpowerTrigger : public CLevelTrigger {
 public:
  bool Evaluate(CVXCountry* c) override {
    return c != nullptr && c->m_ManPower > static_cast<float>(m_Value);
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, "MANPOWER", m_Value);
  }
};

class CConvoyPoolTrigger : public CLevelTrigger {
 public:
  bool Evaluate(CVXCountry* c) override {
    return c != nullptr && static_cast<int>(c->m_Transports) >= m_Value;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, "CONVOY_POOL", m_Value);
  }
};

// Weighs the country's own intelligence, raised or lowered by the difficulty modifier, against the
// enemy's, which is divided by the counter-intelligence modifier. With 40 of its own, a modifier
// of 0.5, 30 for the enemy and a counter of 1.5, the result is 60 - 20 = 40.
class CIntelDiffTrigger : public CLevelTrigger {
 public:
  bool Evaluate(CVXCountry* c) override {
    if (c == nullptr) return false;
    // A country without a domestic policy object divides by 1, which leaves the enemy's figure as
    // it is.
    const float counter = c->m_pDomesticPolicy ? c->m_pDomesticPolicy->GetCounterIntMod() : 1.0f;
    float v =
        c->m_Intelligence * (1.0f + CDifficulty::GetDiffMod(c->GetCountryID(), DIFF_INTELLIGENCE)) -
        c->m_EnemyIntelligence / counter;
    // The bonus comes after both modifiers and so is not scaled by them: a difference of 40
    // becomes 70.
    if (c->GetMinisterPersonality(MinisterOfIntelligence) == 30) v += 30.0f;
    // The cast cuts toward zero, so a difference of -0.5 counts as 0 and meets a value of 0.
    return static_cast<int>(v) >= m_Value;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, "INTEL_DIFF", m_Value);
  }
};

class CArmyTrigger : public CLevelTrigger {
 public:
  // The size comes from ArmySize, so land divisions in the force pool count as well as those in
  // units on the map.
  bool Evaluate(CVXCountry* c) override { return c != nullptr && ArmySize(*c) >= m_Value; }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, "ARMY_SIZE", m_Value);
  }
};

class CVPTrigger : public CLevelTrigger {
 public:
  bool Evaluate(CVXCountry* c) override { return c != nullptr && VictoryPoints(*c) >= m_Value; }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, "VP", m_Value);
  }
};

// The victory points of one of the world's three factions.
template <CVXAlliance* CVXGlobal::*kFaction>
class CFactionVPTrigger : public CLevelTrigger {
 public:
  explicit CFactionVPTrigger(const char* name) : m_Name(name) {}
  // The faction is read through the member pointer at each evaluation and not stored, so a faction
  // set or replaced after the script was loaded is the one that counts. The evaluated country
  // plays no part.
  bool Evaluate(CVXCountry*) override { return FactionPoints(gGlobal.*kFaction) >= m_Value; }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, m_Name, m_Value);
  }

 private:
  const char* m_Name;
};
using CAxisVPTrigger = CFactionVPTrigger<&CVXGlobal::m_pAxis>;
using CAlliesVPTrigger = CFactionVPTrigger<&CVXGlobal::m_pAllies>;
using CCominternVPTrigger = CFactionVPTrigger<&CVXGlobal::m_pComintern>;

// A minister number: the head of state, the head of government, or one that may be appointed.
class CHeadOfStateTrigger : public CLevelTrigger {
 public:
  // The position is an index into the country's minister seats. The default lets the keyword table
  // create the head of state kind without an argument, while CHeadOfGovTrigger passes the other
  // seat.
  explicit CHeadOfStateTrigger(int position = HeadOfState) : m_Position(position) {}
  bool Evaluate(CVXCountry* c) override {
    if (c == nullptr) return false;
    const DynamicID& holder = c->m_Ministers[m_Position];
    // An empty seat holds NOID and is ruled out first, so it cannot match by its number. After
    // that the number alone is compared, not the type part of the id.
    return holder != NOID && static_cast<int>(holder.number) == m_Value;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    // A number that finds no minister adds no line. Evaluate does not depend on this lookup and
    // compares the id in the seat directly.
    if (const CMinister* minister = Minister(m_Value))
      Line(c, t, n, d, m_Position == HeadOfState ? "HEAD_OF_STATE" : "HEAD_OF_GOV",
           minister->GetName());
  }
  // Static so that CMinisterExistTrigger can use the same lookup. The cast gives null both for an
  // unknown number and for an object that is not a minister, so one null test covers the two
  // cases.
  static CMinister* Minister(int number) {
    return dynamic_cast<CMinister*>(CVXDynamicObject::GetObjectFromID(
        DynamicID(MINISTER_TYPE_ID, static_cast<uint32_t>(number))));
  }

 private:
  int m_Position;
};

class CHeadOfGovTrigger : public CHeadOfStateTrigger {
 public:
  CHeadOfGovTrigger() : CHeadOfStateTrigger(HeadOfGovernment) {}
};

class CMinisterExistTrigger : public CLevelTrigger {
 public:
  bool Evaluate(CVXCountry* c) override {
    const CMinister* minister = CHeadOfStateTrigger::Minister(m_Value);
    // A minister whose start year lies ahead does not count yet: one starting in 1938 fails in
    // 1937 and can pass from 1938 on.
    if (minister == nullptr || minister->GetStartYear() > Today().year) return false;
    // A minister dormant for the evaluated country does not count. Without a country there is no
    // such list to check, and the minister's existence and start year are enough.
    return c == nullptr || !c->m_DormantMinisters.Contains(minister->GetID());
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    if (const CMinister* minister = CHeadOfStateTrigger::Minister(m_Value))
      Line(c, t, n, d, "MINISTER_EXISTS", minister->GetName());
  }
};

class CLeaderExistTrigger : public CLevelTrigger {
 public:
  // Asks whether the leader number can be found at all. The evaluated country is not consulted, so
  // the condition does not tell whose leader it is.
  bool Evaluate(CVXCountry*) override { return Leader() != nullptr; }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    if (const CVXLeader* leader = Leader()) Line(c, t, n, d, "LEADER_EXISTS", leader->GetName());
  }

 private:
  CVXLeader* Leader() const {
    return CVXLeader::GetLeader(CVXID(ID_LEADER, static_cast<uint32_t>(m_Value)));
  }
};

class CTechActiveTrigger : public CLevelTrigger {
 public:
  // The test is inverted: the technology is active unless it stands in the country's list of
  // deactivated ones. It does not tell whether the country knows the technology, which is the work
  // of CTechKnownTrigger.
  bool Evaluate(CVXCountry* c) override {
    return c != nullptr &&
           !c->m_DeactivatedTechs.Contains(CVXID(ID_TECHNOLOGY, static_cast<uint32_t>(m_Value)));
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    if (const CTechnologyApp* app = CTechnology::FindApp(static_cast<uint32_t>(m_Value)))
      Line(c, t, n, d, "TECH_ACTIVE", app->GetName());
  }
};

// ---- Flags ---------------------------------------------------------------------------------

class CFlagTrigger : public CLeafTrigger {
 public:
  // A longer name is cut to the field.
  void Assign(const CToken& value) override { Kestrel::CopyText(m_Name, value.text); }
  // Flags of this kind belong to the world, so the evaluated country does not matter. Without a
  // flag store no flag counts as set.
  bool Evaluate(CVXCountry*) override {
    return gGlobal.m_pFlags != nullptr && gGlobal.m_pFlags->IsFlagSet(m_Name);
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, "FLAG", static_cast<const char*>(m_Name));
  }

 protected:
  char m_Name[259] = {};
};

// Takes the reading and the name field from CFlagTrigger but looks in the flags of the evaluated
// country. The same name can therefore be set for one country, unset for another and differ from
// the world flag.
class CLocalFlagTrigger : public CFlagTrigger {
 public:
  bool Evaluate(CVXCountry* c) override {
    if (c == nullptr) return false;
    return c->m_pPreferences != nullptr && c->m_pPreferences->m_Flags.IsFlagSet(m_Name);
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, "LOCAL_FLAG", static_cast<const char*>(m_Name));
  }
};

// ---- Government and alignment --------------------------------------------------------------

class CAITrigger : public CLeafTrigger {
 public:
  void Assign(const CToken& value) override {
    // Three forms share one keyword: yes is 1, no is 0, and every other token is taken as a
    // country tag and stored as 2.
    m_Kind = value.type == KW_YES ? 1 : value.type == KW_NO ? 0 : 2;
    m_Country = m_Kind == 2 ? TagOf(value) : 0;
  }
  bool Evaluate(CVXCountry* c) override {
    // With a tag the evaluated country is ignored. The country is looked up first, so the control
    // table is not indexed with a number that has no country behind it.
    if (m_Kind == 2)
      return Country(m_Country) != nullptr && gCountryControl[m_Country] == CONTROL_COMPUTER;
    // A missing country counts as not run by the computer, so the "no" form holds for it and the
    // "yes" form fails.
    const bool computer = c != nullptr && gCountryControl[c->GetCountryID()] == CONTROL_COMPUTER;
    return m_Kind == 1 ? computer : !computer;
  }

 private:
  uint8_t m_Kind = 1;
  int32_t m_Country = 0;
};

class CAtWarTrigger : public CLeafTrigger {
 public:
  void Assign(const CToken& value) override {
    // Uses the same three forms as CAITrigger: yes, no or a country tag. The first two ask about
    // the evaluated country and the last about the named one.
    m_Kind = value.type == KW_YES ? 1 : value.type == KW_NO ? 0 : 2;
    m_Country = m_Kind == 2 ? TagOf(value) : 0;
  }
  bool Evaluate(CVXCountry* c) override {
    // This asks whether the named country is at war with anyone, not whether it fights the
    // evaluated country. CWarTrigger tests a war between two given countries.
    if (m_Kind == 2) return Country(m_Country) != nullptr && Country(m_Country)->AmIAtWar();
    const bool war = c != nullptr && c->AmIAtWar();
    return m_Kind == 1 ? war : !war;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    if (m_Kind == 2)
      Line(c, t, n, d, "AT_WAR_WITH", Name(m_Country));
    else
      Line(c, t, n, d, "AT_WAR");
  }

 private:
  uint8_t m_Kind = 1;
  int32_t m_Country = 0;
};

class CMajorTrigger : public CLeafTrigger {
 public:
  // A word other than yes is read as no.
  void Assign(const CToken& value) override { m_Yes = value.type == KW_YES; }
  bool Evaluate(CVXCountry* c) override {
    bool major = false;
    for (int id : kMajors) major = major || (c != nullptr && c->GetCountryID() == id);
    // A missing country counts as not major, so "no" holds for it.
    return m_Yes ? major : !major;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    // One text for each sense, never a negated key.
    const char* key = m_Yes != n ? "TC_MAJOR" : "TC_NOT_MAJOR";
    AppendLine(c, t, n, d, TextStrings.GetString(key));
  }

 private:
  bool m_Yes = false;
};

class CGovernmentTypeTrigger : public CLeafTrigger {
 public:
  void Assign(const CToken& value) override {
    // A word that is neither communist nor democratic falls to 0, the fascist test in Evaluate.
    m_Kind = value.type == KW_COMMUNIST ? 1 : value.type == KW_DEMOCRATIC ? 2 : 0;
  }
  bool Evaluate(CVXCountry* c) override {
    if (c == nullptr) return false;
    return m_Kind == 1 ? c->IsCommunist() : m_Kind == 2 ? c->IsDemocratic() : c->IsFascist();
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    // The order follows m_Kind as Assign sets it: 0 fascist, 1 communist, 2 democratic. The two
    // must change together.
    static const char* const kKeys[3] = {"ALIGN_F", "ALIGN_C", "ALIGN_D"};
    Line(c, t, n, d, "GOV_TYPE", TextStrings.GetString(kKeys[m_Kind]));
  }

 private:
  int m_Kind = 0;
};

class CIdeologyTrigger : public CLeafTrigger {
 public:
  void Assign(const CToken& value) override {
    // The position in this table is the number compared with GetGovernmentType and passed to
    // GetCategoryName, so the order carries meaning. KW_SOCIAL_DEMOCRAT stands at index 6 and
    // matches a country whose government type is 6. A word inserted in the middle would shift
    // those after it.
    static const uint32_t kWords[10] = {
        KW_NAZI,           KW_FASCIST,        KW_PATERNAL_AUTOCRAT, KW_SOCIAL_CONSERVATIVE,
        KW_MARKET_LIBERAL, KW_SOCIAL_LIBERAL, KW_SOCIAL_DEMOCRAT,   KW_LEFT_WING_RADICAL,
        KW_LENINIST,       KW_STALINIST};
    // A word that is none of the ten matches no government.
    m_Type = -1;
    for (int i = 0; i < 10; ++i)
      if (value.type == kWords[i]) m_Type = i;
  }
  bool Evaluate(CVXCountry* c) override {
    return c != nullptr && m_Type >= 0 && c->GetGovernmentType() == m_Type;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    const char* name = m_Type >= 0 ? CMinister::GetCategoryName(m_Type) : nullptr;
    Line(c, t, n, d, "IDEOLOGY", name ? name : "");
  }

 private:
  int m_Type = -1;
};

class CContinentTrigger : public CLeafTrigger {
 public:
  // The name is turned into a continent number once, when the script is read, so evaluation
  // compares two numbers.
  void Assign(const CToken& value) override { m_Continent = CVXAreaDB::WhichContinent(value.text); }
  bool Evaluate(CVXCountry* c) override {
    // The capital decides, not where the rest of the country lies. A country whose capital finds
    // no province fails the condition.
    const CProvince* capital = c ? CProvince::GetProvince(c->GetCapital()) : nullptr;
    if (capital != nullptr && capital->GetContinent() == m_Continent) return true;
    // The feedback names the country, so it is left out when there is none.
    if (c != nullptr) EventFeedBack("The capital of %s is not in desired continent.", c->GetName());
    return false;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    const char* name = CVXAreaDB::GetContinentName(m_Continent);
    Line(c, t, n, d, "CONTINENT", name ? name : "");
  }

 private:
  int m_Continent = 0;
};

// ---- Block values --------------------------------------------------------------------------

class CDomesticTrigger : public CBlockTrigger {
 public:
  bool Evaluate(CVXCountry* c) override {
    // The slider number comes from script text, so its range is checked before it is used as an
    // index. A block whose type gives no valid slider is false.
    if (c == nullptr || m_Policy < 0 || m_Policy >= POLICY_SLIDER_COUNT) return false;
    // The slider is compared with one less than the script value: a value of 5 passes when
    // GetPolicy gives 4 or more.
    if (c->GetPolicy(m_Policy) >= m_Value - 1) return true;
    EventFeedBack("%s has not at least %d in %s", c->GetName(), m_Value,
                  CVXDomesticPolicy::GetRightName(m_Policy));
    return false;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    const char* name = m_Policy >= 0 && m_Policy < POLICY_SLIDER_COUNT
                           ? CVXDomesticPolicy::GetLeftName(m_Policy)
                           : "";
    Line(c, t, n, d, "DOMESTIC", name ? name : "", m_Value);
  }

 protected:
  bool Key(uint32_t key, const CToken& value, CVXParser&) override {
    if (key == KW_TYPE) m_Policy = CVXDomesticPolicy::GetPolicyFromTag(value.text);
    // The two keys are independent and may stand in either order. If one is repeated, the last one
    // counts.
    if (key == KW_VALUE) m_Value = Number(value);
    return key == KW_TYPE || key == KW_VALUE;
  }

 private:
  int m_Policy = POLICY_NONE;
  int m_Value = 0;
};

// A country and an integer: belligerence and the three lost shares.
class CCountryValueTrigger : public CBlockTrigger {
 protected:
  bool Key(uint32_t key, const CToken& value, CVXParser&) override {
    if (key == KW_COUNTRY) m_Country = TagOf(value);
    if (key == KW_VALUE) m_Value = Number(value);
    return key == KW_COUNTRY || key == KW_VALUE;
  }

  int32_t m_Country = 0;
  int32_t m_Value = 0;
};

class CBelligerenceTrigger : public CCountryValueTrigger {
 public:
  bool Evaluate(CVXCountry* c) override {
    // A block without a country asks about the evaluated country. BuildDesc makes the same split,
    // so the line names a country exactly when the script gave one.
    CVXCountry* target = m_Country < 1 ? c : Country(m_Country);
    if (target != nullptr && target->m_Belligerence >= static_cast<float>(m_Value)) return true;
    if (target != nullptr)
      EventFeedBack("%s has a belligerence lower than %d", target->GetName(), m_Value);
    return false;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    if (m_Country >= 1)
      Line(c, t, n, d, "BELLIGERENCE_OF", Name(m_Country), m_Value);
    else
      Line(c, t, n, d, "BELLIGERENCE", m_Value);
  }
};

// Of what the country owns, the share it does not control, as a fraction, is P / 100 or more.
class CLostTrigger : public CCountryValueTrigger {
 public:
  // Goes over the owned provinces and adds up their weights twice, once for all of them and once
  // for those controlled by someone else. With 20 provinces of weight 1 and 5 of them lost the
  // share is 0.25, which meets a value of 25 but not 26. The country comes from the block, not
  // from the evaluation.
  bool Evaluate(CVXCountry*) override {
    CVXCountry* target = Country(m_Country);
    if (target == nullptr) return false;
    double whole = 0.0, lost = 0.0;
    for (auto it = target->m_OwnedProvinces.Head(); !it.IsNone(); it = it.Next()) {
      CProvince* p = CProvince::GetProvince(it.Get());
      if (p == nullptr) continue;
      double part = 0.0;
      // The derived kind decides here. A province it rejects counts in neither sum, so it does not
      // lower the share.
      if (!Counted(*p, *target, part)) continue;
      whole += part;
      // A province with no controller counts as lost too, since null differs from the owner.
      if (p->GetController() != target) lost += part;
    }
    // Without any weight there is no share to form, and the division would be 0 by 0. The
    // condition is then false even for a value of 0.
    if (whole == 0.0) return false;
    return lost / whole >= static_cast<double>(m_Value) / 100.0;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    if (Country(m_Country) != nullptr) Line(c, t, n, d, Key(), m_Value, Name(m_Country));
  }

 protected:
  // Whether the province counts, and what it weighs.
  virtual bool Counted(CProvince& p, CVXCountry& owner, double& part) = 0;
  // Gives the name of the text for the line. It shares a name with the method that reads a block
  // key but takes no arguments and does not replace it: ParseFields in CBlockTrigger still reaches
  // the version in CCountryValueTrigger.
  virtual const char* Key() const = 0;
};

class CLostVPTrigger : public CLostTrigger {
 protected:
  bool Counted(CProvince& p, CVXCountry&, double& part) override {
    // All owned provinces count here, national or not, each weighing its victory points. One worth
    // 0 changes neither sum.
    part = p.GetVictoryPoints();
    return true;
  }
  const char* Key() const override { return "LOST_VP"; }
};

class CLostNationalTrigger : public CLostTrigger {
 protected:
  bool Counted(CProvince& p, CVXCountry& owner, double& part) override {
    // Each province weighs the same, so the share is a plain count of provinces. The weight is set
    // for rejected provinces as well, but the caller drops it.
    part = 1.0;
    return p.IsNational(owner);
  }
  const char* Key() const override { return "LOST_NATIONAL"; }
};

class CLostICTrigger : public CLostTrigger {
 protected:
  // Both sums are whole numbers, cut after each addition.
  bool Counted(CProvince& p, CVXCountry& owner, double& part) override {
    // Cutting each province gives the same result as cutting the running sum, because that sum is
    // already whole. Provinces of 3.8 and 2.9 add 3 and 2, so the total is 5 and not 6.
    part = std::trunc(static_cast<double>(p.GetMaximumIC()));
    return p.IsNational(owner);
  }
  const char* Key() const override { return "LOST_IC"; }
};

class CArmyPercentageTrigger : public CBlockTrigger {
 public:
  bool Evaluate(CVXCountry* c) override {
    if (c == nullptr) return false;
    const CVXCountry* other = Country(m_Country);
    // A country that does not exist has an army of 0, so for a factor that is not negative the
    // condition then holds for any evaluated country, even one with no divisions.
    const float theirs = other ? static_cast<float>(ArmySize(*other)) : 0.0f;
    // The factor multiplies the other army, which avoids a division by an army of 0. Against 40
    // divisions a factor of 1.5 asks for 60.
    return static_cast<float>(ArmySize(*c)) >= theirs * m_Factor;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    // The script holds a ratio and the line shows a percentage, so a factor of 1.5 is shown as
    // 150.
    Line(c, t, n, d, "ARMYPER_BY", 100.0 * static_cast<double>(m_Factor), Name(m_Country));
  }

 protected:
  bool Key(uint32_t key, const CToken& value, CVXParser&) override {
    if (key == KW_COUNTRY) m_Country = TagOf(value);
    // Read as a fraction, unlike the value of the other block kinds. Number would cut 0.5 to 0.
    if (key == KW_VALUE) m_Factor = qln_atof(value.text);
    return key == KW_COUNTRY || key == KW_VALUE;
  }

 private:
  int32_t m_Country = 0;
  float m_Factor = 1.0f;
};

// The count of one division type: a number, or a block naming another country.
class CDivisionTrigger : public CBlockTrigger {
 public:
  // The type later serves as an index into the country's division counts. NewTrigger creates this
  // kind only after it has ruled out DIV_NONE.
  explicit CDivisionTrigger(VLTDivisionType type) : m_Type(type) {}
  // The short form with a bare number. It leaves m_Country at 0, so the evaluated country is
  // counted; the block form goes through Key instead.
  void Assign(const CToken& value) override { m_Value = Number(value); }
  bool Evaluate(CVXCountry* c) override {
    // A country that was named but does not exist gives null and fails. It does not fall back to
    // the evaluated country.
    const CVXCountry* target = m_Country != 0 ? Country(m_Country) : c;
    return target != nullptr && target->m_DivisionCount[m_Type] >= m_Value;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    if (m_Country == 0)
      Line(c, t, n, d, "DIVISION", m_Value, CDivision::GetShortName(m_Type));
    else if (Country(m_Country) != nullptr)
      Line(c, t, n, d, "OTHER_DIVISION", Name(m_Country), m_Value, CDivision::GetShortName(m_Type));
  }

 protected:
  bool Key(uint32_t key, const CToken& value, CVXParser&) override {
    // Value and size are two words for the same count. If a block gives both, the later one
    // counts.
    if (key == KW_VALUE || key == KW_SIZE) m_Value = Number(value);
    if (key == KW_COUNTRY) m_Country = TagOf(value);
    return key == KW_VALUE || key == KW_SIZE || key == KW_COUNTRY;
  }

 private:
  VLTDivisionType m_Type;
  int32_t m_Value = 0;
  int32_t m_Country = 0;
};

class CTechKnownTrigger : public CBlockTrigger {
 public:
  // As with the division counts, a bare number asks about the evaluated country and a block can
  // name another one.
  void Assign(const CToken& value) override { m_Value = Number(value); }
  bool Evaluate(CVXCountry* c) override {
    const CVXCountry* target = m_Country != 0 ? Country(m_Country) : c;
    // The list of known technologies decides. Whether the technology has been deactivated is not
    // looked at here; CTechActiveTrigger tests that.
    return target != nullptr &&
           target->m_KnownTechs.Contains(CVXID(ID_TECHNOLOGY, static_cast<uint32_t>(m_Value)));
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    const CTechnologyApp* app = CTechnology::FindApp(static_cast<uint32_t>(m_Value));
    // A number that belongs to no technology has no name to show, so no line is added.
    if (app == nullptr) return;
    if (m_Country == 0)
      Line(c, t, n, d, "TECH_KNOWN", app->GetName());
    else if (Country(m_Country) != nullptr)
      Line(c, t, n, d, "OTHER_TECH_KNOWN", Name(m_Country), app->GetName());
  }

 protected:
  bool Key(uint32_t key, const CToken& value, CVXParser&) override {
    if (key == KW_VALUE) m_Value = Number(value);
    if (key == KW_COUNTRY) m_Country = TagOf(value);
    return key == KW_VALUE || key == KW_COUNTRY;
  }

 private:
  int32_t m_Value = 0;
  int32_t m_Country = 0;
};

class CVPRangeTrigger : public CBlockTrigger {
 public:
  bool Evaluate(CVXCountry* c) override {
    if (c == nullptr) return false;
    const int points = VictoryPoints(*c);
    // Both ends belong to the range: with a minimum of 10 and a maximum of 20, both 10 and 20
    // pass.
    return m_Min <= points && points <= m_Max;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, "VP_RANGE", m_Min, m_Max);
  }

 protected:
  bool Key(uint32_t key, const CToken& value, CVXParser&) override {
    if (key == KW_MIN) m_Min = Number(value);
    if (key == KW_MAX) m_Max = Number(value);
    return key == KW_MIN || key == KW_MAX;
  }

 private:
  int32_t m_Min = 0;
  // A block without a maximum leaves this at 0, so it does not mean an open upper end. A minimum
  // of 10 alone then matches no score.
  int32_t m_Max = 0;
};

// ---- Between countries ---------------------------------------------------------------------

class CCountryExistTrigger : public CLeafTrigger {
 public:
  void Assign(const CToken& value) override { m_Country = TagOf(value); }
  bool Evaluate(CVXCountry*) override {
    if (Country(m_Country) != nullptr) return true;
    EventFeedBack("Country %s does not exist.", Tag(m_Country));
    return false;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, "COUNTRY_EXISTS", Name(m_Country));
  }

 protected:
  // Shared with the kinds below that take a single tag. They inherit the reading from Assign and
  // replace the test and the text.
  int32_t m_Country = 0;
};

class CIsPuppetTrigger : public CCountryExistTrigger {
 public:
  // Asks about the country named in the script, not the evaluated one. Any master will do;
  // CPuppetTrigger tests for a particular one.
  bool Evaluate(CVXCountry*) override {
    const CVXCountry* target = Country(m_Country);
    return target != nullptr && target->m_pDiplomacy != nullptr &&
           target->m_pDiplomacy->m_Master != 0;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, "IS_PUPPET", Name(m_Country));
  }
};

class CUnderAttackTrigger : public CCountryExistTrigger {
 public:
  bool Evaluate(CVXCountry* c) override {
    const CVXCountry* target = Country(m_Country);
    // AmIAtWar spares the walk through the wars when the country is at peace.
    if (target == nullptr || !target->AmIAtWar()) return false;
    // If the evaluated country is itself at war with the target the condition is false, even when
    // others attack the target as well. What remains is a target attacked by third parties.
    if (c != nullptr && AtWarWith(*c, m_Country)) return false;
    for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next()) {
      // The list can hold objects that are not wars; the cast turns those into null and they are
      // passed over.
      const auto* war = dynamic_cast<const CVXWar*>(it.Get());
      if (war != nullptr && war->m_pDefenders != nullptr &&
          war->m_pDefenders->IsParticipant(m_Country))
        return true;
    }
    return false;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, "UNDER_ATTACK", Name(m_Country));
  }
};

// The evaluated country is attacked by T: a war of the world has T among its attackers and the
// country among its defenders.
class CAttackedByTrigger : public CCountryExistTrigger {
 public:
  bool Evaluate(CVXCountry* c) override {
    const CVXCountry* target = Country(m_Country);
    if (c == nullptr || target == nullptr || !target->AmIAtWar()) return false;
    for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next()) {
      const auto* war = dynamic_cast<const CVXWar*>(it.Get());
      // The sides are not interchangeable. A war in which the evaluated country stands among the
      // attackers and the named one among the defenders does not count.
      if (war != nullptr && war->m_pAttackers != nullptr && war->m_pDefenders != nullptr &&
          war->m_pAttackers->IsParticipant(m_Country) &&
          war->m_pDefenders->IsParticipant(c->GetCountryID()))
        return true;
    }
    return false;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, "ATTACK", Name(m_Country));
  }
};

// Two countries from a block: the first country key gives A, every later one B.
class CTwoCountryTrigger : public CBlockTrigger {
 public:
  explicit CTwoCountryTrigger(const char* name) : m_Name(name) {}
  // Finds both countries and gives feedback for the one that is missing, then leaves the question
  // itself to Test. The derived kinds therefore need no checks of their own for the two countries.
  bool Evaluate(CVXCountry* c) override {
    CVXCountry* a = Country(m_A);
    if (a == nullptr) {
      EventFeedBack("Country %s does not exist.", Tag(m_A));
      return false;
    }
    // An absent second country stands for the evaluated one, but just for kinds that allow it. For
    // the others the number 0 is looked up like any other.
    const bool toEvaluated = m_B == 0 && AllowsNoSecond();
    CVXCountry* b = toEvaluated ? c : Country(m_B);
    if (b == nullptr) {
      EventFeedBack("Country %s does not exist.", Tag(m_B));
      return false;
    }
    return Test(*a, *b);
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, m_Name, Name(m_A), Name(m_B));
  }

 protected:
  virtual bool AllowsNoSecond() const { return false; }
  // Called with two countries that exist. The order is that of the script, and it matters for
  // kinds such as guarantee and puppet.
  virtual bool Test(CVXCountry& a, CVXCountry& b) = 0;
  bool Key(uint32_t key, const CToken& value, CVXParser&) override {
    if (key != KW_COUNTRY) return false;
    (m_First ? m_A : m_B) = TagOf(value);
    m_First = false;
    return true;
  }

  int32_t m_A = 0;
  int32_t m_B = 0;

 private:
  const char* m_Name;
  // A separate flag and not a test of m_A for 0. A first tag that is not recognised still takes
  // the first place, so the next country key goes to B and does not slip into A.
  bool m_First = true;
};

class CAlliedTrigger : public CTwoCountryTrigger {
 public:
  CAlliedTrigger() : CTwoCountryTrigger("ALLIED") {}

 protected:
  bool AllowsNoSecond() const override { return true; }
  bool Test(CVXCountry& a, CVXCountry& b) override {
    if (a.IsAllied(b.GetCountryID())) return true;
    // The tag of b is taken from the country itself, because m_B is 0 when the evaluated country
    // stands in.
    EventFeedBack("%s and %s are not allied..", Tag(m_A), Tag(b.GetCountryID()));
    return false;
  }
};

class CWarTrigger : public CTwoCountryTrigger {
 public:
  CWarTrigger() : CTwoCountryTrigger("WAR") {}

 protected:
  bool AllowsNoSecond() const override { return true; }
  bool Test(CVXCountry& a, CVXCountry& b) override {
    // The relation is read from the side of A, through the same helper that CUnderAttackTrigger
    // uses.
    if (AtWarWith(a, b.GetCountryID())) return true;
    EventFeedBack("%s and %s are not at war..", Tag(m_A), Tag(b.GetCountryID()));
    return false;
  }
};

class CAccessTrigger : public CTwoCountryTrigger {
 public:
  CAccessTrigger() : CTwoCountryTrigger("ACCESS") {}

 protected:
  bool Test(CVXCountry& a, CVXCountry& b) override {
    // The question goes to the second country's diplomacy with the first as argument. Swapping the
    // two country keys in a script asks the other side.
    return b.m_pDiplomacy != nullptr && b.m_pDiplomacy->HasAccessWith(a.GetCountryID());
  }
};

class CNonAggressionTrigger : public CTwoCountryTrigger {
 public:
  CNonAggressionTrigger() : CTwoCountryTrigger("NON_AGGRESSION") {}

 protected:
  bool Test(CVXCountry& a, CVXCountry& b) override {
    return b.m_pDiplomacy != nullptr && b.m_pDiplomacy->HaveNonAggressionPact(a.GetCountryID());
  }
};

class CGuaranteeTrigger : public CTwoCountryTrigger {
 public:
  CGuaranteeTrigger() : CTwoCountryTrigger("GUARANTEE") {}

 protected:
  bool Test(CVXCountry& a, CVXCountry& b) override {
    // A gives the guarantee and B receives it.
    return a.m_pDiplomacy != nullptr && a.m_pDiplomacy->AmIGuaranteeing(b.GetCountryID());
  }
};

class CPuppetTrigger : public CTwoCountryTrigger {
 public:
  CPuppetTrigger() : CTwoCountryTrigger("PUPPET") {}

 protected:
  bool Test(CVXCountry& a, CVXCountry& b) override {
    // A is the puppet and B its master, so the puppet comes first in the script.
    return a.m_pDiplomacy != nullptr && a.m_pDiplomacy->m_Master == b.GetCountryID();
  }
};

class CTradeTrigger : public CTwoCountryTrigger {
 public:
  CTradeTrigger() : CTwoCountryTrigger("TRADE") {}

 protected:
  bool Test(CVXCountry& a, CVXCountry& b) override {
    const int x = a.GetCountryID(), y = b.GetCountryID();
    for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
      const auto* treaty = dynamic_cast<const CVXTreaty*>(it.Get());
      if (treaty == nullptr || treaty->m_Kind != TREATY_TRADE) continue;
      // A treaty may store the two countries in either order, so both are tried and the order in
      // the script makes no difference.
      if ((treaty->m_First == x && treaty->m_Second == y) ||
          (treaty->m_First == y && treaty->m_Second == x))
        return true;
    }
    return false;
  }
};

// ---- Provinces and divisions ---------------------------------------------------------------

// A province and a country: the data key is a tag, or a country number when it is no tag.
class CProvinceTrigger : public CBlockTrigger {
 public:
  // One class serves both keywords: the flag picks the controller or the owner in the test, the
  // feedback and the line.
  explicit CProvinceTrigger(bool controller) : m_Controller(controller) {}
  bool Evaluate(CVXCountry* c) override {
    const CProvince* p = CProvince::GetProvince(m_Province);
    const CVXCountry* holder = p ? (m_Controller ? p->GetController() : p->GetOwner()) : nullptr;
    // Without a data key the evaluated country is the one that has to hold the province.
    const CVXCountry* wanted = m_Data == 0 ? c : Country(m_Data);
    if (holder == nullptr || wanted == nullptr) {
      EventFeedBack(m_Controller ? "Invalid arguments in control." : "Invalid arguments in owned.");
      return false;
    }
    if (holder == wanted) return true;
    // The province is known to exist at this point, because a holder was found through it. Both
    // names can be read without a further test.
    EventFeedBack(
        m_Controller ? "Province %s is not controlled by %s" : "Province %s is not owned by %s",
        p->GetName(), wanted->GetName());
    return false;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    const CProvince* p = CProvince::GetProvince(m_Province);
    Line(c, t, n, d, m_Controller ? "CONTROLLED" : "OWNED", p ? p->GetName() : "", Name(m_Data));
  }

 protected:
  bool Key(uint32_t key, const CToken& value, CVXParser&) override {
    if (key == KW_PROVINCE) m_Province = Number(value);
    if (key == KW_DATA) {
      // The tag is tried first, and 0 means the text is no tag. If no tag reads "12", the data key
      // gives country number 12.
      const int tag = TagOf(value);
      m_Data = tag != 0 ? tag : Number(value);
    }
    return key == KW_PROVINCE || key == KW_DATA;
  }

 private:
  bool m_Controller;
  int32_t m_Province = 0;
  int32_t m_Data = 0;
};

class COwnedTrigger : public CProvinceTrigger {
 public:
  COwnedTrigger() : CProvinceTrigger(false) {}
};

class CControlTrigger : public CProvinceTrigger {
 public:
  CControlTrigger() : CProvinceTrigger(true) {}
};

class CGarrisonTrigger : public CBlockTrigger {
 public:
  // Counts divisions, not units, in one province or in its whole area and compares the sum with
  // the size. A unit has to pass both the owner and the kind filter before its size is added.
  bool Evaluate(CVXCountry*) override {
    const CProvince* p = CProvince::GetProvince(m_Province);
    if (p == nullptr) return false;
    int divisions = 0;
    auto count = [&](const CProvince& province) {
      for (auto it = province.GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
        const CVXUnit* unit = it.Get();
        if (unit == nullptr) continue;
        // Both 0 and 164 switch the owner filter off. BuildDesc tests the same pair, so a change
        // to one needs the other.
        const bool anyOwner = m_Country == 0 || m_Country == 164;
        // A unit without a country passes when no owner is asked for and is left out otherwise.
        if (!anyOwner &&
            (unit->GetCountry() == nullptr || unit->GetCountry()->GetCountryID() != m_Country))
          continue;
        if (m_Kind == 0 && !unit->isLandUnit()) continue;
        if (m_Kind == 1 && !unit->isAirUnit()) continue;
        if (m_Kind == 2 && !unit->isNavalUnit()) continue;
        // A unit adds all its divisions at once: two units of 3 and 4 divisions meet a size of 7.
        divisions += unit->GetSize();
      }
    };
    if (m_Area) {
      const int area = p->GetArea();
      // The area number is an index into the area table, so its range is checked first. Outside it
      // nothing is counted, and the condition can then hold only for a size of 0 or less.
      if (area >= 0 && area < AREA_COUNT)
        for (auto it = CVXAreaDB::_Areas[area].Head(); !it.IsNone(); it = it.Next())
          if (it.Get() != nullptr) count(*it.Get());
    } else {
      count(*p);
    }
    return divisions >= m_Size;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    const CProvince* p = CProvince::GetProvince(m_Province);
    const char* name = p ? p->GetName() : "";
    if (m_Country == 0 || m_Country == 164)
      Line(c, t, n, d, "GARRISON", m_Size, name);
    else
      Line(c, t, n, d, "GARRISON_BY", Name(m_Country), m_Size, name);
  }

 protected:
  bool Key(uint32_t key, const CToken& value, CVXParser&) override {
    switch (key) {
      case KW_PROVINCE: m_Province = Number(value); return true;
      case KW_COUNTRY: m_Country = TagOf(value); return true;
      // A type key that is neither air nor naval means land. That differs from leaving the key
      // out, which keeps -1 and lets every kind of unit count.
      case KW_TYPE: m_Kind = value.type == KW_AIR ? 1 : value.type == KW_NAVAL ? 2 : 0; return true;
      case KW_SIZE: m_Size = Number(value); return true;
      case KW_AREA: m_Area = value.type == KW_YES; return true;
      default: return false;
    }
  }

 private:
  int32_t m_Province = 0;
  int32_t m_Country = 0;
  int32_t m_Kind = -1;  // any kind of unit
  int32_t m_Size = 0;
  bool m_Area = false;
};

// The division is present: found and not among the world's sunk ships.
class CDivisionExistsTrigger : public CBlockTrigger {
 public:
  // Replaces the usual loop over keys, since the block after the keyword is itself the id of the
  // division.
  int ParseFields(CVXParser& parser) override {
    m_ID.ParseFields(parser);
    return 0;
  }
  bool Evaluate(CVXCountry*) override {
    auto* division = dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(m_ID));
    // A sunk ship can still be found by its id, so the list of sunk ships has to be asked as well.
    return division != nullptr && !gGlobal.m_SunkShips.Contains(division);
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    Line(c, t, n, d, "DIVISION_EXISTS", static_cast<int>(m_ID.type),
         static_cast<long long>(m_ID.number));
  }

 protected:
  // Needed because the base declares it pure virtual. ParseFields above does not use it.
  bool Key(uint32_t, const CToken&, CVXParser&) override { return false; }

 private:
  CVXID m_ID;
};

class CDivisionInProvinceTrigger : public CBlockTrigger {
 public:
  bool Evaluate(CVXCountry*) override {
    auto* division = dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(m_ID));
    // A division that is in no unit has no location, so the condition is false for it.
    const CVXUnit* unit = division ? division->GetUnit() : nullptr;
    return unit != nullptr && unit->GetLocation() == m_Province;
  }
  void BuildDesc(CVXCountry* c, std::string& t, bool n, int d) override {
    const CProvince* p = CProvince::GetProvince(m_Province);
    Line(c, t, n, d, "DIVISION_IN_PROV", static_cast<int>(m_ID.type),
         static_cast<long long>(m_ID.number), p ? p->GetName() : "");
  }

 protected:
  bool Key(uint32_t key, const CToken& value, CVXParser& parser) override {
    // The id is a nested block and is read to its end here. Returning true keeps the loop in
    // CBlockTrigger from skipping a block that is already used up.
    if (key == KW_ID && value.type == TOK_LBRACE) {
      // Starts from an empty id, so a second id block in the same condition does not mix with
      // parts of the first.
      m_ID = CVXID();
      m_ID.ParseFields(parser);
      return true;
    }
    if (key == KW_PROVINCE) m_Province = Number(value);
    return key == KW_PROVINCE;
  }

 private:
  CVXID m_ID;
  int32_t m_Province = 0;
};

// ---- The keyword table ---------------------------------------------------------------------

CTrigger* NewTrigger(const CToken& key) {
  switch (key.type) {
    case KW_AND: return new CAndTrigger;
    case KW_OR: return new COrTrigger;
    case KW_NOT: return new CNotTrigger;
    case KW_YEAR: return new CYearTrigger;
    case KW_MONTH: return new CMonthTrigger;
    case KW_DAY: return new CDayTrigger;
    case KW_RANDOM: return new CRandomChanceTrigger;
    case KW_EVENT: return new CEventOccurredTrigger;
    case KW_FLAG: return new CFlagTrigger;
    case KW_LOCAL_FLAG: return new CLocalFlagTrigger;
    case KW_DIFFICULTY: return new CDifficultyTrigger;
    case KW_AI: return new CAITrigger;
    case KW_ATWAR: return new CAtWarTrigger;
    case KW_MAJOR: return new CMajorTrigger;
    case KW_GOVERNMENT: return new CGovernmentTypeTrigger;
    case KW_IDEOLOGY: return new CIdeologyTrigger;
    // The stock and faction kinds are templates that do not know their own text key, so it is
    // handed over here. The string has to match the key of the line to be shown.
    case KW_DISSENT: return new CDissentTrigger("DISSENT");
    case KW_MANPOWER: return new CManpowerTrigger;
    case KW_OIL: return new COilTrigger("OIL");
    case KW_ENERGY: return new CEnergyTrigger("ENERGY");
    case KW_METAL: return new CMetalTrigger("METAL");
    case KW_RARE_MATERIALS: return new CRareMaterialsTrigger("RARE_MATERIALS");
    case KW_SUPPLIES: return new CSuppliesTrigger("SUPPLIES");
    case KW_CONVOYPOOL: return new CConvoyPoolTrigger;
    case KW_INTEL_DIFF: return new CIntelDiffTrigger;
    case KW_DOMESTIC: return new CDomesticTrigger;
    case KW_CONTINENT: return new CContinentTrigger;
    case KW_BELLIGERENCE: return new CBelligerenceTrigger;
    case KW_HEADOFSTATE: return new CHeadOfStateTrigger;
    case KW_HEADOFGOVERNMENT: return new CHeadOfGovTrigger;
    case KW_MINISTER: return new CMinisterExistTrigger;
    case KW_LEADER: return new CLeaderExistTrigger;
    case KW_IS_TECH_ACTIVE: return new CTechActiveTrigger;
    case KW_TECHNOLOGY: return new CTechKnownTrigger;
    case KW_ARMY: return new CArmyTrigger;
    case KW_LAND_PERCENTAGE: return new CArmyPercentageTrigger;
    case KW_VP: return new CVPTrigger;
    case KW_RANGE: return new CVPRangeTrigger;
    case KW_AXIS: return new CAxisVPTrigger("AXIS_VP");
    case KW_ALLIES: return new CAlliesVPTrigger("ALLIES_VP");
    case KW_COMINTERN: return new CCominternVPTrigger("COMINTERN_VP");
    case KW_LOST_VP: return new CLostVPTrigger;
    case KW_LOST_NATIONAL: return new CLostNationalTrigger;
    case KW_LOST_IC: return new CLostICTrigger;
    case KW_EXISTS: return new CCountryExistTrigger;
    case KW_ISPUPPET: return new CIsPuppetTrigger;
    case KW_UNDER_ATTACK: return new CUnderAttackTrigger;
    case KW_ATTACK: return new CAttackedByTrigger;
    case KW_ALLIANCE: return new CAlliedTrigger;
    case KW_WAR: return new CWarTrigger;
    case KW_ACCESS: return new CAccessTrigger;
    case KW_NON_AGGRESSION: return new CNonAggressionTrigger;
    case KW_GUARANTEE: return new CGuaranteeTrigger;
    case KW_PUPPET: return new CPuppetTrigger;
    case KW_TRADE: return new CTradeTrigger;
    case KW_OWNED: return new COwnedTrigger;
    case KW_CONTROL: return new CControlTrigger;
    case KW_GARRISON: return new CGarrisonTrigger;
    case KW_DIVISION_EXISTS: return new CDivisionExistsTrigger;
    case KW_DIVISION_IN_PROVINCE: return new CDivisionInProvinceTrigger;
    default: break;
  }
  // Division types have no cases of their own; their names are looked up from the token. This
  // comes after the switch, so a word that is also a keyword above keeps the meaning it has there.
  const VLTDivisionType type = CDivision::FindType(key);
  if (type != DIV_NONE) return new CDivisionTrigger(type);
  // Null tells the caller that the word is neither a condition nor a division type.
  return nullptr;
}
