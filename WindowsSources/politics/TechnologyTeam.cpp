// A research team: salary, availability, its research slot and the team block.
#include "politics/TechnologyTeam.h"

#include <algorithm>
#include <cstring>

#include "core/Text.h"
#include "country/Country.h"
#include "politics/DomesticPolicy.h"
#include "politics/DynamicIDs.h"
#include "politics/TechnologyProject.h"
#include "script/Parser.h"
#include "session/Game.h"
#include "session/Global.h"

// Holds a research team's skill, working years and specialities, works out its salary, and builds
// teams from table rows or script blocks. MakeFromRow registers a team under the row's id but puts
// it in no country's list; GiveOut does that later through m_Country, which GetSalary and IsActive
// also use to find the owner. Team and project point at each other, so a team being destroyed
// makes its project forget it, or the project would keep a pointer to freed memory.
CTechnologyTeam::~CTechnologyTeam() {
  if (m_pProject != nullptr) m_pProject->ForgetTeam();
}

void CTechnologyTeam::SetPicName(const char* text) {
  // The name needs room for its ending zero, so 63 characters are the most that fit; a longer or
  // null name leaves the old one in place.
  if (text == nullptr || std::strlen(text) >= sizeof m_Picture) return;
  // Clearing the whole buffer supplies the ending zero, since the copy below takes only the
  // characters.
  std::memset(m_Picture, 0, sizeof m_Picture);
  std::memcpy(m_Picture, text, std::strlen(text));
}

void CTechnologyTeam::SetSkill(float skill) { m_Skill = std::clamp(skill, 1.0f, 10.0f); }

// Grows in line with skill: if the research variable were 0.2, skill 5 would cost 1.0 before the
// policy modifier. Without an owner or a domestic policy no modifier applies.
float CTechnologyTeam::GetSalary() const {
  float salary = m_Skill * gGlobal.GetResearchVar(2);
  const CVXCountry* owner = CVXCountry::Get(m_Country);
  if (owner != nullptr && owner->m_pDomesticPolicy != nullptr)
    salary *= owner->m_pDomesticPolicy->GetTechTeamSalariesMod();
  return salary;
}

bool CTechnologyTeam::IsActive() const {
  const CVXCountry* owner = CVXCountry::Get(m_Country);
  if (owner == nullptr) return false;
  // The slots hold team ids, not pointers, so the match is by id; a team whose country is not
  // found is never active.
  for (int slot = 0; slot < TECH_SLOT_COUNT; ++slot)
    if (owner->GetTechSlot(slot) == GetID()) return true;
  return false;
}

bool CTechnologyTeam::IsAvailable() const {
  const int year = CVXGame::GetCurrentDate().year;
  // The start year counts and the end year does not: 1936 to 1940 means available from 1936
  // through 1939.
  return m_StartYear <= year && year < m_EndYear;
}

CLScript* CTechnologyTeam::GetResearchTypesScript(int) const {
  CLSList* list = new CLSList;
  for (int type = 0; type < RESEARCH_TYPE_COUNT; ++type)
    if (m_Specialities[type]) list->Append(new CLIdentifier(GetResearchTypeToken(type)));
  return list;
}

// The country and the project are not written here. ParseFields takes the country from the parser,
// and the project's own block names its team.
CLScript* CTechnologyTeam::GetScript() const {
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_ID, GetID().GetScript()));
  list->Append(new CLSymbol(KW_NAME, new CLString(GetName())));
  list->Append(new CLSymbol(KW_PICTURE, new CLString(m_Picture)));
  list->Append(new CLSymbol(KW_SKILL, new CLFloat(m_Skill)));
  list->Append(new CLSymbol(KW_RESEARCH_TYPES, GetResearchTypesScript(0)));
  list->Append(new CLSymbol(KW_STARTYEAR, new CLInteger(m_StartYear)));
  list->Append(new CLSymbol(KW_ENDYEAR, new CLInteger(m_EndYear)));
  return list;
}

