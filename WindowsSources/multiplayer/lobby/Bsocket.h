#pragma once
// The lobby's blocking TCP socket: connections, exact reads and writes and reads up to a
// delimiter. Failures answer -1 (or a short count) and leave the platform's error number in the
// socket. It has no lock: one thread may read while another writes and a third closes.
#include <netinet/in.h>

#include <atomic>
#include <cstdint>
#include <string>

class Bsocket {
 public:
  enum State { kNew = 1, kCreated = 2, kConnected = 4, kListening = 8, kClosed = 16 };

  Bsocket(int port, bool reuseAddress, unsigned int capacity);
  virtual ~Bsocket();
  Bsocket(const Bsocket&) = delete;
  Bsocket& operator=(const Bsocket&) = delete;

  int connects(int port, const std::string& host);  // 1 connected, -1 failure
  int connects(const std::string& host);            // the port already set
  int reconnects(int port, const std::string& host);
  int listens(unsigned int backlog);
  int accepts();  // a new descriptor, or -1
  // Closes the descriptor once: 0, -1 when there is nothing to close. A read or write blocked
  // on it in another thread returns first.
  int closes();
  // Ends the connection both ways without giving up the descriptor: blocked reads and writes
  // return, and the descriptor cannot be reused while other threads still hold it.
  void shutdowns();

  int reads(char** out);  // bytes read into a new array, 0 at the end of the stream, -1
  // Byte by byte up to the delimiter: the count including it, or -1 (closed, failed, or the
  // byte at index size - 2 read without the delimiter before it).
  int readUntil(char* buffer, int size, char delimiter);
  int readUntil(char* buffer, unsigned int size, const char* delimiter);
  unsigned int readExactly(char* buffer, unsigned int count);  // fewer on a close or failure
  int writes(const char* buffer, unsigned int count);
  int _writes(const char* buffer, unsigned int count);
  unsigned int writeExactly(const char* buffer, unsigned int count);

  int getState() const { return _state; }
  int getPort() const { return _port; }
  int getSocket() const { return _socket.load(); }
  int getLastError() const { return _lastError; }
  void setSocket(int descriptor);
  void setCapacity(int capacity) { _capacity = static_cast<unsigned int>(capacity); }
  int _close(int descriptor);

  static int _WSAinit();
  static int _WSAcleanup();

 private:
  int _create_socket();
  int _init_addr(const std::string& host);
  // One receive or send, started again when a signal interrupts it.
  long receiveSome(char* buffer, unsigned int count);
  long sendSome(const char* buffer, unsigned int count);

  int _port;
  bool _reuseAddress;
  unsigned int _capacity;
  std::string _host;
  std::atomic<int> _state{kNew};
  std::atomic<int> _socket{-1};
  sockaddr_in _address{};
  std::atomic<int> _lastError{-12345};
};
