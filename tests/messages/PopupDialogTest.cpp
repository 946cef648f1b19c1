// The answer popups: icon or open box by the type's settings, opening by a click, answers by
// keys through the interface's routing, expiry and lapsed proposals, and each answer sent once.
#include <gtest/gtest.h>

#include "country/Country.h"
#include "graphics/GenericButton.h"
#include "graphics/Sprite.h"
#include "messages/MessageProp.h"
#include "messages/PopupDialog.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/PeaceOffer.h"
#include "politics/TradeDeal.h"
#include "session/EventClasses.h"
#include "session/Scheduler.h"
#include "session/timer.h"
#include "tests/messages/MessagesFixture.h"

namespace {

// The host's diplomacy server as the answers reach it: each request written down as "kind country
// yes|no", the country being the proposer (the local player is country 18), and the metal of a
// traded deal.
class AnswerRecorder : public CVXStaticObject {
 public:
  // The id DIPLOMACY_SERVER makes this object pass for the host's diplomacy server; PopupTest's
  // server lookup returns it for whatever object is asked for.
  AnswerRecorder() : CVXStaticObject(DIPLOMACY_SERVER) {}
  // Requests delivered straight to the server arrive here, while those left in the scheduler are
  // fed to Record by PopupTest::Answers(). Both ways write the same list, so a test need not know
  // which way an answer went.
  int Update(CVXEvent* event) override {
    Record(event);
    return 3;
  }
  void Record(CVXEvent* event) {
    const unsigned type = event->GetType();
    // Picks the country that is not the player, whichever field it stands in: (18, 40) and (40,
    // 18) both give 40. This lets one expected text serve requests that name the two sides in
    // different orders.
    auto other = [](uint32_t a, uint32_t b) { return int(a == 18 ? b : a); };
    auto line = [&](const char* kind, int country, bool yes) {
      answers.push_back(std::string(kind) + " " + std::to_string(country) + (yes ? " yes" : " no"));
    };
    if (type == _CVXEVT_DIPLOMATIC_EVENT_) {
      const CVXDiplomaticEventData* d = static_cast<CVXDiplomaticEvent*>(event)->GetBlock();
      // An action outside the three known ones is still written down, as "diplomacy", so an
      // unexpected request fails a test's comparison instead of going unnoticed.
      const char* kind = d->action == DIPLO_OFFER_NON_AGGRESSION ? "nap"
                         : d->action == DIPLO_DEMAND_TERRITORY   ? "claims"
                         : d->action == DIPLO_TRADE              ? "trade"
                                                                 : "diplomacy";
      // Each trade overwrites the amount, so it belongs to the last trade recorded.
      if (d->action == DIPLO_TRADE) metal = d->metal;
      // Only kind 2 counts as an acceptance; a diplomatic event of another kind is written as
      // "no".
      line(kind, other(d->fromCountry, d->toCountry), d->kind == 2);
    } else if (type == _CVXEVT_REQ_SET_ANNEXATION_ || type == _CVXEVT_REQ_DECLINE_ANNEXATION_) {
      const auto* d = static_cast<CVXAnnexationEvent*>(event)->GetBlock();
      // Accepting and declining carry the same data block here, so the event type alone decides
      // between yes and no.
      line("annex", other(d->annexing, d->annexed), type == _CVXEVT_REQ_SET_ANNEXATION_);
    } else if (type == _CVXEVT_REQ_ACCEPT_MILITARY_ACCESS_ ||
               type == _CVXEVT_REQ_DECLINE_MILITARY_ACCESS_) {
      const auto* d = static_cast<CVXTwoCountryEvent*>(event)->GetBlock();
      line("access", other(d->otherCountry, d->country),
           type == _CVXEVT_REQ_ACCEPT_MILITARY_ACCESS_);
    } else if (type == _CVXEVT_REQ_JOIN_ALLIANCE_ || type == _CVXEVT_REQ_DECLINE_ALLIANCE_JOIN_ ||
               type == _CVXEVT_REQ_DECLINE_ALLIANCE_OFFER_) {
      // The player lets another join (the player first), or joins another's alliance itself.
      const auto* d = static_cast<CVXAllianceEvent*>(event)->GetBlock();
      // An accepted join uses one event type for both directions, so the block has to tell them
      // apart. With otherCountry 18 and country 40 the player lets 40 in, "join 40 yes"; with
      // otherCountry 40 and country 18 the player accepts an invitation, "invite 40 yes". The two
      // refusals have types of their own and need no such check.
      const bool join = type == _CVXEVT_REQ_DECLINE_ALLIANCE_JOIN_ ||
                        (type == _CVXEVT_REQ_JOIN_ALLIANCE_ && d->otherCountry == 18);
      line(join ? "join" : "invite", other(d->otherCountry, d->country),
           type == _CVXEVT_REQ_JOIN_ALLIANCE_);
    } else if (type == _CVXEVT_REQ_ACCEPT_PEACE_ || type == _CVXEVT_REQ_DECLINE_PEACE_) {
      const auto* d = static_cast<CVXPeaceOfferEvent*>(event)->GetBlock();
      line("peace", other(d->otherCountry, d->country), type == _CVXEVT_REQ_ACCEPT_PEACE_);
    }
  }
  // Grows through the whole test and is not cleared between checks, so later expectations repeat
  // the earlier answers.
  std::vector<std::string> answers;
  float metal = 0;
};

// Sets up the proposer, country 40, and a recording server for popups that the player, country 18,
// answers. A popup built with new enters the player's list by itself; it goes when it is answered,
// when Offer deletes it, or in TearDown.
class PopupTest : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    sServer = &server;
    // The lambda captures nothing and finds the recorder through the static sServer. TearDown
    // clears both, since the recorder dies with the fixture and a later test must not reach it.
    CVXStaticObject::SetServerLookup([]() -> CVXStaticObject* { return sServer; });
    other = new CVXCountry;
    other->Create(StaticID(ID_COUNTRY, 40));
    CVXCountry::_pCountry[40] = other;
  }
  void TearDown() override {
    CSpriteList& popups = (*player)->GetPopups();
    // Nothing in this loop takes the popup off the player's list, so the loop relies on the popup
    // leaving that list when it is deleted. The window list is cleared of it first, as an open
    // popup stands in both lists. All this must come before the base TearDown, which destroys the
    // interface.
    while (!popups.IsEmpty()) {
      auto* popup = static_cast<CPopupDialog*>(*popups.Head());
      ui->GetWindowList().Remove(popup);
      delete popup;
    }
    CVXCountry::_pCountry[40] = nullptr;
    delete other;
    CVXStaticObject::SetServerLookup(nullptr);
    sServer = nullptr;
    MessagesTest::TearDown();
  }
  // The answers the host got, the queued ones delivered first.
  std::vector<std::string> Answers() {
    // Draining the queue here stands in for the scheduler's own delivery. A popped event belongs
    // to the caller and is deleted once recorded. The result holds every answer since the test
    // began, so a second call shows whether anything was sent twice.
    while (!gEventScheduler.IsEmpty()) {
      CVXEvent* event = gEventScheduler.Pop();
      server.Record(event);
      delete event;
    }
    return server.answers;
  }
  // The player's popups, in its list's order.
  std::vector<CPopupDialog*> Popups() const {
    // The list holds sprites, so the cast below is valid only while nothing but popups is put into
    // it.
    std::vector<CPopupDialog*> popups;
    for (auto it = (*player)->GetPopups().Head(); !it.IsNone(); it = it.Next())
      if (!it.IsRemoved()) popups.push_back(static_cast<CPopupDialog*>(*it));
    return popups;
  }
  // The player's list offers the event to its popup; 1 deletes it, as the list would.
  static int Offer(CPopupDialog* popup, CVXEvent* event) {
    // After a result of 1 the popup is gone and the caller must not touch it again. Tests that
    // still need the object call Update directly.
    const int result = popup->Update(event);
    if (result == 1) delete popup;
    return result;
  }
  static std::unique_ptr<CVXAnimTickEvent> Ticks(int ticks) {
    // The animation event carries its elapsed ticks in its block, so a test can let any span pass
    // in one call.
    auto event = std::make_unique<CVXAnimTickEvent>(_CVXEVT_TICK_ANIMATIONS_, NOID);
    event->GetBlock()->ticks = static_cast<uint32_t>(ticks);
    return event;
  }
  static inline CVXStaticObject* sServer = nullptr;
  AnswerRecorder server;
  CVXCountry* other = nullptr;
};

