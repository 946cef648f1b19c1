// Messages from other machines are outside input: only whole frames of their type's form, with
// ids in range, from a player allowed to send them, become events.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "NetFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The three players' countries lie inside the range of country numbers the receiver takes, 0 to
// 185. A refusal in the permission tests below therefore comes from who sent the event, not from a
// country number out of range.
constexpr int kHostCountry = 10;
constexpr int kCountryA = 20;
constexpr int kCountryB = 30;

// Three machines joined by a loopback: one host and two clients. A test builds an event, turns it
// into bytes with Frame and hands them to a chosen receiver in the name of a chosen sender, so the
// same event can be tried from the host, from its own player and from a stranger.
class NetTrustTest : public NetTest {
 protected:
  // Runs before each test, so a control value that one test changes for these three countries does
  // not carry over into the next one. The base SetUp comes first.
  void SetUp() override {
    NetTest::SetUp();
    host = &net.Add(true, kHostCountry);
    a = &net.Add(false, kCountryA);
    b = &net.Add(false, kCountryB);
    // Seen from any machine, the other players' countries are led from elsewhere.
    for (int country : {kHostCountry, kCountryA, kCountryB}) gCountryControl[country] = 2;
  }

  // The event that the receiver rebuilds from a frame of the sender; null when refused. The
  // line a refusal writes is kept in lastError.
  std::unique_ptr<CVXEvent> Deliver(const Bytes& frame, LoopbackSession& from,
                                    LoopbackSession& to) {
    ::testing::internal::CaptureStderr();
    // The receiver gets only the sender's id and the raw bytes, so what it decides rests on these
    // and on its own state. The result is a raw pointer that the unique_ptr takes over at once.
    std::unique_ptr<CVXEvent> event(ReceiveNetMessage(to, from.id, frame.data(), frame.size()));
    lastError = ::testing::internal::GetCapturedStderr();
    return event;
  }
  // Frames the event and reports whether the receiver rebuilt it. The check for an empty frame
  // keeps a sender that could not write the event from passing as a refusal by the receiver.
  // Afterwards lastError holds the lines of this delivery alone, so a test must look at it before
  // the next call.
  bool Accepted(CVXEvent& event, LoopbackSession& from, LoopbackSession& to) {
    const Bytes frame = Frame(event);
    EXPECT_FALSE(frame.empty()) << event.GetType();
    return Deliver(frame, from, to) != nullptr;
  }

  // The session pointers below refer to what this loopback handed out in SetUp. They are not owned
  // and must not be deleted.
  Loopback net;
  LoopbackSession* host = nullptr;
  LoopbackSession* a = nullptr;
  LoopbackSession* b = nullptr;
  std::string lastError;
};

// A small valid frame that the form tests damage in one place. As those tests use it, byte 0 is
// the start token, bytes 1 and 2 the length, bytes 3 and 4 the type, and the last byte the end
// token.
Bytes PingFrame() {
  CVXIntEvent ping(_CVXEVT_PING_, BASIC_CLIENT);
  ping.GetBlock()->value = 2;
  return Frame(ping);
}

// Overwrites two bytes in place, low byte first: 431 is 0x01AF and is stored as AF 01. The caller
// must see to it that at + 1 is still inside the frame, since the index is not checked.
void Put16(Bytes& frame, size_t at, uint16_t value) {
  frame[at] = static_cast<uint8_t>(value);
  frame[at + 1] = static_cast<uint8_t>(value >> 8);
}

// The limit is tried from both sides: 0 to 3 zero bytes behind the end token are taken here, and
// four are refused in the table of broken frames below.
TEST_F(NetTrustTest, AWholeFrameWithUpToThreeBytesOfPaddingIsTaken) {
  for (size_t padding = 0; padding <= 3; ++padding) {
    Bytes frame = PingFrame();
    frame.resize(frame.size() + padding, 0);
    const auto event = Deliver(frame, *host, *a);
    ASSERT_NE(event, nullptr) << padding;
    EXPECT_EQ(static_cast<CVXIntEvent*>(event.get())->GetBlock()->value, 2);
    // An empty log shows that padding is not just tolerated but passes without a line.
    EXPECT_EQ(lastError, "");
  }
}

// Each row damages one thing in an otherwise valid frame, so a refusal points to the check for
// that thing. The ping serves for the frame itself, the chat for a counted text and the rename for
// a text that ends with a zero.
TEST_F(NetTrustTest, FramesThatBreakTheirFormAreDroppedWithALine) {
  CVXChatEvent chat("hello", 1, -1, 0);
  CVXRenameObjectEvent rename(_CVXEVT_RENAME_OBJECT_, ALLID);
  std::strcpy(rename.GetBlock()->name, "abc");
  const struct {
    const char* what;
    Bytes (*make)(CVXEvent&, CVXEvent&);
  } cases[] = {
      {"start token",
       [](CVXEvent&, CVXEvent&) {
         Bytes f = PingFrame();
         // The reader expects 63 here.
         f[0] = 62;
         return f;
       }},
      {"end token",
       [](CVXEvent&, CVXEvent&) {
         Bytes f = PingFrame();
         // The reader expects 79 as the last byte.
         f.back() = 80;
         return f;
       }},
      {"length word",
       [](CVXEvent&, CVXEvent&) {
         Bytes f = PingFrame();
         // Only the length word changes, not the number of bytes, so the frame contradicts itself
         // while its tokens and type stay right.
         Put16(f, 1, 23);
         return f;
       }},
      {"type above 430",
       [](CVXEvent&, CVXEvent&) {
         Bytes f = PingFrame();
         // 430 is the highest type number, so 431 is the first one past the range.
         Put16(f, 3, 431);
         return f;
       }},
      {"type without a form",
       [](CVXEvent&, CVXEvent&) {
         Bytes f = PingFrame();
         // 12 is inside the range of types but has no layout to read by, so a range check alone
         // would let it through.
         Put16(f, 3, 12);
         return f;
       }},
      {"type nothing sends",
       [](CVXEvent&, CVXEvent&) {
         Bytes f = PingFrame();
         // 5 is inside the range too, and the reader knows its name, but it is refused as an
         // unused event.
         Put16(f, 3, 5);
         return f;
       }},
      {"bytes after the frame",
       [](CVXEvent&, CVXEvent&) {
         Bytes f = PingFrame();
         // Four is the smallest surplus that no longer counts as padding.
         f.resize(f.size() + 4, 0);
         return f;
       }},
      {"a field missing",
       [](CVXEvent&, CVXEvent&) {
         Bytes f = PingFrame();
         // Removes the byte just before the end token. The token stays last, so the frame still
         // looks closed but is one byte short of what its form needs.
         f.erase(f.end() - 2);
         return f;
       }},
      {"a count longer than the length",
       [](CVXEvent& c, CVXEvent&) {
         Bytes f = Frame(c);
         // The text "hello" takes six bytes with its zero, so a count of 7 claims more than is
         // there.
         Put16(f, 28, 7);
         return f;
       }},
      {"a text without its zero",
       [](CVXEvent&, CVXEvent& r) {
         Bytes f = Frame(r);
         // The name starts at byte 22, which is 16 + 6, and "abc" fills bytes 22 to 24. Byte 25 is
         // its closing zero, so after this the text runs on as "abcx" without an end.
         f[16 + 6 + 3] = 'x';
         return f;
       }},
      {"a text longer than its field",
       [](CVXEvent&, CVXEvent& r) {
         Bytes f = Frame(r);
         // Puts 64 letters in front of "abc", which makes 67 characters before the zero. The zero
         // is still there, so it is the size of the text that breaks the form.
         f.insert(f.begin() + 16 + 6, 64, 'y');
         return f;
       }},
  };
  // Both halves matter: the event must not be built, and the drop must leave a line in the log. A
  // silent refusal fails the test as well.
  for (const auto& c : cases) {
    const Bytes frame = c.make(chat, rename);
    EXPECT_EQ(Deliver(frame, *host, *a), nullptr) << c.what;
    EXPECT_NE(lastError, "") << c.what;
  }
}

