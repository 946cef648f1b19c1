#pragma once
// What the ministers ask of parts of the computer player that are not built yet. Each call says
// once that it is missing and answers false, and the minister goes on without the answer.
#include "core/List.h"
#include "session/Global.h"

class CAIKing;
class CVXCountry;
class CVXUnit;
class CVXUnitList;
class CVXLandUnit;
class CVXNavalUnit;
class CVXOwnerArea;
class CTradeDeal;
class CProvince;
class CAIAgent;
class CDate;

namespace waiting {

// The strategic head's war targets and its view of the land war.
bool GetWarTargets(CAIKing& king, const CList<VLTCountryFloat*>*& targets);
bool PrepareWar(CAIKing& king, int country, float value);
bool CancelPrepareWar(CAIKing& king, int country);
bool IsPreparingWarWith(CAIKing& king, int country, bool& preparing);
bool GetWarScoreWith(CAIKing& king, int country, float& score);
// The units of every front of the king fit for an offensive, gathered in one list.
bool UnitsForOffensive(CAIKing& king, CVXUnitList& units);
bool CalcDoWDivNeed(CAIKing& king, CVXOwnerArea& area, int& divisions);
bool CalcIslandValue(CAIKing& king, CProvince& province, float& value);
bool CalcInvasionAreaDivNeed(CAIKing& king, CProvince& target, int& divisions);
// An army shipped by the head's sea transport service: 0 when it took it.
bool Transport(CAIKing& king, CVXLandUnit& army, int port, int& result);

}  // namespace waiting

namespace waiting {

// The strategic head's fronts: whether one of them holds the province's land area and lists the
// province as a front province.
bool IsFrontProvince(CAIKing& king, CProvince& province, bool& onFront);
// Whether a front of the king with provinces lies in the land area.
bool AreaHasFront(CAIKing& king, CVXOwnerArea& area, bool& has);
// The total size of the armies of the king's fronts whose land area is this area.
bool FrontArmiesInArea(CAIKing& king, CVXOwnerArea& area, int& divisions);
// An allied area that needs divisions: its first province and its need.
bool FindAllyInNeed(CAIKing& king, CVXOwnerArea*& area);
bool CalcAllyDivNeed(CAIKing& king, CVXOwnerArea& area, int& divisions);
// Whether the province's land area belongs to the allied area of the target's land area.
bool InAlliedAreaOf(CAIKing& king, CProvince& target, CProvince& province, bool& inside);
// An agent's order to move one of its units to the province (0 ordered).
bool MoveUnit(CAIAgent& agent, CVXUnit& unit, int province, int& result);
// An agent's order to merge units into one of them.
bool MergeTheseUnits(CAIAgent& agent, CVXUnit& unit, CVXUnitList& others);
// The air marshal's paratroop drop and the king's attack fleet for a landing.
bool SetParadropWish(CAIKing& king, int province, const CDate& when);
bool RequestAttackFleet(CAIKing& king, int province, CVXNavalUnit*& fleet);
// Whether the invasion block of the country's preferences lists the province as a staging
// province; false while that block is kept as read.
bool IsStagingProvince(CVXCountry& country, int province);

}  // namespace waiting
