// A country's base victory points by source, and their list form.
#include "politics/BaseVP.h"

#include "country/Country.h"
#include "politics/DiplomacyScript.h"
#include "script/NewText.h"

using namespace DiplomacyScript;

void CVXBaseVP::Add(int source, float amount) {
  if (source < 0 || source >= VP_SOURCE_COUNT) return;
  m_Values[source] += amount;
  // The country's total, as its AddVp raises it.
  if (m_pOwner != nullptr) m_pOwner->m_VictoryPoints += amount;
}

float CVXBaseVP::Get(int source) const {
  return source >= 0 && source < VP_SOURCE_COUNT ? m_Values[source] : 0.0f;
}

// A source outside the six looks up the text of "NONE", and a missing text becomes an empty
// string, so the result is never null.
const char* CVXBaseVP::GetName(int source) {
  static const char* const kKeys[VP_SOURCE_COUNT] = {"BVPECO", "BVPPEACE", "BVPBATTLE",
                                                     "BVPDIP", "BVPEST",   "BVPEVENTS"};
  const char* key = source >= 0 && source < VP_SOURCE_COUNT ? kKeys[source] : "NONE";
  const char* text = TextStrings.GetString(key);
  return text ? text : "";
}

// Values go out in source order with no names attached; ParseFields relies on that order to put
// them back.
CLScript* CVXBaseVP::GetScript() const {
  CLSList* list = new CLSList;
  for (float value : m_Values) list->Append(new CLFloat(value));
  return list;
}

// Stores the numbers directly instead of through Add, so the owner's total is left alone. A list
// of two numbers sets economy and peace and keeps the other four as they were.
int CVXBaseVP::ParseFields(CVXParser& parser) {
  CToken token;
  int n = 0;
  while (NextListToken(parser, token, "basevp")) {
    if (!IsNumber(token)) parser.ParseError("basevp: Unexpected field");
    if (n >= VP_SOURCE_COUNT) parser.ParseError("Too many values for basevp");
    m_Values[n++] = FiniteNumber(parser, token);
  }
  return 0;
}
