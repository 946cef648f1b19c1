// A country's base victory points by source.
#include "politics/BaseVP.h"

void CVXBaseVP::Add(int source, float amount) {
  if (source < 0 || source >= VP_SOURCE_COUNT) return;
  m_Values[source] += amount;
}

float CVXBaseVP::Get(int source) const {
  return source >= 0 && source < VP_SOURCE_COUNT ? m_Values[source] : 0.0f;
}
