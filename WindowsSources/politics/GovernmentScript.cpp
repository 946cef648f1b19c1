// The country's government and research statements of its saved block.
#include "politics/GovernmentScript.h"

#include <memory>

#include "WindowsCompat/Logging.h"
#include "country/Country.h"
#include "politics/DomesticPolicy.h"
#include "politics/Minister.h"
#include "politics/Technology.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "session/EventClasses.h"
#include "session/Global.h"

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kError);

// Only the numbers are written; the type of each id is lost here, and ReadGovernmentStatement has
// to supply the right one for each key.
CLScript* Numbers(const CList<CVXID>& ids) {
  CLSList* list = new CLSList;
  for (auto it = ids.Head(); !it.IsNone(); it = it.Next())
    list->Append(new CLInteger(static_cast<int32_t>(it.Get().number)));
  return list;
}

// A brace list of id numbers of the type, appended to the list.
void ReadIDs(CVXParser& parser, uint16_t type, CList<CVXID>& list) {
  // A value that is no brace list adds nothing and is not reported; RequireBrace is the strict
  // counterpart.
  if (parser.GetValue().type != TOK_LBRACE) return;
  if (parser.ParseIDList(type, list) != PARSE_DONE) parser.ParseError("malformed id list");
}

void RequireBrace(CVXParser& parser, const char* message) {
  if (parser.GetValue().type != TOK_LBRACE) parser.ParseError(message);
}

}  // namespace

// A country without a policy still gives an empty list, so the caller has a block to write.
CLScript* PolicyScript(const CVXCountry& country) {
  return country.m_pDomesticPolicy ? country.m_pDomesticPolicy->GetScript() : new CLSList;
}

namespace {
// Each thread has its own pointer, so an index made on one thread is not seen by AppendMinisters
// on another.
thread_local const CMinistersByCountry* gMinistersByCountry = nullptr;
}  // namespace

// The index is filled first and made current last. The one standing before is remembered, so
// indexes can be nested if they end in the reverse order of their making.
CMinistersByCountry::CMinistersByCountry() : _pOuter(gMinistersByCountry) {
  for (auto it = gGlobal.m_Ministers.Head(); !it.IsNone(); it = it.Next())
    _ByCountry[it.Get()->GetCountry()].push_back(it.Get());
  gMinistersByCountry = this;
}

CMinistersByCountry::~CMinistersByCountry() { gMinistersByCountry = _pOuter; }

// The shared empty vector gives the reference something lasting to refer to when the country has
// no entry.
const std::vector<const CMinister*>& CMinistersByCountry::Of(int country) const {
  static const std::vector<const CMinister*> kNone;
  const auto found = _ByCountry.find(country);
  return found == _ByCountry.end() ? kNone : found->second;
}

const CMinistersByCountry* CMinistersByCountry::Current() { return gMinistersByCountry; }

// Both paths write the same blocks in the same order, since the index keeps the order of the world
// list. Without a current index each call walks all the ministers.
void AppendMinisters(const CVXCountry& country, CLSList* list) {
  if (const CMinistersByCountry* index = CMinistersByCountry::Current()) {
    for (const CMinister* minister : index->Of(country.GetCountryID()))
      list->Append(new CLSymbol(KW_MINISTER, minister->GetScript()));
    return;
  }
  for (auto it = gGlobal.m_Ministers.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetCountry() == country.GetCountryID())
      list->Append(new CLSymbol(KW_MINISTER, it.Get()->GetScript()));
}

// A vacant post is left out rather than written as an empty id.
void AppendGovernmentPositions(const CVXCountry& country, CLSList* list) {
  for (int p = 0; p < GOVERNMENT_POSITION_COUNT; ++p)
    if (country.m_Ministers[p] != NOID)
      list->Append(new CLSymbol(new CLIdentifier(CMinister::GetToken(p)),
                                country.m_Ministers[p].GetScript()));
}

void AppendTechTeams(const CVXCountry& country, CLSList* list) {
  for (auto it = country.m_Teams.Head(); !it.IsNone(); it = it.Next())
    list->Append(new CLSymbol(KW_TECH_TEAM, it.Get()->GetScript()));
  // Each slot gets a number, with 0 for an empty one, because the reader knows a slot only by its
  // place in the list. A lone team in the second slot is written as 0, its number, then zeros.
  CLSList* slots = new CLSList;
  for (int slot = 0; slot < TECH_SLOT_COUNT; ++slot) {
    const DynamicID& id = country.GetTechSlot(slot);
    slots->Append(new CLInteger(id == NOID ? 0 : static_cast<int32_t>(id.number)));
  }
  list->Append(new CLSymbol(KW_TEAM_SLOTS, slots));
}

void AppendTechnologyLists(const CVXCountry& country, CLSList* list) {
  list->Append(new CLSymbol(KW_TECHAPPS, Numbers(country.m_KnownTechs)));
  list->Append(new CLSymbol(KW_INVENTIONS, Numbers(country.m_Inventions)));
  list->Append(new CLSymbol(KW_BLUEPRINTS, Numbers(country.m_Blueprints)));
  list->Append(new CLSymbol(KW_DEACTIVATE, Numbers(country.m_DeactivatedTechs)));
  list->Append(new CLSymbol(KW_DORMANT_MINISTERS, Numbers(country.m_DormantMinisters)));
}

void AppendProjects(const CVXCountry& country, CLSList* list) {
  for (auto it = country.m_Projects.Head(); !it.IsNone(); it = it.Next())
    list->Append(new CLSymbol(KW_APPLICATION, it.Get()->GetScript()));
}

