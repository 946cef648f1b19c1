// The missing services' reports: one line each, once, through the one reporter.
#include "ai/WaitingServices.h"

#include "core/NotBuilt.h"

namespace waiting {

// Each function here reports a fixed label and returns false without touching its arguments. The
// return value tells whether there is an answer at all, while the answer itself would come through
// the reference parameter, so a caller must test the result before reading it.
bool GetWarTargets(CAIKing&, const CList<VLTCountryFloat*>*&) {
  ReportNotBuilt("CAIKing::GetWarTargets");
  return false;
}
bool PrepareWar(CAIKing&, int, float) {
  ReportNotBuilt("CAIKing::PrepareWar");
  return false;
}
bool CancelPrepareWar(CAIKing&, int) {
  ReportNotBuilt("CAIKing::CancelPrepareWar");
  return false;
}
// False here means "no answer", not "no war is being prepared"; the answer would be in the bool
// reference.
bool IsPreparingWarWith(CAIKing&, int, bool&) {
  ReportNotBuilt("CAIKing::IsPreparingWarWith");
  return false;
}
bool GetWarScoreWith(CAIKing&, int, float&) {
  ReportNotBuilt("CAIKing::GetWarScoreWith");
  return false;
}
// Several functions share the name GetFrontList in their labels; the words in brackets keep the
// reports apart.
bool UnitsForOffensive(CAIKing&, CVXUnitList&) {
  ReportNotBuilt("CAIKing::GetFrontList (the fronts' units for an offensive)");
  return false;
}
bool CalcDoWDivNeed(CAIKing&, CVXOwnerArea&, int&) {
  ReportNotBuilt("CAIKing::CalcDoWDivNeed");
  return false;
}
bool CalcIslandValue(CAIKing&, CProvince&, float&) {
  ReportNotBuilt("CAIKing::CalcIslandValue");
  return false;
}
bool CalcInvasionAreaDivNeed(CAIKing&, CProvince&, int&) {
  ReportNotBuilt("CAIKing::CalcInvasionAreaDivNeed");
  return false;
}
bool Transport(CAIKing&, CVXLandUnit&, int, int&) {
  ReportNotBuilt("CAIKing::Transport");
  return false;
}

}  // namespace waiting

namespace waiting {

bool IsFrontProvince(CAIKing&, CProvince&, bool&) {
  ReportNotBuilt("CAIKing::GetFrontList (the fronts' provinces)");
  return false;
}
bool AreaHasFront(CAIKing&, CVXOwnerArea&, bool&) {
  ReportNotBuilt("CAIKing::GetFrontList (the fronts' land areas)");
  return false;
}
bool FrontArmiesInArea(CAIKing&, CVXOwnerArea&, int&) {
  ReportNotBuilt("CAIKing::GetFrontList (the fronts' armies)");
  return false;
}
// The caller's pointer stays as it was, so it needs a value of its own beforehand.
bool FindAllyInNeed(CAIKing&, CVXOwnerArea*&) {
  ReportNotBuilt("CAIKing::FindAllyInNeed");
  return false;
}
bool CalcAllyDivNeed(CAIKing&, CVXOwnerArea&, int&) {
  ReportNotBuilt("CAIKing::CalcAllyDivNeed");
  return false;
}
bool InAlliedAreaOf(CAIKing&, CProvince&, CProvince&, bool&) {
  ReportNotBuilt("CAIKing::GetAlliedAreaForArea");
  return false;
}
// False differs from a refused move, whose code would come back in the int reference.
bool MoveUnit(CAIAgent&, CVXUnit&, int, int&) {
  ReportNotBuilt("CAIAgent::MoveUnit");
  return false;
}
bool MergeTheseUnits(CAIAgent&, CVXUnit&, CVXUnitList&) {
  ReportNotBuilt("CAIAgent::MergeTheseUnits");
  return false;
}
bool SetParadropWish(CAIKing&, int, const CDate&) {
  ReportNotBuilt("CAIAirMarshal::SetParadropWish");
  return false;
}
bool RequestAttackFleet(CAIKing&, int, CVXNavalUnit*&) {
  ReportNotBuilt("CAIKing::RequestAttackFleet");
  return false;
}
// Has no reference parameter, so a caller cannot tell "no answer" from "not a staging province".
bool IsStagingProvince(CVXCountry&, int) {
  ReportNotBuilt("CVXInvasionPrefs (the staging provinces)");
  return false;
}

}  // namespace waiting
