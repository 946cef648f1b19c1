// Military access, guarantees, peaceful annexation and the end of a puppet relation, as the host
// or a scripted event decides them.
#include <algorithm>

#include "core/NotBuilt.h"
#include "country/Country.h"
#include "country/CountryNews.h"
#include "military/UnitList.h"
#include "politics/Diplomacy.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/WorldLinks.h"

namespace {

using CountryNews::Capital;
using CountryNews::Name;
using CountryNews::Show;

// The second country of a two-country event, when it exists.
CVXCountry* Second(const CVXTwoCountryEvent* event) {
  // The id comes from the event, so it is range-checked before the lookup. Zero, negative and too
  // large ids give null, and the handlers that call this then return 3 before they change, show or
  // charge anything.
  const int id = static_cast<int>(event->GetBlock()->country);
  return id > 0 && id < COUNTRY_COUNT ? CVXCountry::Get(id) : nullptr;
}

// The flag is set through the holder's relation with the other country, so granting and ending the
// same access must name the same holder.
void SetAccess(CVXCountry& holder, int through, bool on) {
  if (holder.m_pDiplomacy) holder.m_pDiplomacy->GetRelation(through)->SetAccess(on);
}

void Pay(CVXCountry& payer, VLTDiplomacyAction action, int against) {
  // The cost is negated before it reaches AddMoney, so a cost of 5 takes 5 from the payer. A
  // country without diplomacy is charged nothing.
  if (payer.m_pDiplomacy)
    payer.AddMoney(-static_cast<float>(payer.m_pDiplomacy->GetCost(action, 0, against)));
}

// The news of an access or guarantee step: when R is this machine's country, the first type;
// else, unless S is, the second (-1 for none).
void AccessNews(const CVXCountry& r, const CVXCountry& s, int whenR, int otherwise, bool empty) {
  // At most one item is shown. With types 96 and 98, the machine of R shows 96, that of S shows
  // nothing, and a third shows 98, which also names R. The empty flag only blanks the first
  // string.
  const int idr = r.GetCountryID(), ids = s.GetCountryID();
  if (r.IsLocal()) {
    if (empty)
      Show(whenR, ids, Capital(ids), {"", Name(ids)});
    else
      Show(whenR, ids, Capital(ids), {Name(ids), Name(ids)});
  } else if (!s.IsLocal() && otherwise >= 0) {
    if (empty)
      Show(otherwise, ids, Capital(ids), {"", Name(ids), Name(idr)});
    else
      Show(otherwise, ids, Capital(ids), {Name(ids), Name(ids), Name(idr)});
  }
}

}  // namespace

// The offer itself changes nothing; access, news and payment come with the answer, in the accept
// and decline handlers.
int CVXCountry::handleOfferMilitaryAccess(CVXTwoCountryEvent*) { return 3; }

int CVXCountry::handleAcceptMilitaryAccess(CVXTwoCountryEvent* event) {
  CVXCountry* s = Second(event);
  if (s == nullptr) return 3;
  // This country gains access through S and also bears the cost of asking for it below.
  SetAccess(*this, s->GetCountryID(), true);
  AccessNews(*this, *s, 96, 98, false);
  Pay(*this, DIPLO_ASK_FOR_MILITARY_ACCESS, s->GetCountryID());
  return 3;
}

int CVXCountry::handleDeclineMilitaryAccess(CVXTwoCountryEvent* event) {
  CVXCountry* s = Second(event);
  if (s == nullptr) return 3;
  // The -1 keeps a refusal private: only the machine playing this country shows it. The asking
  // cost is still charged, just as on acceptance.
  AccessNews(*this, *s, 97, -1, false);
  Pay(*this, DIPLO_ASK_FOR_MILITARY_ACCESS, s->GetCountryID());
  return 3;
}

int CVXCountry::handleCancelMilitaryAccess(CVXTwoCountryEvent* event) {
  CVXCountry* s = Second(event);
  if (s == nullptr) return 3;
  // The roles turn round here: S is the holder that loses access through this country, and S pays
  // for the cancellation.
  SetAccess(*s, GetCountryID(), false);
  AccessNews(*this, *s, 99, 100, false);
  Pay(*s, DIPLO_CANCEL_MILITARY_ACCESS, GetCountryID());
  return 3;
}

int CVXCountry::handleRevokeMilitaryAccess(CVXTwoCountryEvent* event) {
  CVXCountry* s = Second(event);
  if (s == nullptr) return 3;
  // Unlike the cancel step, this country is both the holder whose flag is cleared and the payer.
  SetAccess(*this, s->GetCountryID(), false);
  AccessNews(*this, *s, 101, 102, true);
  Pay(*this, DIPLO_REVOKE_MILITARY_ACCESS, s->GetCountryID());
  return 3;
}

