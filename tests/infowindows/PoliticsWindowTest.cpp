// The politics window on the player's generated world: the chosen country and its list, the
// actions offered, each dialog's validity with the explanation of its action, the ministers, the
// info box's sentences, the commands the controls send, and a war declared by clicks that the
// window shows once the host's events have made it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "graphics/GenericButton.h"
#include "graphics/Slider.h"
#include "infowindows/AllianceMenu.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/IWAction.h"
#include "infowindows/MinisterPanel.h"
#include "infowindows/NegotiationsAction.h"
#include "infowindows/PeaceAction.h"
#include "infowindows/PoliticsWindow.h"
#include "infowindows/ProductionSlots.h"
#include "infowindows/ProductionWindow.h"
#include "infowindows/SendForceAction.h"
#include "infowindows/TradeAgreementAction.h"
#include "infowindows/VassalAction.h"
#include "infowindows/WindowKit.h"
#include "mapview/GameMap.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "politics/Minister.h"
#include "politics/MinisterReplacement.h"
#include "politics/TradeDeal.h"
#include "politics/Treaty.h"
#include "politics/War.h"
#include "script/NewText.h"
#include "session/Global.h"
#include "tests/infowindows/GovernmentFixture.h"

namespace {

class PoliticsTest : public GovernmentTest {
 protected:
  void SetUp() override {
    GovernmentTest::SetUp();
    // A warlike neighbour: no democracy's scruples stand in the way.
    foreign->m_Belligerence = 100.0f;
    player->m_Money = 10000.0f;
  }
  void TearDown() override {
    for (CVXTreaty* treaty : treaties_) {
      gGlobal.m_Treaties.Remove(treaty);
      delete treaty;
    }
    treaties_.clear();
    GovernmentTest::TearDown();
  }
  CPoliticsWindow* Window() {
    return static_cast<CPoliticsWindow*>(player->GetWindow(PS_POLITICS));
  }
  // The window of the foreign country, drawn so that its controls lie where clicks find them.
  CPoliticsWindow* OpenOnForeign() {
    CGameMap::nSelected = abroad;
    player->SwitchState(PS_POLITICS);
    CPoliticsWindow* window = Window();
    window->Draw(DRAW_NORMAL);
    return window;
  }
  static CVXDipRelation& Rel(CVXCountry* c, int other) {
    return *c->m_pDiplomacy->GetRelation(other);
  }
  template <class Flag>
  void BothWays(Flag CVXDipRelation::*flag) {
    Rel(player, kForeign).*flag = true;
    Rel(foreign, kPlayer).*flag = true;
  }
  CVXTreaty& Agreement() {
    auto* treaty = new CVXTreaty;
    treaty->Init(TREATY_TRADE);
    treaty->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    treaty->m_First = kPlayer;
    treaty->m_Second = kForeign;
    gGlobal.m_Treaties.AddTail(treaty);
    treaties_.push_back(treaty);
    return *treaty;
  }
  // The text of a key used as a format with the foreign country's name.
  std::string Named(const char* key) {
    return gov::Titled(key, foreign->GetName() ? foreign->GetName() : "");
  }
  static bool StartsWith(const char* text, const std::string& prefix) {
    return text != nullptr && std::string(text).rfind(prefix, 0) == 0;
  }
  std::vector<CVXTreaty*> treaties_;
};

TEST_F(PoliticsTest, ThePoliticsButtonOpensTheWindowOnTheChosenCountry) {
  ASSERT_NE(Window(), nullptr);
  // With nothing selected on the map the player's own country is shown, with one action.
  CGameMap::nSelected = 0;
  player->HandleButtonPressed(4);
  ASSERT_EQ(player->GetState(), PS_POLITICS);
  EXPECT_EQ(Window()->GetChosenID(), kPlayer);
  ASSERT_EQ(Window()->GetActionList()->GetSize(), 1);
  EXPECT_NE(Window()->FindAction(DIPLO_LIBERATE_NATION), nullptr);
  // A province of the foreign country's: its controller; the selection is cleared.
  CPoliticsWindow* window = OpenOnForeign();
  EXPECT_EQ(window->GetChosenID(), kForeign);
  EXPECT_EQ(CGameMap::nSelected, 0);
  // The list holds every real country, sorted by name without regard to case.
  std::string previous;
  for (auto it = window->GetCountryList()->Head(); !it.IsNone(); it = it.Next()) {
    std::string name = gov::CountryName(static_cast<CIWCountryInfoSlot*>(it.Get())->GetCountry());
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_LE(previous, name);
    previous = name;
  }
}

TEST_F(PoliticsTest, TheActionsFollowTheTwoCountriesSituation) {
  CPoliticsWindow* window = OpenOnForeign();
  auto actions = [&] {
    std::vector<int> list;
    for (auto it = window->GetActionList()->Head(); !it.IsNone(); it = it.Next())
      list.push_back(static_cast<CDiplomaticAction*>(it.Get())->GetAction());
    return list;
  };
  // At peace, in no alliance, no access, no pact.
  EXPECT_EQ(actions(), (std::vector<int>{0, 6, 5, 20, 17, 18, 1, 12, 7, 13}));
  // At war: suing for peace and annexing lead, no war, coup or trade is offered.
  BothWays(&CVXDipRelation::m_bAtWar);
  window->InitCountry(foreign);
  std::vector<int> war = actions();
  ASSERT_GE(war.size(), 2u);
  EXPECT_EQ(war[0], 23);
  EXPECT_EQ(war[1], 14);
  for (int absent : {0, 6, 16, 17, 20})
    EXPECT_EQ(window->FindAction(static_cast<VLTDiplomacyAction>(absent)), nullptr) << absent;
}

// Each dialog's validity and the explanation of its action, for the world the row sets up.
TEST_F(PoliticsTest, EveryDialogAnswersIsValidAndItsActionExplainsItself) {
  struct SCase {
    const char* world;
    std::function<void()> setUp;
    VLTDiplomacyAction action;
    std::function<void(CIWAction&)> compose;  // what the player does in the dialog
    bool valid;
    const char* key;  // the explanation's key; null for no text
    bool named;       // the key's text takes the country's name
  };
  auto none = [] {};
  auto nothing = [](CIWAction&) {};
  const SCase cases[] = {
      {"nothing between them", none, DIPLO_DECLARE_WAR, nothing, true, "DIPROL_WAR0", false},
      {"allied", [this] { BothWays(&CVXDipRelation::m_bAllied); }, DIPLO_DECLARE_WAR, nothing, true,
       "DIPROL_WAR2", true},
      {"a non-aggression pact", [this] { BothWays(&CVXDipRelation::m_bNonAggression); },
       DIPLO_DECLARE_WAR, nothing, true, "DIPROL_WAR5", true},
      {"the target is the player's puppet", [this] { foreign->m_pDiplomacy->m_Master = kPlayer; },
       DIPLO_DECLARE_WAR, nothing, true, "DIPROL_WAR6", true},
      {"no amount set", none, DIPLO_OFFER_TA, nothing, false, "DIPROL_TRADE", true},
      {"money given", none, DIPLO_OFFER_TA,
       [](CIWAction& d) {
         static_cast<CIWOfferTradeAgreementAction&>(d).GetSlider(4)->SetValue(5.0f);
       },
       true, "DIPROL_TRADE", true},
      {"the target is a third country's puppet", [this] { foreign->m_pDiplomacy->m_Master = 7; },
       DIPLO_OFFER_TA, nothing, false, "DIPROL_SAT", true},
      {"no agreement chosen",
       [this] {
         Agreement();
         BothWays(&CVXDipRelation::m_bTrade);
       },
       DIPLO_CANCEL_TA, nothing, false, nullptr, false},
      {"an agreement chosen",
       [this] {
         Agreement();
         BothWays(&CVXDipRelation::m_bTrade);
       },
       DIPLO_CANCEL_TA,
       [](CIWAction& d) {
         auto& cancel = static_cast<CIWCancelTradeAgreementAction&>(d);
         cancel.GetList()->OnSelected(cancel.GetList()->Head().Get());
       },
       true, nullptr, false},
      {"no unit chosen, no alliance", none, DIPLO_SEND_EXPEDITIONARY_FORCE, nothing, false,
       "DIPROL_SE_1", false},
      {"trade in goods", none, DIPLO_TRADE, nothing, true, "DIPROL_NEGOT", true},
      {"access asked", none, DIPLO_ASK_FOR_MILITARY_ACCESS, nothing, true, "DIPROL_ASKACC", true},
      {"no money at all", [this] { player->m_Money = 0.0f; }, DIPLO_ASK_FOR_MILITARY_ACCESS,
       nothing, true, "DIPROL_COST", false},
  };
  CVXDiplomacy::ReadDiploCosts();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.world);
    // A fresh world for every row.
    for (CVXDipRelation* relation : {&Rel(player, kForeign), &Rel(foreign, kPlayer)}) {
      relation->m_bAllied = false;
      relation->m_bAtWar = false;
      relation->m_bNonAggression = false;
      relation->m_bTrade = false;
    }
    foreign->m_pDiplomacy->m_Master = 0;
    player->m_Money = 10000.0f;
    c.setUp();
    CPoliticsWindow* window = OpenOnForeign();
    std::unique_ptr<CIWAction> dialog(CIWAction::Create(c.action, kForeign));
    ASSERT_NE(dialog, nullptr);
    c.compose(*dialog);
    EXPECT_EQ(dialog->IsValid(), c.valid);
    const char* text = window->GetCurrentRollover(c.action);
    if (c.key == nullptr) {
      EXPECT_EQ(text, nullptr);
    } else if (std::string(c.key) == "DIPROL_COST") {
      EXPECT_TRUE(StartsWith(text, std::string(TextStrings.GetString("DIPROL_COST")).substr(0, 8)))
          << (text ? text : "null");
    } else {
      const std::string prefix = c.named ? Named(c.key) : TextStrings.GetString(c.key);
      EXPECT_TRUE(StartsWith(text, prefix)) << (text ? text : "null") << " / " << prefix;
    }
    for (CVXTreaty* treaty : treaties_) {
      gGlobal.m_Treaties.Remove(treaty);
      delete treaty;
    }
    treaties_.clear();
  }
}

