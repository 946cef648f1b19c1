// The production window on the player's generated world: the linked sliders worked by hand, the
// commit of the split, the rows' figures, the requests its controls send, and a production line
// started by clicks that the host's events add to the country's lines.
#include <gtest/gtest.h>

#include <string>

#include "core/TextFormat.h"
#include "graphics/GenericButton.h"
#include "graphics/Slider.h"
#include "infowindows/ConvoyCreationWindow.h"
#include "infowindows/ConvoyInfoWindow.h"
#include "infowindows/ConvoyWindow.h"
#include "infowindows/ProductionSlots.h"
#include "infowindows/ProductionWindow.h"
#include "politics/Convoy.h"
#include "politics/Development.h"
#include "politics/Treaty.h"
#include "script/NewText.h"
#include "session/Rules.h"
#include "tests/infowindows/GovernmentFixture.h"

namespace {

class ProductionTest : public GovernmentTest {
 protected:
  CProductionWindow* Window() {
    return static_cast<CProductionWindow*>(player->GetWindow(PS_PRODUCTION));
  }
  CProductionWindow* Open() {
    player->m_TotalIC = 10;
    player->SwitchState(PS_PRODUCTION);
    CProductionWindow* window = Window();
    window->Draw(DRAW_NORMAL);
    return window;
  }
  CDevelopment& Line(int size, int done) {
    auto* line = new CDivisionDevelopment("line");
    line->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    line->m_pOwner = player;
    line->m_Size = size;
    line->m_Done = done;
    line->m_Cost = 3.0f;
    player->m_Developments.AddTail(line);
    return *line;
  }
  void TearDown() override {
    if (player) {
      player->SwitchState(PS_NONE);
      for (auto it = player->m_Developments.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
      player->m_Developments.RemoveAll();
    }
    GovernmentTest::TearDown();
  }
};

TEST_F(ProductionTest, TheProductionButtonOpensTheWindowOfStateFourteen) {
  ASSERT_NE(dynamic_cast<CProductionWindow*>(player->GetWindow(PS_PRODUCTION)), nullptr);
  player->HandleButtonPressed(3);
  EXPECT_EQ(player->GetState(), PS_PRODUCTION);
}

TEST_F(ProductionTest, AnArrowClickIsSpreadOverTheFiveSliders) {
  CProductionWindow* window = Open();
  for (int i = 0; i < 5; ++i) {
    window->GetSlider(i)->SetValue(200.0f);
    window->GetSlider(i)->SetStep(1.0f);
  }
  // Consumer goods raised by 1: it keeps 4/5 of it, the others give 1/5 each.
  Click(window, window->GetSlider(0)->GetRightArrow());
  EXPECT_NEAR(window->GetSlider(0)->GetValue(), 200.8f, 1e-3f);
  for (int i = 1; i < 5; ++i) EXPECT_NEAR(window->GetSlider(i)->GetValue(), 199.8f, 1e-3f) << i;
  float sum = 0.0f;
  for (int i = 0; i < 5; ++i) sum += window->GetSlider(i)->GetValue();
  EXPECT_NEAR(sum, 1000.0f, 1e-3f);
  // Arrow clicks alone commit nothing.
  EXPECT_FALSE(window->IsCommitPending());
}

TEST_F(ProductionTest, ASliderTakesOnlyWhatFitsItsRange) {
  CProductionWindow* window = Open();
  CSlider* slider = window->GetSlider(2);
  const struct {
    float value, amount, change, after;
  } cases[] = {
      {0.0f, -5.0f, 0.0f, 0.0f},       // at the minimum nothing is given up
      {998.0f, 5.0f, 2.0f, 1000.0f},   // up to the maximum only
      {400.0f, -2.5f, -2.5f, 397.5f},  // what fits moves whole
  };
  for (const auto& c : cases) {
    slider->SetValue(c.value);
    EXPECT_FLOAT_EQ(CProductionWindow::ModifySlider(slider, c.amount), c.change) << c.value;
    EXPECT_FLOAT_EQ(slider->GetValue(), c.after) << c.value;
  }
}

TEST_F(ProductionTest, EnteringTakesTheCountrysSplitAndStepLeavingSendsIt) {
  player->m_ConsumerShare = 0.3f;
  player->m_ProductionShare = 0.25f;
  player->m_SupplyShare = 0.2f;
  player->m_ReinforcementShare = 0.15f;
  player->m_UpgradeShare = 0.1f;
  CProductionWindow* window = Open();
  EXPECT_FLOAT_EQ(window->GetSlider(0)->GetValue(), 300.0f);
  EXPECT_FLOAT_EQ(window->GetSlider(4)->GetValue(), 100.0f);
  Sent();
  // The split goes out as consumer goods, supplies, production, reinforcement, upgrades; the
  // request keeps the country's own order of the shares.
  std::vector<std::vector<uint8_t>> blocks;
  window->EndState();
  ASSERT_EQ(Sent(&blocks), (std::vector<unsigned>{_CVXEVT_REQUEST_INVESTMENT_CHANGE_}));
  EXPECT_NEAR(FloatAt(blocks[0], 20), 0.3f, 1e-6f);   // consumer goods
  EXPECT_NEAR(FloatAt(blocks[0], 24), 0.25f, 1e-6f);  // production
  EXPECT_NEAR(FloatAt(blocks[0], 28), 0.2f, 1e-6f);   // supplies
  // With production switched off nothing is sent.
  CVXRules::_ProductionOn = false;
  window->EndState();
  CVXRules::_ProductionOn = true;
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ProductionTest, ADraggedKnobCommitsOnTheNextDayAfterItsRelease) {
  CProductionWindow* window = Open();
  CSlider* slider = window->GetSlider(1);
  CVXBtn* knob = slider->GetKnob();
  const int x = knob->GetX() + knob->GetWidth() / 2, y = knob->GetY() + knob->GetHeight() / 2;
  Sent();
  CInput::_ClippedPos = CPoint{x, y};
  CInput::_isLeftButton = 1;
  window->Update(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, x, y).get());
  window->Update(inputtest::Mouse(_CVXEVT_MOUSELBHELD_, x + 20, y).get());
  // A day while the knob is held sends nothing.
  CVXTimerEvent day(_CVXEVT_TIMER_DAY_, NOID);
  window->Update(&day);
  EXPECT_TRUE(Sent().empty());
  CInput::_isLeftButton = 0;
  window->Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, x + 20, y).get());
  EXPECT_TRUE(window->IsCommitPending());
  EXPECT_TRUE(Sent().empty());
  window->Update(&day);
  EXPECT_FALSE(window->IsCommitPending());
  EXPECT_EQ(Sent(), (std::vector<unsigned>{_CVXEVT_REQUEST_INVESTMENT_CHANGE_}));
}

