// An allied area's questions: its size, whether it is a war zone and who leads in it.
#include "ai/AlliedArea.h"

#include "country/Country.h"
#include "map/OwnerArea.h"
#include "politics/Diplomacy.h"

// Compares addresses as CVXOwnerArea, the base type the caller holds, so only the very same object
// matches.
bool CAlliedArea::IsPart(CVXOwnerArea* area) const {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (static_cast<CVXOwnerArea*>(it.Get()) == area) return true;
  return false;
}

int CAlliedArea::GetSize() const {
  int provinces = 0;
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr) provinces += it.Get()->GetProvinces().GetSize();
  return provinces;
}

bool CAlliedArea::IsWarZone() const {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->IsWarZone()) return true;
  return false;
}

// Scores each area by provinces plus bonuses. A great power's home area of 6 provinces in a war
// zone gets 6 + 5 + 7 + 5 = 23 and beats a plain area of 20.
int CAlliedArea::CalcAreaLeader() const {
  int leader = m_Country;
  int best = 0;
  const CVXCountry* own = CVXCountry::Get(m_Country);
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    CVXLandArea* area = it.Get();
    if (area == nullptr || area->GetProvinces().IsEmpty()) continue;
    CVXCountry* owner = area->GetOwner();
    // Owners with a master, under military control or without diplomacy data cannot lead.
    if (owner == nullptr || owner->m_pDiplomacy == nullptr || owner->m_pDiplomacy->m_Master != 0 ||
        owner->IsMilitaryControlled())
      continue;
    if (own != nullptr && own->IsEnemy(owner->GetCountryID())) continue;
    int score = area->GetProvinces().GetSize();
    if (owner->GetHomeArea() == area) score += 5;
    if (area->IsWarZone()) score += 7;
    if (CVXCountry::IsGreatPower(owner->GetCountryID())) score += 5;
    // Strictly greater, so the earlier area keeps a tie. If no area qualifies, the group's own
    // country stays leader.
    if (score > best) {
      best = score;
      leader = owner->GetCountryID();
    }
  }
  return leader;
}

// The caller's list is emptied first, so nothing it held before survives.
void CAlliedArea::BuildProvinceList(CList<CProvince*>* list) const {
  list->RemoveAll();
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    if (it.Get() == nullptr) continue;
    for (auto p = it.Get()->GetProvinces().Head(); !p.IsNone(); p = p.Next())
      list->AddTail(p.Get());
  }
}
