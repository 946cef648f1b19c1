// Peace offers: their terms, score, eligible provinces, new owners and block.
#include "politics/PeaceOffer.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "country/Country.h"
#include "map/Province.h"
#include "politics/Alliance.h"
#include "politics/DiplomacyScript.h"
#include "politics/War.h"
#include "session/EventData.h"

using namespace DiplomacyScript;

// Builds a peace offer from an event or a script block, prices it and writes it back as script.
// Provinces and new owners sit in two parallel arrays under one count, so entry i of one belongs
// with entry i of the other. The side lookups work from a country and, unless the side makes a
// separate peace, its alliance, which updateSideFromWar fills in. Eligibility also looks through
// the global offer list, so a province named in one pending offer is withheld from the others.
void CVXPeaceSide::updateSideFromWar(CVXWar* war) {
  if (war == nullptr) return;
  if (war->IsAttacker(m_Country)) {
    m_pAlliance = war->m_pAttackers;
    m_pScores = &war->m_AttackerScores;
  } else {
    // A country that is not an attacker is taken for a defender; whether it is in the war at all
    // is not tested.
    m_pAlliance = war->m_pDefenders;
    m_pScores = &war->m_DefenderScores;
  }
}

bool CVXPeaceOffer::AddProvince(int province, int newOwner) {
  // Refusing before either write keeps the arrays in step: a refused pair changes neither them nor
  // the count.
  if (m_ProvinceCount < 0 || m_ProvinceCount >= PROVINCE_SLOTS) return false;
  m_Provinces[m_ProvinceCount] = province;
  m_NewOwners[m_ProvinceCount] = newOwner;
  ++m_ProvinceCount;
  return true;
}

void CVXPeaceOffer::SetFromEvent(const CVXCreatePeaceOfferEventData& data, int size) {
  m_War = data.war;
  m_From = static_cast<int32_t>(data.fromCountry);
  m_To = static_cast<int32_t>(data.toCountry);
  m_Type = data.kind;
  m_bSeparateFrom = data.separateOffering != 0;
  m_bSeparateTo = data.separateOther != 0;
  m_bDemanding = data.demands != 0;
  m_Value = data.value;
  m_bPuppet = data.puppet != 0;
  m_bAccess = data.militaryAccess != 0;
  // The pairs run on past the structure: no more than the block holds, nor than the slots.
  constexpr int pairsAt = static_cast<int>(offsetof(CVXCreatePeaceOfferEventData, pairs));
  // Whole pairs only, 8 bytes each: with 20 bytes after pairsAt, 20 / 8 gives 2 and the last 4
  // bytes are ignored. A block that ends at or before the pairs gives 0.
  const int fit = size > pairsAt ? (size - pairsAt) / 8 : 0;
  int count = data.count;
  if (count > fit) count = fit;
  if (count > PROVINCE_SLOTS) count = PROVINCE_SLOTS;
  const auto* pairs = reinterpret_cast<const uint8_t*>(&data) + pairsAt;
  // Starting from zero makes the event's pairs replace earlier ones. A negative count passes the
  // caps above but never enters the loop, leaving no provinces.
  m_ProvinceCount = 0;
  for (int i = 0; i < count; ++i) {
    uint32_t province = 0;
    uint32_t owner = 0;
    // Copying bytes avoids depending on the alignment of the pair data.
    std::memcpy(&province, pairs + 8 * i, 4);
    std::memcpy(&owner, pairs + 8 * i + 4, 4);
    AddProvince(static_cast<int>(province), static_cast<int>(owner));
  }
}

bool CVXPeaceOffer::NamesProvince(int province) const {
  for (int i = 0; i < m_ProvinceCount && i < PROVINCE_SLOTS; ++i)
    if (m_Provinces[i] == province) return true;
  return false;
}

// Recomputes the score from nothing, so it may be called again after the terms change.
// IsWhitePeace reads the stored result and is current only after this has run.
void CVXPeaceOffer::CalculateScore() {
  m_Score = 0;
  for (int i = 0; i < m_ProvinceCount && i < PROVINCE_SLOTS; ++i) {
    const CProvince* province = CProvince::GetProvince(m_Provinces[i]);
    if (province == nullptr) continue;
    // The price depends on who gives the province up or takes it: the present owner when the offer
    // demands, otherwise the new owner named in the same slot.
    CVXCountry* payer = m_bDemanding ? province->GetOwner() : CVXCountry::Get(m_NewOwners[i]);
    // Truncation happens per province, not on the sum: two costs of 3.7 add 6, not 7.
    m_Score += static_cast<int32_t>(std::trunc(province->GetPeaceCost(payer)));
  }
  if (m_bAccess) m_Score += 20;
  if (m_bPuppet) m_Score += 70;
  if (m_bDisarm) m_Score += 50;
}

// The occupier keeps what it holds if it belongs to the side; otherwise the side's own country
// gets the province. If country 5 leads and ally 9 controls the province, the answer is 9, but 5
// when the side makes a separate peace.
int CVXPeaceOffer::GetPotentialNewOwner(const CVXPeaceSide& side, int provinceId) const {
  const CProvince* province = CProvince::GetProvince(provinceId);
  const CVXCountry* controller = province ? province->GetController() : nullptr;
  const int c = controller ? controller->GetCountryID() : 0;
  const bool onSide = side.m_bSeparate
                          ? c == side.m_Country
                          : side.m_pAlliance != nullptr && side.m_pAlliance->IsParticipant(c);
  // Id 0 stands for no controller here, so it must not be returned even if the side test matches
  // it.
  if (onSide && c != 0) return c;
  return side.m_Country;
}

