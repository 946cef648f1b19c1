// The technology files and the technology model: groups, technologies, components, and what a
// country may research.
#include "politics/Technology.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "WindowsCompat/Logging.h"
#include "country/Country.h"
#include "history/GameEvent.h"
#include "military/DivisionTemplate.h"
#include "politics/PoliticsText.h"
#include "politics/ResearchTypes.h"
#include "politics/TechnologyProject.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "session/Global.h"

namespace {

// Reads the nine technology files into the groups of _TechGroups and works out from them what a
// country may research. Init makes the groups, then ReadFile hands each block to the ParseFields
// methods, which pass nested blocks down from group to technology to component. Making, deleting
// or numbering a technology raises gTechnologyChanges, which tells FindApp to rebuild its index.
// GetStatus reads a country's lists directly or through a CTechStatusIndex, a snapshot that pays
// off when many technologies are asked about. GetRequiredBy and GetNumbers keep their first
// answer, so the files have to be read before they are called.
constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kError);

// The position of a word is the group number, in the same order as _FileNames and _TechGroups; a
// change to one order has to be made in all three.
const char* const kCategoryTokens[TECH_GROUP_COUNT] = {
    "infantry",       "armor",          "naval",           "aircraft",     "industry",
    "land_doctrines", "secret_weapons", "naval_doctrines", "air_doctrines"};

// Being noreturn, this relies on ParseError not coming back, which is why the default cases that
// call it have no break.
[[noreturn]] void UnknownKey(CVXParser& parser) { parser.ParseError("unknown lhs in tech file"); }

// Counts every technology made, given its id or deleted: FindApp's index is then made again.
uint64_t gTechnologyChanges = 0;

// The id statement of a group, technology or component: registered under type 17.
void TakeID(CIdentity& identity, CVXParser& parser) {
  // Raised for groups and components too, as they share this path; that costs FindApp one needless
  // rebuild at most.
  ++gTechnologyChanges;
  identity.Create(ID_TECHNOLOGY, static_cast<unsigned long>(ScriptAtoi(parser.GetValue().text)));
}

// A block value that this reader does not take apart is passed over whole.
void SkipValue(CVXParser& parser) {
  // Without the skip, the statements inside the unknown block would be read as the caller's own,
  // and its closing brace would end the caller's block too early.
  if (parser.GetValue().type == TOK_LBRACE) parser.SkipBlock();
}

// The technologies by id, as FindApp's walk over the groups finds them (the first of an id),
// with the groups and their sizes it was made from: a group put in place or a technology added
// to its list, as the tests do, makes it again too.
struct SAppIndex {
  // The counter starts at 0, so this largest value does not match it and the first FindApp call
  // builds the index.
  uint64_t changes = ~uint64_t{0};
  const CTechnology* groups[TECH_GROUP_COUNT] = {};
  int sizes[TECH_GROUP_COUNT] = {};
  std::unordered_map<uint64_t, CTechnologyApp*> byId;
};

// An id as one number: its type above its number.
uint64_t Key(const CVXID& id) { return (static_cast<uint64_t>(id.type) << 32) | id.number; }

// A missing group counts as 0, the same as an empty one; FindApp tells the two apart by comparing
// the group pointers as well.
int GroupSize(const CTechnology* group) {
  return group != nullptr ? group->m_Technologies.GetSize() : 0;
}

// Takes time in proportion to all technologies, so FindApp uses it only when the index has no
// valid answer. An id that does not exist costs a full walk at each call.
CTechnologyApp* WalkForApp(const CVXID& id) {
  for (CTechnology* group : CTechnology::_TechGroups) {
    if (group == nullptr) continue;
    for (auto it = group->m_Technologies.Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->GetID() == id) return it.Get();
  }
  return nullptr;
}

}  // namespace

const char* TechText(const char* key) { return PoliticsText::Text(key); }

const char* const CTechnology::_FileNames[TECH_GROUP_COUNT] = {
    "infantry_tech.txt",       "armor_tech.txt",           "naval_tech.txt",
    "aircraft_tech.txt",       "industry_tech.txt",        "land_doctrines_tech.txt",
    "secret_weapons_tech.txt", "naval_doctrines_tech.txt", "air_doctrines_tech.txt"};
CTechnology* CTechnology::_TechGroups[TECH_GROUP_COUNT] = {};

// ---- Labels and event markers ----

