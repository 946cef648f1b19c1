// The leader's block, written whole wherever a leader is saved and read into a fresh leader or,
// when its id names a leader that exists, into that one; and the country block's leader keys:
// its leaders, a leader taken from another country, the leaders retired at the end of the block
// and the leader table.
#include <cstdio>
#include <vector>

#include "WindowsCompat/Logging.h"
#include "core/Text.h"
#include "core/TextFormat.h"
#include "country/Country.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "savefiles/SaveBlocks.h"
#include "script/DataFile.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "script/lexer.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/event.h"

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

constexpr int kLastProvince = 2607;
// Far beyond any country's leaders: a longer list is a damaged file.
constexpr int kMaxLeaders = 5000;

// The leaders a country block names as dormant, retired when the block ends.
std::vector<CVXID>& DormantLeaders() {
  static std::vector<CVXID> dormant;
  return dormant;
}

CVXTokenType CategoryKeyword(CVXLeaderType type) {
  return type == LEADER_ADMIRAL ? KW_ADMIRAL : type == LEADER_AIR ? KW_COMMANDER : KW_GENERAL;
}

}  // namespace

CLScript* LeaderScript(const CVXLeader& leader) {
  CLSList* list = IdentifiedBlock(leader.GetID(), leader.GetName());
  auto add = [list](CVXTokenType key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
  const char* picture = leader.GetPictureName();
  if (picture != nullptr && picture[0] != '\0') add(KW_PICTURE, new CLString(picture));
  add(KW_CATEGORY, new CLIdentifier(CategoryKeyword(leader.GetType())));
  if (leader.location != 0) add(KW_LOCATION, new CLInteger(leader.location));
  add(KW_RANK, new CLInteger(leader.rank));
  for (int rank = 3; rank >= 0; --rank) add(KW_RANK_YEAR, new CLInteger(leader.rank_year[rank]));
  add(KW_MAX_SKILL, new CLInteger(leader.max_skill));
  if (leader.dormant) add(KW_DORMANT, new CLBool(true));
  add(KW_STARTYEAR, new CLInteger(leader.startyear));
  add(KW_ENDYEAR, new CLInteger(leader.endyear));
  add(KW_SKILL, new CLInteger(leader.skill));
  if (leader.experience != 0.0f) add(KW_EXPERIENCE, new CLFloat(leader.experience));
  for (int trait = 0; trait < TRAIT_COUNT; ++trait)
    if (leader.HasTrait(static_cast<VLTLeaderTrait>(trait)))
      add(KW_TRAIT, new CLIdentifier(static_cast<CVXTokenType>(
                        CVXLeader::FindToken(static_cast<VLTLeaderTrait>(trait)))));
  return list;
}

int ReadLeaderBlock(CVXLeader& fresh, CVXParser& parser, CVXLeader** updated) {
  CVXLeader* target = &fresh;
  bool idRead = false;
  int rankYears = 0;
  for (;;) {
    // The end of the file ends the block as its "}" would.
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) break;
    const CVXTokenType key = parser.GetKey().type;
    const CToken& value = parser.GetValue();
    const bool number = value.type == TOK_NUMBER;
    switch (key) {
      case KW_ID: {
        if (value.type != TOK_LBRACE) parser.ParseError("No left curly");
        CVXID id = NOID;
        if (id.ParseFields(parser) == PARSE_MALFORMED) parser.ParseError("Leader : bad id block");
        if (id == NOID) break;
        CIdentity* holder = CIdentity::GetObjectFromID(id);
        if (holder == &fresh) break;
        if (holder == nullptr) {
          // An id of a kind the registry does not keep would leave the leader impossible to find:
          // such a leader takes a new id after the block.
          if (!CIdentity::IsRegisteredType(id.type)) {
            gLog.warn("leader id (type %d / id %u) is of no leader's kind; a new one is given",
                      id.type, id.number);
            break;
          }
          fresh.Create(id);
          idRead = true;
        } else if (id.type == ID_LEADER) {
          if (auto* leader = dynamic_cast<CVXLeader*>(holder)) target = leader;
        } else {
          gLog.warn("leader id (type %d / id %u) is held by another object; a new one is given",
                    id.type, id.number);
        }
        break;
      }
      case KW_NAME:
        if (value.type == TOK_STRING) target->SetName(value.text);
        break;
      case KW_PICTURE:
        // A picture lies inside the data folder, as the header's pictures do; any other name is
        // ignored.
        if (value.text[0] != '\0' && !IsSafeDataName(value.text)) {
          gLog.warn("a leader's picture lies outside the data folder; ignored");
          break;
        }
        target->SetPictureName(value.text);
        break;
      case KW_CATEGORY:
      case KW_TYPE:
        if (value.type == KW_GENERAL)
          target->SetType(LEADER_GENERAL);
        else if (value.type == KW_ADMIRAL)
          target->SetType(LEADER_ADMIRAL);
        else if (value.type == KW_COMMANDER)
          target->SetType(LEADER_AIR);
        else
          parser.ParseError("unknown leader type");
        break;
      case KW_LOCATION: {
        if (!number) break;
        const int integer = ScriptAtoi(value.text);
        if (integer < 0 || integer > kLastProvince) {
          gLog.warn("leader location %d is no province; left as it was", integer);
          break;
        }
        target->location = static_cast<uint16_t>(integer);
        break;
      }
      case KW_RANK:
        if (number) target->rank = parser.ValueInt();
        break;
      case KW_RANK_YEAR:
        // Rank 3 first, rank 0 last; more are ignored.
        if (rankYears < 4) target->rank_year[3 - rankYears++] = parser.ValueYear();
        break;
      case KW_MAX_SKILL: target->max_skill = parser.ValueInt(); break;
      case KW_SKILL: target->SetSkill(ScriptAtoi(value.text)); break;  // clamped to 0..10
      case KW_EXPERIENCE: {
        const float experience = parser.ValueFloat();
        target->experience = experience > 0.0f ? experience : 0.0f;
        break;
      }
      case KW_IDEAL_RANK:
      case KW_LOYALTY: target->loyalty = parser.ValueInt(); break;
      case KW_STARTYEAR: target->startyear = parser.ValueYear(); break;
      case KW_ENDYEAR: target->endyear = parser.ValueYear(); break;
      case KW_TRAIT: target->traits |= 1u << CVXLeader::FindTrait(value); break;
      case KW_DORMANT: target->dormant = value.type == KW_YES; break;
      case KW_SPECIAL:
      case KW_REMARK:
        if (value.type == TOK_LBRACE) parser.SkipBlock();
        break;
      default: parser.ParseError("Leader : unexpected field");
    }
  }
  fresh.SetCountry(parser.GetCurrentCountry());
  fresh.SetSkill(fresh.skill);
  if (target != &fresh) {
    if (updated != nullptr) *updated = target;
    return -3;
  }
  if (!idRead) fresh.Create();
  return 0;
}

