// The diplomacy server on the host: each request as the events it issues, in the order every
// machine applies them; forged and refused requests issue nothing.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../tools/GeneratedDataFolder.h"
#include "PoliticsTestSupport.h"
#include "core/File.h"
#include "core/Random.h"
#include "map/Province.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/DiplomacyServer.h"
#include "politics/War.h"
#include "session/CountryCreationInfo.h"
#include "session/EventClasses.h"
#include "session/EventHooks.h"
#include "session/Global.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"

namespace {

// What reached the countries: "type>receiver", and for two-country and diplomatic events the
// fields that matter.
std::vector<std::string> gIssued;

// Takes the place of the countries as receiver: Lookup hands it out for whatever id is asked, so
// events sent to countries are noted here instead of being applied. The countries keep the state
// the test gave them, and one request after another can be decided from the same starting point.
class Recorder : public CVXStaticObject {
 public:
  Recorder() : CVXStaticObject(StaticID(ID_COUNTRY, 0)) {}
  // Turns an event into a line such as "254>5": type 254, received by country 5. The number is
  // taken from the event's receiver because this one object answers for all ids. Lines are added
  // in order of arrival, and the tests compare that order too.
  int Update(CVXEvent* event) override {
    std::string line =
        std::to_string(event->GetType()) + ">" + std::to_string(event->GetReceiver().number);
    if (event->GetType() == _CVXEVT_SET_SEND_DATE_) {
      // A send date also shows its target and whether it matches the current date plus seven days.
      // A block naming 5, sent to 4 and due on time, gives "166>4 to 5 in 7 days".
      const auto* b = static_cast<CVXSetAllowedToSendDateEvent*>(event)->GetBlock();
      CDate due = CVXGame::GetCurrentDate();
      due.AddDays(7);
      line += " to " + std::to_string(b->country) +
              (b->date.GetHours() == due.GetHours() ? " in 7 days" : " at another date");
    }
    gIssued.push_back(line);
    last_ = event;
    // The block is copied, so its fields can be checked after the event has been processed. A
    // later diplomatic event overwrites the copy; events of other types leave it as it was.
    if (event->GetType() == _CVXEVT_DIPLOMATIC_EVENT_)
      lastDiplomatic_ = *static_cast<CVXDiplomaticEvent*>(event)->GetBlock();
    // These pile up across calls of Decide, which clears only gIssued, so a test can send several
    // declarations and compare them together.
    if (event->GetType() == _CVXEVT_EXEC_SETUP_WAR_ ||
        event->GetType() == _CVXEVT_THEY_DECLARE_WAR_)
      words_.push_back(static_cast<CVXWarEvent*>(event)->GetBlock()->zero);
    if (event->GetType() == _CVXEVT_EXEC_CREATE_PEACE_OFFER_) {
      // Kept as the server sent them, which can differ from what the request asked for.
      const auto* b = static_cast<CVXCreatePeaceOfferEvent*>(event)->GetBlock();
      offerScope_[0] = b->separateOffering;
      offerScope_[1] = b->separateOther;
      offerPairs_ = b->count;
    }
    return 3;
  }
  CVXEvent* last_ = nullptr;
  CVXDiplomaticEventData lastDiplomatic_{};
  int offerScope_[2] = {};
  int offerPairs_ = 0;
  std::vector<uint32_t> words_;  // the words each declaration carries for the attacked player
};
Recorder* gRecorder = nullptr;
// Ignores the id and gives the recorder, or null once TearDown has cleared gRecorder.
CVXStaticObject* Lookup(uint32_t) { return gRecorder; }

using HostSession = FakeSession;
// Read by the callback that Session installs each time the server asks who sent a request, so a
// test can change the requester by assigning here without calling Session again.
int gRequester = -1;

class DiplomacyServerTest : public PoliticsTest {
 protected:
  void SetUp() override {
    PoliticsTest::SetUp();
    for (int id : {4, 5, 6}) Make(id);
    // The recorder must exist and be in gRecorder before an event is let out, because Lookup is
    // how the events find their receiver.
    recorder_ = new Recorder;
    gRecorder = recorder_;
    CVXStaticObject::SetCountryLookup(&Lookup);
    gIssued.clear();
    // A fixed seed makes the rolls of a test the same on each run.
    vxsrand(1);
  }
  void TearDown() override {
    // Queued events go first, while the recorder they would be delivered to still exists. The
    // network pointer is cleared because it may point at session_, which dies with this fixture.
    gEventScheduler.Erase();
    gpEventNetwork = nullptr;
    gWorldLinks.RequesterCountry = nullptr;
    InstallCountryLinks();
    gRecorder = nullptr;
    delete recorder_;
    PoliticsTest::TearDown();
  }
  // Hands the request to the server and lets the queued events out.
  std::vector<std::string> Decide(CVXEvent* request) {
    // Takes ownership of the request. The server only queues its events; they reach the recorder
    // in ProcessAll, after the request is deleted. Events that were already waiting in the queue
    // come out in the same call and show up in the result.
    gIssued.clear();
    DiplomacyServer().Update(request);
    delete request;
    gEventScheduler.ProcessAll();
    return gIssued;
  }
  CVXEvent* TwoCountry(unsigned type, uint32_t target, uint32_t actor) {
    // The target goes into otherCountry and the actor into country. With target 5 and actor 4, an
    // insult comes out as "254>5", and the send date is set on 4.
    auto* event = new CVXTwoCountryEvent(type, DIPLOMACY_SERVER);
    event->GetBlock()->otherCountry = target;
    event->GetBlock()->country = actor;
    return event;
  }
  CVXEvent* Action(uint32_t action, uint32_t from, uint32_t to) {
    auto* event = new CVXDiplomaticEvent(_CVXEVT_DIPLOMATIC_EVENT_, DIPLOMACY_SERVER);
    event->GetBlock()->action = action;
    event->GetBlock()->fromCountry = from;
    event->GetBlock()->toCountry = to;
    // The oil and the object id are markers that show what the server passes on: an ordinary
    // action loses the oil but keeps the object, while a trade offer keeps the oil and gets
    // another object id.
    event->GetBlock()->oil = 12.0f;
    event->GetBlock()->object = DynamicID(4712, 99);
    return event;
  }
  void Session(int requester) {
    // Connects the test to a session as its host. From here on the requester counts, and a request
    // made in another country's name is refused.
    session_.host = true;
    gpEventNetwork = &session_;
    gRequester = requester;
    gWorldLinks.RequesterCountry = [](const CVXEvent*) { return gRequester; };
  }