int CTechLabel::ParseFields(CVXParser& parser) {
  for (;;) {
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) return 0;
    if (parser.GetKey().type == KW_TAG)
      m_Tag = TechText(parser.GetValue().text);
    else if (parser.GetKey().type == KW_POSITION && parser.GetValue().type == TOK_LBRACE)
      m_Position.ParseFields(parser);
    else
      SkipValue(parser);
  }
}

int CTechEvent::ParseFields(CVXParser& parser) {
  for (;;) {
    // Anything but a statement ends the block, the closing brace being the normal case. The other
    // ParseFields loops end the same way.
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) return 0;
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_ID: m_ID = ScriptAtoi(value.text); break;
      case KW_TECHNOLOGY: m_Technology = ScriptAtoi(value.text); break;
      case KW_POSITION:
        if (value.type == TOK_LBRACE) m_Position.ParseFields(parser);
        break;
      default: SkipValue(parser); break;
    }
  }
}

// ---- Components ----

int CTechnologyComponent::ParseFields(CVXParser& parser) {
  for (;;) {
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) return 0;
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_ID: TakeID(*this, parser); break;
      case KW_NAME: SetName(TechText(value.text)); break;
      case KW_TYPE: m_ResearchType = FindResearchTypeType(value.text); break;
      case KW_DIFFICULTY: m_Difficulty = ScriptAtoi(value.text); break;
      case KW_DOUBLE_TIME: m_bDoubleTime = value.type == KW_YES; break;
      default: UnknownKey(parser);
    }
  }
}

// ---- Technologies ----

CTechnologyApp::CTechnologyApp(int group) : m_Group(group) { ++gTechnologyChanges; }

// The technology owns its components and its effects. Raising the counter here keeps FindApp from
// following an index entry to a deleted technology.
CTechnologyApp::~CTechnologyApp() {
  ++gTechnologyChanges;
  for (CTechnologyComponent*& component : m_Components) {
    delete component;
    component = nullptr;
  }
  if (m_pEffects != nullptr) {
    m_pEffects->DeleteCommands();
    delete m_pEffects;
  }
}

int CTechnologyApp::ParseFields(CVXParser& parser) {
  for (;;) {
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) break;
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_ID: TakeID(*this, parser); break;
      case KW_NAME: {
        SetName(TechText(value.text));
        // One word from the file serves two keys: a name X gives the full name from X and the
        // short name from SHORT_X. The short one is looked up directly, without going through
        // TechText.
        const std::string shortKey = std::string("SHORT_") + value.text;
        m_ShortName = TextStrings.GetString(shortKey.c_str());
        break;
      }
      case KW_DESC: m_Description = TechText(value.text); break;
      case KW_YEAR: m_Year = ScriptAtoi(value.text); break;
      case KW_POSITION: {
        CPoint point{};
        if (value.type == TOK_LBRACE) point.ParseFields(parser);
        // The statement may be repeated, each adding one more position; a value that is not a
        // block adds a point of zeros.
        m_Positions.AddTail(point);
        break;
      }
      case KW_REQUIRED:
      case KW_OR_REQUIRED: {
        // Both keys fill a list of ids in the same way. StatusWith gives them their meaning: all
        // of m_Required must be known, but just one of m_Alternatives.
        CList<CVXID>& list = parser.GetKey().type == KW_REQUIRED ? m_Required : m_Alternatives;
        if (value.type == TOK_LBRACE && parser.ParseIDList(ID_TECHNOLOGY, list) != PARSE_DONE)
          parser.ParseError("unknown lhs in tech file");
        break;
      }
      case KW_COMPONENT: {
        // The component is read even when no slot is left for it, so that the parser gets past its
        // block.
        auto* component = new CTechnologyComponent;
        if (value.type == TOK_LBRACE) component->ParseFields(parser);
        // Copies the technology's id as it stands now, so the id statement has to come before the
        // components in the file.
        component->m_Technology = GetID();
        if (m_ComponentCount < TECH_COMPONENT_COUNT) {
          m_Components[m_ComponentCount++] = component;
        } else {
          // Five slots: a sixth component is reported and left out.
          gLog.error("technology %u: component beyond the fifth ignored",
                     static_cast<unsigned>(GetID().number));
          delete component;
        }
        break;
      }
      case KW_EFFECTS:
        if (value.type != TOK_LBRACE) break;
        // A second effects block replaces the first instead of adding to it; the earlier commands
        // are deleted before their list.
        if (m_pEffects != nullptr) {
          m_pEffects->DeleteCommands();
          delete m_pEffects;
        }
        m_pEffects = new CVXCommandList;
        CVXGameEvent::ParseCommandList(parser, m_pEffects);
        break;
      default: UnknownKey(parser);
    }
  }
  // Done after the loop because year and effects may come in either order, and both must have been
  // read.
  SetModelYears();
  return 0;
}

