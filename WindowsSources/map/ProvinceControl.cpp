// Province control and ownership: the setters, the change of controller with its consequences,
// conquest, the controller event, the choice of occupier and the hourly checks.
#include <initializer_list>

#include "ai/AIRouter.h"
#include "map/ControlStamp.h"
#include "map/CountryView.h"
#include "map/MapLinks.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "map/SlotOwners.h"
#include "military/UnitConquest.h"
#include "military/UnitList.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/WorldLinks.h"
#include "session/event.h"

namespace {
// Removing before the membership test means a country that gets back its own province ends with
// the number listed once. A null list stands for no country, so that half of the move is skipped.
void Move(CList<int>* from, CList<int>* to, int number) {
  if (from != nullptr) from->Remove(number);
  if (to != nullptr && !to->Contains(number)) to->AddTail(number);
}
}  // namespace

// The old list is found through _pOwner, so the move has to come before the pointer is
// overwritten. List, pointer and slot record change together here, and control is left alone.
void CProvince::SetOwner(CVXCountry* c) {
  Move(_pOwner ? &MapCountry::OwnedProvinces(*_pOwner) : nullptr,
       c ? &MapCountry::OwnedProvinces(*c) : nullptr, _Number);
  _pOwner = c;
  SlotOwners::Set(*this, c);
}

uint64_t ControlStamp::gStamp = 1;

// The bare change of controller: it keeps the country lists and the pointer in step, and
// SetController wraps the consequences around it.
void CProvince::InitController(CVXCountry* c) {
  ControlStamp::MarkChanged();
  Move(_pController ? &MapCountry::ControlledProvinces(*_pController) : nullptr,
       c ? &MapCountry::ControlledProvinces(*c) : nullptr, _Number);
  _pController = c;
}

// withEffects covers belligerence, lost output, damaged buildings and cancelled developments. The
// rest, from the special sites to the capital's stocks and supply, follows every real change of
// controller, including those from Conquer and the hourly checks, which pass false.
void CProvince::SetController(CVXCountry* c, bool withEffects) {
  if (c == _pController) return;
  CVXCountry* old = _pController;
  WORLD_LINK_VOID(InvalidateMap);
  if (withEffects) {
    // With 10 victory points b is 0.7: the taker gains 0.7 belligerence and the loser sheds 0.525.
    // If the province is national to the taker, b falls to about 0.233 and the loser's share
    // shrinks with it.
    float b = 0.2f + 0.05f * static_cast<float>(_VictoryPoints);
    if (c != nullptr && IsNational(*c)) b = b / 3.0f;
    if (c != nullptr) {
      const float taker = MapCountry::Belligerence(*c) + b;
      MapCountry::SetBelligerence(*c, taker < 0.0f ? 0.0f : taker);
    }
    if (old != nullptr) {
      const float loser = MapCountry::Belligerence(*old) - 0.75f * b;
      MapCountry::SetBelligerence(*old, loser < 0.0f ? 0.0f : loser);
    }
    // Only the present output is lost. _OutputMax stays, so HandleDaily can grow the output back.
    for (float& output : _Output) output = 0.0f;
    for (int kind = 1; kind < PROJECT_COUNT; ++kind) {
      CBuilding* building = _Buildings[kind];
      if (building->IsEmpty() || building->GetSize() < 0.01f) continue;
      // Only the current size drops, to half for infrastructure and a tenth for other kinds, so a
      // level of 5 becomes 0.5. The full size remains as the ceiling for daily repair.
      SetLevel(kind, building->GetCurrentSize() * (kind == PROJECT_INFRASTRUCTURE ? 0.5f : 0.1f),
               true);
    }
    if (MapIsHost() && old != nullptr) MapCountry::CancelProvinceDevelopments(*old, _Number);
  }
  // These two kinds do not stay standing: the building is removed and the host starts a
  // development of the same kind for the new controller. The size is cut to a whole number, so 3.6
  // gives 3, and is read before the delete. The slot is pointed at the shared empty building
  // first, so it never refers to freed memory.
  for (int kind : {PROJECT_NUCLEAR_REACTOR, PROJECT_ROCKET_TEST_SITE}) {
    CBuilding* building = _Buildings[kind];
    if (building->IsEmpty() || building->GetSize() <= 0.0f) continue;
    const int size = static_cast<int>(building->GetSize());
    _Buildings[kind] = &CBuilding::_Empty;
    delete building;
    if (MapIsHost() && c != nullptr) MapCountry::StartProvinceDevelopment(*c, kind, size);
  }
  if (old != nullptr) {
    const CDate* now = MapGameDate();
    if (now != nullptr) _ControlDate = *now;
  }
  // The acting capital as it stood while the old controller still held this province.
  const bool actingCapitalTaken =
      old != nullptr && c != nullptr && c != old && MapCountry::ActingCapital(*old) == _Number;
  InitController(c);
  if (actingCapitalTaken) {
    // A quarter of each listed stock changes hands. The amount is fixed before either side is
    // altered, so what one gains the other loses: 400 in stock moves 100.
    for (int resource : {5, 0, 3, 2, 1}) {
      const float quarter = MapCountry::Stock(*old, resource) * 0.25f;
      MapCountry::AddStock(*c, resource, quarter);
      MapCountry::AddStock(*old, resource, -quarter);
    }
  }
  // Land provinces supplied through this one must choose again, and only after InitController, so
  // that the choice sees the new controller.
  for (int id = 1; id < PROVINCE_ROWS; ++id) {
    CProvince* p = GetProvince(id);
    if (p->IsLand() && p->_Supplier == _Number) p->UpdateSupplierProvince();
  }
  CVXLandArea::NotifyOwnerChanged(*this, c, old);
  UpdateSupplierProvince();
}

