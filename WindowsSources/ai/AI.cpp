// The computer-run country: its king's life with the country's, and the changes it passes on.
#include "ai/AI.h"

#include "ai/AIKing.h"
#include "core/NotBuilt.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "politics/Alliance.h"
#include "politics/War.h"
#include "session/Game.h"
#include "session/Global.h"

CVXAI::CVXAI() {
  m_pKing = new CAIKing(*this);
  m_pKing->Create();
}

CVXAI::~CVXAI() {
  delete m_pKing;
  m_pKing = nullptr;
}

bool CVXAI::KingActive() const { return m_pKing != nullptr && m_pKing->IsActive(); }

int CVXAI::Init() {
  if (m_pKing != nullptr) m_pKing->Start();
  return CVXCountry::Init();
}

void CVXAI::Cleanup() {
  // Cancelling ends the king; it is not deleted here.
  if (m_pKing != nullptr) m_pKing->Cancel();
  m_pKing = nullptr;
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr) it.Get()->SetAgent(nullptr);
}

int CVXAI::Shutdown() {
  m_ShuttingDown = 1;
  if (m_pKing != nullptr) {
    CList<CAIAgent*>& subs = m_pKing->GetSubAgents();
    while (!subs.IsEmpty()) {
      CAIAgent* sub = subs.Head().Get();
      subs.Remove(subs.Head());
      sub->Cancel();
      delete sub;
    }
    m_pKing->Cleanup();
    delete m_pKing;
    m_pKing = nullptr;
  }
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next()) {
    if (CVXUnit* unit = it.Get()) {
      unit->rejectingAgents.RemoveAll();
      unit->SetAgent(nullptr);
    }
  }
  return 0;
}

bool CVXAI::IsControlled() const {
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    if (!m_MilitaryControl[id]) continue;
    if (id == 0) return true;
    return gCountryControl[id] != CONTROL_COMPUTER;
  }
  return false;
}

void CVXAI::AddManPower(float amount) {
  const float before = m_ManPower;
  CVXCountry::AddManPower(amount);
  const float rise = m_ManPower - before;
  if (rise > 0.0f && KingActive()) m_pKing->AddManPower(rise);
}

void CVXAI::ChangeTreasury(float amount, bool flag) {
  if (amount == 0.0f || !flag || !KingActive()) return;
  if (amount > 0.0f)
    m_pKing->AddMoney(amount);
  else
    m_pKing->RemoveMoney(-amount);
}

void CVXAI::AddLandArea(CVXLandArea& area) {
  if (KingActive()) ReportNotBuilt("CAIKing::NotifyLandAreaAdded");
  CVXCountry::AddLandArea(area);
}

bool CVXAI::RemoveLandArea(CVXLandArea& area) {
  if (KingActive()) ReportNotBuilt("CAIKing::NotifyLandAreaRemoved");
  return CVXCountry::RemoveLandArea(area);
}

void CVXAI::DeleteUnit(const DynamicID& id) {
  CVXCountry::DeleteUnit(id);
  if (m_pKing == nullptr) return;
  auto* unit = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
  if (unit == nullptr) return;
  if (unit->isNavalUnit())
    m_pKing->GetFleetList()->Remove(unit);
  else if (unit->isLandUnit())
    m_pKing->GetArmyList()->Remove(unit);
  else
    m_pKing->GetAirList()->Remove(unit);
}

void CVXAI::OnGameStarted() {
  if (!CVXGame::IsHost()) return;
  for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next()) {
    auto* war = dynamic_cast<CVXWar*>(it.Get());
    if (war == nullptr || war->m_pAttackers == nullptr || war->m_pDefenders == nullptr) continue;
    const CVXCountryList& attackers = war->m_pAttackers->Participants();
    const CVXCountryList& defenders = war->m_pDefenders->Participants();
    for (auto a = attackers.Head(); !a.IsNone(); a = a.Next())
      for (auto d = defenders.Head(); !d.IsNone(); d = d.Next()) {
        CVXCountry* attacker = CVXCountry::Get(a.Get());
        CVXCountry* defender = CVXCountry::Get(d.Get());
        if (attacker != nullptr && defender != nullptr)
          CAIRouter::Notify(AI_NOTIFY_WAR, &CAISubscriber::NotifyWar, *attacker, *defender);
      }
  }
}

void CVXAI::TotalShutdown() { CAISubscriber::TotalShutdown(); }
