// The objects of other subsystems a country block makes and files: its domestic policy, its
// diplomacy and standing free trade, its ministers, research teams and projects and its
// production lines in their order of priority, and its convoys.
#include "country/Country.h"
#include "politics/Convoy.h"
#include "politics/Development.h"
#include "politics/Diplomacy.h"
#include "politics/GovernmentScript.h"
#include "politics/Minister.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"
#include "savefiles/KeptStatements.h"
#include "savefiles/SaveBlocks.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "session/Global.h"

namespace {

// Far beyond any country's: a longer list is a damaged file.
constexpr int kMaxMinisters = 2000;
constexpr int kMaxTeams = 1000;
constexpr int kMaxProjects = 1000;
constexpr int kMaxLines = 5000;
constexpr int kMaxConvoys = 5000;

int64_t Self(const CVXCountry& country) { return KeptCountry(country.GetCountryID()); }

int MinistersOf(int country) {
  int count = 0;
  for (auto it = gGlobal.m_Ministers.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetCountry() == country) ++count;
  return count;
}

// The count of the world's ministers of the country whose block is being read. Each minister
// of a block is appended to the world's list, so the count is taken once a block and then grows
// with what the block appends: counting the whole list for every minister was most of reading
// the ministers of a large world. It is taken afresh when the list is not as the count left it.
struct MinisterTally {
  int country = -1;
  int count = 0;
  int size = -1;
  const void* tail = nullptr;

  bool Holds(int id) const {
    return country == id && size == gGlobal.m_Ministers.GetSize() &&
           tail == gGlobal.m_Ministers.Tail().GetNode();
  }
  void Take(int id) {
    *this = {id, MinistersOf(id), gGlobal.m_Ministers.GetSize(),
             gGlobal.m_Ministers.Tail().GetNode()};
  }
  // After a read: one more when the list grew by the country's minister, else taken afresh.
  void Grew(int id) {
    if (Holds(id)) return;
    const auto last = gGlobal.m_Ministers.Tail();
    if (country != id || size + 1 != gGlobal.m_Ministers.GetSize() || last.IsNone() ||
        last.Get()->GetCountry() != id) {
      Take(id);
      return;
    }
    ++count;
    ++size;
    tail = last.GetNode();
  }
};
thread_local MinisterTally gMinisterTally;

CDevelopment* NewLine(uint32_t key) {
  switch (key) {
    case KW_DIVISION_DEVELOPMENT: return new CDivisionDevelopment;
    case KW_BRIGADE_DEVELOPMENT: return new CBrigadeDevelopment;
    case KW_PROVINCE_DEVELOPMENT: return new CProvinceDevelopment;
    default: return new CConvoyDevelopment;
  }
}

CVXTokenType LineKeyword(const CDevelopment& line) {
  if (line.IsProvinceDev()) return KW_PROVINCE_DEVELOPMENT;
  if (line.IsBrigadeDev()) return KW_BRIGADE_DEVELOPMENT;
  if (line.IsConvoyDev()) return KW_CONVOY_DEVELOPMENT;
  return KW_DIVISION_DEVELOPMENT;
}

}  // namespace