// ---- The country block's leader keys ----

namespace countrykeys {

// A leader block of the country: a new leader of the country's free leaders, which the world's
// leader list owns; one that named an existing leader is dropped (its block changed that one).
void ReadLeader(CVXCountry& country, CVXParser& parser) {
  if (country.m_Leaders.GetSize() >= kMaxLeaders) parser.ParseError("Too many leaders");
  auto* leader = new CVXLeader;
  const int result = ReadNewObject(
      leader, [&](CVXLeader& fresh) { return ReadLeaderBlock(fresh, parser, nullptr); });
  if (result != 0) {
    delete leader;
    return;
  }
  leader->SetCountry(&country);
  leader->SetUnit(nullptr);
  country.m_Leaders.AddTail(leader);
  gGlobal.m_Leaders.AddTail(leader);
  CVXCountry::ListsGrew();
}

// The free leaders whose service has not ended before this year.
void WriteLeaders(const CVXCountry& country, CLSList* block) {
  const int year = CVXGame::GetCurrentDate().year;
  for (auto it = country.m_Leaders.Head(); !it.IsNone(); it = it.Next()) {
    const auto* leader = dynamic_cast<const CVXLeader*>(it.Get());
    if (leader == nullptr || leader->endyear < year) continue;
    block->Append(new CLSymbol(KW_LEADER, LeaderScript(*leader)));
  }
}

// A leader taken over from whichever country had him, unless he commands a unit.
void StealLeader(CVXCountry& country, CVXParser& parser) {
  const int number = ScriptAtoi(parser.GetValue().text);
  if (number < 0) return;
  CVXLeader* leader = CVXLeader::GetLeader(CVXID(ID_LEADER, static_cast<uint32_t>(number)));
  if (leader == nullptr || leader->GetUnit() != nullptr) return;
  if (CVXCountry* former = leader->GetCountry()) former->m_Leaders.Remove(leader);
  leader->SetCountry(&country);
  leader->dormant = false;
  country.m_Leaders.AddTail(leader);
  CVXCountry::ListsGrew();
}

void ReadDormantLeaders(CVXCountry&, CVXParser& parser) {
  if (parser.GetValue().type != TOK_LBRACE) return;
  CList<CVXID> ids;
  if (parser.ParseIDList(ID_LEADER, ids) != PARSE_DONE) parser.ParseError("malformed id list");
  for (auto it = ids.Head(); !it.IsNone(); it = it.Next()) {
    if (DormantLeaders().size() >= static_cast<size_t>(kMaxLeaders))
      parser.ParseError("Too many leaders");
    DormantLeaders().push_back(it.Get());
  }
}

// A block value: the table reads it; a name: the table reads that file. A saved game always holds
// the table, so the historical file is not read again.
void ReadLeaderTable(CVXCountry& country, CVXParser& parser) {
  if (country.m_pLeaderTable == nullptr) {
    if (parser.GetValue().type == TOK_LBRACE) parser.SkipBlock();
    return;
  }
  if (parser.GetValue().type == TOK_LBRACE) {
    country.m_pLeaderTable->ParseFields(parser);
    return;
  }
  if (!ReadLeaderTableFile(country, parser, parser.GetValue().text))
    parser.ParseError("Couldn't open the leader table");
}

void WriteLeaderTable(const CVXCountry& country, CLSList* block) {
  if (country.m_pLeaderTable == nullptr) return;
  block->Append(new CLSymbol(KW_LEADERTABLE, country.m_pLeaderTable->GetScript()));
}

}  // namespace countrykeys

