#pragma once
// The channel directory: where the lobby server of a game's channel listens. One short-lived
// connection carries one request and its answer: numbers as UInteger4, texts as their byte
// count with the NUL in decimal digits, a NUL, then the text and its NUL.
#include <cstdint>
#include <string>

class Bsocket;

class ChannelDirectoryClient {
 public:
  struct LookupResult {
    std::string name;     // as the directory sent it; empty on failure
    uint32_t port = 0;    // the lobby server's port; 0 on failure
    uint32_t status = 1;  // 0 found; 1 no directory; 3 the exchange broke; others the directory's
  };

  static LookupResult lookup(const std::string& host, unsigned int port, std::string game,
                             std::string channel);

  // The exchange's pieces, shared with the lobby client's channel list and the directory
  // server. Each answers whether every byte went or came as it should.
  static bool writeNumber(Bsocket& socket, uint32_t number);
  static bool readNumber(Bsocket& socket, uint32_t* number);
  static bool writeText(Bsocket& socket, const std::string& text);
  // A count of 1 to longest whose last byte is the NUL; the text up to its first NUL.
  static bool readText(Bsocket& socket, std::string* text, unsigned int longest = 100);
};
