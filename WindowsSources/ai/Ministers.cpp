// The standing ministers of a computer-run country, found through its active king.
#include "ai/Ministers.h"

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "country/Country.h"

namespace AIMinisters {

namespace {

// The king of a computer-run country here, while it is active.
CAIKing* ActiveKing(CVXCountry& country) {
  auto* ai = dynamic_cast<CVXAI*>(&country);
  CAIKing* king = ai != nullptr ? ai->GetKing() : nullptr;
  return king != nullptr && king->IsActive() ? king : nullptr;
}

}  // namespace

CAIResearcher* Researcher(CVXCountry& country) {
  CAIKing* king = ActiveKing(country);
  return king != nullptr ? king->GetResearcher() : nullptr;
}

CAIArmamentMinister* ArmamentMinister(CVXCountry& country) {
  CAIKing* king = ActiveKing(country);
  return king != nullptr ? king->GetArmamentMinister() : nullptr;
}

CAITraderMinister* TradeMinister(CVXCountry& country) {
  CAIKing* king = ActiveKing(country);
  return king != nullptr ? king->GetTradeMinister() : nullptr;
}

}  // namespace AIMinisters