// Where the test above asks for any line at all, this one pins the wording, so a changed message
// in the reader shows up here. The same kinds of damage are used, on the ping alone.
TEST_F(NetTrustTest, TheReaderNamesWhatIsWrongInItsOwnLines) {
  const struct {
    const char* line;
    Bytes (*make)();
  } cases[] = {
      {"Token test failed!!! Expected 63, read 62",
       [] {
         Bytes f = PingFrame();
         f[0] = 62;
         return f;
       }},
      {"Token test failed!!! Expected 79, read 80",
       [] {
         Bytes f = PingFrame();
         f.back() = 80;
         return f;
       }},
      {"Read attempt after end of message!!",
       [] {
         const Bytes f = PingFrame();
         // Ten bytes still hold the start token, the length and the type, so the reader gets past
         // these and then runs out. The next row cuts later, at 18 bytes, and must end in the same
         // line.
         return Bytes(f.begin(), f.begin() + 10);
       }},
      {"Read attempt after end of message!!",
       [] {
         const Bytes f = PingFrame();
         return Bytes(f.begin(), f.begin() + 18);
       }},
      {"Received unsupported event 12 in UnpackNetEvent()",
       [] {
         Bytes f = PingFrame();
         Put16(f, 3, 12);
         return f;
       }},
      {"Received unsupported event 431 in UnpackNetEvent()",
       [] {
         Bytes f = PingFrame();
         // A type past the range gets the same line as a type inside it without a form, such as 12
         // above. Only the number differs.
         Put16(f, 3, 431);
         return f;
       }},
      {"Unused event used: CVXSetVictoryEvent",
       [] {
         Bytes f = PingFrame();
         Put16(f, 3, 5);
         return f;
       }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Deliver(c.make(), *host, *a), nullptr) << c.line;
    // Looks for the text anywhere in the log, because the logger writes its level and key in front
    // of it.
    EXPECT_NE(lastError.find(c.line), std::string::npos) << c.line << " in: " << lastError;
  }
}

// Goes through each possible cut, from no bytes at all up to one byte less than the whole. The
// event has a list of steps, so some of the cuts fall inside data whose size is itself read from
// the frame.
TEST_F(NetTrustTest, EveryCutOfAFrameIsDropped) {
  CVXUnitMovePathEvent path(DynamicID(4712, 3), true, std::vector<uint16_t>{4, 5, 6}.data(), 3);
  const Bytes whole = Frame(path);
  // The whole frame must be taken first. Otherwise an event that is refused for some other reason
  // would make every cut below look rightly dropped.
  ASSERT_NE(Deliver(whole, *host, *a), nullptr);
  for (size_t size = 0; size < whole.size(); ++size) {
    const Bytes cut(whole.begin(), whole.begin() + size);
    EXPECT_EQ(Deliver(cut, *host, *a), nullptr) << size;
  }
}

// Skips the frame reader and gives the block straight to HandleNetEvents. This shows that the
// factory does not lean on the reader having checked the size: a block too short for its type must
// end there as well.
TEST_F(NetTrustTest, TheFactoryChecksABlockThatDidNotComeThroughTheReader) {
  // A war request whose payload stops after the header.
  std::vector<uint8_t> wire(4 + 16, 0);
  wire[0] = 18;
  wire[4] = static_cast<uint8_t>(_CVXEVT_REQ_SETUP_WAR_);
  CVXNetEvent shortWar;
  // The conversion itself must succeed, so that the refusal below is the factory's and not a
  // failed conversion.
  ASSERT_EQ(
      shortWar.ConvertFrom(reinterpret_cast<const CVXNetEventData*>(wire.data()), wire.size()), 1);
  // ReceiveNetMessage is not involved here, so the sender has to be set by hand. The host is used
  // because a war request from the host is also taken when it names a country of the computer.
  shortWar.SetFromPlayer(host->id);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(HandleNetEvents(*a, &shortWar), nullptr);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("does not fit its form"),
            std::string::npos);
}

// The texts of logged lines, without the logger's "LEVEL [key] " in front of each.
std::string LoggedTexts(const std::string& log) {
  std::string texts;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    // A last line without a line break runs to the end of the log. The start then moves past the
    // size and the loop ends.
    if (end == std::string::npos) end = log.size();
    std::string line = log.substr(start, end - start);
    // Cuts at the first "] " only, so a later bracket in the message itself stays. "ERROR [net]
    // text" becomes "text", and a line without the mark is kept whole.
    const size_t key = line.find("] ");
    if (key != std::string::npos) line = line.substr(key + 2);
    texts += line + "\n";
    start = end + 1;
  }
  return texts;
}

