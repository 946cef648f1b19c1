// The king's standing ministers: made at its start, and found by the world for its country.
#include "ai/Ministers.h"

#include "ai/AI.h"
#include "ai/ArmamentMinister.h"
#include "ai/ForeignMinister.h"
#include "ai/GarrisonMinister.h"
#include "ai/Researcher.h"
#include "ai/TraderMinister.h"
#include "ai/TransportMinister.h"
#include "country/Country.h"

namespace AIMinisters {

namespace {

// The king of a computer-run country here, while it is active.
CAIKing* ActiveKing(CVXCountry& country) {
  auto* ai = dynamic_cast<CVXAI*>(&country);
  CAIKing* king = ai != nullptr ? ai->GetKing() : nullptr;
  return king != nullptr && king->IsActive() ? king : nullptr;
}

template <class T>
T* Of(CVXCountry& country) {
  CAIKing* king = ActiveKing(country);
  return king != nullptr ? FindMinister<T>(*king) : nullptr;
}

}  // namespace

void StartTransportMinister(CAIKing& king) { StartMinister<CAITransportMinister>(king); }

void StartEconomyMinisters(CAIKing& king) {
  StartMinister<CAIResearcher>(king);
  StartMinister<CAIForeignMinister>(king);
  StartMinister<CAIArmamentMinister>(king);
  StartMinister<CAITraderMinister>(king);
}

void StartGarrisonMinister(CAIKing& king) { StartMinister<CAIGarrisonMinister>(king); }

CAIResearcher* Researcher(CVXCountry& country) { return Of<CAIResearcher>(country); }
CAIForeignMinister* ForeignMinister(CVXCountry& country) { return Of<CAIForeignMinister>(country); }
CAIArmamentMinister* ArmamentMinister(CVXCountry& country) {
  return Of<CAIArmamentMinister>(country);
}
CAITraderMinister* TradeMinister(CVXCountry& country) { return Of<CAITraderMinister>(country); }
CAIGarrisonMinister* GarrisonMinister(CVXCountry& country) {
  return Of<CAIGarrisonMinister>(country);
}
CAITransportMinister* TransportMinister(CVXCountry& country) {
  return Of<CAITransportMinister>(country);
}

CAIForeignMinister* ForeignMinister(CAIKing& king) {
  return FindMinister<CAIForeignMinister>(king);
}
CAIGarrisonMinister* GarrisonMinister(CAIKing& king) {
  return FindMinister<CAIGarrisonMinister>(king);
}
CAITransportMinister* TransportMinister(CAIKing& king) {
  return FindMinister<CAITransportMinister>(king);
}

}  // namespace AIMinisters
