// Wars: their sides, the battle score tables, the war score with its explanation, and the war
// block of saved games.
#include "politics/War.h"

#include <algorithm>
#include <cmath>

#include "core/TextFormat.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "map/Province.h"
#include "politics/Alliance.h"
#include "politics/DiplomacyScript.h"
#include "script/NewText.h"

using namespace DiplomacyScript;

namespace {

// The index check for the score tables. Id 0 passes it, although the score queries below take a
// country of 0 to mean the whole side.
bool ValidCountry(int id) { return id >= 0 && id < COUNTRY_COUNT; }

// A text of the text database with the values put in, checked against them.
template <class... Args>
std::string Formatted(const char* key, Args... args) {
  // A key that yields no text becomes its own format, so the line shows the key instead of
  // nothing.
  const char* format = TextStrings.GetString(key);
  if (format == nullptr) format = key;
  char line[512];
  FormatText(line, sizeof line, format, args...);
  return line;
}

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3.
int RoundHalfAway(float value) { return static_cast<int>(std::lround(value)); }

// A list of countries: the one given, or every participant of the side.
CList<int>* Countries(int country, const CVXAlliance* side) {
  // The list is made on the heap and belongs to the caller, which must delete it. With country 0
  // and no side it is empty, and a tally over it is all zeros.
  CList<int>* list = new CList<int>;
  if (country != 0) {
    list->AddTail(country);
  } else if (side != nullptr) {
    for (auto it = side->Participants().Head(); !it.IsNone(); it = it.Next()) list->AddTail(*it);
  }
  return list;
}

// One direction of an occupation: what the owners have, and how much of it the holders have taken.
// A war score needs two of these, with the lists swapped.
struct SSideTally {
  float total = 0;     // T: peace cost of every province the listed countries own
  int count = 0;       // N
  float occupied = 0;  // O: of those, the ones the other list controls
  int held = 0;        // n
  int capitals = 0;    // cap
};

// The provinces owned by the countries of `owners`, and which of them `holders` control.
SSideTally Tally(const CList<int>& owners, const CList<int>& holders) {
  SSideTally tally;
  for (auto it = owners.Head(); !it.IsNone(); it = it.Next()) {
    CVXCountry* country = CVXCountry::Get(*it);
    if (country == nullptr) continue;
    for (auto p = country->m_OwnedProvinces.Head(); !p.IsNone(); p = p.Next()) {
      const CProvince* province = CProvince::GetProvince(*p);
      if (province == nullptr) continue;
      // The cost is asked for the owning country, and the same value goes into both sums, so
      // occupied / total is a true share of the owners' land.
      const float v = province->GetPeaceCost(country);
      tally.total += v;
      ++tally.count;
      const CVXCountry* controller = province->GetController();
      // A province without a controller, or held by a country outside the holders' list, still
      // counts in the total and the count, but not as occupied.
      if (controller == nullptr || !holders.Contains(controller->GetCountryID())) continue;
      tally.occupied += v;
      ++tally.held;
      if (*p == country->GetCapital()) ++tally.capitals;
    }
  }
  return tally;
}

// The parts with both sides' points and their difference, not yet rounded or clamped. The score
// rounds only the difference, while the description rounds a and b one by one.
struct SScore {
  SWarScoreParts parts;
  float a = 0;
  float b = 0;
  float raw = 0;
};

}  // namespace

// ---- Score rows and tables ----

int CVXWarScore::GetOurTotal() const {
  // The entries are bytes but are summed as int, so a row total can pass 255 without wrapping.
  int sum = 0;
  for (uint8_t v : m_Values) sum += v;
  return sum;
}

// Entries of 0 are left out. Reading leaves entries that are not named as they were, which is 0 in
// a new war.
CLScript* CVXWarScore::GetScript() const {
  CLSList* list = new CLSList;
  for (int c = 0; c < COUNTRY_COUNT; ++c)
    if (m_Values[c] != 0)
      list->Append(
          new CLSymbol(new CLIdentifier(CCountryDB::IDToTag(c)), new CLInteger(m_Values[c])));
  return list;
}

