// The session's messages and the start-up hand-shake as tables: the bytes of an announcement or
// a report in, the player table after; the ready and start phases; the control table; the
// scenario's announcement with its checksum.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../session/EventFixture.h"
#include "core/File.h"
#include "multiplayer/DirectPlay.h"

namespace {

// Catches what the session sends in a fake network. The control table is global, so it is zeroed
// before and after each test to keep one test's countries out of the next.
class Handshake : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    gpEventNetwork = &fake;
    std::memset(gCountryControl, 0, sizeof gCountryControl);
  }
  void TearDown() override {
    // The fake is a member of the fixture, so the global pointer to it must be gone before the
    // fixture is.
    gpEventNetwork = nullptr;
    std::memset(gCountryControl, 0, sizeof gCountryControl);
    EventTest::TearDown();
  }
  // The announcement record as the wire holds it: 88 bytes, little-endian.
  static std::vector<uint8_t> Record(uint32_t slot, uint32_t id, const std::string& name,
                                     int32_t country, uint32_t count) {
    // Bytes not written stay zero, which ends a name shorter than its 64-byte field. A name of 64
    // or more fills the field and has no closing zero.
    std::vector<uint8_t> bytes(88, 0);
    // The lowest byte goes first: 258 becomes 02 01 00 00, and a country of -1 becomes four bytes
    // of FF.
    auto put = [&](size_t at, uint32_t value) {
      for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    put(0, slot);
    put(4, id);
    std::memcpy(bytes.data() + 12, name.data(), std::min<size_t>(name.size(), 64));
    put(80, static_cast<uint32_t>(country));
    put(84, count);
    return bytes;
  }
  // The bytes are copied into a real record instead of being cast, so the alignment of the
  // vector's data does not matter. The record may be no larger than the 88 bytes given.
  static void Store(CDirectPlay& session, const std::vector<uint8_t>& bytes) {
    DPPLAYERSend record;
    std::memcpy(&record, bytes.data(), sizeof record);
    session.StorePlayerData(&record);
  }
  // The types of the events sent to the other machines.
  std::vector<int> SentTypes() {
    // Emptying the list hands the waiting copies to the fake network. The fake keeps what it got,
    // so the result covers everything since the start of the test and not just the latest step.
    gEventScheduler.EmptyExternalList();
    std::vector<int> types;
    for (size_t i = 0; i < fake.sent.size(); ++i) types.push_back(fake.SentHeader(i).type);
    return types;
  }
  FakeNetwork fake;
};

}  // namespace

TEST_F(Handshake, AnnouncementsFillTheTableAndFindTheLocalSlot) {
  CDirectPlay session;
  session._session = true;
  session._localId = 2;
  session.ClearPlayers();
  Store(session, Record(0, 1, "host", 4, 2));
  EXPECT_EQ(session._playerCount, 2) << "the announced count";
  // The id 2 equals _localId, and that makes slot 1 the local one. Only 64 of the 70 letters fit
  // the record, with no closing zero, and the stored name keeps 63 and a zero.
  Store(session, Record(1, 2, std::string(70, 'n'), 7, 2));
  EXPECT_EQ(session._localSlot, 1);
  EXPECT_EQ(session._players[1].id, 2u);
  EXPECT_EQ(session._players[1].country, 7);
  EXPECT_EQ(std::strlen(session._players[1].name.lpszShortNameA), 63u) << "a name is cut";
  EXPECT_EQ(session._players[1].present, 1);
  // The whole record is passed over, its count of 3 included.
  Store(session, Record(40, 9, "beyond", 1, 3));
  EXPECT_EQ(session._playerCount, 2) << "a slot outside the table is ignored";
  Store(session, Record(2, 3, "third", 9, 99));
  EXPECT_EQ(session._playerCount, DP_MAX_PLAYERS) << "the announced count is bounded";
}

TEST_F(Handshake, ReadyAndStartReportsMarkTheirSlots) {
  CDirectPlay session;
  session._session = true;
  session._host = true;
  session._playerCount = 3;
  for (int slot = 0; slot < 3; ++slot) session._players[slot].id = static_cast<uint32_t>(slot + 1);
  CVXBootUpEvent ready(_CVXEVT_BOOTUP_READY_, ALLID);
  // A ready report names the player by id, so 2 marks slot 1.
  ready.GetBlock()->player = 2;
  ready.GetBlock()->value = 4711;
  EXPECT_EQ(session.Update(&ready), 3);
  EXPECT_EQ(session._players[1].ready, 1);
  EXPECT_EQ(session._players[1].reported, 4711u);
  EXPECT_EQ(session._players[0].ready, 0);

  CVXBootUpEvent start(_CVXEVT_PLAYER_START_, ALLID);
  // A start report names the player by slot, unlike the ready report above: 0 and 1 are the first
  // two of the three players.
  start.GetBlock()->player = 0;
  EXPECT_EQ(session.Update(&start), 3);
  start.GetBlock()->player = 1;
  session.Update(&start);
  EXPECT_TRUE(SentTypes().empty()) << "two of three started";
  // Setting the flag does not make the session count again, so slot 1 reports a second time. Now
  // slots 0 and 1 have started and slot 2 is dropped, which leaves nobody to wait for.
  session._players[2].dropped = 1;
  start.GetBlock()->player = 1;
  session.Update(&start);
  gEventScheduler.ProcessAll();
  EXPECT_EQ(SentTypes(), std::vector<int>{_CVXEVT_START_GAME_TIMER_})
      << "the dropped player counts as gone";
  CVXGenericEvent other(_CVXEVT_GAME_STARTED_, ALLID);
  EXPECT_EQ(session.Update(&other), 0);
}