// Units go first, while the former owner is still known. Control follows ownership only if the
// former owner also held the province; a third country in control stays there.
void CProvince::Conquer(CVXCountry* c, bool keepUnits) {
  CVXCountry* old = _pOwner;
  if (!keepUnits && old != nullptr) DestroyConqueredUnits(*this, *old);
  // The base revolt risk is reset when the province is not national to the new owner, and also
  // when there is no new owner.
  if (old != nullptr && (c == nullptr || !IsNational(*c)))
    _BaseRevoltRisk = static_cast<int>(gGlobal.m_EconomyVars[27]);
  SetOwner(c);
  if (old != nullptr && old == _pController) SetController(c, false);
  const CDate* now = MapGameDate();
  if (now != nullptr) _NationalismDate = *now;
  UpdateExiled(*_pUnits);
  CAIRouter::Notify(AI_NOTIFY_PROVINCE_OWNER_CHANGED, &CAISubscriber::NotifyProvinceOwnerChanged,
                    old, *this);
}

// Control is not changed here. The event carries the new controller in its id and the province
// number in its block.
void CProvince::SendControllerEvent(CVXCountry* c) {
  if (!IsLand() || _pOwner == nullptr || _pController == nullptr || c == nullptr ||
      c == _pController)
    return;
  auto* event = new CVXProvEvent(_CVXEVT_PROVCHANGECONTROL_, CVXID(ID_COUNTRY, MapCountry::Id(c)));
  event->GetBlock()->province = static_cast<uint32_t>(_Number);
  event->GetBlock()->flag = 0;
  ProcessGlobalEvent(event);
  DeleteIdleAirUnits(*this);
}