// Compares the complete log and not a part of it, so an additional line, a missing one or a
// different order fails. The optional first line must come before the drop's own line.
TEST_F(NetTrustTest, TheFactoryDropsTypesWithoutNetworkSupportWithTheirLines) {
  const struct {
    int type;
    const char* first;  // written before the drop's own line, if anything
  } cases[] = {
      {_CVXEVT_MOUSEWHEEL_, ""},
      {_CVXEVT_TICK_PROGRESS_, ""},  // posted on each machine by its own clock
      {_CVXEVT_SET_TO_CITY_, "Got to unimplemented code at event:1835\n"},
      {_CVXEVT_CREATE_PRODUCTION_FACILITY_, "Got to unimplemented code at event:1889\n"},
      {431, "Bad event type received in CDirectPlay::HandleNetEvents()\n"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> wire(4 + 16, 0);
    wire[0] = 18;
    // Both bytes of the type are needed here: 431 is 175 in the low byte and 1 in the high one.
    // With the low byte alone the block would name type 175.
    wire[4] = static_cast<uint8_t>(c.type);
    wire[5] = static_cast<uint8_t>(c.type >> 8);
    CVXNetEvent received;
    ASSERT_EQ(
        received.ConvertFrom(reinterpret_cast<const CVXNetEventData*>(wire.data()), wire.size()),
        1);
    received.SetFromPlayer(host->id);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(HandleNetEvents(*a, &received), nullptr) << c.type;
    EXPECT_EQ(LoggedTexts(::testing::internal::GetCapturedStderr()),
              std::string(c.first) + "Event " + std::to_string(c.type) +
                  " has no network support! Needs fix\n");
  }
}

// Valid countries are 0 to 185 and valid provinces 0 to 2611. Most rows come in pairs, the last
// valid number and the first one past it, so a limit that is off by one is caught. Everything is
// sent by the host, which keeps the rules about senders out of the result.
TEST_F(NetTrustTest, CountriesProvincesAndIdsAreCheckedAgainstTheirRanges) {
  struct Case {
    const char* what;
    std::function<CVXEvent*()> make;
    bool accepted;
  };
  // These helpers fill one field with the number under test and leave the others at values that
  // pass, so that number alone decides. Each returns a new event, which the loop at the end takes
  // over.
  auto money = [](uint32_t country) {
    return new CVXMoneyEvent(_CVXEVT_GAINMONEY_, CVXID(ID_COUNTRY, country));
  };
  auto province = [](uint32_t slot) {
    auto* e = new CVXProvEvent(_CVXEVT_ADD_CORE_, CVXID(ID_COUNTRY, 3));
    e->GetBlock()->province = slot;
    return e;
  };
  // The slot is signed here because -1 is a valid value, the country's own stock. -2 has no such
  // meaning and must be refused, so a check that merely lets negative numbers pass would fail.
  auto resource = [](int32_t slot) {
    auto* e = new CVXResourceEvent(_CVXEVT_OIL_, CVXID(ID_COUNTRY, 3));
    e->GetBlock()->province = slot;
    return e;
  };
  auto path = [](uint16_t step) {
    // The first step is valid and the second is under test, so a check that looks at the start of
    // the list alone would not be enough.
    const uint16_t steps[] = {1, step};
    return new CVXUnitMovePathEvent(DynamicID(4712, 3), false, steps, 2);
  };
  auto losers = [](uint32_t loser) {
    auto* e = new CVXBattleWonEvent(_CVXEVT_PROVBATTLEWON_, CVXID(ID_COUNTRY, 3), 2);
    e->GetBlock()->province = 7;
    // As with the path, the first entry is good and the second decides. The event is made with a
    // count of 2, so both entries belong to it.
    e->GetBlock()->losers[0] = 4;
    e->GetBlock()->losers[1] = loser;
    return e;
  };
  auto gameEvent = [](uint32_t country) {
    auto* e = new CVXGameEventEvent(_CVXEVT_EXECUTE_EVENT_, EVENT_SERVER);
    e->GetBlock()->country = CVXID(ID_COUNTRY, country);
    return e;
  };
  auto site = [](uint16_t slot) {
    auto* e = new CVXDevelopmentEvent(_CVXEVT_START_DEVELOPMENT_, INVESTMENT_SERVER);
    e->GetBlock()->country = CVXID(ID_COUNTRY, 3);
    e->GetBlock()->province = slot;
    return e;
  };
  // The same value field means a province for a waypoint but a number of ships for escorts. That
  // is why 2612 is refused for the one and 5000 taken for the other: the check has to depend on
  // the type.
  auto convoy = [](int type, uint32_t value) {
    auto* e = new CVXConvoyEvent(type, ALLSERVER);
    e->GetBlock()->value = value;
    return e;
  };
  auto gift = [](uint32_t country) {
    auto* e = new CVXGetTechEvent(_CVXEVT_GET_TECH_, CVXID(ID_COUNTRY, 3));
    e->GetBlock()->otherCountry = 4;
    e->GetBlock()->value = country;
    return e;
  };
  auto alliance = [](uint32_t country) {
    auto* e = new CVXCreateAllianceEvent(_CVXEVT_CREATE_ALLIANCE_, CVXID(ID_COUNTRY, 3));
    e->GetBlock()->founder = 3;
    e->GetBlock()->offerCountry = country;
    return e;
  };
  auto deploy = [](uint32_t slot) {
    auto* e = new CVXDeployDevelopmentEvent(_CVXEVT_DEPLOY_DEVELOPMENT_, CVXID(ID_COUNTRY, 3));
    e->GetBlock()->value = slot;
    return e;
  };
  // Again one field with two readings: 2612 is refused as the destination of a blitz, while 5000
  // passes as manpower.
  auto number = [](int type, int32_t value) {
    auto* e = new CVXIntEvent(type, ALLID);
    e->GetBlock()->value = value;
    return e;
  };
  const Case cases[] = {
      {"receiver country 185", [&] { return money(185); }, true},
      {"receiver country 186", [&] { return money(186); }, false},
      {"receiver all countries", [&] { return money(0xFFFFFFFF); }, true},
      {"receiver province 2612",
       [] { return new CVXGenericEvent(_CVXEVT_REFRESHMAP_, CVXID(ID_PROVINCE, 2612)); }, false},
      {"province 2611", [&] { return province(2611); }, true},
      {"province 2612", [&] { return province(2612); }, false},
      {"own stock (-1)", [&] { return resource(-1); }, true},
      {"province -2", [&] { return resource(-2); }, false},
      {"path step 2611", [&] { return path(2611); }, true},
      {"path step 2612", [&] { return path(2612); }, false},
      {"build site 2611", [&] { return site(2611); }, true},
      {"build site 2612", [&] { return site(2612); }, false},
      {"technology given to 185", [&] { return gift(185); }, true},
      {"technology given to 186", [&] { return gift(186); }, false},
      {"alliance offered to 185", [&] { return alliance(185); }, true},
      {"alliance offered to 186", [&] { return alliance(186); }, false},
      {"deployed to 2611", [&] { return deploy(2611); }, true},
      {"deployed to 2612", [&] { return deploy(2612); }, false},
      {"waypoint 2611", [&] { return convoy(_CVXEVT_CONVOY_ADD_WAYPOINT_, 2611); }, true},
      {"waypoint 2612", [&] { return convoy(_CVXEVT_CONVOY_ADD_WAYPOINT_, 2612); }, false},
      {"5000 escorts", [&] { return convoy(_CVXEVT_ADD_ESCORTS_, 5000); }, true},
      {"blitz destination 2612", [&] { return number(_CVXEVT_UNIT_SET_BLITZ_DEST_, 2612); }, false},
      {"manpower 5000", [&] { return number(_CVXEVT_GAIN_MANPOWER_, 5000); }, true},
      {"loser 185", [&] { return losers(185); }, true},
      {"loser 186", [&] { return losers(186); }, false},
      {"country id 186 in a field", [&] { return gameEvent(186); }, false},
      {"country id 0 in a field", [&] { return gameEvent(0); }, true},
  };
  for (const Case& c : cases) {
    // The event is made inside the loop and freed at the end of each round. The helpers captured
    // by reference are still alive here, as they belong to the same function.
    std::unique_ptr<CVXEvent> event(c.make());
    EXPECT_EQ(Accepted(*event, *host, *a), c.accepted) << c.what << ": " << lastError;
  }
}

// Many of these events are addressed to the sender's own country or name it. A rule that merely
// asks whether the player acts for himself would let them through, so the refusals show that the
// type alone restricts them to the host.
TEST_F(NetTrustTest, WhatOnlyTheHostIssuesIsTakenFromTheHostAlone) {
  std::vector<std::unique_ptr<CVXEvent>> events;
  events.emplace_back(new CVXTimeEvent(_CVXEVT_TIMER_HOUR_, ALLID));
  events.emplace_back(new CVXIdentityEvent(_CVXEVT_KILL_, CVXID(ID_COUNTRY, kCountryA)));
  events.emplace_back(new CVXGenericEvent(_CVXEVT_GAME_END_, ALLID));
  events.emplace_back(new CVXWinnerEvent(_CVXEVT_GAME_WINNER_, ALLID));
  events.emplace_back(new CVXWarEvent(_CVXEVT_EXEC_SETUP_WAR_, CVXID(ID_COUNTRY, kCountryA)));
  events.emplace_back(new CVXCombatEvent(_CVXEVT_COMBAT_CREATE_, ALLID));
  events.emplace_back(
      new CVXCreateLeaderEvent(_CVXEVT_CREATE_LEADER_, CVXID(ID_COUNTRY, kCountryA)));
  events.emplace_back(
      new CVXTwoCountryEvent(_CVXEVT_EXEC_ACCEPT_MILITARY_ACCESS_, CVXID(ID_COUNTRY, kCountryA)));
  // What the basic server decides: a disbanded unit, a merge, a cancelled construction.
  events.emplace_back(new CVXUnitEvent(_CVXEVT_DISBAND_UNIT_, CVXID(ID_COUNTRY, kCountryA)));
  events.emplace_back(
      new CVXTransferTroopsEvent(_CVXEVT_TRANSFER_ALL_ARMIES_, CVXID(ID_COUNTRY, kCountryA)));
  events.emplace_back(
      new CVXIdentityEvent(_CVXEVT_CANCEL_CONSTRUCTION_, CVXID(ID_COUNTRY, kCountryA)));
  // Wars: what the diplomacy server grants or decides, and what a war's start processes at once.
  events.emplace_back(new CVXRequestSplitWarEvent(_CVXEVT_REQUEST_SPLIT_WAR_, DIPLOMACY_SERVER));
  events.emplace_back(new CVXLeaveWarEvent(_CVXEVT_LEAVE_WAR_, CVXID(ID_COUNTRY, kCountryA)));
  for (int type : {_CVXEVT_WE_DECLARE_WAR_, _CVXEVT_THEY_DECLARE_WAR_, _CVXEVT_JOIN_WAR_}) {
    auto* war = new CVXWarEvent(type, CVXID(ID_COUNTRY, kCountryA));
    // The sender's country stands as the one that acts, which would be enough for a request to the
    // server. For these three types it is not.
    war->GetBlock()->fromCountry = kCountryA;
    war->GetBlock()->toCountry = kCountryB;
    events.emplace_back(war);
  }
  // What the host's scripted events change between countries.
  const CVXID toA(ID_COUNTRY, kCountryA);
  events.emplace_back(new CVXRelationEvent(_CVXEVT_EXEC_RELATION_, toA));
  events.emplace_back(new CVXFloatEvent(_CVXEVT_BELLIGERENCE_, toA));
  events.emplace_back(new CVXAccessEvent(_CVXEVT_ACCESS_, toA));
  events.emplace_back(new CVXPeaceEvent(_CVXEVT_PEACE_, toA));
  for (int type : {_CVXEVT_BREAK_GUARANTEE_, _CVXEVT_END_PUPPET_, _CVXEVT_END_MASTERY_})
    events.emplace_back(new CVXCountryEvent(type, toA));
  // The pending-offer counts of an alliance, a peace offer's news and a white peace: the
  // diplomacy server's and the scripted events', even when they name the sender's country.
  for (int type : {_CVXEVT_ALLIANCE_ADD_OFFER_, _CVXEVT_ALLIANCE_SUB_OFFER_}) {
    auto* offer = new CVXAllianceEvent(type, toA);
    offer->GetBlock()->otherCountry = kCountryA;
    offer->GetBlock()->country = kCountryA;
    events.emplace_back(offer);
  }
  auto* peace = new CVXPeaceOfferEvent(_CVXEVT_OFFER_PEACE_, toA);
  peace->GetBlock()->otherCountry = kCountryA;
  peace->GetBlock()->country = kCountryA;
  events.emplace_back(peace);
  events.emplace_back(new CVXWhitePeaceEvent(_CVXEVT_WHITE_PEACE_, toA));
  // The host's commands: manpower, victory points and the six resources, even for the sender's
  // own country.
  events.emplace_back(new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, toA));
  events.emplace_back(new CVXVpEvent(_CVXEVT_ADD_VP_, toA));
  for (int type : {_CVXEVT_SUPPLIES_, _CVXEVT_OIL_, _CVXEVT_ENERGY_, _CVXEVT_METAL_,
                   _CVXEVT_RARE_MATERIALS_, _CVXEVT_MONEY_})
    events.emplace_back(new CVXResourceEvent(type, toA));
  // Three deliveries for each event: host to client must pass, client to host must fail with the
  // line about the host, and client to client must fail too. The last one matters because a
  // client's frames reach the other clients directly and not through the host's judgement.
  for (auto& event : events) {
    const int type = static_cast<int>(event->GetType());
    EXPECT_TRUE(Accepted(*event, *host, *a)) << type << ": " << lastError;
    EXPECT_FALSE(Accepted(*event, *a, *host)) << type;
    EXPECT_NE(lastError.find("only the host"), std::string::npos) << type;
    EXPECT_FALSE(Accepted(*event, *a, *b)) << type;
  }
}