TEST_F(PoliticsTest, TheFactoryMakesEveryDialogButTheTwoWithout) {
  for (int action = 0; action <= 26; ++action) {
    std::unique_ptr<CIWAction> dialog(
        CIWAction::Create(static_cast<VLTDiplomacyAction>(action), kForeign));
    EXPECT_EQ(dialog == nullptr, action == 22 || action == 26) << action;
    if (dialog) {
      EXPECT_EQ(dialog->action, action);
    }
  }
  // The colour of a chance runs from red to green.
  EXPECT_EQ(gov::ChanceColour(0), iw::Colour(250, 0, 0));
  EXPECT_EQ(gov::ChanceColour(100), iw::Colour(0, 250, 0));
  EXPECT_EQ(gov::ChanceColour(50), iw::Colour(125, 125, 0));
}

TEST_F(PoliticsTest, TheInfoBoxJoinsNamesAndWrapsLongStatements) {
  CVXCountry::ConstructCountry(7);
  ASSERT_NE(CVXCountry::Get(7), nullptr);
  CAllianceMenu box(player);
  std::string text;
  box.AddCountryList(text, std::vector<int>{kPlayer, kForeign, 7}, 0, 99999);
  EXPECT_EQ(text, std::string(player->GetName()) + ", \xA7Y" + foreign->GetName() +
                      TextStrings.GetString("DIAND") + CVXCountry::Get(7)->GetName());
  text.clear();
  box.AddCountryList(text, std::vector<int>{kPlayer, kForeign}, kPlayer, 99999);
  EXPECT_EQ(text, foreign->GetName());
  // A statement wider than 325 pixels: the first line has its icon, the others frame 0.
  std::string longText;
  for (int i = 0; i < 30; ++i) longText += "word ";
  box.Add(longText, ALLIANCE_ENTRY_WAR);
  ASSERT_GE(box.GetSize(), 2);
  auto it = box.Head();
  EXPECT_EQ(static_cast<CVXAllianceEntry*>(it.Get())->GetType(), ALLIANCE_ENTRY_WAR);
  for (it = it.Next(); !it.IsNone(); it = it.Next())
    EXPECT_EQ(static_cast<CVXAllianceEntry*>(it.Get())->GetType(), ALLIANCE_ENTRY_CONTINUED);
  // A country with nothing between it and the world gives an empty box.
  CPoliticsWindow* window = OpenOnForeign();
  EXPECT_TRUE(window->GetInfoBox()->IsEmpty());
}