namespace {

// The next statement keyed by a country tag, others passed over: the tag's country; -1 once the
// block's "}" is taken. An unknown tag is the parse error "illegal tag".
int NextTagStatement(CVXParser& parser, const char* block) {
  while (NextStatement(parser, block)) {
    if (parser.GetKey().type != TOK_STRING) {
      SkipValue(parser);
      continue;
    }
    const int id = TagToID(parser.GetKey().text);
    if (id == 0) parser.ParseError("illegal tag");
    return id;
  }
  // The end is -1 because 0 is a usable table index; callers therefore loop while the result is >=
  // 0.
  return -1;
}

}  // namespace

// Entries are set, not added, so a tag that appears twice keeps its last value.
int CVXWarScore::ParseFields(CVXParser& parser) {
  for (int id; (id = NextTagStatement(parser, "War score")) >= 0;)
    m_Values[id] = static_cast<uint8_t>(parser.ValueInt(0, 255));  // what a score entry holds
  return 0;
}

// The alliance decides which rows are written: a country no longer among the participants loses
// its row in the saved game, and a table without an alliance writes an empty block. A
// participant's row is written even when it has no scores.
CLScript* CVXWarScoreDB::GetScript() const {
  CLSList* list = new CLSList;
  if (m_pAlliance == nullptr) return list;
  for (auto it = m_pAlliance->Participants().Head(); !it.IsNone(); it = it.Next())
    if (ValidCountry(*it))
      list->Append(
          new CLSymbol(new CLIdentifier(CCountryDB::IDToTag(*it)), m_Rows[*it].GetScript()));
  return list;
}

// Rows are found by tag alone and not checked against the side's participants. The score blocks
// can therefore be read before the blocks of the sides, which is the order GetScript writes them
// in.
int CVXWarScoreDB::ParseFields(CVXParser& parser) {
  for (int id; (id = NextTagStatement(parser, "War score table")) >= 0;) {
    NeedBlock(parser, "no left curly");
    m_Rows[id].ParseFields(parser);
  }
  return 0;
}

// The row is copied first, so the loop over the columns also covers the new row. The cap applies
// to the column only: an entry of 97 against `from` becomes 95 against `to`, while the copied row
// keeps its other values as they are. The scores of `from` itself stay in place.
void CVXWarScoreDB::SetFrom(int to, int from) {
  if (!ValidCountry(to) || !ValidCountry(from)) return;
  m_Rows[to] = m_Rows[from];
  for (CVXWarScore& row : m_Rows)
    row.m_Values[to] = static_cast<uint8_t>(std::min<int>(row.m_Values[from], WAR_SCORE_ENTRY_MAX));
}

int CVXWarScoreDB::Get(int row, int column) const {
  return ValidCountry(row) && ValidCountry(column) ? m_Rows[row].m_Values[column] : 0;
}

int CVXWarScoreDB::RowSum(int row) const {
  return ValidCountry(row) ? m_Rows[row].GetOurTotal() : 0;
}

// Going through Get makes a column outside the table add up to 0.
int CVXWarScoreDB::ColumnSum(int column) const {
  int sum = 0;
  for (int r = 0; r < COUNTRY_COUNT; ++r) sum += Get(r, column);
  return sum;
}

int CVXWarScoreDB::TableSum() const {
  int sum = 0;
  for (const CVXWarScore& row : m_Rows) sum += row.GetOurTotal();
  return sum;
}

// ---- The war ----

CVXWar::~CVXWar() {
  // The war owns both alliances. The tables only point to them and must not delete them.
  delete m_pAttackers;
  delete m_pDefenders;
}

// Makes the war the owner of the alliance and points the score table at it. The two must change
// together, because the table's old pointer is dead once the old side is deleted. The alliance
// passed in must not be the one already held, since that one is deleted first.
void CVXWar::TakeSide(CVXAlliance*& side, CVXWarScoreDB& table, CVXAlliance* alliance) {
  delete side;
  side = alliance;
  side->m_bWarSide = true;
  table.m_pAlliance = side;
}