// Which field names the acting country depends on the type, so each kind of request is tried with
// the right player and with a wrong one. The host may act for any of the countries used here.
TEST_F(NetTrustTest, ARequestForACountryComesFromTheHostOrFromThatCountrysPlayer) {
  CVXWarEvent declare(_CVXEVT_REQ_SETUP_WAR_, DIPLOMACY_SERVER);
  declare.GetBlock()->fromCountry = kCountryA;
  declare.GetBlock()->toCountry = kCountryB;
  EXPECT_TRUE(Accepted(declare, *a, *host));
  // The refusal must name the acting country as its reason, which tells it apart from a broken
  // frame.
  EXPECT_FALSE(Accepted(declare, *b, *host)) << "B declares war in A's name";
  EXPECT_NE(lastError.find("acting country"), std::string::npos);
  declare.GetBlock()->fromCountry = 55;  // a computer's country
  EXPECT_TRUE(Accepted(declare, *host, *a));
  EXPECT_FALSE(Accepted(declare, *a, *host));

  // The country that admits another to its alliance puts itself first.
  CVXAllianceEvent admit(_CVXEVT_REQ_JOIN_ALLIANCE_, DIPLOMACY_SERVER);
  admit.GetBlock()->otherCountry = kCountryA;
  admit.GetBlock()->country = 44;
  EXPECT_TRUE(Accepted(admit, *a, *host));
  EXPECT_FALSE(Accepted(admit, *b, *host));

  CVXTwoCountryEvent access(_CVXEVT_REQ_ACCEPT_MILITARY_ACCESS_, DIPLOMACY_SERVER);
  // Here it is the field country that acts, unlike in the alliance request above. B is therefore
  // the one who may send it, although A is named as well.
  access.GetBlock()->otherCountry = kCountryA;
  access.GetBlock()->country = kCountryB;
  EXPECT_TRUE(Accepted(access, *b, *host));
  EXPECT_FALSE(Accepted(access, *a, *host));

  // A change a country makes to itself is addressed to it.
  CVXBuildArmyEvent army(_CVXEVT_CREATE_ARMY_, CVXID(ID_COUNTRY, kCountryA));
  army.GetBlock()->unit = DynamicID(4713, 1);
  EXPECT_TRUE(Accepted(army, *a, *host));
  // The other client reaches the same verdict as the host. Each machine judges a frame for itself.
  EXPECT_TRUE(Accepted(army, *a, *b));
  // Only the address changes. The event has no acting country other than its receiver, so now it
  // is B's and A may not send it.
  army.SetReceiver(CVXID(ID_COUNTRY, kCountryB));
  EXPECT_FALSE(Accepted(army, *a, *host));
  EXPECT_FALSE(Accepted(army, *a, *b));
  // Addressed to every object, it would reach every country: the host's alone.
  CVXKillDivisionEvent kill(_CVXEVT_KILL_DIVISION_, ALLID);
  EXPECT_FALSE(Accepted(kill, *a, *host));
  EXPECT_NE(lastError.find("names no acting country"), std::string::npos);
  EXPECT_TRUE(Accepted(kill, *host, *a));

  // An acting country given as an id must be a country, whoever sends it.
  CVXStartProjectEvent project(_CVXEVT_START_PROJECT_, INVESTMENT_SERVER);
  project.GetBlock()->id = CVXID(ID_COUNTRY, kCountryA);
  EXPECT_TRUE(Accepted(project, *a, *host));
  EXPECT_FALSE(Accepted(project, *b, *host));
  // The number is still 20, but the id now names a province. Comparing the number alone would
  // accept it as A's country. Even the host is refused, since this is a broken id and not a
  // question of permission.
  project.GetBlock()->id = CVXID(ID_PROVINCE, kCountryA);
  EXPECT_FALSE(Accepted(project, *a, *host));
  EXPECT_FALSE(Accepted(project, *host, *a));

  // A player whose country the computer leads here acts for nobody.
  gCountryControl[kCountryA] = 0;
  EXPECT_FALSE(Accepted(declare, *a, *host));
}

