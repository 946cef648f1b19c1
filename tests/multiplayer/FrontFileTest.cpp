// The scenario transfer: the receiver writes only into the saves folder under its own name,
// within the announced size, from the host alone; the sender goes piece by piece; a whole
// transfer gives the sender's file back.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../session/EventFixture.h"
#include "core/Bzip.h"
#include "core/File.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/FrontFile.h"
#include "multiplayer/Network.h"

namespace {

// A file that cannot be opened gives "", the same as an empty one, so a caller for whom that
// matters has to check the result.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Tells only whether the file opens for reading; the temporary stream closes it again at the end
// of the statement.
bool Exists(const std::string& path) { return std::ifstream(path).good(); }

class Transfer : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    CNetwork::CreateDirectPlay();
    session = CNetwork::pDP;
    gpEventNetwork = nullptr;  // what the receiver acknowledges stays here
    session->_session = true;
    session->_playerCount = 2;
    session->_players[0].id = 1;  // the host
    session->_players[1].id = 2;  // this machine
    // Slots count from 0 and ids from 1, so this machine is slot 1 with id 2. Events name their
    // target by slot (toPlayer) and their sender by id (fromPlayer), and mixing the two makes the
    // receiver ignore them.
    session->_localSlot = 1;
    session->_localId = 2;
  }
  void TearDown() override {
    gEventScheduler.EmptyExternalList();
    CNetwork::ShutDown();
    EventTest::TearDown();
  }
  // The event is made with new for Feed, which deletes it. The sender defaults to id 1, the host.
  static CVXInitPacketEvent* Announce(uint32_t slot, uint32_t size, unsigned long from = 1) {
    auto* init = new CVXInitPacketEvent(_CVXEVT_INIT_PACKET_, ALLID);
    init->GetBlock()->toPlayer = slot;
    init->GetBlock()->fileSize = size;
    init->fromPlayer = from;
    return init;
  }
  // The count in used is set apart from the bytes, so a test can claim more than the block holds.
  // The copy itself stops at 2048 bytes, whatever is claimed.
  static CVXPacketEvent* Piece(uint32_t slot, const std::string& bytes, uint32_t used,
                               unsigned long from = 1) {
    auto* piece = new CVXPacketEvent(_CVXEVT_PACKET_, ALLID);
    std::memcpy(piece->GetBlock()->content, bytes.data(), std::min<size_t>(bytes.size(), 2048));
    piece->GetBlock()->toPlayer = slot;
    piece->GetBlock()->used = used;
    piece->fromPlayer = from;
    return piece;
  }
  // Takes ownership: the event must come from new and is gone afterwards, which is why the result
  // is kept first.
  static int Feed(CFrontFileClient& client, CVXEvent* event) {
    const int result = client.Update(event);
    delete event;
    return result;
  }
  CDirectPlay* session = nullptr;
};

}  // namespace

TEST(TransferNames, TheReceiverChoosesANameInTheSavesFolder) {
  // What counts is the part after the last backslash, slash or colon; blanks and dots are then
  // left out, so "/tmp/evil.sh" becomes "evilsh". Where nothing remains, as with "..", the name is
  // "scenario".
  const std::pair<const char*, const char*> cases[] = {
      {"scenarios\\1936", "scenarios\\save games\\net_1936"},
      {"scenarios\\save games\\My Game", "scenarios\\save games\\net_MyGame"},
      {"..\\..\\..\\etc\\passwd", "scenarios\\save games\\net_passwd"},
      {"/tmp/evil.sh", "scenarios\\save games\\net_evilsh"},
      {"C:evil", "scenarios\\save games\\net_evil"},
      {"..", "scenarios\\save games\\net_scenario"},
      {"", "scenarios\\save games\\net_scenario"},
  };
  for (const auto& [announced, expected] : cases)
    EXPECT_EQ(CFrontFileClient::ReceiveName(announced), expected) << announced;
  // Of the 80 letters 48 are kept; the folder and the "net_" in front do not count towards that
  // limit.
  EXPECT_EQ(CFrontFileClient::ReceiveName(std::string(80, 'a').c_str()).size(),
            std::string("scenarios\\save games\\net_").size() + 48);
}