void CVXWar::Setup(const DynamicID& war, const DynamicID& attackers, const DynamicID& defenders,
                   int declarer, int target, const CDate& today) {
  Create(war);
  CVXAlliance* a = new CVXAlliance;
  a->Init();
  a->Create(attackers);
  TakeSide(m_pAttackers, m_AttackerScores, a);
  CVXAlliance* d = new CVXAlliance;
  d->Init();
  d->Create(defenders);
  TakeSide(m_pDefenders, m_DefenderScores, d);
  m_pAttackers->AddParticipant(declarer);
  m_pDefenders->AddParticipant(target);
  m_StartDate = today;
  m_LastActionDate = today;
  // The rows are cleared one by one. Assigning a whole empty table would also reset its alliance
  // pointer, which TakeSide has just set.
  for (CVXWarScore& row : m_AttackerScores.m_Rows) row = CVXWarScore{};
  for (CVXWarScore& row : m_DefenderScores.m_Rows) row = CVXWarScore{};
}

// Without the side nothing changes, not even the involved countries. The country is not taken off
// the other side, so one that changes sides must Leave first.
void CVXWar::Join(int country, bool attacking) {
  CVXAlliance* side = attacking ? m_pAttackers : m_pDefenders;
  if (side == nullptr) return;
  side->AddParticipant(country);
  if (!m_Involved.Contains(country)) m_Involved.AddTail(country);
}

void CVXWar::Leave(int country) {
  for (CVXAlliance* side : {m_pAttackers, m_pDefenders}) {
    if (side == nullptr || !side->Participants().Contains(country)) continue;
    // Whether the country led is noted before it is removed, and the new leader is worked out
    // afterwards, when the participants no longer include it. Its scores stay in the tables.
    const bool led = side->GetLeader() == country;
    side->Participants().Remove(country);
    if (led) side->CalculateNewLeader();
  }
  m_Involved.Remove(country);
}

bool CVXWar::IsAttacker(int country) const {
  return m_pAttackers != nullptr && m_pAttackers->IsParticipant(country);
}

bool CVXWar::IsDefender(int country) const {
  return m_pDefenders != nullptr && m_pDefenders->IsParticipant(country);
}

// Returns the live row, so writing to it changes the table. A country that is not an attacker gets
// the defenders' table even if it is in neither side, and an id outside the table gets row 0.
CVXWarScore& CVXWar::GetMyScore(int country) {
  CVXWarScoreDB& table = IsAttacker(country) ? m_AttackerScores : m_DefenderScores;
  return table.m_Rows[ValidCountry(country) ? country : 0];
}

int CVXWar::SideCount(const CVXAlliance* side) const {
  return side ? side->Participants().GetSize() : 0;
}

// An average over a side without participants is 0, not a division by zero.
int CVXWar::GetBattleScoreAttacker(int attacker, int defender) const {
  // A country of 0 means all of that side. One attacker against all is its row sum divided by the
  // number of defenders, in whole numbers: 100 over 3 defenders gives 33. All attackers against
  // one defender is a plain sum.
  const int n = SideCount(m_pDefenders);
  if (attacker != 0 && defender != 0) return m_AttackerScores.Get(attacker, defender);
  if (attacker != 0) return n > 0 ? m_AttackerScores.RowSum(attacker) / n : 0;
  if (defender != 0) return m_AttackerScores.ColumnSum(defender);
  // The divisor is the number of defenders, not of pairs: two attackers and two defenders with 10
  // in each entry give 40 / 2 = 20.
  return n > 0 ? m_AttackerScores.TableSum() / n : 0;
}

int CVXWar::GetBattleScoreDefender(int attacker, int defender) const {
  // The mirror of the attackers' query: in this table the defender is the row and the attacker the
  // column, so the arguments swap places and the averages go over the attackers.
  const int n = SideCount(m_pAttackers);
  if (attacker != 0 && defender != 0) return m_DefenderScores.Get(defender, attacker);
  if (defender != 0) return n > 0 ? m_DefenderScores.RowSum(defender) / n : 0;
  if (attacker != 0) return m_DefenderScores.ColumnSum(attacker);
  return n > 0 ? m_DefenderScores.TableSum() / n : 0;
}