// One flag changes who may send the request. With byEvent at 0 the country's own player may ask
// for the move; with 1 the same request is the host's alone.
TEST_F(NetTrustTest, OnlyTheHostForcesAPolicyMove) {
  CVXPolicyEvent policy(_CVXEVT_REQ_CHANGE_POLICY_, INVESTMENT_SERVER);
  policy.GetBlock()->country = kCountryA;
  policy.GetBlock()->position = 3;
  EXPECT_TRUE(Accepted(policy, *a, *host)) << lastError;
  policy.GetBlock()->byEvent = 1;
  EXPECT_FALSE(Accepted(policy, *a, *host)) << "A forces its own move past the rules";
  EXPECT_NE(lastError.find("only the host"), std::string::npos) << lastError;
  EXPECT_TRUE(Accepted(policy, *host, *a)) << lastError;
}

// The same event types serve as request and as result, and the receiver tells them apart.
// Addressed to a server they may come from any player; addressed to an object or a country they
// are results.
TEST_F(NetTrustTest, ARequestToAServerComesFromAnyPlayerItsResultFromTheHostAlone) {
  CVXConvoyEvent escorts(_CVXEVT_ADD_ESCORTS_, ALLSERVER);
  escorts.GetBlock()->convoy = DynamicID(4714, 3);
  escorts.GetBlock()->value = 2;
  CVXIdentityEvent cancel(_CVXEVT_CANCEL_DEVELOPMENT_, INVESTMENT_SERVER);
  cancel.GetBlock()->object = CVXID(ID_CREATOR_BASE + 1, 9);
  // The casts give both entries the same pointer type, without which the list's type could not be
  // deduced.
  for (CVXEvent* request : {static_cast<CVXEvent*>(&escorts), static_cast<CVXEvent*>(&cancel)}) {
    const int type = static_cast<int>(request->GetType());
    EXPECT_TRUE(Accepted(*request, *a, *host)) << type << ": " << lastError;
    EXPECT_TRUE(Accepted(*request, *a, *b)) << type << ": " << lastError;
  }
  // The server's answer goes to the convoy, or to the line's country.
  escorts.SetReceiver(escorts.GetBlock()->convoy);
  cancel.SetReceiver(CVXID(ID_COUNTRY, kCountryA));
  for (CVXEvent* result : {static_cast<CVXEvent*>(&escorts), static_cast<CVXEvent*>(&cancel)}) {
    const int type = static_cast<int>(result->GetType());
    EXPECT_TRUE(Accepted(*result, *host, *a)) << type << ": " << lastError;
    EXPECT_FALSE(Accepted(*result, *a, *host)) << type;
    EXPECT_NE(lastError.find("only the host"), std::string::npos) << type;
    EXPECT_FALSE(Accepted(*result, *a, *b)) << type;
  }
}