TEST_F(PopupTest, IconOpensByAClickAndReturnAccepts) {
  auto* popup = new CVXAnswerNonAggressionWindow(40);
  EXPECT_EQ(Popups(), std::vector<CPopupDialog*>{popup});
  // Log only by default: an icon, not a window.
  EXPECT_TRUE(popup->IsSmall());
  EXPECT_FALSE(ui->GetWindowList().Contains(popup));
  // One sound when the popup appears; a trade offer plays another id, 24 instead of 31.
  EXPECT_EQ(Sounds(), std::vector<int>{31});
  // Keys do not reach an icon.
  EXPECT_EQ(popup->Update(inputtest::Key(13).get()), 0);
  CPopupDialog::SetColumn(640 - 48, 44);
  // Drawing comes before the click because the icon's place is checked, and then hit, after the
  // column has been set. The click at (600, 80) lies 8 right of and 10 below the icon's corner at
  // (592, 70).
  popup->Draw(DRAW_NORMAL);
  EXPECT_EQ(popup->GetIcon()->GetX(), 592);
  EXPECT_EQ(popup->GetIcon()->GetY(), 70);
  EXPECT_EQ(popup->Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, 600, 80).get()), 3);
  EXPECT_FALSE(popup->IsSmall());
  EXPECT_TRUE(ui->GetWindowList().Contains(popup));
  // Now that the popup is in the window list, the key can go through the interface manager instead
  // of straight to Update. The answer removes the popup, so only the lists are looked at
  // afterwards.
  EXPECT_EQ(Send(inputtest::Key(13)), 3);
  EXPECT_EQ(Answers(), std::vector<std::string>{"nap 40 yes"});
  EXPECT_TRUE(Popups().empty());
}

