#pragma once
// The information windows' test fixture: the player on the generated world with a recorder of the
// host's servers, units of test kinds with plain divisions, and a click on a drawn button.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/AirCombat.h"
#include "combat/CombatKinds.h"
#include "combat/Combatant.h"
#include "graphics/Btn.h"
#include "graphics/ConfirmDialog.h"
#include "graphics/EditBox.h"
#include "graphics/GenericButton.h"
#include "graphics/Input.h"
#include "infowindows/BattleWindow.h"
#include "infowindows/CombatListWindow.h"
#include "infowindows/DivisionSlot.h"
#include "infowindows/InformationWindow.h"
#include "infowindows/KillsWindow.h"
#include "infowindows/MultiUnitWindow.h"
#include "infowindows/ProvSlot.h"
#include "infowindows/ReorgWindow.h"
#include "infowindows/UnitInfoSlot.h"
#include "infowindows/UnitOrder.h"
#include "infowindows/UnitWindow.h"
#include "infowindows/WindowKit.h"
#include "military/Division.h"
#include "military/Leader.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "tests/graphics/InputEvents.h"
#include "tests/mapview/PlayerFixture.h"

namespace {

// A unit of a kind whose size is its number of divisions.
template <int Kind>
class SizedUnit : public PlayerTestUnit<Kind> {
 public:
  int GetUnitSize() const override { return this->GetSize(); }
};

// What the commands left in the scheduler, by type.
std::vector<unsigned> Drain(std::vector<std::vector<uint8_t>>* blocks = nullptr) {
  std::vector<unsigned> types;
  while (CVXEvent* event = gEventScheduler.Pop()) {
    types.push_back(event->GetType());
    if (blocks) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(event->pData);
      blocks->emplace_back(bytes, bytes + event->GetDataSize());
    }
    delete event;
  }
  return types;
}

inline CVXID IdAt(const std::vector<uint8_t>& bytes, size_t offset) {
  uint16_t type = 0;
  uint32_t number = 0;
  std::memcpy(&type, bytes.data() + offset, sizeof type);
  std::memcpy(&number, bytes.data() + offset + 4, sizeof number);
  return CVXID(type, number);
}

// The host's servers: every request that reaches one is written down.
struct Requests {
  static inline std::vector<unsigned> types;
  static inline std::vector<std::vector<uint8_t>> blocks;
};
class ServerRecorder : public CVXStaticObject {
 public:
  ServerRecorder() : CVXStaticObject(UNIT_SERVER) {}
  int Update(CVXEvent* event) override {
    Requests::types.push_back(event->GetType());
    const auto* bytes = reinterpret_cast<const uint8_t*>(event->pData);
    Requests::blocks.emplace_back(bytes, bytes + event->GetDataSize());
    return 3;
  }
};

class InfoWindowsTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    recorder_ = std::make_unique<ServerRecorder>();
    sRecorder = recorder_.get();
    CVXStaticObject::SetServerLookup([]() -> CVXStaticObject* { return sRecorder; });
    Requests::types.clear();
    Requests::blocks.clear();
  }
  // What reached the servers at once, then what was queued, by type.
  static std::vector<unsigned> Sent(std::vector<std::vector<uint8_t>>* blocks = nullptr) {
    std::vector<unsigned> types = Requests::types;
    if (blocks) *blocks = Requests::blocks;
    Requests::types.clear();
    Requests::blocks.clear();
    std::vector<unsigned> queued = Drain(blocks);
    types.insert(types.end(), queued.begin(), queued.end());
    return types;
  }
  template <int Kind>
  CVXUnit& Unit(CVXCountry* owner, int province, int divisions) {
    auto unit = std::make_unique<SizedUnit<Kind>>();
    unit->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    unit->SetCountry(owner);
    owner->GetUnits().AddTail(unit.get());
    unit->SetLocation(province);
    P(province).GetUnitList().AddTail(unit.get());
    for (int i = 0; i < divisions; ++i) AddDivision(*unit, DIV_INFANTRY);
    CVXUnit& made = *unit;
    made_.push_back(std::move(unit));
    return made;
  }
  // A division of the type's kind (land, air or ship) in the unit.
  CDivision& AddDivision(CVXUnit& unit, VLTDivisionType type) {
    CDivision& made = NewPlainDivision(type, unit.GetCountry());
    made.SetUnit(&unit);
    unit.AddTail(&made);
    return made;
  }
  // A division or (type DIV_NONE with a kind) a free brigade waiting in the country's pool.
  CDivision& PoolDivision(CVXCountry* owner, VLTDivisionType type,
                          VLTDivisionExtra kind = EXTRA_NONE) {
    CDivision& made = NewPlainDivision(type, owner, kind);
    owner->m_ForcePool.AddTail(&made);
    pooled_.push_back(&made);
    return made;
  }
  // A leader of the country, in its leader list, kept by the fixture.
  CVXLeader& Leader(CVXCountry* owner, const char* name, int rank, int skill,
                    CVXLeaderType type = LEADER_GENERAL) {
    auto leader = std::make_unique<CVXLeader>();
    leader->CIdentity::Create(ID_LEADER, 9000 + static_cast<unsigned long>(leaders_.size()));
    leader->SetName(name);
    leader->SetCountry(owner);
    leader->rank = rank;
    leader->skill = skill;
    leader->SetType(type);
    owner->m_Leaders.AddTail(leader.get());
    leaders_.push_back(std::move(leader));
    return *leaders_.back();
  }
  // The leader commands the unit.
  static void Command(CVXLeader& leader, CVXUnit& unit) {
    unit.SetCommander(&leader);
    leader.SetUnit(&unit);
  }
  void TearDown() override {
    Drain();
    for (CDivision* division : pooled_) player->m_ForcePool.Remove(division);
    for (CDivision* division : pooled_) foreign->m_ForcePool.Remove(division);
    for (auto& leader : leaders_) {
      if (CVXCountry* owner = leader->GetCountry()) owner->m_Leaders.Remove(leader.get());
      if (CVXUnit* unit = leader->GetUnit()) unit->SetCommander(nullptr);
      leader->SetUnit(nullptr);
    }
    if (player) {
      player->GetSelection()->DeSelectAll();
      player->SwitchState(PS_NONE);
    }
    for (auto& unit : made_) {
      unit->RemoveAll();
      if (CProvince* p = unit->GetProvince()) p->GetUnitList().Remove(unit.get());
      if (unit->GetCountry()) unit->GetCountry()->GetUnits().Remove(unit.get());
    }
    made_.clear();
    divisions_.clear();
    leaders_.clear();
    PlayerTest::TearDown();
  }
  CUnitWindow* UnitWindow() { return static_cast<CUnitWindow*>(player->GetWindow(PS_UNIT)); }
  // A click on a button where it was last drawn, handed to the window.
  static int Click(CInformationWindow* window, CSprite* button) {
    const int x = button->GetX() + button->GetWidth() / 2;
    const int y = button->GetY() + button->GetHeight() / 2;
    CInput::_ClippedPos = CPoint{x, y};
    window->Update(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, x, y).get());
    return window->Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, x, y).get());
  }

 private:
  static inline CVXStaticObject* sRecorder = nullptr;
  std::unique_ptr<ServerRecorder> recorder_;
  std::vector<std::unique_ptr<CVXUnit>> made_;
  std::vector<std::unique_ptr<CDivision>> divisions_;
  std::vector<CDivision*> pooled_;
  std::vector<std::unique_ptr<CVXLeader>> leaders_;

  CDivision& NewPlainDivision(VLTDivisionType type, CVXCountry* owner,
                              VLTDivisionExtra kind = EXTRA_NONE) {
    std::unique_ptr<CDivision> division(NewDivision(type, kind));
    division->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    division->type = type;
    division->extra = kind;
    division->SetName("Division");
    division->SetCountry(owner);
    CDivision& made = *division;
    divisions_.push_back(std::move(division));
    return made;
  }
};

}  // namespace