namespace {

// The words of a speciality list up to its "}", blanks or commas between them.
void ReadResearchTypes(CVXParser& parser, CTechnologyTeam& team) {
  CLexer* lexer = parser.GetLexer();
  if (lexer == nullptr) return;
  for (;;) {
    // Looking ahead before taking the token ends the loop at the end of the text, even when the
    // closing brace is absent.
    CToken* next = lexer->peek();
    if (next->type == TOK_EOF) return;
    lexer->getTok();
    const CToken& token = lexer->GetToken();
    if (token.type == TOK_RBRACE) return;
    if (token.type == TOK_COMMA) continue;
    // SetSpeciality passes over a number outside the research types, so such a result changes
    // nothing.
    team.SetSpeciality(FindResearchTypeType(token.text));
  }
}

}  // namespace

int CTechnologyTeam::ParseFields(CVXParser& parser) {
  for (;;) {
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) break;
    const CToken& value = parser.GetValue();
    const bool text = IsTextValue(value);
    switch (parser.GetKey().type) {
      case KW_ID: ReadDynamicID(parser, *this); break;
      case KW_NAME:
        if (text) SetName(value.text);
        break;
      case KW_PICTURE:
        if (text) SetPicName(value.text);
        break;
      case KW_SKILL: m_Skill = parser.ValueFactor(); break;
      case KW_RESEARCH_TYPES:
        // Accepts both a braced list and a single bare word.
        if (value.type == TOK_LBRACE)
          ReadResearchTypes(parser, *this);
        else
          SetSpeciality(FindResearchTypeType(value.text));
        break;
      case KW_STARTYEAR: m_StartYear = parser.ValueYear(); break;
      case KW_ENDYEAR: m_EndYear = parser.ValueYear(); break;
      // The value is not used, but a braced one must be skipped whole, or its contents would be
      // read as fields of the team.
      case KW_ACTIVE:
        if (value.type == TOK_LBRACE) parser.SkipBlock();
        break;
      default: parser.ParseError("unknown lhs in scenario file (minister)");
    }
  }
  if (GetID() == NOID) {
    CVXDynamicObject::Create(NewDynamicIDOfType(TECH_TEAM_TYPE_ID));
  }
  // Only a parser that has a current country sets the owner; otherwise m_Country stays as it was.
  if (const CVXCountry* country = parser.GetCurrentCountry()) m_Country = country->GetCountryID();
  return 0;
}

CTechnologyTeam* CTechnologyTeam::MakeFromRow(const STechTeamRow& row) {
  const DynamicID id(TECH_TEAM_TYPE_ID, static_cast<uint32_t>(row.id));
  // Checked before anything is allocated, so the first row with an id wins and later ones yield
  // null.
  if (CVXDynamicObject::GetObjectFromID(id) != nullptr) return nullptr;
  auto* team = new CTechnologyTeam;
  team->CVXDynamicObject::Create(id);
  team->m_Country = row.country;
  team->SetName(row.name);
  team->SetPicName(row.picture);
  team->SetSkill(row.skill);
  // Years below 100 are taken as 19xx: 36 becomes 1936, while 1936 stays as it is.
  team->m_StartYear = row.startYear < 100 ? row.startYear + 1900 : row.startYear;
  team->m_EndYear = row.endYear < 100 ? row.endYear + 1900 : row.endYear;
  // The limit of 5 is the size of the row's array, whatever count the row claims.
  for (int i = 0; i < row.specialityCount && i < 5; ++i)
    team->SetSpeciality(FindResearchTypeType(row.specialities[i]));
  return team;
}

bool CTechnologyTeam::GiveOut() {
  CVXCountry* country = CVXCountry::Get(m_Country);
  // The membership test makes a second call return false instead of listing the team twice.
  if (country == nullptr || country->m_Teams.Contains(this)) return false;
  country->m_Teams.AddTail(this);
  return true;
}
