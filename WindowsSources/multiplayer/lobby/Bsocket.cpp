// The lobby's blocking TCP socket.
#include "multiplayer/lobby/Bsocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "WindowsCompat/stubs.h"
#include "multiplayer/lobby/LobbyErr.h"

// Wraps one blocking IPv4 TCP socket for the lobby. connects or listens makes the descriptor
// through _create_socket and moves _state on; accepts hands out descriptors that another object
// can take over with setSocket. Reads and writes go through receiveSome and sendSome, which retry
// interrupted calls and record _lastError, and the larger functions build on their partial
// results. The descriptor is swapped out atomically on closing, so one thread can close the socket
// while another is blocked in a receive.
Bsocket::Bsocket(int port, bool reuseAddress, unsigned int capacity)
    : _port(port), _reuseAddress(reuseAddress), _capacity(capacity) {
  // The platform reports version 1.1, so this report is made every time; it changes nothing.
  Windows::WSADATA data;
  if (Windows::WSAStartup(0x0202, &data) != 0 || data.wVersion != 0x0202)
    _Err("Could not find a usable WinSock DLL with version <= 2.2", "Unknown method", __FILE__,
         __LINE__);
}

// The socket must be closed before the matching WSACleanup. If it was never opened, closes just
// returns -1.
Bsocket::~Bsocket() {
  closes();
  Windows::WSACleanup();
}

int Bsocket::_WSAinit() {
  Windows::WSADATA data;
  return Windows::WSAStartup(0x0202, &data);
}

int Bsocket::_WSAcleanup() { return Windows::WSACleanup(); }

// Returns 1 or -1, and _state becomes kCreated only once the options are set.
int Bsocket::_create_socket() {
  // A descriptor left by a failed connection is given up before a new one is made.
  const int left = _socket.exchange(-1);
  if (left >= 0) Windows::closesocket(left);
  // Not inherited by programs this process starts.
  const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (descriptor < 0) {
    _lastError = Windows::WSAGetLastError();
    return -1;
  }
  _socket = descriptor;
  const int on = 1;
  // The option has to be set before listens binds; it lets a restarted server take a port whose
  // old connections are still winding down.
  if (_reuseAddress && setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
    _lastError = Windows::WSAGetLastError();
    _Err("setsockopt reusable", "Unknown method", __FILE__, __LINE__);
    return -1;
  }
  // Small messages go out at once instead of waiting to be joined with later ones.
  if (setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) {
    _lastError = Windows::WSAGetLastError();
    _Err("setsockopt nodelay", "Unknown method", __FILE__, __LINE__);
    return -1;
  }
  _state = kCreated;
  return 1;
}

int Bsocket::_init_addr(const std::string& host) {
  std::memset(&_address, 0, sizeof _address);
  _address.sin_family = AF_INET;
  // Only the low 16 bits of the port are used, in network byte order: 70000 would become 4464.
  _address.sin_port = htons(static_cast<uint16_t>(_port & 0xFFFF));
  // Without a host the address stays zero, which for a bind means all local interfaces.
  if (host.empty()) return 0;
  // The resolver that other threads may use at the same time.
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int failure = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (failure != 0 || found == nullptr) {
    // This is a getaddrinfo code, not a socket error number, so the two must not be looked up in
    // the same table.
    _lastError = failure;
    return -1;
  }
  // Frees the whole result list on return; only the first address is used.
  std::unique_ptr<addrinfo, void (*)(addrinfo*)> answer(found, freeaddrinfo);
  _address.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  return 0;
}

int Bsocket::connects(int port, const std::string& host) {
  _host = host;
  if (_create_socket() < 0) return -1;
  if (port <= 0)
    _Err("Port not set to valid portnumber! (Port is zero)\n", "Unknown method", __FILE__,
         __LINE__);
  if (host.empty()) _Err("No host specified", "Unknown method", __FILE__, __LINE__);
  // The port has to be stored before _init_addr, which reads it from _port.
  _port = port;
  if (_init_addr(host) < 0) return -1;
  if (::connect(_socket, reinterpret_cast<const sockaddr*>(&_address), sizeof _address) < 0) {
    _lastError = Windows::WSAGetLastError();
    return -1;
  }
  _state = kConnected;
  return 1;
}