bool ReadLeaderTableFile(CVXCountry& country, CVXParser& parser, const char* name) {
  if (country.m_pLeaderTable == nullptr) return false;
  char path[CLexer::NAME_SIZE];
  bool outside = false;
  std::FILE* stream = OpenIncludedFile(name, path, sizeof path, outside);
  if (stream == nullptr) return false;
  CVXParser nested(new CLexer(stream, path));
  nested.SetCurrentCountry(parser.GetCurrentCountry());
  country.m_pLeaderTable->ParseFields(nested);
  return true;
}

void ReadHistoricalLeaders(CVXCountry& country, CVXParser& parser) {
  if (country.m_pLeaderTable == nullptr || !country.m_pLeaderTable->IsEmpty()) return;
  char name[64];
  FormatText(name, sizeof name, "db\\leaders\\leaders.%s", country.GetTag());
  ReadLeaderTableFile(country, parser, name);
}

void ForgetDormantLeaders() { DormantLeaders().clear(); }

void RetireDormantLeaders(CVXCountry& country) {
  std::vector<CVXID> dormant;
  dormant.swap(DormantLeaders());
  for (const CVXID& id : dormant) {
    if (CVXLeader::GetLeader(id) == nullptr) continue;
    auto* event = new CVXLeaderEvent(_CVXEVT_KILL_LEADER_, country.GetID());
    event->GetBlock()->leader = id;
    ProcessLocalEvent(event);
  }
}