TEST_F(ProductionTest, TheSliderToolTipsAreTheirTextsFilled) {
  CProductionWindow* window = Open();
  // No production need: the production slider reads 100.
  char expected[256];
  FormatText(expected, sizeof expected, TextStrings.GetString("DEL_SLIDER_PRODUCTION"), 100.0);
  EXPECT_STREQ(window->GetSliderInfo(1), expected);
  // A need of 3 IC a day against 10 IC x 0.5: 166.67.
  Line(2, 0);
  window->GetSlider(1)->SetValue(500.0f);
  FormatText(expected, sizeof expected, TextStrings.GetString("DEL_SLIDER_PRODUCTION"),
             static_cast<double>(10.0f * 0.5f / 3.0f * 100.0f));
  EXPECT_STREQ(window->GetSliderInfo(1), expected);
}

TEST_F(ProductionTest, RowsWriteTheirFiguresAsTheRulesSay) {
  char text[256];
  const struct {
    float amount;
    const char* shown;
  } stocks[] = {{10000.0f, "10K"}, {9999.0f, "9999"}, {0.4f, "0"}};
  for (const auto& s : stocks) {
    CIWProvinceSlot::GetStockPileInfo(text, sizeof text, s.amount);
    EXPECT_STREQ(text, s.shown);
  }
  // A resource convoy of a path of five provinces needs 6 transports; with 4 it is inactive and
  // its tool tip names the need.
  CConvoy convoy(player);
  convoy.CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
  convoy.m_bOil = false;
  convoy.m_bSupplies = false;
  for (int id : {home, target, abroad, home, target}) convoy.m_Path.AddTail(id);
  convoy.m_Transports = 4;
  EXPECT_EQ(convoy.GetNeededTransports(), 6);
  CIWConvoyInfoSlot row(&convoy);
  FormatText(text, sizeof text, TextStrings.GetString("CONVOY_TRANSPORTSNEEDED"), 6);
  EXPECT_STREQ(row.GetInstantRollover(0, 0), text);
  convoy.CVXDynamicObject::Destroy();
  EXPECT_EQ(row.GetInstantRollover(0, 0), nullptr);
}

