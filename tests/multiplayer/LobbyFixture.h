#pragma once
// What the lobby's tests share: loopback connections, frames built and read by hand, and waits
// for what another thread does (each with a deadline, so a fault fails instead of hanging).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "multiplayer/lobby/VNIdentity.h"
#include "multiplayer/lobby/rpc.h"

namespace lobbytest {

using Bytes = std::vector<uint8_t>;

// Waits until the condition holds or 10 seconds have passed; whether it holds.
inline bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// A listener on the loopback at a port the system chooses.
struct Listener {
  int descriptor = -1;
  int port = 0;
  Listener() {
    descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(descriptor, reinterpret_cast<sockaddr*>(&where), sizeof where);
    ::listen(descriptor, 16);
    socklen_t length = sizeof where;
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&where), &length);
    port = ntohs(where.sin_port);
  }
  ~Listener() {
    if (descriptor >= 0) ::close(descriptor);
  }
  // The next connection, or -1 after 10 seconds.
  int accept() const {
    pollfd waiting{descriptor, POLLIN, 0};
    if (::poll(&waiting, 1, 10000) <= 0) return -1;
    return ::accept4(descriptor, nullptr, nullptr, SOCK_CLOEXEC);
  }
};

// A plain connection to a loopback port, or -1.
inline int Connect(int port) {
  const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  where.sin_port = htons(static_cast<uint16_t>(port));
  if (::connect(descriptor, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
    ::close(descriptor);
    return -1;
  }
  return descriptor;
}

inline bool SendAll(int descriptor, const void* bytes, size_t count) {
  const char* at = static_cast<const char*>(bytes);
  while (count > 0) {
    const ssize_t sent = ::send(descriptor, at, count, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    at += sent;
    count -= static_cast<size_t>(sent);
  }
  return true;
}
inline bool SendAll(int descriptor, const Bytes& bytes) {
  return SendAll(descriptor, bytes.data(), bytes.size());
}

// Reads exactly count bytes within 10 seconds (-1: no limit); fewer when the peer closes or
// time runs out.
inline Bytes ReadBytes(int descriptor, size_t count, int milliseconds = 10000) {
  Bytes bytes;
  while (bytes.size() < count) {
    pollfd waiting{descriptor, POLLIN, 0};
    if (::poll(&waiting, 1, milliseconds) <= 0) break;
    uint8_t buffer[4096];
    const ssize_t got =
        ::recv(descriptor, buffer, std::min(sizeof buffer, count - bytes.size()), 0);
    if (got <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  return bytes;
}

// Whether the peer has ended the connection (a read finds its end) within 10 seconds; what
// arrives before the end is read and dropped.
inline bool SeesEnd(int descriptor) {
  for (;;) {
    pollfd waiting{descriptor, POLLIN, 0};
    if (::poll(&waiting, 1, 10000) <= 0) return false;
    uint8_t buffer[4096];
    const ssize_t got = ::recv(descriptor, buffer, sizeof buffer, 0);
    if (got <= 0) return true;
  }
}

// One frame off the stream: the record without its size text, or empty on a failure.
inline Bytes ReadFrameBytes(int descriptor, int milliseconds = 10000) {
  std::string digits;
  for (;;) {
    const Bytes one = ReadBytes(descriptor, 1, milliseconds);
    if (one.empty()) return {};
    if (one[0] == 0) break;
    digits += static_cast<char>(one[0]);
    if (digits.size() > 30) return {};
  }
  const size_t size = static_cast<size_t>(std::stoul(digits));
  Bytes record = ReadBytes(descriptor, size, milliseconds);
  return record.size() == size ? record : Bytes{};
}

inline void PutLittle(Bytes& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
inline void PutBig(Bytes& bytes, uint32_t value) {
  for (int i = 3; i >= 0; --i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
inline void PutText(Bytes& bytes, const std::string& text) {
  PutBig(bytes, static_cast<uint32_t>(text.size() + 1));
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.push_back(0);
}

// A record: the header's words little-endian, then the argument bytes as given.
inline Bytes Record(VNCID from, VNCID to, uint32_t type, const Bytes& arguments) {
  Bytes bytes;
  PutLittle(bytes, static_cast<uint32_t>(24 + arguments.size()));
  PutLittle(bytes, from.creator);
  PutLittle(bytes, from.counter);
  PutLittle(bytes, to.creator);
  PutLittle(bytes, to.counter);
  PutLittle(bytes, type);
  bytes.insert(bytes.end(), arguments.begin(), arguments.end());
  return bytes;
}

// A frame: the record's size in decimal digits, a NUL, the record.
inline Bytes Frame(const Bytes& record) {
  const std::string digits = std::to_string(record.size());
  Bytes bytes(digits.begin(), digits.end());
  bytes.push_back(0);
  bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

inline uint32_t LittleAt(const Bytes& bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
         static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}
inline uint32_t BigAt(const Bytes& bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
         static_cast<uint32_t>(bytes[at + 2]) << 8 | static_cast<uint32_t>(bytes[at + 3]);
}

// A lobby client speaking the wire by hand: its reader thread keeps every record it receives;
// it sends records from and to the id the server's handler gave it.
class RawClient {
 public:
  struct Received {
    uint32_t type;
    Bytes arguments;
    uint32_t number(size_t index) const { return BigAt(arguments, 4 * index); }
  };

  explicit RawClient(int port) : descriptor(Connect(port)) {
    if (descriptor >= 0) reader = std::thread([this] { read(); });
  }
  ~RawClient() {
    close();
    if (reader.joinable()) reader.join();
    if (descriptor >= 0) ::close(descriptor);
  }

  // The handler's id, once call 14 has come.
  bool greeted() {
    return WaitFor([this] { return wrapper.load() != 0 || ended.load(); }) && wrapper != 0;
  }
  void send(uint32_t type, const Bytes& arguments = {}) {
    const VNCID id{3334, wrapper.load()};
    SendAll(descriptor, Frame(Record(id, id, type, arguments)));
  }
  void sendTo(VNCID to, uint32_t type, const Bytes& arguments = {}) {
    SendAll(descriptor, Frame(Record(to, to, type, arguments)));
  }
  void sendRaw(const Bytes& bytes) { SendAll(descriptor, bytes); }
  void login(const std::string& name) {
    Bytes arguments;
    PutText(arguments, name);
    send(12, arguments);
  }
  void host(const std::string& name, uint32_t limit, const std::string& info = "N:1.0 P:") {
    Bytes arguments;
    PutText(arguments, name);
    PutText(arguments, info);
    PutBig(arguments, limit);
    PutText(arguments, info);
    send(0, arguments);
  }
  void join(uint32_t game) {
    Bytes arguments;
    PutBig(arguments, game);
    send(2, arguments);
  }
  void chat(const std::string& line) {
    Bytes arguments;
    PutText(arguments, line);
    send(22, arguments);
  }
  // Ends the connection from this side.
  void close() {
    if (descriptor >= 0) ::shutdown(descriptor, SHUT_RDWR);
  }

  std::vector<Received> received() {
    std::lock_guard<std::mutex> lock(mutex);
    return records;
  }
  std::vector<uint32_t> types() {
    std::vector<uint32_t> all;
    for (const Received& r : received()) all.push_back(r.type);
    return all;
  }
  void forget() {
    std::lock_guard<std::mutex> lock(mutex);
    records.clear();
  }
  // Waits until a record of the type has come (count of them); the last of them.
  bool waitFor(uint32_t type, size_t count = 1) {
    return WaitFor([this, type, count] {
      size_t n = 0;
      for (const Received& r : received()) n += r.type == type;
      return n >= count;
    });
  }
  Received last(uint32_t type) {
    Received found{0xFFFFFFFFu, {}};
    for (const Received& r : received())
      if (r.type == type) found = r;
    return found;
  }
  size_t count(uint32_t type) {
    size_t n = 0;
    for (const Received& r : received()) n += r.type == type;
    return n;
  }
  // Whether the server has ended the connection.
  bool endedByServer() {
    return WaitFor([this] { return ended.load(); });
  }
  bool hasEnded() const { return ended; }

  int descriptor;
  std::atomic<uint32_t> wrapper{0};

 private:
  void read() {
    for (;;) {
      const Bytes record = ReadFrameBytes(descriptor, -1);
      if (record.size() < 24) break;
      Received r{LittleAt(record, 20), Bytes(record.begin() + 24, record.end())};
      if (r.type == 14 && r.arguments.size() == 4) wrapper = r.number(0);
      std::lock_guard<std::mutex> lock(mutex);
      records.push_back(r);
    }
    ended = true;
  }

  std::thread reader;
  std::mutex mutex;
  std::vector<Received> records;
  std::atomic<bool> ended{false};
};

// The identity registry and the call table, as the lobby page sets them up.
struct LobbySetUp {
  LobbySetUp() {
    CVNIdentity::TotalInit(VNNOID);
    CRPC::TotalInit();
  }
  ~LobbySetUp() {
    CRPC::TotalCleanup();
    CVNIdentity::TotalCleanup();
  }
};

}  // namespace lobbytest
