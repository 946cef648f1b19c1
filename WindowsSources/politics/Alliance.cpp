// Alliances and the three factions: membership, validity, leadership, destruction and the
// alliance block of saved games.
#include "politics/Alliance.h"

#include "country/Country.h"
#include "politics/Diplomacy.h"
#include "politics/DiplomacyScript.h"
#include "session/Global.h"

using namespace DiplomacyScript;

namespace {

// The lists an alliance without Init answers with.
CVXCountryList& EmptyList() {
  static CVXCountryList empty;
  // The one static list is shared by all callers, so it is emptied at each call: whatever an
  // earlier caller put in does not show up as a member here.
  empty.RemoveAll();
  return empty;
}

}  // namespace

CVXAlliance::~CVXAlliance() {
  // Nobody keeps pointing at an alliance that is gone.
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (CVXCountry* country = CVXCountry::Get(id); country && country->m_pAlliance == this)
      country->m_pAlliance = nullptr;
  if (gGlobal.m_pAxis == this) gGlobal.m_pAxis = nullptr;
  if (gGlobal.m_pAllies == this) gGlobal.m_pAllies = nullptr;
  if (gGlobal.m_pComintern == this) gGlobal.m_pComintern = nullptr;
  delete m_pParticipants;
  delete m_pHonorers;
}

// Also works as a reset: the old lists are freed, so references taken earlier from Participants or
// Honorers no longer hold. The id, the name and m_bWarSide are left as they are.
void CVXAlliance::Init() {
  delete m_pParticipants;
  delete m_pHonorers;
  m_pParticipants = new CVXCountryList;
  m_pHonorers = new CVXCountryList;
  m_PendingOffers = 0;
  m_bDefensive = false;
  m_bDestroyed = false;
  m_Exception = 0;
}

CVXCountryList& CVXAlliance::Participants() {
  return m_pParticipants ? *m_pParticipants : EmptyList();
}
const CVXCountryList& CVXAlliance::Participants() const {
  return m_pParticipants ? *m_pParticipants : EmptyList();
}
CVXCountryList& CVXAlliance::Honorers() { return m_pHonorers ? *m_pHonorers : EmptyList(); }

// Enters a country once and at the tail, so the first one added stays the head, which GetLeader
// reads as the leader.
void CVXAlliance::AddParticipant(int country) {
  if (m_pParticipants == nullptr) Init();
  if (!m_pParticipants->Contains(country)) m_pParticipants->AddTail(country);
}

void CVXAlliance::RemoveMissingParticipants() {
  if (m_pParticipants == nullptr) return;
  for (auto it = m_pParticipants->Head(); !it.IsNone();) {
    // The successor is fetched before the removal, since the iterator cannot be relied on once its
    // entry is gone.
    auto next = it.Next();
    if (CVXCountry::Get(*it) == nullptr) m_pParticipants->Remove(it);
    it = next;
  }
}

// One participant alone does not make an alliance valid; it then needs to be a war side or a
// faction, or to have offers pending.
bool CVXAlliance::IsValid() const {
  return m_bWarSide || m_PendingOffers != 0 || Participants().GetSize() > 1 || IsFaction();
}

bool CVXAlliance::IsParticipant(int country) const {
  return IsValid() && Participants().Contains(country);
}

bool CVXAlliance::IsHonorer(int country) const {
  return IsValid() && m_pHonorers != nullptr && m_pHonorers->Contains(country);
}

// The leader is not stored anywhere but is the head of the participant list; 0 means the list is
// empty.
int CVXAlliance::GetLeader() const {
  const CVXCountryList& list = Participants();
  return list.IsEmpty() ? 0 : *list.Head();
}

void CVXAlliance::CalculateNewLeader() {
  if (m_pParticipants == nullptr) return;
  // Score 100 for a player's country, 0 for a computer's; the first best wins.
  auto best = m_pParticipants->Head();
  int bestScore = -1;
  for (auto it = m_pParticipants->Head(); !it.IsNone(); it = it.Next()) {
    const int id = *it;
    const bool player = id >= 0 && id < COUNTRY_COUNT && gCountryControl[id] != CONTROL_COMPUTER;
    const int score = player ? 100 : 0;
    // Strictly greater, so the earliest player's country wins: in the list 7, 12, 30 with players
    // on 12 and 30, country 12 is picked and the list becomes 12, 7, 30.
    if (score > bestScore) {
      bestScore = score;
      best = it;
    }
  }
  // Without a player's country the order, and so the leader, stays. An empty list also ends here
  // with a score of -1, before best is read.
  if (bestScore != 100) return;
  // Copied out first, because the removal ends the entry that best stands on.
  const int leader = *best;
  m_pParticipants->Remove(best);
  m_pParticipants->AddHead(leader);
}

void CVXAlliance::DestroyAlliance() {
  // A war side leaves its countries' m_pAlliance alone. For other alliances the pointers are
  // cleared before the list is emptied, as the list tells which countries to visit.
  if (!m_bWarSide) {
    for (auto it = Participants().Head(); !it.IsNone(); it = it.Next())
      if (CVXCountry* country = CVXCountry::Get(*it)) country->m_pAlliance = nullptr;
  }
  if (m_pParticipants) m_pParticipants->RemoveAll();
  m_bDestroyed = true;
  CVXDipRelation::SetFlags();
}

// Returns 1 when the alliance was destroyed, 0 when it stays. Missing countries are dropped first,
// or they would still count towards the size IsValid tests; an invalid alliance is kept while it
// has honorers.
int CVXAlliance::Update(CVXEvent*) {
  RemoveMissingParticipants();
  if (IsValid() || (m_pHonorers != nullptr && !m_pHonorers->IsEmpty())) return 0;
  DestroyAlliance();
  return 1;
}