TEST_F(ProductionTest, ATradeRowTurnsTheAmountsToThePlayersSide) {
  auto* treaty = new CVXTreaty;
  treaty->Init(TREATY_TRADE);
  treaty->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
  treaty->m_First = kPlayer;
  treaty->m_Second = kForeign;
  treaty->m_Amounts[0] = -36.0f;  // oil from the first (the player) to the second
  treaty->m_Amounts[4] = 3.9f;    // money from the second to the player
  CIWTreatyInfoSlot row(treaty);
  EXPECT_EQ(row.GetPartner(), kForeign);
  EXPECT_FLOAT_EQ(row.GivenByPlayer(0), 36.0f);
  EXPECT_FLOAT_EQ(row.GivenByPlayer(4), -3.9f);
  treaty->m_bActive = false;
  EXPECT_STREQ(row.GetInstantRollover(0, 0), TextStrings.GetString("NEG_TA_INACTIVE"));
  delete treaty;
  EXPECT_EQ(row.GetInstantRollover(0, 0), nullptr);
}

// Each control of the production window and its child windows reaches the country's command or
// the convoy request it names.
TEST_F(ProductionTest, ControlsSendTheirRequests) {
  CProductionWindow* window = Open();
  Line(3, 0);
  window->Update(inputtest::Tick().get());  // the list takes the new line
  window->Draw(DRAW_NORMAL);
  ASSERT_EQ(window->GetProductionList()->GetSize(), 1);
  auto* row = static_cast<CIWProdDevelopmentSlot*>(window->GetProductionList()->Head().Get());
  Sent();
  struct SCase {
    const char* control;
    int button;
    unsigned type;
    int priority;
  };
  const SCase rows[] = {
      {"to the bottom", 0, _CVXEVT_PRIO_DEVELOPMENT_, -999},
      {"down", 1, _CVXEVT_PRIO_DEVELOPMENT_, -1},
      {"up", 2, _CVXEVT_PRIO_DEVELOPMENT_, 1},
      {"to the top", 3, _CVXEVT_PRIO_DEVELOPMENT_, 999},
      {"cancel", 4, _CVXEVT_CANCEL_DEVELOPMENT_, 0},
  };
  for (const SCase& c : rows) {
    window->RefreshProductionList();
    window->Draw(DRAW_NORMAL);
    row = static_cast<CIWProdDevelopmentSlot*>(window->GetProductionList()->Head().Get());
    std::vector<std::vector<uint8_t>> blocks;
    Click(window, row->GetButton(c.button));
    ASSERT_EQ(Sent(&blocks), (std::vector<unsigned>{c.type})) << c.control;
    if (c.type == _CVXEVT_PRIO_DEVELOPMENT_) {
      EXPECT_EQ(IntAt(blocks[0], 24), c.priority);
    }
    // The row goes blank until the list is refilled.
    EXPECT_EQ(row->GetDevelopment(), nullptr) << c.control;
  }

  // The land plate, two more units per line, three lines and START: three requests of a series
  // of three each, every one with its own id.
  Click(window, window->GetPlate(CProductionWindow::PLATE_LAND));
  ASSERT_TRUE(window->IsUnitFormOpen());
  EXPECT_FALSE(window->GetModelList()->IsEmpty());
  window->Draw(DRAW_NORMAL);
  // A held button repeats, so the mouse is let go (a tick) between clicks.
  for (int button : {0, 0, 2, 2}) {
    Click(window, window->GetCountButton(button));
    Tick(window);
  }
  EXPECT_EQ(window->GetUnitsPerLine(), 3);
  EXPECT_EQ(window->GetLines(), 3);
  std::vector<std::vector<uint8_t>> blocks;
  Click(window, window->GetStartButton());
  ASSERT_EQ(Sent(&blocks),
            (std::vector<unsigned>{_CVXEVT_START_DEVELOPMENT_, _CVXEVT_START_DEVELOPMENT_,
                                   _CVXEVT_START_DEVELOPMENT_}));
  for (const auto& b : blocks) {
    EXPECT_EQ(b[32], DIV_INFANTRY);
    EXPECT_EQ(b[76], 1) << "the newest model first";
    EXPECT_EQ(b[78], 3) << "units per line";
    EXPECT_EQ(b[36], 0) << "a series of several has no name of its own";
  }
  EXPECT_NE(std::memcmp(blocks[0].data() + 24, blocks[1].data() + 24, 8), 0);
  EXPECT_TRUE(window->IsListsView());

  // The transport plate: one convoy-ship line.
  Click(window, window->GetPlate(CProductionWindow::PLATE_TRANSPORTS));
  ASSERT_TRUE(window->IsProjectFormOpen());
  window->Draw(DRAW_NORMAL);
  Click(window, window->GetStartButton());
  EXPECT_EQ(Sent(), (std::vector<unsigned>{_CVXEVT_START_DEVELOPMENT_}));
}

