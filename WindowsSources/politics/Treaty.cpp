// Treaties: their kinds, durations and expiry, the agreement's goods, and the treaty block.
#include "politics/Treaty.h"

#include <cstring>
#include <vector>

#include "country/Country.h"
#include "country/CountryDB.h"
#include "politics/DiplomacyScript.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/WorldLinks.h"
#include "session/event.h"
#include "session/timer.h"

using namespace DiplomacyScript;

namespace {

// Takes a treaty from its start to its expiry and reads and writes its block. Init sets the dates
// and defaults for a kind; Update acts on timer ticks, refreshing a trade treaty's efficiency
// until the expiry date has passed and then removing the treaty from the global list. Amounts are
// kept by resource number 0 to 5, and GetTradeDeal and GetTerms copy them out for other code. The
// current date comes from the timer, or is a default date while there is none.
CDate Today() { return gpTimer ? gpTimer->GetDate() : CDate{}; }

// The keyword order of the amounts in the block, and their resources.
struct SAmountKey {
  CVXTokenType key;
  int resource;
};
// Used for both writing and reading, so the two stay matched. The row order is the order in the
// block, while the resource number is the index into m_Amounts.
constexpr SAmountKey kAmountKeys[6] = {
    {KW_OIL, RESOURCE_OIL},
    {KW_SUPPLIES, RESOURCE_SUPPLIES},
    {KW_RARE_MATERIALS, RESOURCE_RARE_MATERIALS},
    {KW_METAL, RESOURCE_METAL},
    {KW_ENERGY, RESOURCE_ENERGY},
    {KW_MONEY, RESOURCE_MONEY},
};

void ShowExpiry(const CVXTreaty& treaty) {
  const int local = CVXCountry::GetLocalCountryID();
  // Only a machine whose own country is a party shows the message; a local id of 0 shows nothing.
  if (local == 0 || (treaty.m_First != local && treaty.m_Second != local)) return;
  std::vector<int> others;
  // Leaves the other side only: for local country 3 and parties 3 and 7 the list is just 7.
  for (int party : {treaty.m_First, treaty.m_Second})
    if (party != local) others.push_back(party);
  // The link is a function pointer that may be unset, and then the expiry passes without a
  // message.
  if (gWorldLinks.ShowCountryListMessage == nullptr) {
    return;
  }
  gWorldLinks.ShowCountryListMessage(CVXTreaty::GetMessageType(treaty.m_Kind), others.data(),
                                     static_cast<int>(others.size()));
}

}  // namespace

// Any other word, and null too, means peace. GetToken falls back the same way, so a kind outside
// the three is written as peace.
VLTTreatyType CVXTreaty::FindType(const char* token) {
  if (token != nullptr && std::strcmp(token, "trade") == 0) return TREATY_TRADE;
  if (token != nullptr && std::strcmp(token, "non_aggression") == 0) return TREATY_NON_AGGRESSION;
  return TREATY_PEACE;
}

const char* CVXTreaty::GetToken(int kind) {
  if (kind == TREATY_TRADE) return "trade";
  if (kind == TREATY_NON_AGGRESSION) return "non_aggression";
  return "peace";
}

const char* CVXTreaty::GetName(int kind) {
  const char* key = kind == TREATY_TRADE            ? "TREATY_TRADE"
                    : kind == TREATY_NON_AGGRESSION ? "TREATY_NON_AGGRESSION"
                    : kind == TREATY_PEACE          ? "TREATY_PEACE"
                                                    : nullptr;
  // Unlike GetToken, an unknown kind gets an empty name here rather than the one for peace.
  if (key == nullptr) return "";
  const char* text = TextStrings.GetString(key);
  return text ? text : "";
}

int CVXTreaty::GetMessageType(int kind) {
  if (kind == TREATY_TRADE) return 36;
  if (kind == TREATY_NON_AGGRESSION) return 37;
  return 35;
}

// Resets everything but the id. From 1 January 1936 a trade treaty would run to 1 January 2036, a
// non-aggression treaty to 1 January 1938 and a peace to 1 July 1937.
void CVXTreaty::Init(VLTTreatyType kind) {
  m_First = 0;
  m_Second = 0;
  m_Kind = kind;
  m_StartDate = Today();
  m_ExpiryDate = m_StartDate;
  switch (kind) {
    case TREATY_TRADE: m_ExpiryDate.AddYears(100); break;
    case TREATY_NON_AGGRESSION: m_ExpiryDate.AddYears(2); break;
    default:
      m_ExpiryDate.AddYears(1);
      m_ExpiryDate.AddMonths(6);
      break;
  }
  for (float& amount : m_Amounts) amount = 0.0f;
  m_Efficiency = 1.0f;
  m_bActive = true;
  m_bCancel = true;
}