// ---- The alliance block ----

CLScript* CVXAlliance::GetScript() const {
  // Writes the keywords ParseFields reads; an empty name and an exception of 0 are left out.
  // Participants go out in list order and are appended in that order when read, so the leader
  // comes back as the head.
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_ID, GetID().GetScript()));
  if (GetName()[0] != '\0') list->Append(new CLSymbol(KW_NAME, new CLString(GetName())));
  list->Append(new CLSymbol(KW_DEFENSIVE, YesNo(m_bDefensive)));
  if (m_Exception != 0) list->Append(new CLSymbol(KW_EXCEPTION, Tag(m_Exception)));
  CLSList* participants = new CLSList;
  for (auto it = Participants().Head(); !it.IsNone(); it = it.Next())
    participants->Append(Tag(*it));
  list->Append(new CLSymbol(KW_PARTICIPANT, participants));
  return list;
}

int CVXAlliance::ParseFields(CVXParser& parser) {
  // Existing lists are kept, so a second block for the same faction adds to the participants of
  // the first.
  if (m_pParticipants == nullptr) Init();
  while (NextStatement(parser, "Alliance")) {
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_ID: Create(DynamicID(ReadID(parser, "No Left Curly"))); break;
      case KW_NAME:
        if (value.type == TOK_STRING) SetName(value.text);
        break;
      case KW_DEFENSIVE: m_bDefensive = IsYes(value); break;
      case KW_EXCEPTION: m_Exception = TagToID(value.text); break;
      case KW_PARTICIPANT: {
        NeedBlock(parser, "No Left Curly");
        CToken token;
        while (NextListToken(parser, token, "participant")) {
          const int id = TagToID(token.text);
          if (id == 0) parser.ParseError("Illegal Tag");
          AddParticipant(id);
        }
        break;
      }
      default: parser.ParseError("Illegal thingie");
    }
  }
  // Done after the whole block is read, because the id statement may stand anywhere in it or be
  // absent.
  if (GetID() == NOID) GiveNewID(*this);
  return 0;
}

// ---- The factions and the world state's readers ----

namespace {

template <class Faction>
void Renew(CVXAlliance*& slot) {
  CVXAlliance* old = slot;
  // A faction entered in m_Alliances belongs to that list, and deleting it here would leave a
  // dangling entry there. One that was never entered has no other owner and is freed.
  if (old != nullptr && !gGlobal.m_Alliances.Contains(old)) delete old;
  // No id yet: the scenario's faction block gives it one, or its closing brace a new one.
  Faction* faction = new Faction;
  faction->Init();
  slot = faction;
}

}  // namespace

void CreateFactions() {
  Renew<CAxis>(gGlobal.m_pAxis);
  Renew<CComintern>(gGlobal.m_pComintern);
  Renew<CAllies>(gGlobal.m_pAllies);
}

int AllianceFaction(const CVXObj* object) {
  const CVXAlliance* alliance = dynamic_cast<const CVXAlliance*>(object);
  // A null object ends here too, as dynamic_cast of null gives null. The numbers 1, 2 and 3 are
  // the ones ReadFaction and CountryFaction use.
  if (alliance == nullptr) return 0;
  if (alliance->IsAxis()) return 1;
  if (alliance->IsAllies()) return 2;
  if (alliance->IsComintern()) return 3;
  return 0;
}

int ReadFaction(int faction, CVXParser& parser) {
  CVXAlliance* object = faction == 1   ? gGlobal.m_pAxis
                        : faction == 2 ? gGlobal.m_pAllies
                        : faction == 3 ? gGlobal.m_pComintern
                                       : nullptr;
  NeedBlock(parser, "No Left Curly");
  if (object == nullptr) {
    // The block is passed over whole, so that reading can go on behind it.
    parser.SkipBlock();
    return 0;
  }
  // A faction named twice gives up the id of its first block, so reading the id again does not
  // find it taken.
  object->Destroy();
  object->ParseFields(parser);
  // The list owns what it holds once: a faction named twice is not entered twice.
  if (!gGlobal.m_Alliances.Contains(object)) gGlobal.m_Alliances.AddTail(object);
  return 0;
}

CVXObj* ReadAlliance(CVXParser& parser) {
  return ReadNew<CVXAlliance>(parser, [](CVXAlliance& alliance) { alliance.Init(); });
}

// Asks the factions' own participant lists, not the country's m_pAlliance, so it does not depend
// on SetCountryAlliances having run. The first match in this order wins.
int CountryFaction(int country) {
  if (gGlobal.m_pAxis && gGlobal.m_pAxis->IsParticipant(country)) return 1;
  if (gGlobal.m_pAllies && gGlobal.m_pAllies->IsParticipant(country)) return 2;
  if (gGlobal.m_pComintern && gGlobal.m_pComintern->IsParticipant(country)) return 3;
  return 0;
}

void SetCountryAlliances() {
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    CVXCountry* country = CVXCountry::Get(id);
    if (country == nullptr) continue;
    CVXAlliance* last = nullptr;
    for (auto it = gGlobal.m_Alliances.Head(); !it.IsNone(); it = it.Next()) {
      CVXAlliance* alliance = dynamic_cast<CVXAlliance*>(it.Get());
      // No break: a country listed in the second and the fifth alliance ends up with the fifth.
      if (alliance != nullptr && alliance->IsParticipant(id)) last = alliance;
    }
    // Written even when nothing was found, so a country in no valid alliance loses its earlier
    // pointer.
    country->m_pAlliance = last;
  }
}
