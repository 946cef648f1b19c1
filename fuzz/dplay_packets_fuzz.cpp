// The session's packet reader and the discovery readers on any bytes: whatever a peer sends is
// refused or read within its bytes, and what is read is built back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "DirectXCompat/dplay/DirectPlayWire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Kestrel;
  Packet packet;
  if (ReadPacket(data, size, packet) == nullptr) {
    std::vector<uint8_t> again;
    switch (packet.kind) {
      case PacketKind::kMessage:
        again = MessagePacket(packet.from, packet.to, packet.data, packet.length);
        break;
      case PacketKind::kJoinRequest: again = JoinRequestPacket(); break;
      case PacketKind::kJoinAccepted: again = JoinAcceptedPacket(); break;
      case PacketKind::kCreatePlayer:
        again = CreatePlayerPacket(packet.shortName.c_str(), packet.longName.c_str(), packet.flags,
                                   packet.serverIndex);
        break;
      case PacketKind::kCreationAnswer:
        again = CreationAnswerPacket(packet.accepted, packet.serverIndex);
        break;
      case PacketKind::kDestroyPlayer: again = DestroyPlayerPacket(packet.serverIndex); break;
    }
    if (again != std::vector<uint8_t>(data, data + size)) std::abort();
  }
  uint32_t nonce = 0;
  ReadDiscoveryRequest(data, size, "VLT2", &nonce);
  DiscoveryReply reply;
  ReadDiscoveryReply(data, size, "VLT2", reply);
  return 0;
}