TEST_F(PopupTest, TabTypesOpenAtOnceAndEscapeDeclines) {
  // The mode has to be set before the popup is built, since the very next check expects it open
  // already. The base fixture puts every type back to its default.
  CMessageHandler::_MessType[MT_ANNEXTOUS].SetMode(MODE_BOX);
  auto* popup = new CVXAnswerOfferAnnexationWindow(40);
  EXPECT_FALSE(popup->IsSmall());
  EXPECT_TRUE(ui->GetWindowList().Contains(popup));
  EXPECT_EQ(Send(inputtest::Key(14)), 3);
  EXPECT_EQ(Answers(), std::vector<std::string>{"annex 40 no"});
}

TEST_F(PopupTest, TerritoryDemandHasNoAcceptKey) {
  other->m_Claims[18] = true;
  CMessageHandler::_MessType[MT_DEMTERR].SetMode(MODE_BOX);
  auto* popup = new CVXAnswerDemandTerritoryWindow(40);
  // The result is not checked, only the effect: no request goes out and the window stays open for
  // the click below.
  Send(inputtest::Key(13));
  EXPECT_TRUE(Answers().empty());
  EXPECT_TRUE(ui->GetWindowList().Contains(popup));
  // Clicking accept answers.
  CVXGenericButton* accept = popup->GetAccept();
  // Aims at the middle of the button, and Click sends both the press and the release through the
  // interface.
  Click(accept->GetX() + accept->GetWidth() / 2, accept->GetY() + accept->GetHeight() / 2);
  EXPECT_EQ(Answers(), std::vector<std::string>{"claims 40 yes"});
}

TEST_F(PopupTest, OpenLayoutDrawnIntoTheBox) {
  CMessageHandler::_MessType[MT_ACCTOUS].SetMode(MODE_BOX);
  auto* popup = new CVXAnswerOfferMilitaryAccessWindow(40);
  EXPECT_EQ(popup->GetWidth(), 320);
  CWindow::ClearSBuffer();
  popup->Draw(DRAW_NORMAL);
  // Centres are measured from the popup's left edge, so the check holds wherever the window is
  // placed.
  for (auto [button, centre] :
       {std::pair{popup->GetAccept(), 254}, std::pair{popup->GetDecline(), 58}}) {
    EXPECT_EQ(button->GetX() - popup->GetX() + button->GetWidth() / 2, centre);
    // Both rows use the accept button's height, so the two tops must line up: each button starts
    // at the popup's height less 16 less the height of accept.
    EXPECT_EQ(button->GetY() - popup->GetY() + popup->GetAccept()->GetHeight(),
              popup->GetHeight() - 16);
  }
}

