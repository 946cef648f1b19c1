#pragma once
// The packets the session sends over ENet and the discovery datagrams over UDP: built here, and
// read here with every kind and length checked before a field is used.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Kestrel {

constexpr int ENET_MAX_PLAYERS = 32;
constexpr size_t ENET_STRING_LEN = 256;  // session name and password buffers
constexpr size_t BIG_ENOUGH = 8192;      // every packet buffer
constexpr uint32_t kMaxMessageData = BIG_ENOUGH - 13;
constexpr uint32_t kAllPlayersIndex = 0xFFFFFFFFu;
constexpr uint32_t kWaitingIndex = 0xFFFFFFFFu;  // a joiner's player before the host answers
constexpr uint32_t kRefusedIndex = 0xFFFFFFFEu;  // after the host refused it
constexpr size_t kGameNameRoom = 32;             // the game name, its zero included

enum class PacketKind : uint8_t {
  kMessage = 0,
  kJoinRequest = 2,
  kJoinAccepted = 3,
  kCreatePlayer = 4,
  kCreationAnswer = 5,
  kDestroyPlayer = 6,
};

// One packet as read. Texts and data point into the packet.
struct Packet {
  PacketKind kind{};
  uint32_t from = 0;  // kind 0
  uint32_t to = 0;
  const uint8_t* data = nullptr;
  uint32_t length = 0;
  std::string shortName;  // kind 4; empty when absent
  std::string longName;
  uint32_t flags = 0;
  uint32_t serverIndex = 0;  // kinds 4, 5, 6
  bool accepted = false;     // kind 5
};

// Null when the packet is sound, else why it is not: the caller drops it with that reason.
const char* ReadPacket(const uint8_t* bytes, size_t size, Packet& out);

std::vector<uint8_t> MessagePacket(uint32_t from, uint32_t to, const void* data, uint32_t length);
std::vector<uint8_t> JoinRequestPacket();
std::vector<uint8_t> JoinAcceptedPacket();
std::vector<uint8_t> CreatePlayerPacket(const char* shortName, const char* longName, uint32_t flags,
                                        uint32_t serverIndex);
std::vector<uint8_t> CreationAnswerPacket(bool accepted, uint32_t serverIndex);
std::vector<uint8_t> DestroyPlayerPacket(uint32_t serverIndex);

// Discovery: a joiner's request and a host's reply.
struct DiscoveryReply {
  uint32_t nonce = 0;
  uint32_t hostAddress = 0;  // network order, as the host's ENet host holds it
  uint16_t port = 0;
  std::string sessionName;
  uint32_t flags = 0;
  uint32_t user[4] = {};
  uint32_t maxPlayers = 0;
  uint32_t currentPlayers = 0;
};

std::vector<uint8_t> DiscoveryRequest(const char* gameName, uint32_t nonce);
std::vector<uint8_t> DiscoveryReplyDatagram(const char* gameName, const DiscoveryReply& reply);
// True for a request of this game; its nonce is given back.
bool ReadDiscoveryRequest(const uint8_t* bytes, size_t size, const char* gameName, uint32_t* nonce);
// True for a reply of this game with a well-formed body.
bool ReadDiscoveryReply(const uint8_t* bytes, size_t size, const char* gameName,
                        DiscoveryReply& out);

}  // namespace Kestrel