TEST_F(Handshake, TheHostStartsWhenTheOthersAreReadyOrDropped) {
  CDirectPlay session;
  session._session = true;
  session._host = true;
  session._checkForPlayers = true;
  session._localId = 1;
  session._playerCount = 3;
  for (int slot = 0; slot < 3; ++slot) session._players[slot].id = static_cast<uint32_t>(slot + 1);
  MakeClock(CDate{0, 0, 0, 1936});
  session.CheckForPlayers(nullptr);
  // The report is posted as an event, so the queue is processed before SentTypes collects the
  // copies for the other machines.
  gEventScheduler.ProcessAll();
  std::vector<int> sent = SentTypes();
  EXPECT_EQ(sent, std::vector<int>{_CVXEVT_BOOTUP_READY_}) << "the host's own report";
  EXPECT_TRUE(session._checkForPlayers) << "the host keeps polling";
  // The flags are set by hand in place of incoming reports. Slots 0 and 1 are ready and slot 2 is
  // dropped, so the next poll finds everyone accounted for, the host itself included.
  session._players[0].ready = 1;
  session._players[1].ready = 1;
  session._players[2].dropped = 1;
  session.CheckForPlayers(nullptr);
  gEventScheduler.ProcessAll();
  EXPECT_FALSE(session._checkForPlayers);
  sent = SentTypes();
  EXPECT_EQ(sent.back(), _CVXEVT_GAME_STARTED_);
  // The list still holds what the first poll sent, so a count of 1 means the second poll added no
  // report.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), _CVXEVT_BOOTUP_READY_), 1)
      << "no second report within 100 ticks";
}

TEST_F(Handshake, AClientReportsOnce) {
  CDirectPlay session;
  session._session = true;
  session._checkForPlayers = true;
  session._localId = 2;
  // The first call sends the report and ends a client's polling, so the second has nothing to do.
  // The host's flag, by contrast, stays set until the others are ready or dropped.
  session.CheckForPlayers(nullptr);
  session.CheckForPlayers(nullptr);
  gEventScheduler.ProcessAll();
  EXPECT_EQ(SentTypes(), std::vector<int>{_CVXEVT_BOOTUP_READY_});
  EXPECT_FALSE(session._checkForPlayers);
}

TEST_F(Handshake, TheControlTableFollowsThePlayersCountries) {
  struct Case {
    std::vector<int> countries;  // by slot
    int localSlot;
    std::vector<std::pair<int, int>> expected;  // country, control kind
  };
  // Kind 1 goes to the local player's country, 2 to another player's and 0 to one nobody plays.
  // Countries 185 and 163 get kinds of their own though no slot has chosen them. The -1 in the
  // second case is no index into the table and must not be used as one.
  const std::vector<Case> cases = {
      {{4, 7, 9}, 0, {{4, 1}, {7, 2}, {9, 2}, {5, 0}, {185, 4}, {163, 5}}},
      {{4, 7, -1}, 1, {{4, 2}, {7, 1}}},
      {{4, 4}, 1, {{4, 1}}},  // a shared country stays the local player's
  };
  // The global table is not cleared between the cases, so each call has to write over the last
  // one's kinds: country 4 goes from 1 to 2 and back to 1.
  for (const Case& c : cases) {
    CDirectPlay session;
    session._session = true;
    session._playerCount = static_cast<int>(c.countries.size());
    for (size_t slot = 0; slot < c.countries.size(); ++slot)
      session._players[slot].country = c.countries[slot];
    session._localSlot = c.localSlot;
    session.CountryControl();
    for (const auto& [country, kind] : c.expected)
      EXPECT_EQ(gCountryControl[country], kind) << "country " << country;
  }
}