std::string CVXWar::Describe(const CVXWarScoreDB& table, const CVXAlliance* otherSide, int own,
                             int other, int sign, bool withSign) const {
  // `own` is a row of the table and `other` a column, with 0 again for all. Values of 0 add no
  // line, so the text can be empty.
  std::string text;
  auto add = [&](int value, const std::string& line) {
    if (withSign && value > 0) text += '+';
    if (withSign && value < 0) text += '-';
    text += line;
  };
  if (own != 0 && other != 0) {
    const int value = table.Get(own, other) * sign;
    if (value != 0) add(value, Formatted("WARDESC_BATTLE", value, CCountryDB::IDToName(other)));
  } else if (other != 0) {
    for (int row = 0; row < COUNTRY_COUNT; ++row) {
      const int value = table.Get(row, other) * sign;
      if (value != 0) add(value, Formatted("WARDESC_BATTLE", value, CCountryDB::IDToName(other)));
    }
  } else {
    const int n = SideCount(otherSide);
    const int sum = own != 0 ? table.RowSum(own) : table.TableSum();
    // The average is cut to a whole number before the sign is applied: a sum of 50 over 3
    // countries with sign -1 gives -16. This matches the numbers of the battle score queries.
    const int value = (n > 0 ? sum / n : 0) * sign;
    if (value != 0) add(value, Formatted("WARDESC_ALLIANCE", value));
  }
  return text;
}

std::string CVXWar::GetBattleScoreAttackerDescription(int attacker, int defender, int sign) const {
  return Describe(m_AttackerScores, m_pDefenders, attacker, defender, sign, true);
}

std::string CVXWar::GetBattleScoreDefenderDescription(int attacker, int defender, int sign) const {
  // Defender and attacker swap places because the defenders' table has the defender as its row.
  return Describe(m_DefenderScores, m_pAttackers, defender, attacker, sign, false);
}

namespace {

// The common base of the score and its description. `us` only chooses the point of view, and a
// country that is not an attacker is taken as a defender. The two country arguments then narrow
// each side to one country, or leave it whole when 0.
SScore ComputeScore(const CVXWar& war, int us, int ourCountry, int theirCountry) {
  const bool attacking = war.IsAttacker(us);
  const CVXAlliance* ourSide = attacking ? war.m_pAttackers : war.m_pDefenders;
  const CVXAlliance* theirSide = attacking ? war.m_pDefenders : war.m_pAttackers;
  CList<int>* ours = Countries(ourCountry, ourSide);
  CList<int>* theirs = Countries(theirCountry, theirSide);
  // The first list owns and the second holds: `them` is their land under our control, `usTally`
  // our land under theirs.
  const SSideTally them = Tally(*theirs, *ours);
  const SSideTally usTally = Tally(*ours, *theirs);
  delete ours;
  delete theirs;
  SScore score;
  SWarScoreParts& p = score.parts;
  p.ourOccupied = them.occupied;
  // The floor of 1 keeps the divisions below defined when a side owns no provinces or their costs
  // add up to 0.
  p.theirTotal = std::max(1.0f, them.total);
  p.theirOccupied = usTally.occupied;
  p.ourTotal = std::max(1.0f, usTally.total);
  p.ourCount = them.held;
  p.theirCount = std::max(1, them.count);
  p.theirHeld = usTally.held;
  p.ourCountAll = std::max(1, usTally.count);
  // The capital counts are named after the holder: ourCapitals are capitals of theirs that we
  // control.
  p.theirCapitals = usTally.capitals;
  p.ourCapitals = them.capitals;
  // The better of two measures: the percentage of their land's cost that we hold, or our lead in
  // provinces held. Holding 3 provinces worth 50 out of 200 while they hold none gives max(25, 3)
  // = 25. Many cheap provinces can so count for more than their cost.
  score.a = std::max(100.0f * p.ourOccupied / p.theirTotal,
                     static_cast<float>(p.ourCount) - static_cast<float>(p.theirHeld));
  score.b = std::max(100.0f * p.theirOccupied / p.ourTotal,
                     static_cast<float>(p.theirHeld) - static_cast<float>(p.ourCount));
  // Each capital held is worth 20 points. With a = 25, b = 0 and one capital of theirs taken, the
  // result is 45.
  score.raw = score.a - score.b + 20.0f * static_cast<float>(p.ourCapitals - p.theirCapitals);
  return score;
}

}  // namespace

// The limit applies to the result only: a raw 130 returns 100, while the stored parts keep their
// full values.
int CVXWar::GetWarScore(int us, int ourCountry, int theirCountry, bool store) {
  const SScore score = ComputeScore(*this, us, ourCountry, theirCountry);
  if (store) m_LastParts = score.parts;
  return RoundHalfAway(std::clamp(score.raw, -100.0f, 100.0f));
}

