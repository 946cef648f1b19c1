#pragma once
// The lobby's remote-call transport: call records cut out of one TCP connection's byte stream
// (the size in decimal digits, a NUL, then the record), read and dispatched on a reader thread
// and written from a queue on a writer thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/List.h"
#include "multiplayer/lobby/Bsocket.h"
#include "multiplayer/lobby/PSemaphore.h"
#include "multiplayer/lobby/VLT_PThread.h"
#include "multiplayer/lobby/VNIdentity.h"

class CHandler;

enum RPCType : uint32_t {
#define LOBBY_CALL(number, NAME, ...) RPC_##NAME = number,
#include "multiplayer/lobby/LobbyCalls.def"
#undef LOBBY_CALL
};
constexpr uint32_t kRPCCalls = 24;

// The header of a call record; the arguments follow it. The header's words are little-endian.
struct RPCData {
  uint32_t msbSize;  // the whole record's size, header included
  VNCID from;
  VNCID to;
  uint32_t type;  // RPCType
};
static_assert(sizeof(RPCData) == 24);
static_assert(offsetof(RPCData, from) == 4 && offsetof(RPCData, to) == 12);
static_assert(offsetof(RPCData, type) == 20);

// A record read or to be written; one without data is the end marker that stops the writer.
struct NetworkBuffer {
  char* _data = nullptr;
  uint32_t _size = 0;
};

// How reading one frame ended.
enum class FrameRead {
  kRecord,         // a record of 1 to capacity bytes
  kClosed,         // the connection ended or failed, before or inside a frame
  kSizeUnended,    // no NUL among the first 30 bytes of the size text
  kSizeOutOfRange  // a size below 1 or above the capacity
};
// Reads one frame from the socket; on kRecord the record is a new array of *size bytes.
FrameRead ReadFrame(Bsocket& socket, unsigned int capacity, char** record, uint32_t* size);
const char* FrameReadText(FrameRead result);

// A frame loop over a socket into a guarded list (built by every transport, which reads its
// socket itself).
template <class Socket>
class NetworkReader {
 public:
  NetworkReader(Socket& socket, unsigned int capacity)
      : _capacity(capacity),
        _socket(socket),
        _thread(this, &NetworkReader::run, "Network reader thread") {}
  virtual ~NetworkReader() {
    for (NetworkBuffer* buffer : _buffers) {
      delete[] buffer->_data;
      delete buffer;
    }
  }

  void run() {
    while (!_stop) {
      NetworkBuffer frame;
      if (ReadFrame(_socket, _capacity, &frame._data, &frame._size) != FrameRead::kRecord) return;
      _buffers.lock();
      _buffers.push_back(new NetworkBuffer(frame));
      _buffers.unlock();
    }
  }

  ThreadSafeList<NetworkBuffer*>& buffers() { return _buffers; }
  PThread<NetworkReader>& thread() { return _thread; }
  void stop() { _stop = true; }

 private:
  unsigned int _capacity;
  Socket& _socket;
  std::atomic<bool> _stop{false};
  ThreadSafeList<NetworkBuffer*> _buffers;
  PThread<NetworkReader> _thread;
};

class CRPC {
 public:
  // The bytes that may wait to be written before the connection is given up as not reading.
  static constexpr size_t kDefaultSendLimit = 4u << 20;

  // capacity: the largest record accepted.
  CRPC(Bsocket& socket, unsigned int capacity);
  // Both threads must have ended: the owner ends the connection and joins them first.
  virtual ~CRPC();
  CRPC(const CRPC&) = delete;
  CRPC& operator=(const CRPC&) = delete;

  bool start();  // the reader, then the writer; false when a thread cannot be made
  bool stop();   // clears the running flag and closes the socket
  // Queues a copy of the record (the caller keeps its own): 1; 0 when the queue is over its
  // limit, which ends the connection.
  int Send(RPCData* message);
  // Appends a copy of a record without dispatching it; the records that were waiting.
  int Receive(char* data, int size);
  // Dispatches every waiting record; false once one of them ends the connection.
  bool ProcessAllNotifications();
  bool joinNetReader();
  bool joinNetWriter();

  // Records go to this object alone: a record addressed to another id, a call the object does
  // not answer or arguments that do not fit end the connection. Without it, records go to the
  // object registered under their receiver id and strays are dropped.
  void bind(CVNIdentity* receiver) { _receiver = receiver; }
  void setSendLimit(size_t bytes) { _sendLimit = bytes; }
  // Names the connection in log lines.
  void setLabel(const std::string& label) { _label = label; }
  bool isRunning() const { return _running; }

  static void TotalInit();
  static void TotalCleanup();
  static CHandler* _RPCTable[kRPCCalls];

 private:
  void readNet();
  void writeNet();
  // One record; false when it ends the connection.
  bool deliver(RPCData* message);

  CList<RPCData*> _notifications;
  Bsocket& _socket;
  NetworkReader<Bsocket> _networkReader;
  PThread<CRPC> _reader;
  PThread<CRPC> _writer;
  PSemaphoreList<NetworkBuffer> _sendQueue;
  std::atomic<bool> _running{false};

  unsigned int _capacity;
  CVNIdentity* _receiver = nullptr;
  size_t _sendLimit = kDefaultSendLimit;
  size_t _queuedBytes = 0;  // under the queue's lock
  std::atomic<bool> _overflowed{false};
  std::string _label = "lobby connection";
};