TEST_F(PopupTest, UnopenedIconPulsesAfterSevenDaysThenDeclinesOnce) {
  auto* popup = new CVXAnswerNonAggressionWindow(40);
  CDate date = gpTimer->GetDate();
  // Seven days on: not yet past the expiry.
  date.AddDays(7);
  gpTimer->SetDate(date);
  // Exactly seven days is still within the term, so even 400 ticks leave the pulse count at 0. The
  // same amount would end the popup once the term is over.
  EXPECT_EQ(Offer(popup, Ticks(400).get()), 0);
  EXPECT_EQ(popup->GetPulseTicks(), 0);
  date.AddHours(1);
  gpTimer->SetDate(date);
  // One hour past the term the pulse starts counting from 0. After 200 ticks the icon is still
  // there; 121 more make 321 and end it, with the refusal sent on the way out.
  EXPECT_EQ(Offer(popup, Ticks(200).get()), 0);
  EXPECT_EQ(popup->GetPulseTicks(), 200);
  EXPECT_EQ(Offer(popup, Ticks(121).get()), 1);
  EXPECT_EQ(Answers(), std::vector<std::string>{"nap 40 no"});
}

TEST_F(PopupTest, OpenPopupsNeverExpireAndLapsedOnesDeclineOnce) {
  CMessageHandler::_MessType[MT_NAGGWE].SetMode(MODE_BOX);
  auto* popup = new CVXAnswerNonAggressionWindow(40);
  CDate date = gpTimer->GetDate();
  date.AddDays(30);
  gpTimer->SetDate(date);
  // Thirty days and 1000 ticks would both be more than enough to end an icon, so only the open
  // state keeps this popup alive.
  EXPECT_EQ(popup->Update(Ticks(1000).get()), 0);
  EXPECT_TRUE(Answers().empty());
  // The proposer is gone: both lists ask, one answer goes out.
  CVXCountry::_pCountry[40] = nullptr;
  // Update is called directly because Offer would delete the popup at the first 1. The object has
  // to survive for the second request and for the tool tip; TearDown deletes it from the player's
  // list.
  EXPECT_EQ(popup->Update(inputtest::Tick().get()), 1);
  EXPECT_EQ(popup->Update(inputtest::Tick().get()), 1);
  EXPECT_EQ(Answers(), std::vector<std::string>{"nap 40 no"});
  // Its tool tip names nobody now.
  EXPECT_STREQ(popup->GetRollover(), "Non-aggression offered by ");
}

TEST_F(PopupTest, RightClickOnAnOpenPopupOpensItsSettings) {
  CMessageHandler::_MessType[MT_ACCTOUS].SetMode(MODE_BOX);
  auto* popup = new CVXAnswerOfferMilitaryAccessWindow(40);
  EXPECT_EQ(popup->Update(
                inputtest::Mouse(_CVXEVT_MOUSERBUP_, popup->GetX() + 50, popup->GetY() + 20).get()),
            3);
  auto* prop = Front<CMessageProp>();
  ASSERT_NE(prop, nullptr);
  // The settings window must be for the type of the popup that was clicked.
  EXPECT_EQ(prop->GetType(), MT_ACCTOUS);
}

// Alliance popups need the registry of dynamic objects to find their alliance.
class AlliancePopupTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    alliance = new CVXAlliance;
    alliance->Init();
    // The qualified call uses the base class's Create, which needs nothing but a fresh id. The
    // popups are given only this id, not a pointer.
    alliance->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    // Kept as a copy, so a test can go on using the id after it has deleted the alliance.
    id = alliance->GetID();
  }
  void TearDown() override {
    // The countries' pointers are cleared before the alliance is deleted. A test that deletes it
    // early sets the member to null, which makes the delete here harmless. Leftover popups are
    // deleted after it, by PopupTest::TearDown.
    other->m_pAlliance = nullptr;
    (*player)->m_pAlliance = nullptr;
    delete alliance;
    PopupTest::TearDown();
  }
  CVXAlliance* alliance = nullptr;
  DynamicID id;
};