std::string CVXWar::GetWarScoreDescription(int us, int ourCountry, int theirCountry) {
  // Called only to store the parts in m_LastParts; the score it returns is not used.
  GetWarScore(us, ourCountry, theirCountry, true);
  const SScore score = ComputeScore(*this, us, ourCountry, theirCountry);
  const SWarScoreParts& p = score.parts;
  const int a = RoundHalfAway(score.a);
  const int b = RoundHalfAway(score.b);
  // Built from the rounded points so that the sum agrees with the lines above it. It can differ by
  // one from GetWarScore: a = 10.4 and b = 5.6 give 10 - 6 = 4 here, but 4.8 rounds to 5 there.
  int sum = a - b + 20 * (p.ourCapitals - p.theirCapitals);
  if (sum > 100) sum = 100;
  std::string text =
      Formatted("WS_1", RoundHalfAway(p.ourOccupied), RoundHalfAway(p.theirTotal), a);
  text += '\n';
  text += Formatted("WS_2", RoundHalfAway(p.theirOccupied), RoundHalfAway(p.ourTotal), b);
  text += '\n';
  text += Formatted("WS_3", p.ourCapitals, 20 * p.ourCapitals);
  text += '\n';
  text += Formatted("WS_4", p.theirCapitals, 20 * p.theirCapitals);
  text += '\n';
  text += Formatted("WS_SUM", sum);
  return text;
}

// ---- The war block ----

CLScript* CVXWar::GetScript() const {
  // A side that is not set is left out, and reading such a block back ends in the error for a war
  // without both sides. The parts of the last war score are not written.
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_ID, GetID().GetScript()));
  list->Append(new CLSymbol(KW_DATE, m_StartDate.GetScript()));
  list->Append(new CLSymbol(KW_ENDDATE, m_LastActionDate.GetScript()));
  list->Append(new CLSymbol(KW_DEFENDERSCORE, m_DefenderScores.GetScript()));
  list->Append(new CLSymbol(KW_ATTACKERSCORE, m_AttackerScores.GetScript()));
  if (m_pAttackers) list->Append(new CLSymbol(KW_ATTACKERS, m_pAttackers->GetScript()));
  if (m_pDefenders) list->Append(new CLSymbol(KW_DEFENDERS, m_pDefenders->GetScript()));
  return list;
}

int CVXWar::ParseFields(CVXParser& parser) {
  while (NextStatement(parser, "War")) {
    switch (parser.GetKey().type) {
      case KW_DATE: ReadDate(parser, m_StartDate, "no left curly"); break;
      case KW_ENDDATE: ReadDate(parser, m_LastActionDate, "no left curly"); break;
      case KW_ATTACKERS:
      case KW_DEFENDERS: {
        NeedBlock(parser, "no left curly");
        const bool attacking = parser.GetKey().type == KW_ATTACKERS;
        // The war takes the side before its fields are read, so it already owns the alliance while
        // parsing goes on. A second block for the same side deletes the first one's alliance and
        // replaces it.
        CVXAlliance* side = new CVXAlliance;
        side->Init();
        side->Create();
        if (attacking)
          TakeSide(m_pAttackers, m_AttackerScores, side);
        else
          TakeSide(m_pDefenders, m_DefenderScores, side);
        side->ParseFields(parser);
        break;
      }
      case KW_ATTACKERSCORE:
        NeedBlock(parser, "no left curly");
        m_AttackerScores.ParseFields(parser);
        break;
      case KW_DEFENDERSCORE:
        NeedBlock(parser, "no left curly");
        m_DefenderScores.ParseFields(parser);
        break;
      case KW_ID: Create(DynamicID(ReadID(parser, "no left curly"))); break;
      default: parser.ParseError("WAR : Unexpected field");
    }
  }
  // Checked only after the whole block, because the id may stand anywhere in it or be absent. The
  // same holds for the two sides below.
  if (GetID() == NOID) GiveNewID(*this);
  if (m_pAttackers == nullptr || m_pDefenders == nullptr)
    parser.ParseError("War specified without both attacker and defender ");
  return 0;
}

CVXObj* ReadWar(CVXParser& parser) {
  // The empty function means that a war needs no preparation before its fields are read; the
  // members' default values are enough.
  return ReadNew<CVXWar>(parser, [](CVXWar&) {});
}