// Unlike the convoy and cancel requests above, this request names a country that pays, so being
// addressed to a server does not open it to any player.
TEST_F(NetTrustTest, ARequestToAServerThatActsForACountryComesFromThatCountrysPlayer) {
  // A technology given: the giver pays, so only the giver's player may ask for it.
  CVXGetTechEvent gift(_CVXEVT_GET_TECH_, DIPLOMACY_SERVER);
  gift.GetBlock()->technology = CVXID(ID_CREATOR_BASE + 1, 7);
  gift.GetBlock()->otherCountry = kCountryA;
  // The value field holds the country that receives the technology, while otherCountry is the
  // giver. B is named as the receiver here and still may not ask.
  gift.GetBlock()->value = kCountryB;
  EXPECT_TRUE(Accepted(gift, *a, *host)) << lastError;
  EXPECT_TRUE(Accepted(gift, *host, *a)) << lastError;
  EXPECT_FALSE(Accepted(gift, *b, *host)) << "B gives away A's technology";
  EXPECT_NE(lastError.find("acting country"), std::string::npos);
  // The server's grant, addressed to the receiver, comes from the host alone.
  gift.SetReceiver(CVXID(ID_COUNTRY, kCountryB));
  EXPECT_TRUE(Accepted(gift, *host, *b)) << lastError;
  // A is the giver and could send the request, but with a country as its address the event is a
  // grant, and being the giver no longer helps.
  EXPECT_FALSE(Accepted(gift, *a, *b));
}

// A request has two countries, and the player of either may send it: one proposes and the other
// answers. The tests change the second country and then the receiver to show where that right
// ends.
TEST_F(NetTrustTest, ADiplomaticActionIsAskedOfTheServerAndItsResultComesFromTheHost) {
  CVXDiplomaticEvent coup(_CVXEVT_DIPLOMATIC_EVENT_, DIPLOMACY_SERVER);
  coup.GetBlock()->action = 6;
  coup.GetBlock()->fromCountry = kCountryA;
  coup.GetBlock()->toCountry = kCountryB;
  EXPECT_TRUE(Accepted(coup, *a, *host)) << lastError;
  EXPECT_TRUE(Accepted(coup, *b, *host)) << "the answer to a proposal: " << lastError;
  // With country 55 in B's place, B is neither of the two and loses the right to send it.
  coup.GetBlock()->toCountry = 55;
  EXPECT_FALSE(Accepted(coup, *b, *host)) << "B acts for neither country";
  // The server's drawn result, applied on every machine: the host's alone.
  coup.SetReceiver(CVXID(ID_COUNTRY, 55));
  coup.GetBlock()->zero = 5;  // the drawn result
  EXPECT_TRUE(Accepted(coup, *host, *a)) << lastError;
  EXPECT_FALSE(Accepted(coup, *a, *b)) << "A draws its own result";
  EXPECT_NE(lastError.find("only the host"), std::string::npos);

  // The seven days' bar that comes with it.
  CVXSetAllowedToSendDateEvent bar(_CVXEVT_SET_SEND_DATE_, CVXID(ID_COUNTRY, kCountryA));
  bar.GetBlock()->country = kCountryB;
  EXPECT_TRUE(Accepted(bar, *host, *a)) << lastError;
  EXPECT_FALSE(Accepted(bar, *a, *b));
}

// Neither event has a field for an acting country, so there is nothing to compare the sender with.
// Client to client and client to host are both tried.
TEST_F(NetTrustTest, WhatNamesNoActingCountryIsTakenFromAnyPlayer) {
  CVXChatEvent chat("hi", 2, -1, 0);
  EXPECT_TRUE(Accepted(chat, *a, *b));
  CVXIntEvent ping(_CVXEVT_PING_, BASIC_CLIENT);
  EXPECT_TRUE(Accepted(ping, *b, *host));
}

