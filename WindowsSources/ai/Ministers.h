#pragma once
// The king's standing ministers of the economy, diplomacy, garrison and sea lift: how the king
// makes them at its start, and how the world finds a computer-run country's minister.
#include "ai/AIKing.h"

class CVXCountry;
class CAIResearcher;
class CAIForeignMinister;
class CAIArmamentMinister;
class CAITraderMinister;
class CAIGarrisonMinister;
class CAITransportMinister;

namespace AIMinisters {

// A minister of the king: made, created under it, added as its sub-agent and started.
template <class T>
T* StartMinister(CAIKing& king) {
  T* minister = new T(king);
  minister->Create(king);
  king.AddAgent(*minister);
  minister->Start();
  return minister;
}

// The first sub-agent of the king of that class, or null.
template <class T>
T* FindMinister(CAIKing& king) {
  for (auto it = king.GetSubAgents().Head(); !it.IsNone(); it = it.Next())
    if (T* minister = dynamic_cast<T*>(it.Get())) return minister;
  return nullptr;
}

// The king's first step: its sea lift.
void StartTransportMinister(CAIKing& king);
// After the king is active: the researcher, the foreign, armament and trade ministers, in this
// order (the air marshal, between the researcher and the foreign minister, is the king's own).
void StartEconomyMinisters(CAIKing& king);
// After the generals: the garrison minister.
void StartGarrisonMinister(CAIKing& king);

// The minister of a country run by a computer player with an active king here; null otherwise.
CAIResearcher* Researcher(CVXCountry& country);
CAIForeignMinister* ForeignMinister(CVXCountry& country);
CAIArmamentMinister* ArmamentMinister(CVXCountry& country);
CAITraderMinister* TradeMinister(CVXCountry& country);
CAIGarrisonMinister* GarrisonMinister(CVXCountry& country);
CAITransportMinister* TransportMinister(CVXCountry& country);

// The same for a king.
CAIForeignMinister* ForeignMinister(CAIKing& king);
CAIGarrisonMinister* GarrisonMinister(CAIKing& king);
CAITransportMinister* TransportMinister(CAIKing& king);

}  // namespace AIMinisters