namespace countrykeys {

// The policy block into the country's policy; kept as read while the country has none.
void ReadPolicy(CVXCountry& country, CVXParser& parser) {
  if (country.m_pDomesticPolicy == nullptr) {
    KeepStatement(Self(country), parser);
    return;
  }
  ReadGovernmentStatement(country, parser, ReadingSavedGame());
}

void WritePolicy(const CVXCountry& country, CLSList* block) {
  if (country.m_pDomesticPolicy == nullptr) {
    AppendKeptStatements(block, Self(country), KW_POLICY);
    return;
  }
  block->Append(new CLSymbol(KW_POLICY, PolicyScript(country)));
}

// The relations toward every country; kept as read while the country has no diplomacy.
void ReadDiplomacy(CVXCountry& country, CVXParser& parser) {
  if (country.m_pDiplomacy == nullptr) {
    KeepStatement(Self(country), parser);
    return;
  }
  country.m_pDiplomacy->ParseFields(parser);
}

void WriteDiplomacy(const CVXCountry& country, CLSList* block) {
  if (country.m_pDiplomacy == nullptr) {
    AppendKeptStatements(block, Self(country), KW_DIPLOMACY);
    return;
  }
  block->Append(new CLSymbol(KW_DIPLOMACY, country.m_pDiplomacy->GetScript()));
}

// The standing free trade. A value that is no block is passed over: the deal's reader would
// take the statements after it for its own.
void ReadFreeTrade(CVXCountry& country, CVXParser& parser) {
  if (parser.GetValue().type == TOK_LBRACE) country.m_FreeProduction.ParseFields(parser);
}

void WriteFreeTrade(const CVXCountry& country, CLSList* block) {
  block->Append(new CLSymbol(KW_FREE, country.m_FreeProduction.GetScript()));
}

void BeginCountryBlock() { gMinisterTally = MinisterTally{}; }

int CountedMinisters(int country) {
  if (!gMinisterTally.Holds(country)) gMinisterTally.Take(country);
  return gMinisterTally.count;
}

void ReadMinister(CVXCountry& country, CVXParser& parser) {
  const int id = country.GetCountryID();
  if (CountedMinisters(id) >= kMaxMinisters) parser.ParseError("Too many ministers");
  ReadGovernmentStatement(country, parser, ReadingSavedGame());
  gMinisterTally.Grew(id);
}

void ReadTeam(CVXCountry& country, CVXParser& parser) {
  if (country.m_Teams.GetSize() >= kMaxTeams) parser.ParseError("Too many research teams");
  ReadGovernmentStatement(country, parser, ReadingSavedGame());
}

// The team blocks only: the slots are the country block's own statement.
void WriteTeams(const CVXCountry& country, CLSList* block) {
  for (auto it = country.m_Teams.Head(); !it.IsNone(); it = it.Next())
    block->Append(new CLSymbol(KW_TECH_TEAM, it.Get()->GetScript()));
}

void ReadProject(CVXCountry& country, CVXParser& parser) {
  if (country.m_Projects.GetSize() >= kMaxProjects) parser.ParseError("Too many projects");
  ReadGovernmentStatement(country, parser, ReadingSavedGame());
}

// ---- Production lines ----

// A line appended to the country's list, owned by it, then read from its block.
void ReadLine(CVXCountry& country, CVXParser& parser) {
  if (parser.GetValue().type != TOK_LBRACE) parser.ParseError("Unknown variable in Development ");
  if (country.m_Developments.GetSize() >= kMaxLines) parser.ParseError("Too many production lines");
  CDevelopment* line = NewLine(parser.GetKey().type);
  line->m_pOwner = &country;
  country.m_Developments.AddTail(line);
  line->ParseFields(parser);
}

// Every line in the list's order, which is the order they are funded in; the province line key,
// written first, writes them all.
void WriteLines(const CVXCountry& country, CLSList* block) {
  for (auto it = country.m_Developments.Head(); !it.IsNone(); it = it.Next())
    block->Append(new CLSymbol(LineKeyword(*it.Get()), it.Get()->GetScript()));
}

// A convoy appended to the country's convoys; a block without a path is dropped.
void ReadConvoy(CVXCountry& country, CVXParser& parser) {
  if (country.m_Convoys.GetSize() >= kMaxConvoys) parser.ParseError("Too many convoys");
  if (parser.GetValue().type != TOK_LBRACE) return;
  auto* convoy = new CConvoy(&country);
  if (ReadNewObject(convoy, [&](CConvoy& read) { return read.ParseFields(parser); }) != 0) {
    delete convoy;
    return;
  }
  country.m_Convoys.AddTail(convoy);
}

void WriteConvoys(const CVXCountry& country, CLSList* block) {
  for (auto it = country.m_Convoys.Head(); !it.IsNone(); it = it.Next())
    block->Append(new CLSymbol(KW_CONVOY, it.Get()->GetScript()));
}

}  // namespace countrykeys