// The country in the block is compared with the sender, not the unit's. A client can therefore ask
// for control for its own country but cannot pass it to another.
TEST_F(NetTrustTest, UnitControlIsAskedForTheSendersOwnCountryAlone) {
  CVXUnitControlEvent control(_CVXEVT_SET_UNIT_CONTROL_, UNIT_SERVER);
  control.GetBlock()->flag = 1;
  control.GetBlock()->country = kCountryA;
  EXPECT_TRUE(Accepted(control, *a, *host)) << "A takes control for itself: " << lastError;
  control.GetBlock()->country = kCountryB;
  EXPECT_FALSE(Accepted(control, *a, *host)) << "A hands control to B";
  EXPECT_NE(lastError.find("acting country"), std::string::npos) << lastError;
  EXPECT_TRUE(Accepted(control, *host, *a)) << lastError;
  // The server's result, addressed to the unit, comes from the host alone.
  control.SetReceiver(DynamicID(4713, 5));
  EXPECT_FALSE(Accepted(control, *a, *b));
}

// For these types the receiver is the country whose state changes, so it is the receiver that must
// match the sender.
TEST_F(NetTrustTest, AChangeOfACountrysStateComesFromTheHostOrThatCountrysPlayer) {
  const CVXID countryA(ID_COUNTRY, kCountryA);
  const CVXID countryB(ID_COUNTRY, kCountryB);
  CVXMoneyEvent money(_CVXEVT_GAINMONEY_, countryB);
  money.GetBlock()->val1 = 1000000;
  CVXProvEvent owner(_CVXEVT_PROVCHANGEOWNER_, countryB);
  owner.GetBlock()->province = 12;
  CVXCountryEvent tag(_CVXEVT_CHANGE_TAG_, countryB);
  // The block names A while the event is addressed to B. A is still refused below, which shows
  // that the country inside the block does not count as the one that acts.
  tag.GetBlock()->country = kCountryA;
  CVXIntEvent tech(_CVXEVT_GAIN_TECH_, countryB);
  CVXCivilWarEvent civilWar(_CVXEVT_CIVIL_WAR_, countryB);
  // The rows hold references, so SetReceiver in the loop changes the events declared above. Each
  // round sets the receiver before each group of deliveries and does not rely on what an earlier
  // step left.
  const struct {
    const char* what;
    CVXEvent& event;
  } cases[] = {{"money", money},
               {"province owner", owner},
               {"tag change", tag},
               {"technology", tech},
               {"civil war", civilWar}};
  for (const auto& c : cases) {
    c.event.SetReceiver(countryB);
    EXPECT_FALSE(Accepted(c.event, *a, *host)) << c.what << ": A changes B";
    EXPECT_FALSE(Accepted(c.event, *a, *b)) << c.what << ": A changes B";
    EXPECT_TRUE(Accepted(c.event, *b, *a)) << c.what << ": B changes itself: " << lastError;
    EXPECT_TRUE(Accepted(c.event, *host, *a)) << c.what << ": " << lastError;
    // Addressed to everybody, it names no country that acts: the host's alone.
    c.event.SetReceiver(ALLID);
    EXPECT_FALSE(Accepted(c.event, *b, *a)) << c.what;
    c.event.SetReceiver(countryA);
    EXPECT_TRUE(Accepted(c.event, *a, *b)) << c.what << ": A changes itself: " << lastError;
  }
}

// These events run the session and concern every machine, so no country's player has a claim to
// them, and the refusal must give the host's line as its reason.
TEST_F(NetTrustTest, TheSessionIsRunByTheHostAlone) {
  CVXIntEvent kick(_CVXEVT_KICKOUT_PLAYER_, ALLID);
  kick.GetBlock()->value = 1;
  CVXGenericEvent removed(_CVXEVT_SESSION_REMOVED_, ALLID);
  CVXGenericEvent started(_CVXEVT_GAME_STARTED_, ALLID);
  CVXGenericEvent load(APPMSG_LOADGAME, ALLID);
  // The list type is written out because the four addresses have different pointer types and could
  // not be deduced as one.
  for (CVXEvent* event : std::initializer_list<CVXEvent*>{&kick, &removed, &started, &load}) {
    EXPECT_FALSE(Accepted(*event, *a, *b)) << event->GetType();
    EXPECT_NE(lastError.find("only the host"), std::string::npos) << lastError;
    EXPECT_TRUE(Accepted(*event, *host, *a)) << event->GetType() << ": " << lastError;
  }
}

// The sender is checked by player id here and not by country, since the event is what chooses the
// country.
TEST_F(NetTrustTest, APlayerChoosesACountryForItselfAlone) {
  CVXSetCountryEvent choice(APPMSG_COUNTRY, ALLID);
  choice.GetBlock()->player = static_cast<uint32_t>(a->id);
  choice.GetBlock()->country = 7;
  EXPECT_TRUE(Accepted(choice, *a, *host)) << lastError;
  choice.GetBlock()->player = static_cast<uint32_t>(b->id);
  EXPECT_FALSE(Accepted(choice, *a, *host)) << "A chooses for B";
  // The player is set back to A, so that the host's flag alone is what makes the next delivery
  // fail.
  choice.GetBlock()->player = static_cast<uint32_t>(a->id);
  choice.GetBlock()->setByHost = 1;
  EXPECT_FALSE(Accepted(choice, *a, *b)) << "A claims the host's confirmation";
  // The host confirms any player's choice.
  choice.GetBlock()->player = static_cast<uint32_t>(b->id);
  // The flag is still set and the player is B, two things that A could not send, yet both are in
  // order when they come from the host.
  EXPECT_TRUE(Accepted(choice, *host, *a)) << lastError;
}

