/*
 * Gives tests of outcome handlers a five-country world where shown messages land in ow::gShown,
 * diplomatic events can be built ready to hand over, and queued events can be drained and read.
 * SetUp saves the globals it is about to change; TearDown puts back the control kinds and economy
 * values, then leaves the message hook to the base class, which restores gWorldLinks as a whole.
 */
#pragma once
// The diplomacy world with the policies' sliders at 5, the messages shown recorded, and the
// control kinds and economy values the outcome handlers read, all put back after each test.
#include <memory>
#include <string>
#include <vector>

#include "DiplomacyWorld.h"
#include "politics/DomesticPolicy.h"
#include "session/EventClasses.h"
#include "session/WorldLinks.h"

namespace ow {
struct Shown {
  int type;
  int country;
  // Holds the non-null texts only, so an index counts the texts present and is not the argument's
  // position: a null second text moves the third to index 1.
  std::vector<std::string> texts;
  int province;
};
// Outlives a single test, so SetUp clears it.
inline std::vector<Shown> gShown;
}  // namespace ow

class OutcomeWorld : public DiplomacyWorld {
 protected:
  void SetUp() override {
    DiplomacyWorld::SetUp();
    std::memcpy(savedControl_, gCountryControl, sizeof savedControl_);
    std::memcpy(savedEconomy_, gGlobal.m_EconomyVars, sizeof savedEconomy_);
    for (int& control : gCountryControl) control = CONTROL_COMPUTER;
    ow::gShown.clear();
    // Installed after the base SetUp has saved gWorldLinks; done earlier, the hook would be saved
    // as the original and stay in place after the test.
    gWorldLinks.ShowMessage = [](int type, int country, const char* a, const char* b, const char* c,
                                 const char* d, const char* e, int province) {
      ow::Shown shown{type, country, {}, province};
      for (const char* text : {a, b, c, d, e})
        if (text) shown.texts.emplace_back(text);
      ow::gShown.push_back(shown);
    };
    // Every slider at 5, the left one at the column of ideology 0.
    for (int id = 1; id <= 5; ++id) {
      // This also moves the democratic slider, which the base class left at 4, to 5.
      for (int slider = 0; slider < POLICY_SLIDER_COUNT; ++slider) dw::SetSlider(id, slider, 5);
      dw::SetIdeology(id, 0);
    }
    // AddText skips a key that already has a text, and TearDown removes none, so these stay for
    // later tests and the first text given to a key wins.
    for (auto [key, text] :
         {std::pair{"INVAND", " and "}, std::pair{"SUCC_HARDLY", "hardly"},
          std::pair{"SUCC_BARELY", "barely"}, std::pair{"SUCC_OK", "ok"},
          std::pair{"SUCC_GOOD", "good"}, std::pair{"SUCC_VGOOD", "very"},
          std::pair{"SUCC_EXTREMELY", "extremely"}, std::pair{"EE_SET_DOMESTIC", "%s to %d"},
          std::pair{"DOMNAME_FRE_L", "Closed"}, std::pair{"DOMNAME_DEF_L", "Hawk"},
          std::pair{"PEACEPROV", "<%s>"}, std::pair{"PEACETERM_QUO", "as before"},
          std::pair{"PEACETERM_PROV", "%s to %s"}, std::pair{"PEACETERM_ANNEX", "%s into %s"},
          std::pair{"PEACETERM_ACCESS", " access %s %s"},
          std::pair{"PEACETERM_PUPPET", " puppet %s %s"},
          std::pair{"PEACETERM_DISARM", " disarm %s %s"}})
      dw::AddText(key, text);
    for (int id = 1; id <= 5; ++id) C(id)->SetName(Names()[id]);
  }

  void TearDown() override {
    std::memcpy(gCountryControl, savedControl_, sizeof savedControl_);
    std::memcpy(gGlobal.m_EconomyVars, savedEconomy_, sizeof savedEconomy_);
    DiplomacyWorld::TearDown();
  }

  static const char* const* Names() {
    // The empty entry at 0 lets a country id serve directly as the index.
    static const char* const names[] = {"", "Avel", "Brun", "Cald", "Dorn", "Esk"};
    return names;
  }

  static CVXDomesticPolicy& Policy(int id) { return *C(id)->m_pDomesticPolicy; }

  // A diplomatic event as the host re-issues it, addressed to the second country.
  static std::unique_ptr<CVXDiplomaticEvent> Diplo(int action, int kind, int from, int to,
                                                   int result = 0) {
    auto event = std::make_unique<CVXDiplomaticEvent>(_CVXEVT_DIPLOMATIC_EVENT_,
                                                      CVXID(ID_COUNTRY, static_cast<uint32_t>(to)));
    CVXDiplomaticEventData* data = event->GetBlock();
    data->action = static_cast<uint32_t>(action);
    data->kind = static_cast<uint32_t>(kind);
    data->fromCountry = static_cast<uint32_t>(from);
    data->toCountry = static_cast<uint32_t>(to);
    // The result travels in the field named zero.
    data->zero = static_cast<uint32_t>(result);
    data->object = NOID;
    // Sets every byte to 0xff, so a signed integer entry reads as -1, where zeroed bytes would
    // read as index 0.
    std::memset(data->lists, 0xff, sizeof data->lists);
    return event;
  }

  // The events waiting in the queue, taken out.
  static std::vector<std::unique_ptr<CVXEvent>> Drain() {
    // The caller owns the events, in queue order, and the queue is left empty, so a second call
    // gives only what was queued since.
    std::vector<std::unique_ptr<CVXEvent>> events;
    while (CVXEvent* event = gEventScheduler.Pop()) events.emplace_back(event);
    return events;
  }

 private:
  int32_t savedControl_[COUNTRY_COUNT];
  // Sized from the saved array itself, so it follows a change in the number of values.
  float savedEconomy_[sizeof(gGlobal.m_EconomyVars) / sizeof(float)];
};
