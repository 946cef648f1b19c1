// Sending: what the session is given, what is counted, and the one "traffic.csv" of a run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "core/File.h"

namespace {

// Each test gets two machines joined by a Loopback and a folder of its own, so that a table
// written by one test is never found by another. The traffic counts belong to the process and not
// to a machine; NetTest sets them to zero before and after each test.
class NetTrafficTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // The table lands in the data folder: a folder of this test's own.
    SetDataPath();
    // Kept before the folder changes: TearDown goes back to it first and only then deletes the
    // test's folder, which would otherwise still be the current one.
    _previous = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process number keep tests and parallel runs apart. What an earlier
    // run may have left under the same name is removed before the folder is made.
    _folder = std::filesystem::temp_directory_path() /
              (std::string("veltara-") + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    std::filesystem::current_path(_folder);
    // It is a user file: the user's data folder is one of this test's own too.
    const char* data = std::getenv("XDG_DATA_HOME");
    // Copied into a string at once, because the pointer from getenv need not stay valid after the
    // setenv that follows.
    _previousData = data ? data : "";
    ::setenv("XDG_DATA_HOME", (_folder / "data").c_str(), 1);
    // The order gives the ids: the host becomes player 1 and the client player 2. The pointers
    // stay good when machines are added, since Loopback owns each one through a unique_ptr.
    host = &net.Add(true, 1);
    client = &net.Add(false, 2);
  }
  void TearDown() override {
    ::setenv("XDG_DATA_HOME", _previousData.c_str(), 1);
    std::filesystem::current_path(_previous);
    std::filesystem::remove_all(_folder);
    NetTest::TearDown();
  }