TEST_F(Transfer, AWholeTransferGivesTheSendersFileBack) {
  std::string content;
  // 7 and 26 have no common factor, so the text runs through all 26 letters (a, h, o, v, c and on)
  // before it repeats.
  for (int i = 0; i < 5000; ++i) content += static_cast<char>('a' + i * 7 % 26);
  {
    // The block ends the stream's life, so the content is on disk before the packer reads it.
    std::ofstream out(DataFilePath("scenarios\\save games\\source.vxg"), std::ios::binary);
    out << content;
  }
  CBzip packer;
  // The name goes in without an ending: the packer reads the .vxg and writes a .bz2 beside it.
  ASSERT_TRUE(packer.CompressFile("scenarios\\save games\\source", false));
  const std::string packed = Read(DataFilePath("scenarios\\save games\\source.bz2"));
  ASSERT_FALSE(packed.empty());
  CFrontFileClient client;
  client.SetTarget(CFrontFileClient::ReceiveName("scenarios\\save games\\source"));
  // 3 is the client's answer to announcements and pieces, whether it takes them or passes them
  // over; 0 is its answer to other kinds of event.
  EXPECT_EQ(Feed(client, Announce(1, static_cast<uint32_t>(packed.size()))), 3);
  ASSERT_TRUE(client.Receiving());
  // The last part is whatever is left, so a packed size of 2049 would go as 2048 and 1. The piece
  // that reaches the announced size ends the transfer, and the file is unpacked within that same
  // call.
  for (size_t at = 0; at < packed.size(); at += 2048) {
    const std::string part = packed.substr(at, 2048);
    EXPECT_EQ(Feed(client, Piece(1, part, static_cast<uint32_t>(part.size()))), 3);
  }
  EXPECT_FALSE(client.Receiving());
  EXPECT_EQ(Read(DataFilePath("scenarios\\save games\\net_source.vxg")), content);
  EXPECT_FALSE(Exists(DataFilePath("scenarios\\save games\\net_source.bz2")));
}

TEST_F(Transfer, WhatDoesNotFitTheAnnouncementEndsTheTransfer) {
  CFrontFileClient client;
  client.SetTarget(CFrontFileClient::ReceiveName("bounded"));
  const std::string partial = DataFilePath("scenarios\\save games\\net_bounded.bz2");
  // One byte above the limit is refused at the announcement itself, before a piece has come.
  Feed(client, Announce(1, CFrontFileClient::kLargestTransfer + 1u));
  EXPECT_FALSE(client.Receiving()) << "larger than a transfer may be";
  Feed(client, Announce(1, 3000));
  ASSERT_TRUE(client.Receiving());
  // 2049 bytes would fit the announced 3000, so it is the room of a single piece, 2048, that
  // decides here.
  Feed(client, Piece(1, std::string(2048, 'x'), 2049));
  EXPECT_FALSE(client.Receiving()) << "a piece longer than its room";
  EXPECT_FALSE(Exists(partial)) << "the partial file goes";
  // The same client takes a fresh announcement after a broken transfer without its target being
  // set again. The first piece brings the total to 2048, the second would make it 4096 and passes
  // 3000.
  Feed(client, Announce(1, 3000));
  Feed(client, Piece(1, std::string(2048, 'x'), 2048));
  Feed(client, Piece(1, std::string(2048, 'x'), 2048));
  EXPECT_FALSE(client.Receiving()) << "more than announced";
  EXPECT_FALSE(Exists(partial));
}

TEST_F(Transfer, PiecesForOthersOrFromOthersLeaveTheReceiverAlone) {
  CFrontFileClient client;
  client.SetTarget(CFrontFileClient::ReceiveName("others"));
  EXPECT_EQ(Feed(client, Announce(0, 10)), 3);
  EXPECT_FALSE(client.Receiving()) << "an announcement for another slot";
  EXPECT_EQ(Feed(client, Announce(1, 10, 2)), 3);
  EXPECT_FALSE(client.Receiving()) << "an announcement from a player who is not the host";
  Feed(client, Announce(1, 10));
  ASSERT_TRUE(client.Receiving());
  // Both pieces carry the full 10 bytes, so taking either one would complete the transfer and
  // Receiving would turn false.
  Feed(client, Piece(0, "0123456789", 10));
  Feed(client, Piece(1, "0123456789", 10, 2));
  EXPECT_TRUE(client.Receiving()) << "neither piece was taken";
  EXPECT_EQ(client._transferred, 0);
  // This event lives on the stack, so it goes to Update directly; Feed would delete it.
  CVXGenericEvent other(_CVXEVT_GAME_STARTED_, ALLID);
  EXPECT_EQ(client.Update(&other), 0);
}

TEST_F(Transfer, TheSenderGoesOnePieceForEachAcknowledgement) {
  const std::string path = DataFilePath("scenarios\\save games\\sent.vxg");
  {
    std::ofstream out(path, std::ios::binary);
    // 2049 is the smallest size that needs a second piece.
    out << std::string(2049, 's');
  }
  CFrontFileHost sender("scenarios\\save games\\sent", 1, false);
  EXPECT_EQ(sender._totalSize, 2049);
  CVXIntEvent ack(_CVXEVT_PACKET_RECIVED_, ALLID);
  ack.GetBlock()->value = 0;
  EXPECT_EQ(sender.Update(&ack), 0) << "another slot's acknowledgement";
  ack.GetBlock()->value = 1;
  // The first matching acknowledgement moves 2048 bytes, the second the one byte left, and the
  // third finds nothing more to send and gives 1. The end is thus reported only once the last
  // piece is acknowledged.
  EXPECT_EQ(sender.Update(&ack), 3);
  EXPECT_EQ(sender._transferred, 2048);
  EXPECT_EQ(sender.Update(&ack), 3);
  EXPECT_EQ(sender._transferred, 2049);
  EXPECT_EQ(sender.Update(&ack), 1) << "all sent and acknowledged";
  gEventScheduler.Erase();
  gEventScheduler.EmptyExternalList();
}
