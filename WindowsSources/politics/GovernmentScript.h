#pragma once
// A country's government and research in its saved block: the domestic policy, the ministers and
// the posts they hold, the research teams and slots, the technology lists and the research
// projects. The country block's writer appends these statements in its own order, and its reader
// hands each statement of these keys to ReadGovernmentStatement.
#include <unordered_map>
#include <vector>

class CLSList;
class CLScript;
class CMinister;
class CVXCountry;
class CVXParser;

// `policy` = the policy block.
CLScript* PolicyScript(const CVXCountry& country);
// `minister` blocks of the world's ministers of the country, in list order.
void AppendMinisters(const CVXCountry& country, CLSList* list);

// The world's ministers sorted out by country once, each country's in the world list's order.
// While one stands (on this thread), AppendMinisters takes a country's ministers from it rather
// than walking the whole list for every country: it is made for writing a whole saved game,
// during which no minister comes, goes or changes country.
class CMinistersByCountry {
 public:
  CMinistersByCountry();
  ~CMinistersByCountry();
  CMinistersByCountry(const CMinistersByCountry&) = delete;
  CMinistersByCountry& operator=(const CMinistersByCountry&) = delete;

  // The ministers of the country in list order; empty when it has none.
  const std::vector<const CMinister*>& Of(int country) const;
  // The one standing on this thread, or null.
  static const CMinistersByCountry* Current();

 private:
  std::unordered_map<int, std::vector<const CMinister*>> _ByCountry;
  const CMinistersByCountry* _pOuter;
};
// The posts held, as position keyword = id, in position order.
void AppendGovernmentPositions(const CVXCountry& country, CLSList* list);
// `tech_team` blocks, then `team_slots`.
void AppendTechTeams(const CVXCountry& country, CLSList* list);
// `techapps`, `inventions`, `blueprints`, `deactivate` and `dormant_ministers`.
void AppendTechnologyLists(const CVXCountry& country, CLSList* list);
// `application` blocks of the research projects, in order.
void AppendProjects(const CVXCountry& country, CLSList* list);

// Reads the statement whose key and value the parser has just read when the key is one of the
// above (or `techlevels`, read and dropped); false for any other key, which is left to the
// caller. A scenario's known technologies apply their effects; a saved game's do not.
bool ReadGovernmentStatement(CVXCountry& country, CVXParser& parser, bool savedGame);