int CVXTreaty::Update(CVXEvent* event) {
  if (event == nullptr || event->GetType() != _CVXEVT_TIMER_TICK_LOOP_) return 0;
  // The treaty still holds on the expiry date itself and ends once the date is later.
  if (Today() > m_ExpiryDate) {
    // Must come before the Delete below, since it reads the parties and the kind from this treaty.
    ShowExpiry(*this);
    PostLocalEvent(new CVXGenericEvent(_CVXEVT_REFRESHWINDOWS_, ALLID));
    // Gone from the list before the validation sees it; nothing of this object is used after.
    gGlobal.m_Treaties.Delete(this);
    gGlobal.ValidateTreaties();
    return 0;
  }
  // The mean of both directions: 0.8 one way and 0.6 the other give 0.7. If either country is not
  // found, the last efficiency stays.
  if (m_Kind == TREATY_TRADE && CVXCountry::Get(m_First) && CVXCountry::Get(m_Second)) {
    m_Efficiency = (CVXCountry::Get(m_First)->GetTradeEfficiency(m_Second) +
                    CVXCountry::Get(m_Second)->GetTradeEfficiency(m_First)) /
                   2.0f;
  }
  return 0;
}

CTradeDeal CVXTreaty::GetTradeDeal() const {
  CTradeDeal deal;
  // The flag is set for every kind of treaty, so the description speaks of an agreement rather
  // than a single exchange.
  deal.m_bFlag = true;
  // SetResource does the change from resource order to the deal's slot order; copying the array
  // straight across would mix up the goods.
  for (int r = 0; r < 6; ++r) deal.SetResource(r, m_Amounts[r]);
  return deal;
}

void CVXTreaty::GetTerms(STreatyTerms& terms) const {
  terms.kind = m_Kind;
  terms.first = m_First;
  terms.second = m_Second;
  for (int r = 0; r < 6; ++r) terms.amounts[r] = m_Amounts[r];
}

bool TreatyTerms(const CVXObj* object, STreatyTerms* terms) {
  // The cast gives null both for a null object and for one that is not a treaty, so either returns
  // false and leaves terms untouched.
  const CVXTreaty* treaty = dynamic_cast<const CVXTreaty*>(object);
  if (treaty == nullptr || terms == nullptr) return false;
  treaty->GetTerms(*terms);
  return true;
}

// ---- The treaty block ----

CLScript* CVXTreaty::GetScript() const {
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_ID, GetID().GetScript()));
  list->Append(new CLSymbol(KW_TYPE, new CLIdentifier(GetToken(m_Kind))));
  // Both parties use the same key, so their order alone tells the first from the second when the
  // block is read.
  list->Append(new CLSymbol(KW_COUNTRY, new CLString(CCountryDB::IDToTag(m_First))));
  list->Append(new CLSymbol(KW_COUNTRY, new CLString(CCountryDB::IDToTag(m_Second))));
  list->Append(new CLSymbol(KW_STARTDATE, m_StartDate.GetScript()));
  list->Append(new CLSymbol(KW_EXPIRYDATE, m_ExpiryDate.GetScript()));
  // Zero amounts are left out, as is an efficiency of 1 or more below. A reader therefore needs
  // amounts of 0 and an efficiency of 1 in place beforehand, as Init sets them.
  for (const SAmountKey& amount : kAmountKeys)
    if (m_Amounts[amount.resource] != 0.0f)
      list->Append(new CLSymbol(amount.key, new CLFloat(m_Amounts[amount.resource])));
  if (m_Efficiency < 1.0f) list->Append(new CLSymbol(KW_EFFICIENCY, new CLFloat(m_Efficiency)));
  list->Append(new CLSymbol(KW_CANCEL, YesNo(m_bCancel)));
  return list;
}

int CVXTreaty::ParseFields(CVXParser& parser) {
  while (NextStatement(parser, "Treaty")) {
    const CToken& value = parser.GetValue();
    const CVXTokenType key = parser.GetKey().type;
    switch (key) {
      // Each handled key continues with the next statement; only a key not listed here reaches the
      // amount table after the switch.
      case KW_ID: Create(DynamicID(ReadID(parser, "No Left Curly"))); continue;
      case KW_TYPE: m_Kind = FindType(value.text); continue;
      case KW_COUNTRY:
        // An m_First of 0 means the first party is still open. Once it is set, each further
        // country line goes to m_Second, so the last one stands.
        if (m_First == 0)
          m_First = TagToID(value.text);
        else
          m_Second = TagToID(value.text);
        continue;
      case KW_STARTDATE: ReadDate(parser, m_StartDate, "No Left Curly"); continue;
      case KW_EXPIRYDATE: ReadDate(parser, m_ExpiryDate, "No Left Curly"); continue;
      case KW_EFFICIENCY: m_Efficiency = parser.ValueFactor(); continue;
      case KW_CANCEL: m_bCancel = IsYes(value); continue;
      default: break;
    }
    bool known = false;
    for (const SAmountKey& amount : kAmountKeys)
      if (amount.key == key) {
        m_Amounts[amount.resource] = parser.ValueFloat();
        known = true;
      }
    // A key found in neither the switch nor the table is reported, where a trade deal's block
    // would pass over it.
    if (!known) parser.ParseError("Illegal thingie");
  }
  // Runs after all fields, so an id from the block is kept and only a treaty still without one
  // gets a new id.
  if (GetID() == NOID) GiveNewID(*this);
  return 0;
}

CVXObj* ReadTreaty(CVXParser& parser) {
  return ReadNew<CVXTreaty>(parser, [](CVXTreaty& treaty) {
    treaty.Create();
    // Init has to come before ParseFields: it sets m_First to 0, which the country lines rely on,
    // and run afterwards it would wipe the values just read. Trade is the kind for a block that
    // names none.
    treaty.Init(TREATY_TRADE);
  });
}