  Recorder* recorder_ = nullptr;
  HostSession session_;
};

using Issued = std::vector<std::string>;

// Accepting or declining military access only informs the other side. The remaining seven requests
// also set the date at which 4 may next send to 5.
TEST_F(DiplomacyServerTest, TwoCountryRequestsAndTheirSendDates) {
  const struct {
    unsigned request;
    Issued issued;
  } cases[] = {
      {207, {"223>5", "166>4 to 5 in 7 days"}},
      {_CVXEVT_REQ_INSULT_, {"254>5", "166>4 to 5 in 7 days"}},
      {_CVXEVT_REQ_CLAIM_THRONE_, {"255>5", "166>4 to 5 in 7 days"}},
      {_CVXEVT_REQ_OFFER_MILITARY_ACCESS_, {"256>5", "166>4 to 5 in 7 days"}},
      {_CVXEVT_REQ_ACCEPT_MILITARY_ACCESS_, {"257>5"}},
      {_CVXEVT_REQ_DECLINE_MILITARY_ACCESS_, {"258>5"}},
      {_CVXEVT_REQ_CANCEL_MILITARY_ACCESS_, {"259>5", "166>4 to 5 in 7 days"}},
      {_CVXEVT_REQ_REVOKE_MILITARY_ACCESS_, {"260>5", "166>4 to 5 in 7 days"}},
      {_CVXEVT_REQ_WARNING_, {"261>5", "166>4 to 5 in 7 days"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    EXPECT_EQ(Decide(TwoCountry(c.request, 5, 4)), c.issued);
  }
}

TEST_F(DiplomacyServerTest, AWarningsSendDateComesBeforeWhatIsQueued) {
  // A queued event already waiting is applied after the warning's send date.
  auto* waiting = new CVXTwoCountryEvent(_CVXEVT_EXEC_INSULT_, CVXID(ID_COUNTRY, 6));
  // Posted straight to the queue, since Decide would let it out at once. It is still waiting when
  // the warning is decided, yet comes out last, as "254>6".
  PostGlobalEvent(waiting);
  EXPECT_EQ(Decide(TwoCountry(_CVXEVT_REQ_WARNING_, 5, 4)),
            (Issued{"261>5", "166>4 to 5 in 7 days", "254>6"}));
}

TEST_F(DiplomacyServerTest, ActionsDrawTheirResultOnTheHost) {
  EXPECT_EQ(Decide(Action(3, 4, 5)), (Issued{"136>5", "166>4 to 5 in 7 days"}));
  // The field zero carries the drawn result. Its range is checked rather than one number, so the
  // test does not depend on what the seed gives.
  EXPECT_GE(recorder_->lastDiplomatic_.zero, 1u);
  EXPECT_LE(recorder_->lastDiplomatic_.zero, 5u);
  EXPECT_EQ(recorder_->lastDiplomatic_.object, CVXID(DynamicID(4712, 99)));
  EXPECT_FLOAT_EQ(recorder_->lastDiplomatic_.oil, 0.0f) << "only trades carry the bundle";
  // A trade offer carries its whole bundle and a new deal id, result 0.
  EXPECT_EQ(Decide(Action(17, 4, 5)), (Issued{"136>5", "166>4 to 5 in 7 days"}));
  EXPECT_EQ(recorder_->lastDiplomatic_.zero, 0u);
  EXPECT_FLOAT_EQ(recorder_->lastDiplomatic_.oil, 12.0f);
  // The marker id 99 must not survive, because the server gives the deal an id of its own.
  EXPECT_NE(recorder_->lastDiplomatic_.object, CVXID(DynamicID(4712, 99)));
  // A country with no money influences by the general roll alone: 1 to 5.
  CVXCountry::Get(4)->m_Money = 0.0f;
  Decide(Action(5, 4, 5));
  EXPECT_GE(recorder_->lastDiplomatic_.zero, 1u);
  EXPECT_LE(recorder_->lastDiplomatic_.zero, 5u);
}

TEST_F(DiplomacyServerTest, DeclarationsCarryNoWordsAndDrawNothing) {
  // The attacked player's words are drawn where the message is shown; the host's declarations
  // carry 0 and leave the game's stream where it was.
  vxsrand(7);
  // Three declarations by two different countries, so that neither a repeated attacker nor a
  // repeated target brings in a draw.
  for (auto [from, to] : {std::pair{4, 5}, std::pair{4, 6}, std::pair{5, 6}}) {
    auto* request = new CVXWarEvent(_CVXEVT_REQ_SETUP_WAR_, DIPLOMACY_SERVER);
    request->GetBlock()->fromCountry = static_cast<uint32_t>(from);
    request->GetBlock()->toCountry = static_cast<uint32_t>(to);
    request->GetBlock()->zero = 1;  // treaties aside
    Decide(request);
  }
  EXPECT_EQ(recorder_->words_, (std::vector<uint32_t>{0, 0, 0}));
  // A second generator with the same seed gives the first number of the stream. Had the server
  // drawn even once, vxrand() would now return a later number and the two would differ.
  CRandom fresh(7);
  EXPECT_EQ(vxrand(), fresh.Next());
}

TEST_F(DiplomacyServerTest, ForgedAndImpossibleRequestsIssueNothing) {
  EXPECT_TRUE(Decide(TwoCountry(_CVXEVT_REQ_INSULT_, 99, 4)).empty()) << "no such target";
  EXPECT_TRUE(Decide(Action(26, 4, 5)).empty()) << "no such action";
  // The requester is now 6, so requests with 4 as the actor are forged, although the same insult
  // is accepted below once the requester is 4.
  Session(6);
  EXPECT_TRUE(Decide(TwoCountry(_CVXEVT_REQ_INSULT_, 5, 4)).empty()) << "4 is not 6's";
  EXPECT_TRUE(Decide(Action(3, 4, 5)).empty());
  auto* gift = new CVXGetTechEvent(_CVXEVT_GET_TECH_, DIPLOMACY_SERVER);
  gift->GetBlock()->technology = CVXID(17, 1010);
  // The giver is otherCountry and the receiver is value. Here 6 gives in its own name, so the
  // requester rule is met and only the missing technology can stop the gift.
  gift->GetBlock()->otherCountry = 6;
  gift->GetBlock()->value = 5;
  EXPECT_TRUE(Decide(gift).empty()) << "6 does not know the technology";
  gRequester = 4;
  EXPECT_EQ(Decide(TwoCountry(_CVXEVT_REQ_INSULT_, 5, 4)).size(), 2u);
  // The same insult was accepted a moment ago; only the host flag has changed.
  session_.host = false;
  EXPECT_TRUE(Decide(TwoCountry(_CVXEVT_REQ_INSULT_, 5, 4)).empty()) << "a client decides nothing";
}

TEST_F(DiplomacyServerTest, AnswersComeFromTheAnsweringCountryAndNothingIsChargedHere) {
  // The generated prices make every action cost money; nobody has any.
  const auto previous = std::filesystem::current_path();
  // The data path is settled before the folder is changed, because the first use of data files
  // moves the program into the data folder and would undo the change.
  szModDir[0] = '\0';
  SetDataPath();
  std::filesystem::current_path(GeneratedDataFolder());
  CVXDiplomacy::ReadDiploCosts();
  std::filesystem::current_path(previous);
  // Without a real price the requests below would pass for the wrong reason, and the empty
  // treasuries would prove nothing.
  ASSERT_LT(CVXDiplomacy::GetDiploCost(17), 0.0f);
  for (int id : {4, 5, 6}) CVXCountry::Get(id)->m_Money = 0.0f;
  auto answer = [this](uint32_t action, uint32_t kind) {
    // An answer keeps the order of the proposal, so the answering country is toCountry. A kind
    // other than 0 makes the server compare the requester with 4, not with 5, and the send date is
    // still set on the proposer.
    CVXEvent* event = Action(action, 5, 4);  // 5 proposed, 4 answers
    static_cast<CVXDiplomaticEvent*>(event)->GetBlock()->kind = kind;
    return event;
  };
  Session(4);
  for (uint32_t kind : {2u, 1u}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(Decide(answer(17, kind)), (Issued{"136>4", "166>5 to 4 in 7 days"}));
    EXPECT_EQ(Decide(answer(18, kind)), (Issued{"136>4", "166>5 to 4 in 7 days"}));
  }
  EXPECT_EQ(Decide(Action(3, 4, 5)), (Issued{"136>5", "166>4 to 5 in 7 days"}))
      << "a request the country cannot pay for is the country's business";
  gRequester = 6;
  EXPECT_TRUE(Decide(answer(17, 2)).empty()) << "6 answers in 4's name";
  EXPECT_TRUE(Decide(Action(3, 5, 4)).empty()) << "6 asks in 5's name";
  // The price table is static and would otherwise still hold these prices in the next test.
  CVXDiplomacy::ClearDiploCosts();
}

TEST_F(DiplomacyServerTest, AGiftOfAKnownTechnology) {
  // This entry is what separates the gift from the refused one in the test of forged requests.
  CVXCountry::Get(4)->m_KnownTechs.AddTail(CVXID(17, 1010));
  auto* gift = new CVXGetTechEvent(_CVXEVT_GET_TECH_, DIPLOMACY_SERVER);
  gift->GetBlock()->technology = CVXID(17, 1010);
  gift->GetBlock()->otherCountry = 4;
  gift->GetBlock()->value = 5;
  EXPECT_EQ(Decide(gift), (Issued{"323>5", "166>4 to 5 in 7 days"}));
}

// An alliance of the members, the first its leader; the countries belong to it.
template <class Kind = CVXAlliance>
std::unique_ptr<CVXAlliance> Alliance(std::initializer_list<int> members, uint32_t id) {
  // The caller owns the alliance, while the countries hold plain pointers to it. The members must
  // already exist, and their m_pAlliance must be cleared before the alliance is destroyed if they
  // are used afterwards.
  auto alliance = std::make_unique<Kind>();
  alliance->Init();
  alliance->Create(DynamicID(4713, id));
  for (int member : members) {
    alliance->AddParticipant(member);
    CVXCountry::Get(member)->m_pAlliance = alliance.get();
  }
  return alliance;
}

// Who other and actor are depends on the request: to join, actor 4 names the leader 5; to decline,
// the leader 5 is the actor and names 4. The alliance id is built with the same 4713 as in
// Alliance, or it would not be found.
CVXEvent* AllianceRequest(unsigned type, uint32_t other, uint32_t alliance, uint32_t actor) {
  auto* event = new CVXAllianceEvent(type, DIPLOMACY_SERVER);
  event->GetBlock()->otherCountry = other;
  event->GetBlock()->alliance = DynamicID(4713, alliance);
  event->GetBlock()->country = actor;
  return event;
}

TEST_F(DiplomacyServerTest, AllianceRequests) {
  // 5 leads the faction X alone; 4 is in 6's alliance Y.
  auto x = Alliance<CAxis>({5}, 1);
  auto y = Alliance({6, 4}, 2);
  const struct {
    const char* what;
    unsigned request;
    uint32_t other, alliance, actor;
    Issued issued;
  } cases[] = {
      {"joining leaves the old alliance first, named by its leader",
       _CVXEVT_REQ_JOIN_ALLIANCE_,
       5,
       1,
       4,
       {"213>4", "212>5", "184>5"}},
      {"a ban needs two members", _CVXEVT_REQ_BANNED_FROM_ALLIANCE_, 6, 1, 5, {}},
      {"the leader declines a request to join",
       _CVXEVT_REQ_DECLINE_ALLIANCE_JOIN_,
       4,
       1,
       5,
       {"218>4", "184>4"}},
      {"only the leader declines it", _CVXEVT_REQ_DECLINE_ALLIANCE_JOIN_, 4, 1, 6, {}},
      {"an invitation into a one-member alliance that fails only withdraws",
       _CVXEVT_REQ_INVITE_ALLIANCE_,
       5,
       1,
       5,
       {"184>5"}},
      {"one that fails into a larger alliance does nothing",
       _CVXEVT_REQ_INVITE_ALLIANCE_,
       6,
       2,
       6,
       {}},
      {"an alliance that does not exist", _CVXEVT_REQ_JOIN_ALLIANCE_, 5, 9, 4, {}},
  };
  // The recorder keeps the events from changing membership, so 4 is still in Y and X still has one
  // member for each row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decide(AllianceRequest(c.request, c.other, c.alliance, c.actor)), c.issued);
  }
  // The leader that admits 4 puts itself first; 4 accepting an invitation sends the same.
  for (int requester : {5, 4}) {
    // Both parties to the joining may send it: the leader 5 and the joining country 4. Country 6,
    // which leads the alliance 4 would leave, may not.
    Session(requester);
    EXPECT_EQ(Decide(AllianceRequest(_CVXEVT_REQ_JOIN_ALLIANCE_, 5, 1, 4)),
              (Issued{"213>4", "212>5", "184>5"}))
        << requester;
  }
  Session(6);
  EXPECT_TRUE(Decide(AllianceRequest(_CVXEVT_REQ_JOIN_ALLIANCE_, 5, 1, 4)).empty());
  // The alliances die at the end of this test, but the countries live until TearDown and must not
  // keep pointers to them.
  for (int id : {4, 5, 6}) CVXCountry::Get(id)->m_pAlliance = nullptr;
}

TEST_F(DiplomacyServerTest, PeaceAnswersNeedTheWarToGoOn) {
  auto answer = [](unsigned type) {
    auto* event = new CVXPeaceOfferEvent(type, DIPLOMACY_SERVER);
    event->GetBlock()->otherCountry = 4;
    event->GetBlock()->offer = DynamicID(4713, 5);
    event->GetBlock()->country = 5;
    return event;
  };
  EXPECT_TRUE(Decide(answer(_CVXEVT_REQ_ACCEPT_PEACE_)).empty());
  // Only this flag changes between the refused acceptance and the accepted one. The acceptance is
  // merely recorded, so the war still goes on when the refusal is sent after it.
  Relation(4, 5).m_bAtWar = true;
  EXPECT_EQ(Decide(answer(_CVXEVT_REQ_ACCEPT_PEACE_)), (Issued{"219>4"}));
  EXPECT_EQ(Decide(answer(_CVXEVT_REQ_DECLINE_PEACE_)), (Issued{"220>4"}));
}

TEST_F(DiplomacyServerTest, LiberationHandsOverWhatTheRequesterControls) {
  CGameMapProvince::AllocateProvinces();
  CVXCountry& m = *CVXCountry::Get(4);
  for (int id : {12, 13, 14}) CProvince::GetProvince(id)->InitController(&m);
  // 4 controls its own capital, so 13 is left out for being the capital and not for lack of
  // control.
  m.m_Capital = m.m_ActingCapital = 13;
  // 12 qualifies; 13 is the capital; 15 is not 4's; the extra 14 is national to 4.
  CVXCountryCreationInfo& info = gGlobal.m_CountryCreation[20];
  for (int id : {12, 13, 15}) info.m_Provinces1.AddTail(id);
  info.m_Provinces2.AddTail(14);
  m.m_NationalProvinces.AddTail(14);
  auto liberate = [](uint32_t country, uint8_t noPuppet) {
    auto* event = new CVXCreateCountryEvent(_CVXEVT_LIBERATE_VASSAL_, DIPLOMACY_SERVER);
    event->GetBlock()->country = country;
    event->GetBlock()->country2 = 4;
    event->GetBlock()->flag2 = noPuppet;
    return event;
  };
  // Country 20 is only announced to the recorder and never made, so the same liberation can be
  // asked again below. The last event, to 20, is the puppet action, with action 15 and result 1;
  // the flag leaves it out.
  EXPECT_EQ(Decide(liberate(20, 0)), (Issued{"160>4", "124>20", "136>20"}));
  EXPECT_EQ(recorder_->lastDiplomatic_.action, 15u);
  EXPECT_EQ(recorder_->lastDiplomatic_.zero, 1u);
  EXPECT_EQ(Decide(liberate(20, 1)), (Issued{"160>4", "124>20"})) << "no puppet";
  EXPECT_TRUE(Decide(liberate(5, 0)).empty()) << "5 exists already";
  EXPECT_TRUE(Decide(liberate(21, 0)).empty()) << "nothing qualifies for 21";
  // The creation lists belong to gGlobal and outlive the test, so they are emptied by hand.
  info.m_Provinces1.RemoveAll();
  info.m_Provinces2.RemoveAll();
  CGameMapProvince::FreeProvinces();
}

TEST_F(DiplomacyServerTest, APeaceOfferByACountryAloneOnItsSide) {
  // The war owns its two sides.
  const auto side = [](std::initializer_list<int> members, uint32_t id) {
    auto* alliance = new CVXAlliance;
    alliance->Init();
    alliance->Create(DynamicID(4713, id));
    alliance->m_bWarSide = true;
    for (int member : members) alliance->AddParticipant(member);
    return alliance;
  };
  CVXWar war;
  war.Create(DynamicID(4713, 3));
  war.m_pAttackers = side({4}, 1);
  war.m_pDefenders = side({5, 6}, 2);
  CList<int> provinces;
  provinces.AddTail(12);
  CList<int> countries;
  countries.AddTail(4);
  auto* request = new CVXCreatePeaceOfferEvent(_CVXEVT_REQ_CREATE_PEACE_OFFER_, DIPLOMACY_SERVER,
                                               DynamicID(4713, 4), DynamicID(4713, 3), 4, 5,
                                               provinces, countries);
  CVXCreatePeaceOfferEventData& b = *request->GetBlock();
  b.offeringCountry = 4;
  // Both sides ask for a separate peace. The server drops the flag for 4, which has no allies in
  // this war to leave out, and keeps it for 5, which fights beside 6.
  b.separateOffering = b.separateOther = 1;
  EXPECT_EQ(Decide(request), (Issued{"221>4", "191>5", "166>4 to 5 in 7 days"}));
  EXPECT_EQ(recorder_->offerScope_[0], 0) << "4 is alone on its side";
  EXPECT_EQ(recorder_->offerScope_[1], 1);
  // One province and one country were given, which make a single pair.
  EXPECT_EQ(recorder_->offerPairs_, 1);
}

}  // namespace