int CVXCountry::handleGuarantee(CVXTwoCountryEvent* event) {
  CVXCountry* s = Second(event);
  if (s == nullptr || s->m_pDiplomacy == nullptr) return 3;
  const int self = GetCountryID(), ids = s->GetCountryID();
  // A guarantee is kept as a date, set through the relation S has with this country. Guaranteeing
  // again overwrites the date with the current one, and S pays each time.
  s->m_pDiplomacy->GetRelation(self)->SetGuaranteeDate(CVXGame::GetCurrentDate());
  if (IsLocal())
    Show(94, ids, Capital(ids), {Name(ids), Name(ids)});
  else if (s->IsLocal())
    Show(95, ids, Capital(ids), {Name(self), Name(self)});
  Pay(*s, DIPLO_GUARANTEE_INDEPENDENCE, self);
  return 3;
}

int CVXCountry::handleBreakGuarantee(CVXCountryEvent* event) {
  const int other = static_cast<int>(event->GetBlock()->country);
  if (other < 0 || other >= COUNTRY_COUNT || m_pDiplomacy == nullptr) return 3;
  CDate date = CVXGame::GetCurrentDate();
  // The guarantee is ended by backdating it rather than by clearing a flag: in 1940 the stored
  // year becomes 1930. The subtraction yields an int, hence the cast back to 16 bits.
  date.year = static_cast<int16_t>(date.year - 10);
  m_pDiplomacy->GetRelation(other)->SetGuaranteeDate(date);
  return 3;
}

int CVXCountry::handleOfferAnnexation(CVXAnnexationEvent*) { return 3; }

int CVXCountry::handleSetAnnexation(CVXAnnexationEvent* event) {
  const CVXAnnexationEventData* block = event->GetBlock();
  const int ida = static_cast<int>(block->annexing);
  const int idt = static_cast<int>(block->annexed);
  CVXCountry* a = ida > 0 && ida < COUNTRY_COUNT ? Get(ida) : nullptr;
  CVXCountry* t = idt > 0 && idt < COUNTRY_COUNT ? Get(idt) : nullptr;
  if (a == nullptr || t == nullptr) return 3;
  if (!IsLocal())
    Show(38, ida, Capital(idt), {Name(ida), Name(ida), Name(idt)});
  else
    Show(29, idt, Capital(idt), {Name(idt), Name(idt)});
  // Those who liked the annexed country, and its neighbours, think the worse of us.
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    CVXCountry* c = Get(id);
    if (c == nullptr || c->m_pDiplomacy == nullptr) continue;
    const float liking = c->m_pDiplomacy->GetRelation(idt)->GetValue();
    // The limits are strict and tested from the top down, so a liking of exactly 100 falls to the
    // -25 step and exactly 50 costs nothing.
    float change = liking > 150.0f   ? -100.0f
                   : liking > 100.0f ? -50.0f
                   : liking > 50.0f  ? -25.0f
                                     : 0.0f;
    // The neighbour penalties exclude each other, and bordering the annexed country takes
    // precedence. A neighbour of it with a liking of 120 ends at -50 - 40 = -90.
    if (c->m_Neighbours[idt])
      change -= 40.0f;
    else if (c->m_Neighbours[GetCountryID()])
      change -= 25.0f;
    if (change != 0.0f) InternalModifyRelation(id, change);
  }
  // Annexation has to follow the loop above, which reads the other countries' relations with the
  // annexed one and their neighbour flags as they stood beforehand.
  a->Annex(idt, block->flag1 != 0, block->flag2 != 0);
  RecolourMap(false);
  // A copy list asks the unit list's own rule of the annexer's units.
  CVXUnitList units;
  // The annexer's units are gathered only after Annex has run, so the rule sees its unit list as
  // the annexation left it.
  for (auto it = a->m_Units.Head(); !it.IsNone(); it = it.Next()) units.AddTail(it.Get());
  units.UpdateExiled();
  units.RemoveAll();
  RefreshLocalFog();
  if (gWorldLinks.InvalidateMap)
    gWorldLinks.InvalidateMap();
  else
    ReportNotBuilt("CGameMap::InvalidateMap");
  return 3;
}

int CVXCountry::handleDeclineAnnexation(CVXAnnexationEvent* event) {
  const int idt = static_cast<int>(event->GetBlock()->annexed);
  if (idt <= 0 || idt >= COUNTRY_COUNT || Get(idt) == nullptr) return 3;
  if (IsLocal()) Show(30, idt, Capital(idt), {Name(idt), Name(idt)});
  // The relation suffers on every machine, while the news above appears only where this country is
  // the local one.
  InternalModifyRelation(idt, -50.0f);
  return 3;
}

int CVXCountry::handleEndPuppet(CVXCountryEvent*) {
  // A master of 0 means none. The puppet's side drops military control for every country, not just
  // for the former master.
  if (m_pDiplomacy) m_pDiplomacy->m_Master = 0;
  for (bool& controlled : m_MilitaryControl) controlled = false;
  return 3;
}

int CVXCountry::handleEndMastery(CVXCountryEvent* event) {
  const int p = static_cast<int>(event->GetBlock()->country);
  CVXCountry* puppet = p > 0 && p < COUNTRY_COUNT ? Get(p) : nullptr;
  if (puppet == nullptr) return 3;
  if (puppet->m_pDiplomacy) puppet->m_pDiplomacy->m_Master = 0;
  // Seen from the master's side, only this country's own control over the puppet is withdrawn;
  // control held by others stays.
  puppet->m_MilitaryControl[GetCountryID()] = false;
  return 3;
}
