#pragma once
// How the world finds the standing ministers of a computer-run country.
class CVXCountry;
class CAIResearcher;
class CAIArmamentMinister;
class CAITraderMinister;

namespace AIMinisters {

// The minister of a country run by a computer player with an active king here; null otherwise.
CAIResearcher* Researcher(CVXCountry& country);
CAIArmamentMinister* ArmamentMinister(CVXCountry& country);
CAITraderMinister* TradeMinister(CVXCountry& country);

}  // namespace AIMinisters
