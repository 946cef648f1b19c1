// The session's packets and the discovery datagrams: the bytes each builder makes, and for
// every kind the bytes a reader takes or refuses before it uses a field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DirectXCompat/dplay/DirectPlayWire.h"

using namespace Kestrel;

namespace {

using Bytes = std::vector<uint8_t>;

// A braced part such as {4} picks the list constructor, so it is one byte of value 4. Runs of
// zeros are therefore written with parentheses: Bytes(8, 0) is eight zero bytes, while {8, 0}
// would be the two bytes 8 and 0.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// The closing zero byte is part of the wire form, so an empty name still takes one byte: Text("")
// is {0}.
Bytes Text(const std::string& text) {
  Bytes out(text.begin(), text.end());
  out.push_back(0);
  return out;
}

}  // namespace

TEST(SessionPackets, BuildersLayTheKindsOut) {
  const uint8_t data[3] = {0xAA, 0xBB, 0xCC};
  // Kind 0, then sender, receiver and data length as four bytes each, low byte first: 1 + 3 * 4 =
  // 13 header bytes before the three of data.
  EXPECT_EQ(MessagePacket(1, 0xFFFFFFFF, data, 3),
            (Bytes{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0xAA, 0xBB, 0xCC}));
  EXPECT_EQ(JoinRequestPacket(), Bytes{2});
  EXPECT_EQ(JoinAcceptedPacket(), Bytes{3});
  // A null long name is written like an empty one, as a lone zero byte, so the two numbers after
  // it can still be found.
  EXPECT_EQ(CreatePlayerPacket("Ann", nullptr, 0x10, 0xFFFFFFFF),
            (Bytes{4, 'A', 'n', 'n', 0, 0, 0x10, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(CreationAnswerPacket(true, 2), (Bytes{5, 1, 2, 0, 0, 0}));
  EXPECT_EQ(CreationAnswerPacket(false, 0xFFFFFFFF), (Bytes{5, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(DestroyPlayerPacket(7), (Bytes{6, 7, 0, 0, 0}));
}

// ReadPacket answers null for a packet it accepts. One Packet serves all three reads, so after
// each read only the fields of the kind just read are checked.
TEST(SessionPackets, SoundPacketsAreReadField_by_field) {
  Packet packet;
  const Bytes message = {0, 2, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0, 9, 8};
  ASSERT_EQ(ReadPacket(message.data(), message.size(), packet), nullptr);
  EXPECT_EQ(packet.kind, PacketKind::kMessage);
  EXPECT_EQ(packet.from, 2u);
  EXPECT_EQ(packet.to, 5u);
  // This has to stop the test on failure, because the next two lines index data[0] and data[1].
  ASSERT_EQ(packet.length, 2u);
  EXPECT_EQ(packet.data[0], 9);
  EXPECT_EQ(packet.data[1], 8);

  // Both names are of different length here, so the numbers are found only if the reader steps
  // past each terminator: flags 1, then index 3.
  const Bytes create = Concat({{4}, Text("Bo"), Text("Bo Long"), {1, 0, 0, 0, 3, 0, 0, 0}});
  ASSERT_EQ(ReadPacket(create.data(), create.size(), packet), nullptr);
  EXPECT_EQ(packet.shortName, "Bo");
  EXPECT_EQ(packet.longName, "Bo Long");
  EXPECT_EQ(packet.flags, 1u);
  EXPECT_EQ(packet.serverIndex, 3u);

  const Bytes answer = {5, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  ASSERT_EQ(ReadPacket(answer.data(), answer.size(), packet), nullptr);
  EXPECT_FALSE(packet.accepted);
  EXPECT_EQ(packet.serverIndex, 0xFFFFFFFFu);
}

// Every malformed form a peer could send, refused before any field is used.
TEST(SessionPackets, MalformedPacketsAreRefused) {
  // Apart from the length of its first name this packet is complete: a terminator, an empty long
  // name and eight bytes of numbers. The refusal can then come only from the 256 characters.
  const Bytes longName = Concat({{4}, Text(std::string(256, 'x')), Text(""), Bytes(8, 0)});
  // The length a message states must equal the bytes that follow its header. With one byte
  // present, a stated 5 and a stated 0 are both refused, and the other kinds likewise allow no
  // trailing bytes.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"kind 1 is not used", {1}},
      {"kind 7 is not used", {7, 0, 0, 0, 0}},
      {"message header cut short", {0, 1, 0, 0, 0, 2, 0, 0}},
      {"message longer than its packet", {0, 1, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 1}},
      {"message shorter than its packet", {0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"join request with a body", {2, 0}},
      {"join answer with a body", {3, 1}},
      {"player name without its end", {4, 'A', 'B'}},
      {"player name of 256 characters", longName},
      {"create-player numbers cut short", Concat({{4}, Text("A"), Text("B"), {0, 0, 0}})},
      {"create-player with bytes after it", Concat({{4}, Text("A"), Text("B"), Bytes(9, 0)})},
      {"creation answer cut short", {5, 1, 2, 0}},
      {"creation answer neither yes nor no", {5, 2, 2, 0, 0, 0}},
      {"destroy cut short", {6, 1, 0}},
      {"destroy with bytes after it", {6, 1, 0, 0, 0, 0}},
  };
  // A fresh Packet for each case keeps fields of an earlier read out of the next, and the name in
  // the failure text tells which case was accepted.
  for (const auto& [name, bytes] : cases) {
    Packet packet;
    EXPECT_NE(ReadPacket(bytes.data(), bytes.size(), packet), nullptr) << name;
  }
  // The 13 header bytes and BIG_ENOUGH - 12 bytes of data make BIG_ENOUGH + 1, one byte past the
  // limit. The temporary buffer lives until the end of this statement, so its pointer is valid
  // during the call.
  Bytes oversize = MessagePacket(0, 1, Bytes(BIG_ENOUGH).data(), BIG_ENOUGH - 12);
  Packet packet;
  EXPECT_NE(ReadPacket(oversize.data(), oversize.size(), packet), nullptr)
      << "a packet past the buffer's size";
  // With the 13-byte message header this comes to 8192 bytes.
  EXPECT_EQ(kMaxMessageData, 8179u);
}

TEST(DiscoveryDatagrams, RequestAndReplyLayout) {
  // The byte after the game name's terminator is 0 in a request and 1 in a reply. The nonce
  // follows, low byte first.
  EXPECT_EQ(DiscoveryRequest("VLT2", 0x01020304),
            (Bytes{'E', 'V', 'L', 'T', '2', 0, 0, 4, 3, 2, 1}));
  DiscoveryReply reply;
  reply.nonce = 7;
  reply.hostAddress = 0;
  reply.port = 25712;  // 0x6470
  reply.sessionName = "S";
  reply.flags = 0x40;
  reply.user[0] = 1;
  reply.maxPlayers = 32;
  reply.currentPlayers = 1;
  // After the kind byte come the nonce (7), four address bytes, and the port low byte first, 0x70
  // then 0x64. The twelve zeros are the user numbers after user[0], which still travel when unset.
  const Bytes expected = Concat({{'E'},
                                 Text("VLT2"),
                                 {1, 7, 0, 0, 0, 0, 0, 0, 0, 0x70, 0x64},
                                 Text("S"),
                                 {0x40, 0, 0, 0, 1, 0, 0, 0},
                                 Bytes(12, 0),
                                 {32, 0, 0, 0, 1, 0, 0, 0}});
  EXPECT_EQ(DiscoveryReplyDatagram("VLT2", reply), expected);
  DiscoveryReply read;
  ASSERT_TRUE(ReadDiscoveryReply(expected.data(), expected.size(), "VLT2", read));
  EXPECT_EQ(read.nonce, 7u);
  EXPECT_EQ(read.port, 25712);
  EXPECT_EQ(read.sessionName, "S");
  EXPECT_EQ(read.maxPlayers, 32u);
  EXPECT_EQ(read.currentPlayers, 1u);
}

TEST(DiscoveryDatagrams, OtherGamesAndShortDatagramsAreIgnored) {
  uint32_t nonce = 0;
  const Bytes request = DiscoveryRequest("VLT2", 9);
  EXPECT_TRUE(ReadDiscoveryRequest(request.data(), request.size(), "VLT2", &nonce));
  EXPECT_EQ(nonce, 9u);
  EXPECT_FALSE(ReadDiscoveryRequest(request.data(), request.size(), "OTHER", &nonce));
  // One byte less cuts into the nonce, the last field of a request.
  EXPECT_FALSE(ReadDiscoveryRequest(request.data(), request.size() - 1, "VLT2", &nonce));
  // Only the leading tag differs from a sound request, so the tag alone must cause the refusal.
  const Bytes wrongTag = Concat({{'F'}, Text("VLT2"), {0, 9, 0, 0, 0}});
  EXPECT_FALSE(ReadDiscoveryRequest(wrongTag.data(), wrongTag.size(), "VLT2", &nonce));
  // The datagram ends before the name's zero byte, so the reader has to stop at the given size and
  // not search on for a terminator.
  const Bytes unterminated = {'E', 'V', 'L', 'T', '2'};
  EXPECT_FALSE(ReadDiscoveryRequest(unterminated.data(), unterminated.size(), "VLT2", &nonce));
  DiscoveryReply reply;
  reply.sessionName = "S";
  const Bytes full = DiscoveryReplyDatagram("VLT2", reply);
  DiscoveryReply read;
  // Each proper prefix is tried, from no bytes to all but the last, so a cut inside any field is
  // covered. The full length is left out because it is a sound reply.
  for (size_t cut = 0; cut < full.size(); ++cut)
    EXPECT_FALSE(ReadDiscoveryReply(full.data(), cut, "VLT2", read)) << cut << " bytes";
  EXPECT_FALSE(ReadDiscoveryReply(request.data(), request.size(), "VLT2", read))
      << "a request is no reply";
}