TEST_F(PoliticsTest, PolicyButtonsAndAMinisterSendTheCountrysCommands) {
  CGameMap::nSelected = 0;
  player->SwitchState(PS_POLITICS);
  CPoliticsWindow* window = Window();
  window->Draw(DRAW_NORMAL);
  player->m_pDomesticPolicy->SetBoostDate(CDate{});
  Sent();
  const int value = player->GetPolicy(POLICY_FREEDOM);
  Tick(window);
  CVXBtn* minus = window->GetPolicyMinus(POLICY_FREEDOM);
  if (!minus->IsDisabled()) {
    std::vector<std::vector<uint8_t>> blocks;
    Click(window, minus);
    ASSERT_EQ(Sent(&blocks), (std::vector<unsigned>{_CVXEVT_REQ_CHANGE_POLICY_}));
    EXPECT_EQ(IntAt(blocks[0], 16), POLICY_FREEDOM);
    EXPECT_EQ(IntAt(blocks[0], 20), value + 1) << "minus asks for one step to the left";
  }
  // The head of state and the head of government are never replaced here.
  EXPECT_FALSE(window->CanReplaceMinister(HeadOfState));
  EXPECT_FALSE(window->CanReplaceMinister(HeadOfGovernment));
  // A candidate of the pool who may hold the chief of staff's post is appointed by a click on
  // his picture; the appointment raises dissent by one.
  auto* candidate = new CMinister;
  candidate->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
  candidate->SetCountry(kPlayer);
  candidate->SetPosition(ChiefOfStaff);
  candidate->SetStartYear(1930);
  candidate->SetCategory(player->GetGovernmentType() >= 0 ? player->GetGovernmentType() : 4);
  player->m_MinisterReplacements.AddTail(
      new CMinisterReplacement{candidate->GetID(), ChiefOfStaff});
  if (window->CanReplaceMinister(ChiefOfStaff)) {
    window->InitCountry(nullptr);
    window->Draw(DRAW_NORMAL);
    Click(window, window->GetMinisterButton(ChiefOfStaff));
    CIWMinisterReplacement* panel = window->GetReplacementPanel();
    ASSERT_NE(panel, nullptr);
    window->Draw(DRAW_NORMAL);
    ASSERT_EQ(panel->GetCandidates()->GetSize(), 1);
    auto* row = static_cast<CIWMinisterSlot*>(panel->GetCandidates()->Head().Get());
    const float dissent = player->m_Dissent;
    Click(window, row->GetPicture());
    EXPECT_EQ(player->m_Ministers[ChiefOfStaff], candidate->GetID());
    EXPECT_EQ(window->GetReplacementPanel(), nullptr);
    gEventScheduler.ProcessAll();
    EXPECT_GE(player->m_Dissent, dissent + 1.0f);
  } else {
    ADD_FAILURE() << "the candidate may not hold the post";
  }
  delete candidate;
}