// Uses the port from the constructor or from an earlier connects that was given one.
int Bsocket::connects(const std::string& host) {
  _host = host;
  if (_create_socket() < 0) return -1;
  if (host.empty()) {
    std::fprintf(stderr, "No host specified");
    return -1;
  }
  if (_port == 0) {
    std::fprintf(stderr, "Port not set to valid portnumber! (Port is zero)\n");
    return -1;
  }
  if (_init_addr(host) < 0) {
    _lastError = Windows::WSAGetLastError();
    return -1;
  }
  if (::connect(_socket, reinterpret_cast<const sockaddr*>(&_address), sizeof _address) != 0) {
    _lastError = Windows::WSAGetLastError();
    return -1;
  }
  _state = kConnected;
  return 1;
}

int Bsocket::reconnects(int port, const std::string& host) {
  // The result is ignored because -1 here only means that nothing was open.
  closes();
  return connects(port, host);
}

int Bsocket::listens(unsigned int backlog) {
  if (_create_socket() < 0) return -1;
  _init_addr("");
  if (::bind(_socket, reinterpret_cast<const sockaddr*>(&_address), sizeof _address) != 0) {
    _lastError = Windows::WSAGetLastError();
    return -1;
  }
  if (::listen(_socket, static_cast<int>(backlog)) < 0) {
    _lastError = Windows::WSAGetLastError();
    return -1;
  }
  _state = kListening;
  return 1;
}

// Waits for a connection and returns its descriptor without keeping it. The caller owns it and can
// pass it to setSocket of another Bsocket or to _close.
int Bsocket::accepts() {
  const int descriptor = ::accept4(_socket, nullptr, nullptr, SOCK_CLOEXEC);
  if (descriptor < 0) {
    _lastError = Windows::WSAGetLastError();
    std::perror("accept:");
    return -1;
  }
  return descriptor;
}

int Bsocket::closes() {
  const int state = _state;
  if (state == kNew || state == kClosed) return -1;
  // The exchange lets only one of two simultaneous callers get the descriptor, so it is not closed
  // twice, when the number might already belong to something else.
  const int descriptor = _socket.exchange(-1);
  _state = kClosed;
  if (descriptor < 0) return -1;
  // A receive blocked in another thread returns only once the connection is shut down.
  ::shutdown(descriptor, SHUT_RDWR);
  const int result = Windows::closesocket(descriptor);
  if (result != 0) {
    _lastError = Windows::WSAGetLastError();
    _Err("The socket should be a closeable socket", "Unknown method", __FILE__, __LINE__);
  }
  return result;
}

// Wakes a thread blocked in a receive but keeps the descriptor and _state, so closes must still be
// called to release it.
void Bsocket::shutdowns() {
  const int descriptor = _socket;
  if (descriptor >= 0) ::shutdown(descriptor, SHUT_RDWR);
}

// Returns the bytes received, 0 when the peer has closed, or a negative value on error. A signal
// arriving during the wait only restarts the call.
long Bsocket::receiveSome(char* buffer, unsigned int count) {
  for (;;) {
    const long got = ::recv(_socket, buffer, count, 0);
    if (got >= 0 || errno != EINTR) {
      if (got < 0) _lastError = Windows::WSAGetLastError();
      return got;
    }
  }
}

// One send may take fewer bytes than asked; writeExactly repeats until all are gone.
long Bsocket::sendSome(const char* buffer, unsigned int count) {
  for (;;) {
    // A peer that went away must not end this process with a signal.
    const long sent = ::send(_socket, buffer, count, MSG_NOSIGNAL);
    if (sent >= 0 || errno != EINTR) {
      if (sent < 0) _lastError = Windows::WSAGetLastError();
      return sent;
    }
  }
}