// Works in stages: b is the best claimant on c's side, t the choice between owner, present
// controller and b, and the last two blocks let a claim by c override the owner.
CVXCountry* CProvince::GetBestOccupier(CVXCountry* c) const {
  if (_pOwner == nullptr || c == nullptr) return nullptr;
  CVXCountry* own = _pOwner;
  CVXCountry* ctl = _pController;
  const int cid = MapCountry::Id(c);
  const void* al = MapCountry::Alliance(*c);
  CVXCountry* b = nullptr;
  const bool nextToC = IsAdjacentToControlled(*c);
  if (!nextToC) {
    int largest = 0;
    for (int i = 0; i < _UsableNeighbors; ++i) {
      const CProvince* n = GetNeighbor(i);
      if (n == nullptr || n->_pOwner == nullptr) continue;
      if (n->_pOwner == c && n->_pController == c) {
        b = c;
        continue;
      }
      CVXCountry* nc = n->_pController;
      if (al != nullptr && nc != nullptr && MapCountry::InAlliance(al, MapCountry::Id(nc)) &&
          ctl != nullptr && MapCountry::IsEnemy(*nc, MapCountry::Id(ctl))) {
        // Among bordering allies at war with the present controller, the one controlling the most
        // provinces wins; on a tie the first neighbour found stays.
        const int held = MapCountry::ControlledCount(*nc);
        if (held > largest) {
          b = nc;
          largest = held;
        }
      }
    }
  }
  if (b == nullptr || nextToC) b = c;
  if (c == own || (b != own && b != c && MapCountry::PuppetMaster(*b) == cid)) b = c;
  CVXCountry* t;
  if (al != nullptr && MapCountry::InAlliance(al, MapCountry::Id(own)))
    t = own;
  else if (ctl != nullptr && !MapCountry::IsEnemy(*ctl, cid))
    t = ctl;
  else
    t = b;
  // A much stronger c may keep an ally's land that the ally does not control and that lies away
  // from its home area. With 40 IC against 100, 80 is below 100 and c gets it; with 50 the test
  // fails.
  if (c != own && t == own) {
    CVXOwnerArea* home = MapCountry::HomeArea(*own);
    const bool nearHome =
        home != nullptr && _pOwnerArea != nullptr && home->GetNeighborCount(*_pOwnerArea) > 0;
    if (2.0f * MapCountry::TotalIC(*own) < MapCountry::TotalIC(*c) && own != ctl && !nearHome)
      t = c;
  }
  if (t == own && t != c && ((ctl != nullptr && MapCountry::IsEnemy(*ctl, cid)) || c == ctl)) {
    const int oid = MapCountry::Id(own);
    const void* ownAlliance = MapCountry::Alliance(*own);
    const bool oneAlliance = al != nullptr && al == ownAlliance;
    if (!oneAlliance && !MapCountry::HasAccessWith(*c, oid) &&
        MapCountry::PuppetMaster(*c) != oid && MapCountry::PuppetMaster(*own) != cid &&
        MapCountry::AmIAtWar(*own) && MapCountry::AmIAtWar(*c))
      return c;
  }
  return t;
}

void CProvince::HandleHourlyControl() {
  if (_pOwner == nullptr) return;
  // An owner-held province falls only when it has neither units nor infrastructure to speak of.
  // Neighbours count only if they have one or the other, a single friendly one prevents the loss,
  // and the last enemy found takes over.
  if (_pOwner == _pController) {
    if (GetMaxInfrastructure() >= 0.01f || !_pUnits->IsEmpty()) return;
    bool friendNear = false;
    CVXCountry* enemy = nullptr;
    for (int i = 0; i < _UsableNeighbors; ++i) {
      const CProvince* n = GetNeighbor(i);
      if (n == nullptr || n->_pController == nullptr) continue;
      if (!(n->GetMaxInfrastructure() > 0.01f || !n->_pUnits->IsEmpty())) continue;
      const int mine = MapCountry::Id(_pController);
      if (MapCountry::IsFriend(*n->_pController, mine)) friendNear = true;
      if (MapCountry::IsEnemy(*n->_pController, mine)) enemy = n->_pController;
    }
    if (!friendNear && enemy != nullptr) SetController(enemy, false);
    return;
  }
  if (_pController == nullptr) return;
  // An occupier that is not the owner's enemy hands the province back once GetBestOccupier, asked
  // on its behalf, names the owner.
  if (!MapCountry::IsEnemy(*_pController, MapCountry::Id(_pOwner)) &&
      GetBestOccupier(_pController) == _pOwner)
    SetController(_pOwner, false);
}

// Whichever of owner and controller is missing is filled from the other; if both are missing, both
// stay null.
void CProvince::HandleGameStarted() {
  if (_pController == nullptr) _pController = _pOwner;
  if (_pOwner == nullptr) {
    _pOwner = _pController;
    SlotOwners::Set(*this, _pOwner);
  }
}