// Gives each division model that the effects unlock the year of this technology. The division
// templates have to be loaded already: a model that FindDivisionTemplate does not find is passed
// over without a report. Brigade models are left alone.
void CTechnologyApp::SetModelYears() {
  if (m_pEffects == nullptr) return;
  for (auto it = m_pEffects->Head(); !it.IsNone(); it = it.Next()) {
    const CVXCommand* command = it.Get();
    if (command->type != CMD_NEW_MODEL || command->whichIsBrigade) continue;
    const int number = static_cast<int>(command->value);
    if (CDivisionTemplate* model = gGlobal.FindDivisionTemplate(command->which, number))
      model->year = m_Year;
  }
}

CTechnologyComponent* CTechnologyApp::GetComponent(int n) const {
  // The number is brought into range, so -1 gives the first slot and 7 the last. A technology with
  // fewer components leaves slots unfilled, so the result still has to be tested for null.
  return m_Components[std::clamp(n, 0, TECH_COMPONENT_COUNT - 1)];
}

namespace {

// Technology numbers below this are kept as bits; the data's are far below it.
constexpr uint32_t kBitNumbers = 1u << 16;

// The limit bounds the memory of a set: the highest number kept as a bit, 65535, falls in word
// 1023, so there are at most 1024 words of 64 bits.
bool AsBit(const CVXID& id) { return id.type == ID_TECHNOLOGY && id.number < kBitNumbers; }

}  // namespace

// Each number takes one bit, in word number / 64 at position number % 64. With 130 as the highest
// number there are three words, and 130 is bit 2 of word 2. Ids of another type or with larger
// numbers go to the list others.
CTechStatusIndex::SIdSet::SIdSet(const CList<CVXID>& ids) {
  // The words are sized once, from the highest number.
  size_t words = 0;
  for (auto it = ids.Head(); !it.IsNone(); it = it.Next())
    if (AsBit(it.Get())) words = std::max(words, static_cast<size_t>(it.Get().number >> 6) + 1);
  bits.resize(words);
  for (auto it = ids.Head(); !it.IsNone(); it = it.Next()) {
    const CVXID& id = it.Get();
    if (AsBit(id))
      bits[id.number >> 6] |= uint64_t{1} << (id.number & 63);
    else
      others.push_back(Key(id));
  }
  // Has looks through others with a binary search, which needs them in order.
  std::sort(others.begin(), others.end());
}

bool CTechStatusIndex::SIdSet::Has(const CVXID& id) const {
  if (!AsBit(id)) return std::binary_search(others.begin(), others.end(), Key(id));
  const size_t word = id.number >> 6;
  // A number beyond the last word was not in the list; the size test also covers an empty set,
  // which has no words at all.
  return word < bits.size() && ((bits[word] >> (id.number & 63)) & 1) != 0;
}

// Copies both lists as they are now. A technology learned or deactivated later does not show, so
// the index has to be made again after such a change.
CTechStatusIndex::CTechStatusIndex(const CVXCountry& country)
    : m_Known(country.m_KnownTechs), m_Deactivated(country.m_DeactivatedTechs) {}

template <class Known, class Deactivated>
int CTechnologyApp::StatusWith(const CVXCountry& country, Known known,
                               Deactivated deactivated) const {
  // The order of the tests decides which status wins: a technology both known and deactivated
  // counts as researched, and one whose prerequisites are missing is reported so even when a
  // project for it is running.
  const CVXID id = GetID();
  if (known(id)) return TECHSTATUS_RESEARCHED;
  if (deactivated(id)) return TECHSTATUS_DEACTIVATED;
  for (auto it = m_Required.Head(); !it.IsNone(); it = it.Next())
    if (!known(it.Get())) return TECHSTATUS_MISSING_PREREQUISITES;
  // An empty list asks for nothing. With alternatives 20 and 21, knowing 21 alone is enough;
  // knowing neither stops the technology here.
  if (!m_Alternatives.IsEmpty()) {
    bool any = false;
    for (auto it = m_Alternatives.Head(); !any && !it.IsNone(); it = it.Next())
      any = known(it.Get());
    if (!any) return TECHSTATUS_MISSING_PREREQUISITES;
  }
  // Projects are read live: a project started after the index was made counts.
  for (auto it = country.m_Projects.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetTechnology() == this) return TECHSTATUS_UNDER_RESEARCH;
  return TECHSTATUS_AVAILABLE;
}

