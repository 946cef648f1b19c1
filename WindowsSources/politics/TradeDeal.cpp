// Trade deals: their resources, their description and their block.
#include "politics/TradeDeal.h"

#include <cstdio>

#include "core/TextFormat.h"
#include "politics/DiplomacyScript.h"
#include "script/NewText.h"
#include "session/EventData.h"
#include "session/Global.h"

using namespace DiplomacyScript;

namespace {

// The amount slot of each VLTResource.
constexpr int kSlotOf[6] = {CTradeDeal::OIL,   CTradeDeal::ENERGY,
                            CTradeDeal::METAL, CTradeDeal::RARE_MATERIALS,
                            CTradeDeal::MONEY, CTradeDeal::SUPPLIES};

// The block's keys in writing order, with their slots.
struct SKey {
  CVXTokenType key;
  int slot;
};
// GetScript and ParseFields both walk this table, so a key added here is written and read alike.
// Its order sets only the order of writing; the slot says where the amount lives.
constexpr SKey kKeys[CTradeDeal::AMOUNT_COUNT] = {
    {KW_OIL, CTradeDeal::OIL},
    {KW_SUPPLIES, CTradeDeal::SUPPLIES},
    {KW_RARE_MATERIALS, CTradeDeal::RARE_MATERIALS},
    {KW_METAL, CTradeDeal::METAL},
    {KW_ENERGY, CTradeDeal::ENERGY},
    {KW_MONEY, CTradeDeal::MONEY},
    {KW_TRANSPORT, CTradeDeal::TRANSPORTS},
    {KW_ESCORT, CTradeDeal::ESCORTS},
    {KW_IC, CTradeDeal::IC},
    {KW_MANPOWER, CTradeDeal::MANPOWER},
};

// The described resources in order, with their text keys.
struct SDescribed {
  int slot;
  const char* key;
};
// Sets the order of the description, which differs from the slot order. Transports, escorts,
// industrial capacity and manpower are not in it and so are never described.
constexpr SDescribed kDescribed[6] = {
    {CTradeDeal::SUPPLIES, "RESOURCE_SUPPLY"},
    {CTradeDeal::OIL, "RESOURCE_OIL"},
    {CTradeDeal::METAL, "RESOURCE_METAL"},
    {CTradeDeal::RARE_MATERIALS, "RESOURCE_RARE_MATERIALS"},
    {CTradeDeal::ENERGY, "RESOURCE_ENERGY"},
    {CTradeDeal::MONEY, "RESOURCE_MONEY"},
};

// A key without text becomes an empty string, because a std::string must not be built from null.
std::string Text(const char* key) {
  const char* text = TextStrings.GetString(key);
  return text ? text : "";
}

// The resources whose amount times sign is above 0, or "NEG_NOTHING".
std::string Part(const float* amounts, float sign) {
  std::string text;
  for (const SDescribed& d : kDescribed) {
    // With sign -1 the negative amounts turn positive and pass the test below. For oil 5 and metal
    // -2.5, sign 1 lists 5.0 of oil and sign -1 lists 2.5 of metal.
    const float amount = amounts[d.slot] * sign;
    // Written as a negated test so that a NaN amount is skipped along with zero and negative ones.
    if (!(amount > 0.0f)) continue;
    if (!text.empty()) text += ", ";
    char line[256];
    const std::string name = Text(d.key);
    FormatText(line, sizeof line, "%.1f %s", amount, name.c_str());
    text += line;
  }
  return text.empty() ? Text("NEG_NOTHING") : text;
}

}  // namespace

CTradeDeal::CTradeDeal() : m_bFlag(false) {
  for (float& amount : m_Amounts) amount = 0.0f;
  for (auto& list : m_Ids)
    for (int32_t& id : list) id = -1;
}

// The resource order is not the slot order, so the number goes through kSlotOf: resource 0 is oil
// in slot 1, and resource 5 is supplies in slot 0.
float CTradeDeal::GetResource(int resource) const {
  return resource >= 0 && resource < 6 ? m_Amounts[kSlotOf[resource]] : 0.0f;
}

void CTradeDeal::SetResource(int resource, float amount) {
  if (resource >= 0 && resource < 6) m_Amounts[kSlotOf[resource]] = amount;
}

// Transports, escorts, industrial capacity and manpower are not set from the event and keep their
// earlier values.
void CTradeDeal::Init(const CVXDiplomaticEventData& data) {
  m_Amounts[SUPPLIES] = data.supplies;
  m_Amounts[OIL] = data.oil;
  m_Amounts[ENERGY] = data.energy;
  m_Amounts[RARE_MATERIALS] = data.rareMaterials;
  m_Amounts[METAL] = data.metal;
  m_Amounts[MONEY] = data.money;
  // Either of the two standing values is enough to make the deal a standing one.
  m_bFlag = data.standing1 != 0 || data.standing2 != 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 5; ++j) m_Ids[i][j] = static_cast<int32_t>(data.lists[i][j]);
}

std::string CTradeDeal::DescribeResources() const {
  std::string text = Text(m_bFlag ? "NEG_TA" : "NEG_ONE");
  text += Part(m_Amounts, 1.0f);
  text += Text("NEG_FOR");
  text += Part(m_Amounts, -1.0f);
  text += '.';
  return text;
}

// Neither the agreement flag nor the id lists go into the block, so reading it back restores only
// the quantities.
CLScript* CTradeDeal::GetScript() const {
  CLSList* list = new CLSList;
  for (const SKey& k : kKeys) list->Append(new CLSymbol(k.key, new CLFloat(m_Amounts[k.slot])));
  return list;
}

int CTradeDeal::ParseFields(CVXParser& parser) {
  while (NextStatement(parser, "Trade deal")) {
    bool known = false;
    for (const SKey& k : kKeys)
      if (parser.GetKey().type == k.key && IsNumber(parser.GetValue())) {
        m_Amounts[k.slot] = parser.ValueFloat();
        known = true;
      }
    // The unused value has to be consumed, or the next statement would be read from the middle of
    // it.
    if (!known) SkipValue(parser);
  }
  return 0;
}
