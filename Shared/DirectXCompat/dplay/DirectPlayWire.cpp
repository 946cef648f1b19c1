// The session's packets and the discovery datagrams, built and checked field by field.
#include "DirectXCompat/dplay/DirectPlayWire.h"

#include <cstring>

namespace Kestrel {
namespace {

// Lowest byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A null text is written as a lone zero, so the receiver reads it as an empty one.
void PutText(std::vector<uint8_t>& out, const char* text) {
  if (text != nullptr) out.insert(out.end(), text, text + std::strlen(text));
  out.push_back(0);
}

// A cursor over received bytes: every read checks what remains first.
class Reader {
 public:
  // The bytes are borrowed and must outlive the reader. The cursor never passes the size, which
  // keeps the subtraction in Left from wrapping.
  Reader(const uint8_t* bytes, size_t size) : _bytes(bytes), _size(size) {}
  bool U8(uint8_t& value) {
    if (_at + 1 > _size) return false;
    value = _bytes[_at++];
    return true;
  }
  bool U16(uint16_t& value) {
    if (_at + 2 > _size) return false;
    value = static_cast<uint16_t>(_bytes[_at] | (_bytes[_at + 1] << 8));
    _at += 2;
    return true;
  }
  bool U32(uint32_t& value) {
    if (_at + 4 > _size) return false;
    value = 0;
    // Goes from the highest byte down, undoing PutU32: 04 03 02 01 becomes 0x01020304 again.
    for (int i = 3; i >= 0; --i) value = (value << 8) | _bytes[_at + i];
    _at += 4;
    return true;
  }
  // A zero-terminated text of fewer than room bytes before its zero.
  bool Text(std::string& text, size_t room) {
    // The search stops at the end of the packet, so a text without its zero is refused instead of
    // read past the buffer.
    const void* end = std::memchr(_bytes + _at, 0, _size - _at);
    if (end == nullptr) return false;
    const size_t length = static_cast<const uint8_t*>(end) - (_bytes + _at);
    // The room counts the zero: with a room of 256, a text of 255 bytes passes and one of 256
    // fails.
    if (length >= room) return false;
    text.assign(reinterpret_cast<const char*>(_bytes + _at), length);
    // Steps over the zero too, so the next field starts right after it.
    _at += length + 1;
    return true;
  }
  const uint8_t* Here() const { return _bytes + _at; }
  size_t Left() const { return _size - _at; }