CList<int>* CVXPeaceOffer::GetEligibleProvinces(const CVXPeaceSide&, const CVXPeaceSide& other,
                                                bool) const {
  CList<int>* list = new CList<int>;
  CVXCountry* country = CVXCountry::Get(other.m_Country);
  // An unknown country gives an empty list rather than null, so the caller has a list to free
  // either way.
  if (country == nullptr) return list;
  for (auto it = country->m_OwnedProvinces.Head(); !it.IsNone(); it = it.Next()) {
    const int id = *it;
    const CProvince* province = CProvince::GetProvince(id);
    // Capitals cannot be named, nor can a province already in this offer, which may not be in the
    // global list yet.
    if (province == nullptr || province->HasCapital() || NamesProvince(id)) continue;
    bool pending = false;
    for (auto o = gGlobal.m_PeaceOffers.Head(); !o.IsNone() && !pending; o = o.Next()) {
      const CVXPeaceOffer* offer = dynamic_cast<const CVXPeaceOffer*>(o.Get());
      pending = offer != nullptr && offer->NamesProvince(id);
    }
    if (!pending) list->AddTail(id);
  }
  return list;
}

// ---- The peace-offer block ----

CLScript* CVXPeaceOffer::GetScript() const {
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_WAR, m_War.GetScript()));
  list->Append(new CLSymbol(KW_FROM, Tag(m_From)));
  list->Append(new CLSymbol(KW_TO, Tag(m_To)));
  list->Append(new CLSymbol(KW_TYPE, new CLInteger(m_Type)));
  list->Append(new CLSymbol(KW_SEPERATEFROM, YesNo(m_bSeparateFrom)));
  list->Append(new CLSymbol(KW_SEPERATETO, YesNo(m_bSeparateTo)));
  list->Append(new CLSymbol(KW_VALUE, new CLFloat(m_Value)));
  // Both lists are written in the same order from the same slots, since ParseFields pairs them
  // again by position alone. With no provinces, both are left out.
  if (m_ProvinceCount > 0) {
    CLSList* provinces = new CLSList;
    CLSList* owners = new CLSList;
    for (int i = 0; i < m_ProvinceCount && i < PROVINCE_SLOTS; ++i) {
      provinces->Append(new CLInteger(m_Provinces[i]));
      owners->Append(Tag(m_NewOwners[i]));
    }
    list->Append(new CLSymbol(KW_PROVINCES, provinces));
    list->Append(new CLSymbol(KW_NEWOWNERS, owners));
  }
  list->Append(new CLSymbol(KW_ANNEXATION, YesNo(m_bAnnexation)));
  list->Append(new CLSymbol(KW_DEMANDING, YesNo(m_bDemanding)));
  list->Append(new CLSymbol(KW_PUPPET, YesNo(m_bPuppet)));
  list->Append(new CLSymbol(KW_ACCESS, YesNo(m_bAccess)));
  return list;
}

namespace {

// Only yes writes to the flag; no leaves it as it was, which is false in a new offer.
void ReadFlag(CVXParser& parser, bool& flag) {
  const CToken& value = parser.GetValue();
  if (IsYes(value))
    flag = true;
  else if (value.type != KW_NO)
    parser.ParseError("Illegal argument");
}

}  // namespace

int CVXPeaceOffer::ParseFields(CVXParser& parser) {
  int owners = 0;
  while (NextStatement(parser, "Peace")) {
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_WAR: m_War = ReadID(parser, "No left curly"); break;
      case KW_FROM: m_From = TagToID(value.text); break;
      case KW_TO: m_To = TagToID(value.text); break;
      case KW_TYPE: m_Type = parser.ValueInt(); break;
      case KW_CONTINENT: m_Continent = parser.ValueInt(); break;
      case KW_VALUE: m_Value = parser.ValueFloat(); break;
      case KW_PROVINCES: {
        NeedBlock(parser, "No left curly");
        CToken token;
        int n = 0;
        while (NextListToken(parser, token, "provinces")) {
          // Text that is not a number becomes 0, which the range test then reports along with real
          // ids outside 1 to PROVINCE_SLOTS - 1.
          const int id = IsNumber(token) ? ScriptAtoi(token.text) : 0;
          if (id < 1 || id > PROVINCE_SLOTS - 1) parser.ParseError("Illegal province id");
          if (n >= PROVINCE_SLOTS) parser.ParseError("Too many provinces");
          m_Provinces[n++] = id;
        }
        m_ProvinceCount = n;
        break;
      }
      case KW_NEWOWNERS: {
        NeedBlock(parser, "No left curly");
        CToken token;
        int n = 0;
        while (NextListToken(parser, token, "newowners")) {
          const int id = TagToID(token.text);
          if (id == 0) parser.ParseError("Illegal tag");
          if (n >= PROVINCE_SLOTS) parser.ParseError("Too many new owners");
          m_NewOwners[n++] = id;
        }
        // Kept apart from m_ProvinceCount because the two blocks may come in either order; they
        // can be compared only once the whole block is read. Two provinces with one owner fail
        // that test, while surplus owners pass and stay unused.
        owners = n;
        break;
      }
      case KW_SEPERATEFROM: ReadFlag(parser, m_bSeparateFrom); break;
      case KW_SEPERATETO: ReadFlag(parser, m_bSeparateTo); break;
      case KW_DEMANDING: ReadFlag(parser, m_bDemanding); break;
      case KW_PUPPET: ReadFlag(parser, m_bPuppet); break;
      case KW_ACCESS: ReadFlag(parser, m_bAccess); break;
      case KW_ANNEXATION: ReadFlag(parser, m_bAnnexation); break;
      default: parser.ParseError("Peace : Unexpected field");
    }
  }
  // Each province named goes to the owner of the same place: a province without one could not
  // be written again.
  if (owners < m_ProvinceCount) parser.ParseError("Peace : a province without its new owner");
  return 0;
}