TEST_F(PoliticsTest, ConfirmedDialogsBecomeTheCountrysCommands) {
  CVXDiplomacy::ReadDiploCosts();
  CPoliticsWindow* window = OpenOnForeign();
  const struct {
    VLTDiplomacyAction action;
    unsigned type;
  } cases[] = {
      {DIPLO_DECLARE_WAR, _CVXEVT_REQ_SETUP_WAR_},
      {DIPLO_ASK_FOR_MILITARY_ACCESS, _CVXEVT_REQ_OFFER_MILITARY_ACCESS_},
      {DIPLO_GUARANTEE_INDEPENDENCE, 207},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    window->InitCountry(foreign);
    player->m_DiplomaticSendDates[kForeign] = CDate{};
    window->Draw(DRAW_NORMAL);
    CDiplomaticAction* row = window->FindAction(c.action);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->IsEnabled());
    Sent();
    ClickRow(window, row);
    Tick(window);  // the next event opens the dialog
    ASSERT_NE(window->GetDialog(), nullptr);
    window->Draw(DRAW_NORMAL);
    Click(window, window->GetOKButton());
    EXPECT_EQ(window->GetDialog(), nullptr);
    EXPECT_EQ(Sent(), (std::vector<unsigned>{c.type}));
  }
}

// The road of a request from end to end: the country is chosen in the list, war is declared in
// its dialog, the host's events make the war, and the window shows it when it looks again.
TEST_F(PoliticsTest, AWarDeclaredByClicksShowsOnceTheHostHasMadeIt) {
  UseTheHost();
  CGameMap::nSelected = 0;
  player->SwitchState(PS_POLITICS);
  CPoliticsWindow* window = Window();
  window->Draw(DRAW_NORMAL);
  CIWCountryInfoSlot* row = nullptr;
  for (auto it = window->GetCountryList()->Head(); !it.IsNone(); it = it.Next())
    if (static_cast<CIWCountryInfoSlot*>(it.Get())->GetCountry() == kForeign)
      row = static_cast<CIWCountryInfoSlot*>(it.Get());
  ASSERT_NE(row, nullptr);
  window->GetCountryList()->SetFirstShown(window->GetCountryList()->Find(row));
  window->Draw(DRAW_NORMAL);
  ClickRow(window, row);
  ASSERT_EQ(window->GetChosenID(), kForeign);
  window->Draw(DRAW_NORMAL);
  ClickRow(window, window->FindAction(DIPLO_DECLARE_WAR));
  Tick(window);
  auto* dialog = dynamic_cast<CIWDeclareWarAction*>(window->GetDialog());
  ASSERT_NE(dialog, nullptr);
  window->Draw(DRAW_NORMAL);
  Click(window, window->GetOKButton());
  ProcessHostEvents();
  EXPECT_TRUE(player->AmIAtWarWith(kForeign));
  EXPECT_TRUE(foreign->AmIAtWarWith(kPlayer));
  // The window rebuilds its lists when it chooses the country again: the war is in the box and
  // peace is the first action.
  Click(window, window->GetOwnShield());
  window->Draw(DRAW_NORMAL);
  ClickRow(window, row);
  ASSERT_EQ(window->GetChosenID(), kForeign);
  ASSERT_NE(window->FindAction(DIPLO_SUE_FOR_PEACE), nullptr);
  EXPECT_EQ(static_cast<CDiplomaticAction*>(window->GetActionList()->Head().Get())->GetAction(),
            DIPLO_SUE_FOR_PEACE);
  bool war = false;
  for (auto it = window->GetInfoBox()->Head(); !it.IsNone(); it = it.Next()) {
    auto* line = static_cast<CVXAllianceEntry*>(it.Get());
    war = war || line->GetType() == ALLIANCE_ENTRY_WAR;
  }
  EXPECT_TRUE(war);
}