// True means the statement was taken, even when its value was dropped or ignored. Posts are looked
// up first, by the key's text; the remaining keys go through the switch on the token type.
bool ReadGovernmentStatement(CVXCountry& country, CVXParser& parser, bool savedGame) {
  const CVXTokenType key = parser.GetKey().type;
  const int position = CMinister::FindType(parser.GetKey().text);
  if (position != GOV_NONE) {
    // A post whose value is not a block is set to NOID, which vacates it.
    DynamicID id = NOID;
    if (parser.GetValue().type == TOK_LBRACE) id.ParseFields(parser);
    country.m_Ministers[position] = id;
    return true;
  }
  switch (key) {
    case KW_POLICY:
      RequireBrace(parser, "No Left curly");
      // Without a policy object the block must still be consumed, or its contents would be read as
      // statements of the country.
      if (country.m_pDomesticPolicy)
        country.m_pDomesticPolicy->ParseFields(parser);
      else
        parser.SkipBlock();
      return true;
    case KW_MINISTER: {
      RequireBrace(parser, "No left curly");
      // The minister's reader runs with this country as the parser's current one; the previous one
      // is put back afterwards.
      CVXCountry* previous = parser.GetCurrentCountry();
      parser.SetCurrentCountry(&country);
      // A block the reader refuses takes its minister with it.
      auto read = std::make_unique<CMinister>();
      read->ParseFields(parser);
      // Ownership leaves the pointer only once the block has been read, and passes to the world
      // list below.
      CMinister* minister = read.release();
      parser.SetCurrentCountry(previous);
      // The enclosing block decides the country, whatever the minister's own block set.
      minister->SetCountry(country.GetCountryID());
      // Post and id are taken from the minister, so the event can be filled only after its block
      // has been read.
      auto* event = new CVXChangeMinisterEvent(_CVXEVT_ADD_MINISTER_, country.GetID());
      event->GetBlock()->position = static_cast<uint32_t>(minister->GetPosition());
      event->GetBlock()->minister = minister->GetID();
      event->GetBlock()->flag = 1;
      ProcessLocalEvent(event);
      gGlobal.m_Ministers.AddTail(minister);
      return true;
    }
    case KW_TECH_TEAM: {
      auto read = std::make_unique<CTechnologyTeam>();
      if (parser.GetValue().type == TOK_LBRACE) read->ParseFields(parser);
      // As with a minister, the team is released only after its block was read; it then belongs to
      // the country's list.
      CTechnologyTeam* team = read.release();
      team->m_Country = country.GetCountryID();
      country.m_Teams.AddTail(team);
      return true;
    }
    case KW_TEAM_SLOTS: {
      CList<CVXID> slots;
      // The saved list holds bare numbers, so the type is given here. A list shorter than the
      // slots leaves the remaining ones as they were.
      ReadIDs(parser, 10, slots);
      int slot = 0;
      for (auto it = slots.Head(); !it.IsNone(); it = it.Next(), ++slot) {
        if (slot >= TECH_SLOT_COUNT) {
          // Five slots: what a longer list names is reported and left out.
          gLog.error("country %d: team_slots beyond the fifth ignored", country.GetCountryID());
          break;
        }
        // Zero turns back into NOID, the reverse of what AppendTechTeams writes.
        country.SetTechSlot(slot, it.Get().number == 0 ? NOID : DynamicID(it.Get()));
      }
      return true;
    }
    case KW_APPLICATION: {
      auto* project = new CTechnologyProject(&country);
      // Unlike ministers and teams, a project joins its list before its block is read.
      country.m_Projects.AddTail(project);
      if (parser.GetValue().type == TOK_LBRACE) project->ParseFields(parser);
      return true;
    }
    case KW_TECHAPPS: {
      CList<CVXID> read;
      ReadIDs(parser, ID_TECHNOLOGY, read);
      for (auto it = read.Head(); !it.IsNone(); it = it.Next())
        country.m_KnownTechs.AddTail(it.Get());
      // A saved game keeps the ids as they were read, without looking them up. For a scenario the
      // loop below runs the effects and drops ids that FindApp does not know.
      if (savedGame) return true;
      for (auto it = country.m_KnownTechs.Head(); !it.IsNone();) {
        // The next position is taken first, because Remove may take away the node the iterator
        // stands on.
        auto next = it.Next();
        if (CTechnologyApp* app = CTechnology::FindApp(it.Get()))
          app->ExecuteEffectsLocally(country);
        else
          country.m_KnownTechs.Remove(it);
        it = next;
      }
      return true;
    }
    case KW_TECHLEVELS: {
      // The list is read only to bring the parser past it.
      CList<CVXID> dropped;
      ReadIDs(parser, ID_TECHNOLOGY, dropped);
      return true;
    }
    // This and the next three keys append straight to the country's lists. They differ in the id
    // type: inventions take event ids, not technology ids.
    case KW_BLUEPRINTS: ReadIDs(parser, ID_TECHNOLOGY, country.m_Blueprints); return true;
    case KW_DEACTIVATE: ReadIDs(parser, ID_TECHNOLOGY, country.m_DeactivatedTechs); return true;
    case KW_INVENTIONS: ReadIDs(parser, ID_GAMEEVENT, country.m_Inventions); return true;
    case KW_DORMANT_MINISTERS: ReadIDs(parser, 9, country.m_DormantMinisters); return true;
    default: return false;
  }
}