TEST_F(AlliancePopupTest, AJoinRequestOpensAtOnceAndAnswersWhileTheAllianceStands) {
  alliance->AddParticipant(18);
  // The id names the alliance and 40 the country that asks to join it.
  auto* popup = new CVXAnswerJoinWindow(id, 40);
  EXPECT_FALSE(popup->IsSmall());
  EXPECT_EQ(popup->GetStrip()->GetFrame(), 3);
  EXPECT_EQ(Send(inputtest::Key(13)), 3);
  EXPECT_EQ(Answers(), std::vector<std::string>{"join 40 yes"});
  // The asker found another alliance meanwhile: the request lapses and is declined.
  auto* lapsed = new CVXAnswerJoinWindow(id, 40);
  other->m_pAlliance = alliance;
  // Nobody has pressed a key: one tick is enough for the popup to notice that 40 now belongs to an
  // alliance, decline and ask for its removal.
  EXPECT_EQ(Offer(lapsed, Ticks(1).get()), 1);
  EXPECT_EQ(Answers(), (std::vector<std::string>{"join 40 yes", "join 40 no"}));
  // An alliance gone takes the popup away without an answer.
  other->m_pAlliance = nullptr;
  auto* orphan = new CVXAnswerJoinWindow(id, 40);
  delete alliance;
  alliance = nullptr;
  // Even the tool tip must cope with an id that no longer leads to an alliance; it comes out
  // empty.
  EXPECT_STREQ(orphan->GetRollover(), "");
  EXPECT_EQ(Offer(orphan, Ticks(1).get()), 1);
  EXPECT_EQ(Answers().size(), 2u);
}

TEST_F(AlliancePopupTest, AnInvitationComesFromTheLeaderAndLapsesWithWar) {
  alliance->AddParticipant(40);
  // Only the alliance is passed in. The proposer 40 in the answer comes from its participants,
  // where 40 is the only one.
  auto* popup = new CVXAnswerInvitationWindow(id);
  EXPECT_FALSE(popup->IsSmall());
  EXPECT_EQ(popup->GetStrip()->GetFrame(), 0);
  EXPECT_EQ(Send(inputtest::Key(14)), 3);
  EXPECT_EQ(Answers(), std::vector<std::string>{"invite 40 no"});
  // The player already belongs to this alliance: the invitation has lapsed.
  auto* lapsed = new CVXAnswerInvitationWindow(id);
  (*player)->m_pAlliance = alliance;
  EXPECT_EQ(Offer(lapsed, Ticks(1).get()), 1);
  EXPECT_EQ(Answers(), (std::vector<std::string>{"invite 40 no", "invite 40 no"}));
  (*player)->m_pAlliance = nullptr;
  // An alliance without participants builds nothing, stays an icon and answers nothing.
  alliance->Participants().RemoveAll();
  auto* empty = new CVXAnswerInvitationWindow(id);
  EXPECT_TRUE(empty->IsSmall());
  // The refusing key brings 0 and no request, as the popup is an icon without a proposer to
  // answer.
  EXPECT_EQ(Offer(empty, inputtest::Key(14).get()), 0);
  EXPECT_EQ(Answers().size(), 2u);
}

// The player's country, at war with the proposer while the object lives.
struct PlayerAtWar {
  // The work sits in Make because a fatal gtest assertion returns from its function, which is
  // allowed in a void function but not in a constructor.
  explicit PlayerAtWar(CVXCountry* country) : player(*country) { Make(); }
  void Make() {
    player.SetName("Elbonia");
    ASSERT_NE(player.m_pDiplomacy, nullptr);
    player.m_pDiplomacy->m_Relations[40].m_bAtWar = true;
  }
  // Ends the war when the test's scope closes, before TearDown runs.
  ~PlayerAtWar() { player.m_pDiplomacy->m_Relations[40].m_bAtWar = false; }
  CVXCountry& player;
};