TEST_F(PoliticsTest, AWhitePeaceIsOfferedFromTheChoicePage) {
  UseTheHost();
  CPoliticsWindow* window = OpenOnForeign();
  window->Draw(DRAW_NORMAL);
  ClickRow(window, window->FindAction(DIPLO_DECLARE_WAR));
  Tick(window);
  window->Draw(DRAW_NORMAL);
  Click(window, window->GetOKButton());
  ProcessHostEvents();
  ASSERT_TRUE(player->AmIAtWarWith(kForeign));
  player->m_DiplomaticSendDates[kForeign] = CDate{};
  window->InitCountry(foreign);
  window->Draw(DRAW_NORMAL);
  CDiplomaticAction* sue = window->FindAction(DIPLO_SUE_FOR_PEACE);
  ASSERT_NE(sue, nullptr);
  ASSERT_TRUE(sue->IsEnabled());
  ClickRow(window, sue);
  Tick(window);
  auto* peace = dynamic_cast<CIWPeaceAction*>(window->GetDialog());
  ASSERT_NE(peace, nullptr);
  EXPECT_FALSE(peace->AllowOkCancel());
  EXPECT_TRUE(peace->WantsWide());
  window->Draw(DRAW_NORMAL);
  Sent();
  Click(window, peace->GetChoiceButton(1));
  EXPECT_EQ(window->GetDialog(), nullptr);
  // The host carries the request out at once: the offer goes to the enemy and the player waits
  // before sending it another.
  EXPECT_EQ(Sent(), (std::vector<unsigned>{_CVXEVT_OFFER_PEACE_, _CVXEVT_SET_SEND_DATE_}));

  // On the detail page the band below the terms names the first province on the table.
  CIWPeaceAction detail(DIPLO_SUE_FOR_PEACE, kForeign, "gfx\\interface\\bg_peace.bmp");
  detail.ChangeMode(PEACE_DETAIL);
  detail.MoveTo(376, 104);
  EXPECT_EQ(detail.GetInstantRollover(376 + 30, 104 + 270), nullptr) << "nothing on the table";
  detail.GetChosen()->AddEntry(
      new CVXSpoil("Brivel", "", 10, abroad, detail.GetChosen(), detail.GetEligible()));
  char province[128];
  std::snprintf(province, sizeof province, TextStrings.GetString("POROLLPROV"), "Brivel");
  const std::string named =
      province +
      std::string(TextStrings.GetString(detail.IsDemanding() ? "POROLLDEMAND" : "POROLLOFFER"));
  EXPECT_EQ(std::string(detail.GetInstantRollover(376 + 30, 104 + 270)), named);
  EXPECT_EQ(detail.GetInstantRollover(376 + 200, 104 + 270), nullptr);
}