// An event that creates an object must bring an id that is still free, while an event that refers
// to an object may name a registered one. Both kinds are tried with the same two ids, often in the
// same event class, so the check has to know which field of which type makes something.
TEST_F(NetTrustTest, ACreationUnderARegisteredIdIsDropped) {
  const DynamicID taken(4713, 77);
  const DynamicID fresh(4713, 78);
  LoggingDynamic existing("object");
  // Registers the id for as long as this object lives, so it has to stay in scope until the loop
  // is done.
  existing.Create(taken);
  const CVXID countryA(ID_COUNTRY, kCountryA);
  struct Case {
    const char* what;
    std::function<CVXEvent*(const DynamicID&)> make;  // the event, naming the given id
    bool makesIt;                                     // ... as the object it makes
  };
  const Case cases[] = {
      {"a division",
       [&](const DynamicID& id) {
         auto* e = new CVXDivisionEvent(_CVXEVT_CREATE_DIVISION_, countryA);
         e->GetBlock()->division = id;
         return e;
       },
       true},
      {"a new battle",
       [&](const DynamicID& id) {
         auto* e = new CVXCombatEvent(_CVXEVT_COMBAT_CREATE_, ALLID);
         e->GetBlock()->combat = id;
         return e;
       },
       true},
      {"a battle that ends",
       [&](const DynamicID& id) {
         auto* e = new CVXCombatEvent(_CVXEVT_COMBAT_DELETE_, ALLID);
         e->GetBlock()->combat = id;
         return e;
       },
       false},
      {"a detached brigade",
       [&](const DynamicID& id) {
         auto* e = new CVXAddDivisionEvent(_CVXEVT_REMOVE_BRIGADE_, countryA);
         e->GetBlock()->unit = id;
         return e;
       },
       true},
      {"the unit a division joins",
       [&](const DynamicID& id) {
         auto* e = new CVXAddDivisionEvent(_CVXEVT_ADD_DIVISION_, countryA);
         e->GetBlock()->unit = id;
         return e;
       },
       false},
      {"a war's new side",
       [&](const DynamicID& id) {
         auto* e = new CVXSplitWarEvent(_CVXEVT_SPLIT_WAR_, countryA);
         // Entry 5 is the id of the side that is made, while entry 0 in the row below is the war
         // that already exists. The type is the same, so the position in the list decides.
         e->GetBlock()->ids[5] = id;
         return e;
       },
       true},
      {"the war that splits",
       [&](const DynamicID& id) {
         auto* e = new CVXSplitWarEvent(_CVXEVT_SPLIT_WAR_, countryA);
         e->GetBlock()->ids[0] = id;
         return e;
       },
       false},
      {"a deployed item",
       [&](const DynamicID& id) {
         auto* e = new CVXDeployDevelopmentEvent(_CVXEVT_DEPLOY_TO_POOL_, countryA);
         // Entry 2 is the item that is made; in the next row entry 3 is the unit it joins.
         e->GetBlock()->ids[2] = id;
         return e;
       },
       true},
      {"the unit an item joins",
       [&](const DynamicID& id) {
         auto* e = new CVXDeployDevelopmentEvent(_CVXEVT_DEPLOY_DEVELOPMENT_, countryA);
         e->GetBlock()->ids[3] = id;
         return e;
       },
       false},
      {"a research project",
       [&](const DynamicID& id) {
         auto* e = new CVXStartProjectEvent(_CVXEVT_START_PROJECT_, countryA);
         // The acting country must be a valid country id even when the host sends the event.
         // Without it the event would be refused for that reason and not for the project's id.
         e->GetBlock()->id = countryA;
         e->GetBlock()->project = id;
         return e;
       },
       true},
      {"a production line",
       [&](const DynamicID& id) {
         auto* e = new CVXDevelopmentEvent(_CVXEVT_START_DEVELOPMENT_, countryA);
         e->GetBlock()->country = countryA;
         e->GetBlock()->series = id;
         return e;
       },
       true},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CVXEvent> onTaken(c.make(taken));
    // A maker with a taken id must be refused and a mere reference must pass, hence the negation.
    EXPECT_EQ(Accepted(*onTaken, *host, *a), !c.makesIt) << c.what << ": " << lastError;
    if (c.makesIt) {
      EXPECT_NE(lastError.find("id is taken"), std::string::npos) << c.what;
    }
    std::unique_ptr<CVXEvent> onFresh(c.make(fresh));
    // The same fresh id is used in every round and still passes, since Deliver only rebuilds the
    // event and does not carry it out. Nothing is registered under that id in between.
    EXPECT_TRUE(Accepted(*onFresh, *host, *a)) << c.what << ": " << lastError;
  }
}

// Goes the whole way from the sending functions through the frame to the receivers' inboxes, where
// the other tests hand over frames directly.
TEST_F(NetTrustTest, GlobalEventsAndRequestsReachTheOtherMachinesThroughTheFrame) {
  // The host's hour goes to every client.
  gpEventNetwork = host;
  CVXTimeEvent* hour = new CVXTimeEvent(_CVXEVT_TIMER_HOUR_, ALLID);
  hour->GetBlock()->hours = 1234;
  // A negative number shows that the sign survives the trip through the frame.
  hour->GetBlock()->seed = -5;
  ProcessGlobalEvent(hour);
  // Sending is only complete once the external list has been emptied, so this must come before the
  // inboxes are read.
  gEventScheduler.EmptyExternalList();
  for (LoopbackSession* client : {a, b}) {
    const auto received = client->Receive();
    // Stops the test when nothing came, since the next line reads the first element.
    ASSERT_EQ(received.size(), 1u);
    const auto* block = static_cast<CVXTimeEvent*>(received[0].get())->GetBlock();
    EXPECT_EQ(block->hours, 1234);
    EXPECT_EQ(block->seed, -5);
  }
  // The host does not get its own event back.
  EXPECT_TRUE(host->inbox.empty());

  // A client's request is only sent; the host takes it, the other client sees it too.
  gpEventNetwork = a;
  CVXPolicyEvent* policy = new CVXPolicyEvent(_CVXEVT_REQ_CHANGE_POLICY_, INVESTMENT_SERVER);
  policy->GetBlock()->country = kCountryA;
  policy->GetBlock()->position = 3;
  ProcessToHostEvent(policy);
  gEventScheduler.EmptyExternalList();
  const auto atHost = host->Receive();
  ASSERT_EQ(atHost.size(), 1u);
  EXPECT_EQ(atHost[0]->GetType(), static_cast<unsigned>(_CVXEVT_REQ_CHANGE_POLICY_));
  EXPECT_EQ(atHost[0]->sendToNet, 0) << "a received event is never sent on";
  EXPECT_EQ(b->Receive().size(), 1u);
  // The global points at a session of this test, so it is cleared for whatever runs next.
  gpEventNetwork = nullptr;
}

}  // namespace