TEST_F(ProductionTest, CountButtonsStopAtOneAndNinetyNine) {
  CProductionWindow* window = Open();
  Click(window, window->GetPlate(CProductionWindow::PLATE_TRANSPORTS));
  window->Draw(DRAW_NORMAL);
  Tick(window);
  EXPECT_TRUE(window->GetCountButton(1)->IsDisabled());
  EXPECT_TRUE(window->GetCountButton(3)->IsDisabled());
  window->SetCounts(99, 99);
  Tick(window);
  EXPECT_TRUE(window->GetCountButton(0)->IsDisabled());
  EXPECT_TRUE(window->GetCountButton(2)->IsDisabled());
  // The light: manpower beyond the pool is red whatever the IC; two lines need twice a unit's.
  Click(window, window->GetPlate(CProductionWindow::PLATE_LAND));
  window->SetCounts(1, 2);
  window->Draw(DRAW_NORMAL);
  const float unit = window->GetManpower();
  ASSERT_GT(unit, 0.0f);
  player->m_ManPower = 2.0f * unit - 0.5f;
  EXPECT_EQ(window->GetStatusLight(), 2);
  player->m_ManPower = 2.0f * unit;
  EXPECT_NE(window->GetStatusLight(), 2);
}

TEST_F(ProductionTest, ConvoyControlsSendConvoyRequests) {
  CProductionWindow* window = Open();
  auto* convoy = new CConvoy(player);
  convoy->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
  convoy->m_Start = home;
  convoy->m_End = target;
  convoy->m_Transports = 2;
  convoy->m_Escorts = 0;
  player->m_Convoys.AddTail(convoy);
  player->m_Transports = 3.0f;
  player->m_Escorts = 0.9f;  // less than a whole ship
  Click(window, window->GetConvoysButton());
  CConvoyWindow* convoys = window->GetConvoyWindow();
  ASSERT_NE(convoys, nullptr);
  convoys->Update(inputtest::Tick().get());
  convoys->Draw(DRAW_NORMAL);
  ASSERT_EQ(convoys->GetList()->GetSize(), 1);
  auto* row = static_cast<CIWConvoySlot*>(convoys->GetList()->Head().Get());
  Tick(convoys);
  EXPECT_TRUE(row->GetButton(0)->IsDisabled()) << "an escort pool of 0.9 is empty";
  EXPECT_TRUE(row->GetButton(1)->IsDisabled()) << "no escort to take away";
  Sent();
  Click(convoys, row->GetButton(2));
  Click(convoys, row->GetButton(3));
  EXPECT_EQ(Sent(), (std::vector<unsigned>{_CVXEVT_ADD_TRANSPORTS_, _CVXEVT_REM_TRANSPORTS_}));

  // The info window: a good switched on, and the convoy deleted.
  player->SetConvoy(convoy->GetID());
  CConvoyInfoWindow info(player);
  info.Draw(DRAW_NORMAL);
  Sent();
  const bool supplies = convoy->m_bSupplies;
  P(home).InitController(player);
  Click(&info, info.GetCheckBox(4));
  std::vector<std::vector<uint8_t>> blocks;
  ASSERT_EQ(Sent(&blocks), (std::vector<unsigned>{_CVXEVT_CONVOY_TOGGLE_SUPPLIES_}));
  EXPECT_EQ(IntAt(blocks[0], 24), supplies ? 0 : 1);
  EXPECT_EQ(Click(&info, info.GetDeleteButton()), 1);
  EXPECT_EQ(Sent(), (std::vector<unsigned>{_CVXEVT_CONVOY_CANCEL_}));
  // A click outside a convoy window closes it.
  EXPECT_EQ(ClickAt(convoys, 10, 10), 1);
  player->m_Convoys.Remove(convoy);
  delete convoy;
}

TEST_F(ProductionTest, ALineStartedByClicksJoinsTheCountrysLinesOnTheHost) {
  UseTheHost();
  CProductionWindow* window = Open();
  player->m_ManPower = 100.0f;
  const int before = player->m_Developments.GetSize();
  Click(window, window->GetPlate(CProductionWindow::PLATE_LAND));
  window->Draw(DRAW_NORMAL);
  Click(window, window->GetStartButton());
  ProcessHostEvents();
  ASSERT_EQ(player->m_Developments.GetSize(), before + 1);
  auto* made = dynamic_cast<CDivisionDevelopment*>(player->m_Developments.Tail().Get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->m_Type, DIV_INFANTRY);
  EXPECT_EQ(made->m_Model, 1);
  // The window lists it at its next event.
  Tick(window);
  ASSERT_EQ(window->GetProductionList()->GetSize(), 1);
  EXPECT_EQ(static_cast<CIWProdDevelopmentSlot*>(window->GetProductionList()->Head().Get())
                ->GetDevelopment(),
            made);
}

}  // namespace
