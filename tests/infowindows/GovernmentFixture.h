#pragma once
// The player of the generated world with the production, politics and technology windows: the
// host's servers either write down every request that reaches them or are the game's own, which
// carry the requests out when the queued events are processed; clicks on a window's buttons
// where they were last drawn; a model of each kind the player may build.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/Input.h"
#include "graphics/NewListBox.h"
#include "military/DivisionTemplate.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/Server.h"
#include "tests/graphics/InputEvents.h"
#include "tests/mapview/PlayerFixture.h"

// Every request that reaches a host's server, by type and data block.
struct GovRequests {
  static inline std::vector<unsigned> types;
  static inline std::vector<std::vector<uint8_t>> blocks;
};

class GovRecorder : public CVXStaticObject {
 public:
  GovRecorder() : CVXStaticObject(UNIT_SERVER) {}
  int Update(CVXEvent* event) override {
    GovRequests::types.push_back(event->GetType());
    const auto* bytes = reinterpret_cast<const uint8_t*>(event->pData);
    GovRequests::blocks.emplace_back(bytes, bytes + event->GetDataSize());
    return 3;
  }
};

class GovernmentTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    recorder_ = std::make_unique<GovRecorder>();
    sRecorder = recorder_.get();
    CVXStaticObject::SetServerLookup([]() -> CVXStaticObject* { return sRecorder; });
    GovRequests::types.clear();
    GovRequests::blocks.clear();
    // The player may build infantry of models 0 and 1, and artillery brigades of model 0.
    for (int model = 0; model < 2; ++model)
      if (gGlobal.m_DivisionTemplates[DIV_INFANTRY].GetSize() <= model) {
        auto* t = new CLandDivisionTemplate;
        t->model = model;
        t->defaultorganisation = 30.0f + 10.0f * static_cast<float>(model);
        t->cost = 2.0f;
        t->buildtime = 100;
        t->manpower = 10.0f;
        gGlobal.m_DivisionTemplates[DIV_INFANTRY].AddTail(t);
        madeTemplates_.push_back(t);
      }
    player->m_AllowedDivisions[DIV_INFANTRY] = true;
    for (short model : {0, 1})
      if (!player->m_DivisionModels[DIV_INFANTRY].Contains(model))
        player->m_DivisionModels[DIV_INFANTRY].AddTail(model);
  }

  void TearDown() override {
    while (CVXEvent* event = gEventScheduler.Pop()) delete event;
    if (player) player->SwitchState(PS_NONE);
    for (CDivisionTemplate* t : madeTemplates_) {
      gGlobal.m_DivisionTemplates[DIV_INFANTRY].Remove(t);
      delete t;
    }
    madeTemplates_.clear();
    delete gpServer;
    gpServer = nullptr;
    PlayerTest::TearDown();
  }

  // The game's own host: every queued request is carried out by its server.
  void UseTheHost() {
    delete gpServer;
    gpServer = new CVXServer;  // installs the lookup of the host's servers
  }
  static void ProcessHostEvents() { gEventScheduler.ProcessAll(); }

  // What reached the recorder at once, then what waits in the queue, by type.
  static std::vector<unsigned> Sent(std::vector<std::vector<uint8_t>>* blocks = nullptr) {
    std::vector<unsigned> types = GovRequests::types;
    if (blocks) *blocks = GovRequests::blocks;
    GovRequests::types.clear();
    GovRequests::blocks.clear();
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

  // A left click at a point handed to a window's Update, the pointer resting there.
  template <class W>
  static int ClickAt(W* window, int x, int y) {
    CInput::_ClippedPos = CPoint{x, y};
    window->Update(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, x, y).get());
    return window->Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, x, y).get());
  }
  template <class W>
  static int Click(W* window, CSprite* sprite) {
    return ClickAt(window, sprite->GetX() + sprite->GetWidth() / 2,
                   sprite->GetY() + sprite->GetHeight() / 2);
  }
  template <class W>
  static int ClickRow(W* window, CNewListBoxEntry* row) {
    return ClickAt(window, row->GetX() + 6, row->GetY() + 6);
  }
  template <class W>
  static void Tick(W* window) {
    window->Update(inputtest::Tick().get());
  }

  static float FloatAt(const std::vector<uint8_t>& bytes, size_t offset) {
    float value = 0.0f;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
  }
  static int32_t IntAt(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
  }

 private:
  static inline CVXStaticObject* sRecorder = nullptr;
  std::unique_ptr<GovRecorder> recorder_;
  std::vector<CDivisionTemplate*> madeTemplates_;
};