int CTechnologyApp::GetStatus(const CVXCountry& country) const {
  return StatusWith(
      country, [&](const CVXID& id) { return country.m_KnownTechs.Contains(id); },
      [&](const CVXID& id) { return country.m_DeactivatedTechs.Contains(id); });
}

int CTechnologyApp::GetStatus(const CVXCountry& country, const CTechStatusIndex& index) const {
  return StatusWith(
      country, [&](const CVXID& id) { return index.Known(id); },
      [&](const CVXID& id) { return index.Deactivated(id); });
}

// Finds the technologies that name this one by searching all groups, once. The answer is kept, so
// a technology added later is missing from it. One that names this id in both of its lists is
// entered once.
const CList<CVXID>& CTechnologyApp::GetRequiredBy() {
  if (m_bRequiredByBuilt) return m_RequiredBy;
  m_bRequiredByBuilt = true;
  const CVXID id = GetID();
  for (CTechnology* group : CTechnology::_TechGroups) {
    if (group == nullptr) continue;
    for (auto it = group->m_Technologies.Head(); !it.IsNone(); it = it.Next()) {
      CTechnologyApp* app = it.Get();
      if (app->m_Required.Contains(id) || app->m_Alternatives.Contains(id))
        m_RequiredBy.AddTail(app->GetID());
    }
  }
  return m_RequiredBy;
}

const CList<uint32_t>& CTechnologyApp::GetNumbers(bool alternatives) {
  if (!m_bNumbersBuilt) {
    // Both lists are filled together at the first call, whichever was asked for; prerequisites
    // read after that would not show.
    m_bNumbersBuilt = true;
    for (auto it = m_Required.Head(); !it.IsNone(); it = it.Next())
      m_Numbers[0].AddTail(it.Get().number);
    for (auto it = m_Alternatives.Head(); !it.IsNone(); it = it.Next())
      m_Numbers[1].AddTail(it.Get().number);
  }
  return m_Numbers[alternatives ? 1 : 0];
}

const char* CTechnologyApp::GetEffect() const {
  // The text is kept in the technology and built again at each call, so a returned pointer should
  // not be held across another call on the same technology.
  m_EffectText.clear();
  if (m_pEffects == nullptr) return m_EffectText.c_str();
  m_pEffects->BuildEffectStrings(m_EffectText);
  return m_EffectText.c_str();
}

bool CTechnologyApp::IsDeactivator() const {
  if (m_pEffects == nullptr) return false;
  return m_pEffects->HasCommand(CMD_DEACTIVATE);
}

void CTechnologyApp::ExecuteEffects(CVXCountry& country) const {
  if (m_pEffects != nullptr) m_pEffects->Execute(&country, nullptr, nullptr);
}

void CTechnologyApp::ExecuteEffectsLocally(CVXCountry& country) const {
  if (m_pEffects != nullptr) m_pEffects->ExecuteLocal(&country);
}

// ---- Groups ----