// On success the caller owns the buffer and must release it with delete[]; it carries no
// terminating zero. On an error, or if the peer closes before sending anything, the pointer is
// null.
int Bsocket::reads(char** out) {
  unsigned int total = 0;
  char* buffer = new char[_capacity];
  for (;;) {
    const long got = receiveSome(buffer + total, _capacity);
    // A full piece means more may follow, so the buffer grows to keep _capacity bytes free behind
    // the data. With a capacity of 1024, pieces of 1024, 1024 and 452 return 2500.
    if (got == static_cast<long>(_capacity)) {
      total += _capacity;
      char* larger = new char[total + _capacity];
      std::memcpy(larger, buffer, total);
      delete[] buffer;
      buffer = larger;
      continue;
    }
    if (got < 0 || (got == 0 && total == 0)) {
      delete[] buffer;
      *out = nullptr;
      return got < 0 ? -1 : 0;
    }
    *out = buffer;
    return static_cast<int>(total + static_cast<unsigned int>(got));
  }
}

// Reads byte by byte so that nothing after the delimiter is consumed. Returns the length including
// the delimiter and adds no terminating zero. With a size of 10 the delimiter must be among the
// first 8 bytes.
int Bsocket::readUntil(char* buffer, int size, char delimiter) {
  for (int i = 0;; ++i) {
    const long got = receiveSome(buffer + i, 1);
    if (got <= 0) return -1;
    if (i == size - 2) return -1;
    if (buffer[i] == delimiter) return i + 1;
  }
}

int Bsocket::readUntil(char* buffer, unsigned int size, const char* delimiter) {
  // Zeroing keeps the buffer a valid string for strstr after each byte. The delimiter is tested
  // before the limit, so with a size of 10 it may end at the ninth byte, leaving the tenth as
  // terminator.
  std::memset(buffer, 0, size);
  for (unsigned int i = 0;; ++i) {
    const long got = receiveSome(buffer + i, 1);
    if (got > 0 && std::strstr(buffer, delimiter) != nullptr) return static_cast<int>(i + 1);
    if (got <= 0) return -1;
    if (i + 2 == size) return -1;
  }
}

// A result smaller than count means that the peer closed or an error occurred; the bytes read so
// far are in the buffer.
unsigned int Bsocket::readExactly(char* buffer, unsigned int count) {
  unsigned int read = 0;
  while (read < count) {
    const long got = receiveSome(buffer + read, count - read);
    if (got <= 0) return read;
    read += static_cast<unsigned int>(got);
  }
  return read;
}

// Makes a single send, so the result can be less than count without an error.
int Bsocket::writes(const char* buffer, unsigned int count) {
  const long sent = sendSome(buffer, count);
  return sent < 0 ? -1 : static_cast<int>(sent);
}

int Bsocket::_writes(const char* buffer, unsigned int count) { return writes(buffer, count); }

// If 1000 bytes are asked for and the first send takes 600, the next starts at offset 600 with 400
// left. A result below count means the connection failed on the way.
unsigned int Bsocket::writeExactly(const char* buffer, unsigned int count) {
  unsigned int sent = 0;
  while (sent < count) {
    const long done = sendSome(buffer + sent, count - sent);
    if (done <= 0) return sent;
    sent += static_cast<unsigned int>(done);
  }
  return sent;
}

// Takes over an already connected descriptor, such as one from accepts; from then on closes and
// the destructor close it.
void Bsocket::setSocket(int descriptor) {
  _socket = descriptor;
  _state = kConnected;
}

// Closes a descriptor this object does not hold, leaving _socket and _state untouched.
int Bsocket::_close(int descriptor) {
  const int result = Windows::closesocket(descriptor);
  if (result != 0) {
    _lastError = Windows::WSAGetLastError();
    _Err("The socket should be a closeable socket", "Unknown method", __FILE__, __LINE__);
  }
  return result;
}