 private:
  const uint8_t* _bytes;
  size_t _size;
  size_t _at = 0;
};

}  // namespace

// The reasons given back are string literals, so nobody frees them. After a failure the output may
// be partly filled and must not be used. After a message its data points into the given bytes,
// which have to stay alive as long as it is read.
const char* ReadPacket(const uint8_t* bytes, size_t size, Packet& out) {
  if (bytes == nullptr || size == 0) return "empty packet";
  if (size > BIG_ENOUGH) return "packet larger than a packet buffer";
  Reader in(bytes, size);
  uint8_t kind = 0;
  // Cannot fail, since an empty packet was turned away above.
  in.U8(kind);
  out = Packet{};
  // The enum is one byte wide, so any received value can be held here; unknown ones fall to the
  // default case.
  out.kind = static_cast<PacketKind>(kind);
  switch (out.kind) {
    case PacketKind::kMessage:
      if (!in.U32(out.from) || !in.U32(out.to) || !in.U32(out.length))
        return "message shorter than its header";
      // The length must match exactly. The header takes 13 bytes, one for the kind and three
      // fields of four, so a packet of 20 bytes has to declare 7.
      if (out.length != in.Left()) return "message length does not match the packet";
      out.data = in.Here();
      return nullptr;
    case PacketKind::kJoinRequest:
    case PacketKind::kJoinAccepted: return size == 1 ? nullptr : "join packet with a body";
    case PacketKind::kCreatePlayer:
      if (!in.Text(out.shortName, ENET_STRING_LEN) || !in.Text(out.longName, ENET_STRING_LEN))
        return "player name unterminated or too long";
      // Nothing may follow the last field, so a packet with trailing bytes is refused as well.
      if (!in.U32(out.flags) || !in.U32(out.serverIndex) || in.Left() != 0)
        return "create-player packet of the wrong length";
      return nullptr;
    case PacketKind::kCreationAnswer: {
      uint8_t accepted = 0;
      if (!in.U8(accepted) || !in.U32(out.serverIndex) || in.Left() != 0)
        return "creation answer of the wrong length";
      // Values other than 0 and 1 are refused rather than taken as true.
      if (accepted > 1) return "creation answer neither yes nor no";
      out.accepted = accepted == 1;
      return nullptr;
    }
    case PacketKind::kDestroyPlayer:
      if (!in.U32(out.serverIndex) || in.Left() != 0) return "destroy packet of the wrong length";
      return nullptr;
    default: return "Got unknown message in connection callback - handle it";
  }
}

// Keep the length within kMaxMessageData, 8192 - 13 = 8179 bytes; a longer message makes a packet
// that ReadPacket rejects for its size.
std::vector<uint8_t> MessagePacket(uint32_t from, uint32_t to, const void* data, uint32_t length) {
  std::vector<uint8_t> out{static_cast<uint8_t>(PacketKind::kMessage)};
  PutU32(out, from);
  PutU32(out, to);
  PutU32(out, length);
  const auto* bytes = static_cast<const uint8_t*>(data);
  // The data may be null when the length is zero.
  if (length > 0) out.insert(out.end(), bytes, bytes + length);
  return out;
}

std::vector<uint8_t> JoinRequestPacket() {
  return {static_cast<uint8_t>(PacketKind::kJoinRequest)};
}

std::vector<uint8_t> JoinAcceptedPacket() {
  return {static_cast<uint8_t>(PacketKind::kJoinAccepted)};
}

// Fields go out in the order ReadPacket takes them, so a change here needs the same change there.
// The names "Al" and null with two numbers make 1 + 3 + 1 + 4 + 4 = 13 bytes.
std::vector<uint8_t> CreatePlayerPacket(const char* shortName, const char* longName, uint32_t flags,
                                        uint32_t serverIndex) {
  std::vector<uint8_t> out{static_cast<uint8_t>(PacketKind::kCreatePlayer)};
  PutText(out, shortName);
  PutText(out, longName);
  PutU32(out, flags);
  PutU32(out, serverIndex);
  return out;
}

std::vector<uint8_t> CreationAnswerPacket(bool accepted, uint32_t serverIndex) {
  std::vector<uint8_t> out{static_cast<uint8_t>(PacketKind::kCreationAnswer),
                           static_cast<uint8_t>(accepted ? 1 : 0)};
  PutU32(out, serverIndex);
  return out;
}

std::vector<uint8_t> DestroyPlayerPacket(uint32_t serverIndex) {
  std::vector<uint8_t> out{static_cast<uint8_t>(PacketKind::kDestroyPlayer)};
  PutU32(out, serverIndex);
  return out;
}

namespace {

constexpr uint8_t kTag = 'E';
constexpr uint8_t kRequest = 0;
constexpr uint8_t kReply = 1;

// The tag, the game name and the kind: true when they are this game's and of that kind.
bool ReadDiscoveryHead(Reader& in, const char* gameName, uint8_t kind) {
  uint8_t tag = 0, found = 0;
  std::string name;
  if (!in.U8(tag) || tag != kTag) return false;
  // The name must match exactly, letter case included, and have at most 31 characters.
  if (!in.Text(name, kGameNameRoom) || name != gameName) return false;
  return in.U8(found) && found == kind;
}

}  // namespace

std::vector<uint8_t> DiscoveryRequest(const char* gameName, uint32_t nonce) {
  std::vector<uint8_t> out{kTag};
  PutText(out, gameName);
  out.push_back(kRequest);
  PutU32(out, nonce);
  return out;
}

std::vector<uint8_t> DiscoveryReplyDatagram(const char* gameName, const DiscoveryReply& reply) {
  std::vector<uint8_t> out{kTag};
  PutText(out, gameName);
  out.push_back(kReply);
  PutU32(out, reply.nonce);
  // The address as the host holds it, byte for byte.
  for (int i = 0; i < 4; ++i)
    out.push_back(reinterpret_cast<const uint8_t*>(&reply.hostAddress)[i]);
  // The port goes low byte first, as U16 reads it back.
  out.push_back(static_cast<uint8_t>(reply.port));
  out.push_back(static_cast<uint8_t>(reply.port >> 8));
  PutText(out, reply.sessionName.c_str());
  PutU32(out, reply.flags);
  for (uint32_t value : reply.user) PutU32(out, value);
  PutU32(out, reply.maxPlayers);
  PutU32(out, reply.currentPlayers);
  return out;
}

// The caller's nonce is written only on success.
bool ReadDiscoveryRequest(const uint8_t* bytes, size_t size, const char* gameName,
                          uint32_t* nonce) {
  Reader in(bytes, size);
  uint32_t value = 0;
  if (!ReadDiscoveryHead(in, gameName, kRequest) || !in.U32(value)) return false;
  *nonce = value;
  return true;
}

bool ReadDiscoveryReply(const uint8_t* bytes, size_t size, const char* gameName,
                        DiscoveryReply& out) {
  Reader in(bytes, size);
  // Filled apart from the output, so a reply that breaks off midway leaves the caller's value
  // untouched.
  DiscoveryReply reply;
  if (!ReadDiscoveryHead(in, gameName, kReply) || !in.U32(reply.nonce)) return false;
  // Here gives a bare pointer without a check, so the four bytes are checked before they are
  // copied.
  if (in.Left() < 4) return false;
  std::memcpy(&reply.hostAddress, in.Here(), 4);
  uint32_t skip = 0;
  // Moves the cursor past the address just copied. The number itself is dropped, because U32 would
  // put the bytes in a fixed order while the address keeps its network order.
  in.U32(skip);
  if (!in.U16(reply.port) || !in.Text(reply.sessionName, ENET_STRING_LEN)) return false;
  if (!in.U32(reply.flags)) return false;
  for (uint32_t& value : reply.user)
    if (!in.U32(value)) return false;
  if (!in.U32(reply.maxPlayers) || !in.U32(reply.currentPlayers)) return false;
  out = reply;
  return true;
}

}  // namespace Kestrel