// A trade agreement offered by clicks is made once the partner's acceptance has reached the
// host; the production window then lists it.
TEST_F(PoliticsTest, AnAgreementOfferedByClicksIsMadeWhenThePartnerAccepts) {
  UseTheHost();
  player->m_DiplomaticSendDates[kForeign] = CDate{};
  CPoliticsWindow* window = OpenOnForeign();
  CDiplomaticAction* row = window->FindAction(DIPLO_OFFER_TA);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->IsEnabled());
  ClickRow(window, row);
  Tick(window);
  auto* offer = dynamic_cast<CIWOfferTradeAgreementAction*>(window->GetDialog());
  ASSERT_NE(offer, nullptr);
  window->Draw(DRAW_NORMAL);
  EXPECT_FALSE(offer->IsValid()) << "nothing is traded yet";
  Click(window, offer->GetSlider(RESOURCE_MONEY)->GetRightArrow());
  Tick(window);
  ASSERT_TRUE(offer->IsValid());
  window->Draw(DRAW_NORMAL);
  const CTradeDeal deal = *offer->GetTradeDeal();
  Sent();
  Click(window, window->GetOKButton());
  EXPECT_EQ(window->GetDialog(), nullptr);
  // The host has passed the offer on at once; nothing is agreed before the partner answers.
  Sent();
  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
    auto* treaty = dynamic_cast<CVXTreaty*>(it.Get());
    if (treaty && treaty->m_Kind == TREATY_TRADE) {
      EXPECT_FALSE(treaty->m_First == kPlayer || treaty->m_Second == kPlayer)
          << "no agreement before the answer";
    }
  }
  // The partner's answer window accepts the deal it was sent.
  foreign->AcceptTrade(kPlayer, deal);
  ProcessHostEvents();
  CVXTreaty* made = nullptr;
  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next())
    if (auto* treaty = dynamic_cast<CVXTreaty*>(it.Get());
        treaty && treaty->m_Kind == TREATY_TRADE &&
        (treaty->m_First == kPlayer || treaty->m_Second == kPlayer))
      made = treaty;
  ASSERT_NE(made, nullptr);
  treaties_.push_back(made);  // cleared with the test
  EXPECT_TRUE(Rel(player, kForeign).m_bTrade);
  player->SwitchState(PS_PRODUCTION);
  auto* production = static_cast<CProductionWindow*>(player->GetWindow(PS_PRODUCTION));
  ASSERT_EQ(production->GetTradeList()->GetSize(), 1);
  EXPECT_EQ(static_cast<CIWTreatyInfoSlot*>(production->GetTradeList()->Head().Get())->GetTreaty(),
            made);
}