CTechnology::~CTechnology() {
  DeleteTechnologies();
  for (auto it = m_Labels.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  for (auto it = m_Events.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_Labels.RemoveAll();
  m_Events.RemoveAll();
}

void CTechnology::DeleteTechnologies() {
  ++gTechnologyChanges;
  // The list holds pointers, so the technologies are deleted during the walk and the entries left
  // behind are removed afterwards.
  for (auto it = m_Technologies.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_Technologies.RemoveAll();
}

int CTechnology::ParseFields(CVXParser& parser) {
  for (;;) {
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) return 0;
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_ID: TakeID(*this, parser); break;
      case KW_CATEGORY:
        // A word that matches no category leaves m_Category as it was, without an error.
        for (int i = 0; i < TECH_GROUP_COUNT; ++i)
          if (std::strcmp(value.text, kCategoryTokens[i]) == 0) m_Category = i;
        break;
      case KW_NAME: SetName(TechText(value.text)); break;
      case KW_DESC: m_Description = TechText(value.text); break;
      case KW_LABEL: {
        auto* label = new CTechLabel;
        if (value.type == TOK_LBRACE) label->ParseFields(parser);
        m_Labels.AddTail(label);
        break;
      }
      case KW_EVENT: {
        auto* marker = new CTechEvent;
        if (value.type == TOK_LBRACE) marker->ParseFields(parser);
        m_Events.AddTail(marker);
        break;
      }
      case KW_APPLICATION: {
        // The technology takes the category known at this point; a category statement further down
        // does not change the ones already made.
        auto* app = new CTechnologyApp(m_Category);
        m_Technologies.AddTail(app);
        if (value.type == TOK_LBRACE) app->ParseFields(parser);
        break;
      }
      default: UnknownKey(parser);
    }
  }
}

CTechnology* CTechnology::GetGroup(int group) {
  return group >= 0 && group < TECH_GROUP_COUNT ? _TechGroups[group] : nullptr;
}

void CTechnology::ReadFile(int group, const char* file) {
  if (group < 0 || group >= TECH_GROUP_COUNT) return;
  // An existing group is kept and added to, so several files can be read into one group.
  if (_TechGroups[group] == nullptr) _TechGroups[group] = new CTechnology(group);
  CVXParser parser(file, "r");
  for (;;) {
    const int result = parser.ParseSimpleStatement();
    if (result == PARSE_END_OF_FILE) break;
    if (result == PARSE_DONE) {
      // A stray closing brace at the top level is taken and passed over.
      parser.ParseBlockStatement();
      continue;
    }
    if (result != PARSE_STATEMENT || parser.GetKey().type != KW_TECHNOLOGY)
      parser.ParseError("unknown lhs in tech file");
    if (parser.GetValue().type == TOK_LBRACE) _TechGroups[group]->ParseFields(parser);
  }
}

void CTechnology::Init() {
  for (int i = 0; i < TECH_GROUP_COUNT; ++i) {
    // Reading only adds to a group, so without this a second Init would hold each technology
    // twice.
    delete _TechGroups[i];
    _TechGroups[i] = new CTechnology(i);
  }
  for (int i = 0; i < TECH_GROUP_COUNT; ++i) {
    const std::string file = std::string("db\\tech\\") + _FileNames[i];
    ReadFile(i, file.c_str());
  }
}

void CTechnology::Shutdown() {
  // Only the technologies go. The group objects stay with their labels and events, so GetGroup
  // still returns them, and the next Init deletes them.
  for (CTechnology* group : _TechGroups)
    if (group) group->DeleteTechnologies();
}

uint64_t CTechnology::GetChanges() { return gTechnologyChanges; }

CTechnologyApp* CTechnology::FindApp(const CVXID& id) {
  static SAppIndex index;
  // The counter alone would miss a group swapped in _TechGroups or a technology put into a list by
  // hand, so the pointer and size of each group are compared too.
  bool fresh = index.changes == gTechnologyChanges;
  for (int g = 0; g < TECH_GROUP_COUNT && fresh; ++g)
    fresh = index.groups[g] == _TechGroups[g] && index.sizes[g] == GroupSize(_TechGroups[g]);
  if (!fresh) {
    index.byId.clear();
    for (int g = 0; g < TECH_GROUP_COUNT; ++g) {
      const CTechnology* group = _TechGroups[g];
      index.groups[g] = group;
      index.sizes[g] = GroupSize(group);
      if (group == nullptr) continue;
      // emplace keeps the entry already there, so of two technologies with the same id the first
      // one wins, just as in WalkForApp.
      for (auto it = group->m_Technologies.Head(); !it.IsNone(); it = it.Next())
        index.byId.emplace(Key(it.Get()->GetID()), it.Get());
    }
    index.changes = gTechnologyChanges;
  }
  const auto found = index.byId.find(Key(id));
  // The id is compared once more because the technology may have been given another since the
  // index was made.
  if (found != index.byId.end() && found->second->GetID() == id) return found->second;
  // An id none had when the index was made may have been given since: the groups are walked.
  return WalkForApp(id);
}

CList<CTechnologyApp*>* CTechnology::GetAvailableApps(const CVXCountry& country) const {
  // Makes a new index for this one call. A caller that goes through several groups can make one
  // index and pass it to the other overload.
  return GetAvailableApps(country, CTechStatusIndex(country));
}

CList<CTechnologyApp*>* CTechnology::GetAvailableApps(const CVXCountry& country,
                                                      const CTechStatusIndex& index) const {
  // The caller has to delete the returned list, which may be empty but is not null; the
  // technologies in it still belong to their group.
  auto* list = new CList<CTechnologyApp*>;
  for (auto it = m_Technologies.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetStatus(country, index) == TECHSTATUS_AVAILABLE) list->AddTail(it.Get());
  return list;
}
