// The channel directory lookup and the directory exchange's encodings.
#include "multiplayer/lobby/ChannelDirectoryClient.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "multiplayer/lobby/Bsocket.h"
#include "multiplayer/lobby/LobbyErr.h"
#include "multiplayer/lobby/UInteger4.h"

// Asks a channel directory where a lobby server listens, and supplies the number and text framing
// that the channel list exchange also uses. A lookup sends 1, the game and the channel, then reads
// a status, a name and a port. Nothing in the stream marks what a field is, so both ends must keep
// this order. The four helpers report a short transfer as false and leave the consequence to their
// caller.
bool ChannelDirectoryClient::writeNumber(Bsocket& socket, uint32_t number) {
  const UInteger4 bytes(number);
  return socket.writeExactly(reinterpret_cast<const char*>(bytes.bytes()), 4) == 4;
}

bool ChannelDirectoryClient::readNumber(Bsocket& socket, uint32_t* number) {
  unsigned char bytes[4] = {};
  // The target is assigned only once all four bytes are in, so a caller's starting value survives
  // a failure.
  if (socket.readExactly(reinterpret_cast<char*>(bytes), 4) != 4) return false;
  *number = UInteger4::fromBytes(bytes).getValue();
  return true;
}

bool ChannelDirectoryClient::writeText(Bsocket& socket, const std::string& text) {
  const std::string bytes = text.c_str();  // up to its first NUL
  char digits[16];
  // The count takes in the closing NUL: "ab" goes out as "3", NUL, "ab", NUL, five bytes in all.
  const int length = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(bytes.size()) + 1);
  if (length <= 0) {
    _Err("sprintf error", "Unknown method", __FILE__, __LINE__);
    return false;
  }
  const unsigned int count = static_cast<unsigned int>(length) + 1;
  const unsigned int textCount = static_cast<unsigned int>(bytes.size()) + 1;
  // Both writes are made even when the first falls short.
  const bool digitsSent = socket.writeExactly(digits, count) == count;
  const bool textSent = socket.writeExactly(bytes.c_str(), textCount) == textCount;
  return digitsSent && textSent;
}

bool ChannelDirectoryClient::readText(Bsocket& socket, std::string* text, unsigned int longest) {
  char field[32] = {};
  if (socket.readUntil(field, static_cast<int>(sizeof field), '\0') < 0) return false;
  const long count = std::strtol(field, nullptr, 10);
  // Bounds the count before it sizes the vector. A field without digits gives 0 from strtol and is
  // refused here too.
  if (count < 1 || count > static_cast<long>(longest)) return false;
  std::vector<char> bytes(static_cast<size_t>(count));
  if (socket.readExactly(bytes.data(), static_cast<unsigned int>(count)) !=
      static_cast<unsigned int>(count))
    return false;
  // The assignment below stops at a NUL, so one must lie inside the vector.
  if (bytes.back() != '\0') return false;
  *text = bytes.data();
  return true;
}

ChannelDirectoryClient::LookupResult ChannelDirectoryClient::lookup(const std::string& host,
                                                                    unsigned int port,
                                                                    std::string game,
                                                                    std::string channel) {
  LookupResult result;
  Bsocket socket(0, true, 10000);
  if (socket.connects(static_cast<int>(port), host) < 0) return result;  // status 1
  // Every step is made even after one has failed; any failure gives status 3.
  bool whole = writeNumber(socket, 1);
  // The call stands left of && on purpose: the other way round, an earlier failure would skip it.
  whole = writeText(socket, game) && whole;
  whole = writeText(socket, channel) && whole;
  uint32_t status = 0;
  whole = readNumber(socket, &status) && whole;
  std::string name;
  whole = readText(socket, &name) && whole;
  uint32_t lobbyPort = 0;
  whole = readNumber(socket, &lobbyPort) && whole;
  // A partly read answer is dropped, so name and port keep their empty defaults.
  if (!whole) {
    result.status = 3;
    return result;
  }
  result.name = name;
  result.port = lobbyPort;
  result.status = status;
  return result;
}