// A computer-led partner weighs the deal on the table: money it is given and nothing asked
// in return is a deal it always takes (nothing it gives costs it anything); money asked of it
// with nothing given is one it never takes (it gains nothing), and so is an empty table.
TEST_F(PoliticsTest, TheNegotiationsShowTheComputerPartnersChance) {
  gCountryControl[kForeign] = CONTROL_COMPUTER;
  foreign->m_Money = 10000.0f;
  const float moneyValue = gGlobal.m_ResourceValueMods[RESOURCE_MONEY];
  gGlobal.m_ResourceValueMods[RESOURCE_MONEY] = 1.0f;
  auto chanceOf = [&](int ourMoney, int theirMoney) {
    CIWNegotiationsAction deal(DIPLO_TRADE, kForeign,
                               "gfx\\interface\\bg_action_big_negotiations.bmp");
    deal.MoveTo(376, 104);
    // The sixth slider of each side is money.
    deal.GetOurSide()->GetSlider(5)->SetValue(static_cast<float>(ourMoney));
    deal.GetTheirSide()->GetSlider(5)->SetValue(static_cast<float>(theirMoney));
    deal.Draw(DRAW_NORMAL);
    return deal.GetChance();
  };
  EXPECT_EQ(chanceOf(200, 0), 100);
  EXPECT_EQ(chanceOf(0, 200), 0);
  EXPECT_EQ(chanceOf(0, 0), 0);
  gGlobal.m_ResourceValueMods[RESOURCE_MONEY] = moneyValue;
  gCountryControl[kForeign] = CONTROL_REMOTE;
}

TEST_F(PoliticsTest, TheVassalAndForceDialogsNeedAChoice) {
  CIWVassalAction vassal(DIPLO_LIBERATE_NATION, kPlayer,
                         "gfx\\interface\\bg_action_negotiations.bmp");
  EXPECT_EQ(vassal.target, 0);
  EXPECT_FALSE(vassal.IsValid());
  CIWSendForceAction force(DIPLO_SEND_EXPEDITIONARY_FORCE, kForeign,
                           "gfx\\interface\\bg_action_negotiations.bmp");
  EXPECT_FALSE(force.IsValid());
}

}  // namespace