TEST_F(Handshake, ChoicesAndTheLoadOrderGoToTheOthers) {
  CDirectPlay session;
  session._session = true;
  session._host = true;
  session._localId = 1;
  session._playerCount = 2;
  session._players[0].id = 1;
  session._players[0].country = 4;
  session._players[1].id = 5;
  session._players[1].country = 7;
  // Both flags are set beforehand so that the start order can be seen to clear them.
  session._players[1].ready = 1;
  session._players[1].dropped = 1;
  session.SendCountry();
  // The player is looked up by id: 5 is slot 1, and its country 7 goes out. No slot has the 77 of
  // the next call, so that one sends nothing and three messages remain in all.
  session.SendConfirmedCountry(5);
  session.SendConfirmedCountry(77);  // nobody
  session.SendStartGame();
  ASSERT_EQ(SentTypes(), (std::vector<int>{APPMSG_COUNTRY, APPMSG_COUNTRY, APPMSG_LOADGAME}));
  CVXSetCountryEventData own, confirmed;
  // The messages lie in the order of the calls, each starting at its first byte with the event's
  // data.
  std::memcpy(&own, fake.sent[0].data(), sizeof own);
  std::memcpy(&confirmed, fake.sent[1].data(), sizeof confirmed);
  EXPECT_EQ(own.player, 1u);
  EXPECT_EQ(own.country, 4u);
  EXPECT_EQ(own.setByHost, 1);
  EXPECT_EQ(confirmed.player, 5u);
  EXPECT_EQ(confirmed.country, 7u);
  EXPECT_EQ(confirmed.setByHost, 1);
  EXPECT_EQ(session._players[0].ready, 1) << "the host is ready";
  EXPECT_EQ(session._players[1].ready, 0);
  EXPECT_EQ(session._players[1].dropped, 0);
}

TEST_F(Handshake, TheScenarioIsAnnouncedWithItsSeededChecksum) {
  const char* name = "scenarios\\save games\\checksum";
  const std::string path = DataFilePath("scenarios\\save games\\checksum.vxg");
  std::FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr) << path;
  // Two of the bytes are above 0x7F, so the sum depends on the sign: 0xFF counts as -1 and 0x80 as
  // -128. Read as unsigned they would give 100 + 1 + 255 + 128 = 484.
  const uint8_t bytes[3] = {0x01, 0xFF, 0x80};
  std::fwrite(bytes, 1, 3, out);
  std::fclose(out);
  CDirectPlay session;
  session._session = true;
  // The name is passed and announced without its ending, while size and checksum come from the
  // .vxg file. The start value 100 travels along as checksumStart.
  session.SendScenarioFile(name, 100);
  ASSERT_EQ(SentTypes(), std::vector<int>{APPMSG_SCENARIO});
  CVXSetScenarioEventData announced;
  std::memcpy(&announced, fake.sent[0].data(), sizeof announced);
  EXPECT_EQ(announced.checksumStart, 100);
  EXPECT_STREQ(announced.fileName, name);
  EXPECT_EQ(announced.fileSize, 3);
  // 100 + 1 - 1 - 128, each byte signed
  EXPECT_EQ(announced.checksum, -28);
  std::remove(path.c_str());
}

TEST_F(Handshake, APlayerWhoLeavesIsRemovedInTheFrontEndAndDroppedInAGame) {
  CDirectPlay session;
  session._session = true;
  // Each slot gets its own new[] copy of the name, since the record holds a plain pointer to
  // characters that can be changed.
  auto seat = [&](int slot, const char* name) {
    session._players[slot].id = static_cast<uint32_t>(slot + 1);
    session._players[slot].name.lpszShortNameA = new char[std::strlen(name) + 1];
    std::strcpy(session._players[slot].name.lpszShortNameA, name);
  };
  seat(0, "host");
  // The two names differ only in case, and the message below says "TWIN". The comparison ignores
  // case, so one message fits both slots.
  seat(1, "Twin");
  seat(2, "twin");
  session._playerCount = 3;
  Windows::DPMSG_DESTROYPLAYERORGROUP left{};
  left.dwType = Windows::DPSYS_DESTROYPLAYERORGROUP;
  left.dwPlayerType = Windows::DPPLAYERTYPE_PLAYER;
  char leaver[] = "TWIN";
  left.dpnName.lpszShortNameA = leaver;
  session.HandleSystemMessage(&left, sizeof left, 0, 0);
  EXPECT_EQ(session._playerCount, 2) << "the later slot of that name is removed";
  EXPECT_STREQ(session._players[1].name.lpszShortNameA, "Twin");
  EXPECT_TRUE(session._playersChanged);

  seat(2, "twin");
  session._playerCount = 3;
  // With a game standing, the same message removes nobody and marks both slots of that name as
  // dropped, so slot numbers keep their meaning for the rest of the game.
  StandingGame game;
  session.HandleSystemMessage(&left, sizeof left, 0, 0);
  EXPECT_EQ(session._playerCount, 3) << "a running game keeps its table";
  EXPECT_EQ(session._players[1].dropped, 1);
  EXPECT_EQ(session._players[2].dropped, 1);
  EXPECT_EQ(session._players[0].dropped, 0);
  // Three bytes do not even hold the four of dwType, so the size has to be checked before the type
  // is read. Nothing is compared afterwards; the call only has to return.
  session.HandleSystemMessage(&left, 3, 0, 0);  // too short to be any message
}