TEST_F(AlliancePopupTest, PeaceTermsListTheGrantsAndWhoMakesPeace) {
  other->SetName("Ruritania");
  PlayerAtWar war(player->Get());
  CVXPeaceOffer offer;
  offer.m_bAccess = true;
  offer.m_bDisarm = true;
  offer.m_bSeparateFrom = true;
  // The granted terms come first, one sentence each, then a line with the two sides, proposer
  // first. A separate peace turns only the proposer's half into "alone".
  EXPECT_EQ(CVXAnswerOfferPeaceWindow::Terms(offer, 40, 18),
            "Military access is granted. The army is disarmed. \n(Ruritania alone / Elbonia and "
            "its allies)");
  offer.m_bAccess = offer.m_bDisarm = offer.m_bSeparateFrom = false;
  // Without grants the text starts directly with the line break before the two sides.
  EXPECT_EQ(CVXAnswerOfferPeaceWindow::Terms(offer, 40, 18),
            "\n(Ruritania and its allies / Elbonia and its allies)");
}

TEST_F(AlliancePopupTest, APeaceOfferOpensWithoutAnAcceptKeyAndLapsesWithTheWar) {
  other->SetName("Ruritania");
  PlayerAtWar war(player->Get());
  auto* offer = new CVXPeaceOffer;
  offer->m_Score = 5;
  // The popup gets the offer's id, so the offer needs a registered one first.
  offer->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
  auto* popup = new CVXAnswerOfferPeaceWindow(offer->GetID(), 40);
  EXPECT_FALSE(popup->IsSmall());
  EXPECT_STREQ(popup->GetRollover(), "Peace offered by Ruritania");
  Send(inputtest::Key(13));
  EXPECT_TRUE(Answers().empty());
  EXPECT_EQ(Send(inputtest::Key(14)), 3);
  EXPECT_EQ(Answers(), std::vector<std::string>{"peace 40 no"});
  // Peace made otherwise: the popup declines by itself, the proposer still being there.
  auto* lapsed = new CVXAnswerOfferPeaceWindow(offer->GetID(), 40);
  // Only the war flag changes; country 40 and the offer both remain, so the lapse can come from
  // nothing else.
  war.player.m_pDiplomacy->m_Relations[40].m_bAtWar = false;
  EXPECT_EQ(Offer(lapsed, Ticks(1).get()), 1);
  EXPECT_EQ(Answers(), (std::vector<std::string>{"peace 40 no", "peace 40 no"}));
  // The test built the offer and deletes it, after both popups are done with it.
  delete offer;
}

TEST_F(AlliancePopupTest, TradeSidesListWhatEachGives) {
  CVXDiplomaticEventData deal{};
  // Zeroed list entries would not do: each is set to 0xFFFFFFFF, and with that the deal reads as
  // "nothing".
  for (auto& list : deal.lists)
    for (uint32_t& id : list) id = 0xFFFFFFFFu;
  EXPECT_EQ(CVXAnswerTradeWindow::SideText(deal, true), "nothing");
  deal.metal = 10.0f;
  deal.energy = 2.0f;
  deal.oil = -5.5f;
  // The sign tells who gives: positive amounts belong to one side and negative ones to the other,
  // shown without their sign. Oil at -5.5 is therefore missing here and appears as "5.5 Oil" for
  // the other side.
  EXPECT_EQ(CVXAnswerTradeWindow::SideText(deal, true), "10.0 Metal and 2.0 Energy");
  EXPECT_EQ(CVXAnswerTradeWindow::SideText(deal, false), "5.5 Oil");
}

TEST_F(AlliancePopupTest, ATradeOfferWaitsAsAnIconAndSendsTheDeal) {
  CVXDiplomaticEventData offer{};
  offer.metal = 12.5f;
  auto* popup = new CVXAnswerTradeWindow(40, offer);
  EXPECT_TRUE(popup->IsSmall());
  EXPECT_EQ(popup->GetStrip()->GetFrame(), 8);
  EXPECT_EQ(Sounds(), std::vector<int>{24});
  CPopupDialog::SetColumn(640 - 48, 44);
  popup->Draw(DRAW_NORMAL);
  EXPECT_EQ(popup->Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, 600, 80).get()), 3);
  EXPECT_EQ(Send(inputtest::Key(13)), 3);
  EXPECT_EQ(Answers(), std::vector<std::string>{"trade 40 yes"});
  // The amount travels back with the acceptance, so the answer carries the deal itself and not
  // just a yes.
  EXPECT_FLOAT_EQ(server.metal, 12.5f);
}

}  // namespace