  // A table that does not exist gives an empty vector, so a missing file shows up as a wrong
  // number of lines.
  static std::vector<std::string> TableLines() {
    std::ifstream in(DataFilePath("traffic.csv"), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  Loopback net;
  LoopbackSession* host = nullptr;
  LoopbackSession* client = nullptr;
  CVXGenericEvent started{_CVXEVT_GAME_STARTED_, ALLID};  // a 17-byte frame
  CVXIntEvent ping{_CVXEVT_PING_, BASIC_CLIENT};          // a 21-byte frame

 private:
  std::string _previousData;
  std::filesystem::path _folder;
  std::filesystem::path _previous;
};

TEST_F(NetTrafficTest, ThePackedLengthIsCountedAndTheSessionPadsToWords) {
  std::unique_ptr<CVXNetEvent> copy = NetCopy(started);
  EXPECT_EQ(SendNetEvent(*host, copy.get()), 1);
  EXPECT_EQ(SendNetEvent(*host, copy.get()), 1) << "the event stays usable";
  // The session is told the packed 17 bytes; the delivery rounds them up to (17 + 3) & ~3 = 20.
  // The counts below use the 17, so two sends make 34.
  EXPECT_EQ(host->sizesGiven, (std::vector<unsigned long>{17, 17}));
  ASSERT_EQ(client->inbox.size(), 2u);
  EXPECT_EQ(client->inbox[0].second.size(), 20u);
  EXPECT_EQ(client->inbox[0].second[17] | client->inbox[0].second[18] | client->inbox[0].second[19], 0)
      << "the padding the session adds is zero";
  EXPECT_EQ(tot_sent[_CVXEVT_GAME_STARTED_], 34u);
  EXPECT_EQ(num_sent[_CVXEVT_GAME_STARTED_], 2u);
  EXPECT_EQ(total_sent, 34);
  EXPECT_EQ(client->Receive().size(), 2u);

  std::unique_ptr<CVXNetEvent> toOne = NetCopy(ping);
  EXPECT_EQ(SendNetEvent(*client, toOne.get(), host->id), 1);
  EXPECT_EQ(tot_sent[_CVXEVT_PING_], 21u);
  // 34 from the host's two broadcasts and 21 from the client's ping: the total runs over all event
  // types and both machines.
  EXPECT_EQ(total_sent, 55);
  EXPECT_EQ(host->inbox.size(), 1u);
}

TEST_F(NetTrafficTest, AFailedSendIsReportedToTheSessionAndNotCounted) {
  host->refuses = true;
  std::unique_ptr<CVXNetEvent> copy = NetCopy(started);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(SendNetEvent(*host, copy.get()), 0);
  EXPECT_EQ(SendNetEvent(*host, copy.get(), client->id), 0);
  EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
  // Player 0 in a failure means that the event was a broadcast; the second entry names the one
  // player it was meant for.
  EXPECT_EQ(host->failures, (std::vector<std::pair<int, unsigned long>>{{_CVXEVT_GAME_STARTED_, 0},
                                                                         {_CVXEVT_GAME_STARTED_, client->id}}));
  EXPECT_EQ(num_sent[_CVXEVT_GAME_STARTED_], 0u);
  EXPECT_EQ(total_sent, 0);
}

TEST_F(NetTrafficTest, AnEventThatCannotTravelIsNeitherSentNorCounted) {
  CVXGenericEvent console(_CVXEVT_TOGGLE_CONSOLE_, ALLID);
  std::unique_ptr<CVXNetEvent> copy = NetCopy(console);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(SendNetEvent(*host, copy.get()), 0);
  ::testing::internal::GetCapturedStderr();
  // The event is turned down while it is being packed, before the session is asked to send. So,
  // unlike a send that fails, it leaves no size and no reported failure.
  EXPECT_TRUE(host->sizesGiven.empty());
  EXPECT_TRUE(host->failures.empty());
  EXPECT_EQ(total_sent, 0);
}

TEST_F(NetTrafficTest, TheTableIsWrittenOnceByTheFirstBroadcastPastAMillionBytes) {
  std::unique_ptr<CVXNetEvent> broadcast = NetCopy(started);
  std::unique_ptr<CVXNetEvent> toOne = NetCopy(ping);
  // Set directly, so that one 17-byte frame brings the total exactly to the limit.
  total_sent = TRAFFIC_TABLE_BYTES - 17;
  SendNetEvent(*host, broadcast.get());
  EXPECT_EQ(total_sent, TRAFFIC_TABLE_BYTES);
  EXPECT_FALSE(std::filesystem::exists(DataFilePath("traffic.csv")))
      << "exactly a million is not past it";
  // These 21 bytes do take the total past the limit, which leaves the kind of send as the only
  // reason that no table appears.
  SendNetEvent(*host, toOne.get(), client->id);
  EXPECT_FALSE(std::filesystem::exists(DataFilePath("traffic.csv")))
      << "a send to one player writes nothing";
  SendNetEvent(*host, broadcast.get());
  const std::vector<std::string> lines = TableLines();
  // A line's index is its event number, followed by bytes and sends. Numbers without a name keep
  // their line too, or later ones would move up. The broadcast that triggers the table is already
  // in it: 34 bytes in 2 sends.
  ASSERT_EQ(lines.size(), 431u);
  EXPECT_EQ(lines[0], "APPMSG_CHATSTRING;0;0");
  EXPECT_EQ(lines[77], "_CVXEVT_GAME_STARTED_;34;2");
  EXPECT_EQ(lines[301], "_CVXEVT_PING_;21;1");
  EXPECT_EQ(lines[207], "Uknown event 207;0;0");
  EXPECT_EQ(over100k, 1);

  std::filesystem::remove(DataFilePath("traffic.csv"));
  SendNetEvent(*host, broadcast.get());
  EXPECT_FALSE(std::filesystem::exists(DataFilePath("traffic.csv"))) << "once per run";
  EXPECT_EQ(num_sent[_CVXEVT_GAME_STARTED_], 3u) << "but still counted";
}

TEST_F(NetTrafficTest, ATableThatCannotBeCreatedIsTriedAgain) {
  // A folder under the table's name makes creating the file fail whatever rights the user running
  // the test has.
  std::filesystem::create_directory(DataFilePath("traffic.csv"));
  std::unique_ptr<CVXNetEvent> broadcast = NetCopy(started);
  total_sent = TRAFFIC_TABLE_BYTES;
  SendNetEvent(*host, broadcast.get());
  // The mark is set only once the table could be created, so the next broadcast past the limit
  // tries again.
  EXPECT_EQ(over100k, 0);
  std::filesystem::remove(DataFilePath("traffic.csv"));
  SendNetEvent(*host, broadcast.get());
  EXPECT_EQ(over100k, 1);
  EXPECT_EQ(TableLines().size(), 431u);
}

}  // namespace
