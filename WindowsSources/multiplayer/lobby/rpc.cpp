// The lobby's remote-call transport: framing, the reader and writer threads, dispatch.
#include "multiplayer/lobby/rpc.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "multiplayer/lobby/Handler.h"
#include "multiplayer/lobby/LobbyErr.h"

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// The size text as the C library's atoi reads it (leading blanks and a sign, then digits up to
// the first other character), kept within the range of a long long.
long long SizeOfText(const char* text) {
  errno = 0;
  const long long value = std::strtoll(text, nullptr, 10);
  return errno == ERANGE ? (value < 0 ? -1 : INT64_MAX) : value;
}

}  // namespace

FrameRead ReadFrame(Bsocket& socket, unsigned int capacity, char** record, uint32_t* size) {
  *record = nullptr;
  *size = 0;
  if (socket.getSocket() == -1) return FrameRead::kClosed;
  char text[32] = {};
  if (socket.readUntil(text, static_cast<int>(sizeof text), '\0') < 0)
    return std::strlen(text) >= 30 ? FrameRead::kSizeUnended : FrameRead::kClosed;
  const long long count = SizeOfText(text);
  if (count < 1 || count > static_cast<long long>(capacity)) return FrameRead::kSizeOutOfRange;
  char* bytes = new char[static_cast<size_t>(count)];
  if (socket.readExactly(bytes, static_cast<unsigned int>(count)) !=
      static_cast<unsigned int>(count)) {
    delete[] bytes;
    return FrameRead::kClosed;
  }
  *record = bytes;
  *size = static_cast<uint32_t>(count);
  return FrameRead::kRecord;
}

const char* FrameReadText(FrameRead result) {
  switch (result) {
    case FrameRead::kRecord: return "a record";
    case FrameRead::kClosed: return "the connection ended";
    case FrameRead::kSizeUnended: return "a size text without its NUL in 30 bytes";
    case FrameRead::kSizeOutOfRange: return "a record size out of range";
  }
  return "?";
}

CHandler* CRPC::_RPCTable[kRPCCalls] = {};

CRPC::CRPC(Bsocket& socket, unsigned int capacity)
    : _socket(socket),
      _networkReader(socket, capacity),
      _reader(this, &CRPC::readNet),
      _writer(this, &CRPC::writeNet),
      _capacity(capacity) {}

CRPC::~CRPC() {
  for (auto it = _notifications.Head(); !it.IsNone(); it = it.Next())
    delete[] reinterpret_cast<char*>(*it);
  _notifications.RemoveAll();
  for (NetworkBuffer& buffer : _sendQueue) delete[] buffer._data;
  _sendQueue.clear();
}

bool CRPC::start() {
  _running = true;
  if (!_reader.start()) return false;
  return _writer.start();
}

bool CRPC::stop() {
  _running = false;
  _socket.closes();
  return true;
}

int CRPC::Send(RPCData* message) {
  const uint32_t size = message->msbSize;
  if (size >= 1000) KW_assert_failed("msbSize < 1000", __FILE__, __LINE__);
  _sendQueue.lock();
  if (_sendLimit != 0 && _queuedBytes + size > _sendLimit) {
    _sendQueue.unlock();
    // A peer that does not read its calls is let go instead of held in memory.
    if (!_overflowed.exchange(true)) {
      gLog.warn("%s: closed, more than %zu bytes wait to be written", _label.c_str(), _sendLimit);
      _socket.shutdowns();
    }
    return 0;
  }
  char* copy = new char[size];
  std::memcpy(copy, message, size);
  _sendQueue.push_back({copy, size});
  _queuedBytes += size;
  _sendQueue.unlock();
  _sendQueue.post();
  return 1;
}

int CRPC::Receive(char* data, int size) {
  const int waiting = _notifications.GetSize();
  uint32_t recordSize = 0;
  if (size >= static_cast<int>(sizeof(RPCData))) std::memcpy(&recordSize, data, sizeof recordSize);
  if (size < static_cast<int>(sizeof(RPCData)) || recordSize != static_cast<uint32_t>(size))
    return waiting;  // a record whose own size is not its length is never read
  char* copy = new char[static_cast<size_t>(size)];
  std::memcpy(copy, data, static_cast<size_t>(size));
  _notifications.AddTail(reinterpret_cast<RPCData*>(copy));
  return waiting;
}

bool CRPC::ProcessAllNotifications() {
  bool goOn = true;
  while (!_notifications.IsEmpty()) {
    RPCData* message = *_notifications.Head();
    _notifications.Remove(_notifications.Head());
    // What follows a record that ends the connection is not looked at.
    if (goOn) goOn = deliver(message);
    delete[] reinterpret_cast<char*>(message);
  }
  return goOn;
}

bool CRPC::deliver(RPCData* message) {
  const uint32_t type = message->type;
  CVNIdentity* target = nullptr;
  if (_receiver != nullptr) {
    // A call made before the peer had its id names nobody: dropped, as for an id nobody holds.
    if (message->to == VNNOID) {
      gLog.warn("%s: dropped call %u addressed to no object", _label.c_str(), type);
      return true;
    }
    if (!(message->to == _receiver->GetID())) {
      gLog.warn("%s: closed, call %u addressed to an object of another connection", _label.c_str(),
                type);
      return false;
    }
    target = _receiver;
  } else {
    target = CVNIdentity::GetObjectFromID(message->to);
    if (target == nullptr) return true;  // nobody holds that id
  }
  CHandler* handler = type < kRPCCalls ? _RPCTable[type] : nullptr;
  const int result =
      handler != nullptr
          ? handler->Notify(target, reinterpret_cast<char*>(message) + 24, message->msbSize - 24)
          : CHandler::kNotForTarget;
  if (result == CHandler::kBadArguments) {
    gLog.warn("%s: closed, the arguments of call %u do not fill its record", _label.c_str(), type);
    return false;
  }
  if (result == CHandler::kNotForTarget) {
    if (_receiver != nullptr) {
      gLog.warn("%s: closed, call %u is not one this side answers", _label.c_str(), type);
      return false;
    }
    gLog.warn("%s: dropped call %u, which this side does not answer", _label.c_str(), type);
  }
  return true;
}

void CRPC::readNet() {
  while (_running) {
    char* bytes = nullptr;
    uint32_t size = 0;
    const FrameRead read = ReadFrame(_socket, _capacity, &bytes, &size);
    if (read != FrameRead::kRecord) {
      if (read != FrameRead::kClosed)
        gLog.warn("%s: closed, %s", _label.c_str(), FrameReadText(read));
      break;
    }
    // The record's own size must be the frame's, and hold a header.
    uint32_t recordSize = 0;
    if (size >= sizeof(RPCData)) std::memcpy(&recordSize, bytes, sizeof recordSize);
    if (size < sizeof(RPCData) || recordSize != size) {
      gLog.warn("%s: closed, a record of %u bytes that names %u", _label.c_str(), size, recordSize);
      delete[] bytes;
      break;
    }
    _notifications.AddTail(reinterpret_cast<RPCData*>(bytes));
    if (!ProcessAllNotifications()) break;
  }
  _running = false;
  // The peer, and a writer blocked in a send, see the end at once.
  _socket.shutdowns();
  _sendQueue.lock();
  _sendQueue.push_back(NetworkBuffer{});
  _sendQueue.unlock();
  _sendQueue.post();
}

void CRPC::writeNet() {
  while (_running) {
    _sendQueue.wait();
    _sendQueue.lock();
    if (_sendQueue.empty()) {
      _sendQueue.unlock();
      continue;
    }
    NetworkBuffer buffer = _sendQueue.front();
    _sendQueue.pop_front();
    _queuedBytes -= buffer._size;
    // Written outside the lock: a peer that stops reading blocks this writer alone, never the
    // threads that queue calls for it.
    _sendQueue.unlock();
    if (buffer._data == nullptr) return;
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(buffer._size));
    if (length <= 0) {
      _Err("sprintf error", "Unknown method", __FILE__, __LINE__);
      delete[] buffer._data;
      return;
    }
    const unsigned int withNul = static_cast<unsigned int>(length) + 1;
    const bool written = _socket.writeExactly(digits, withNul) == withNul &&
                         _socket.writeExactly(buffer._data, buffer._size) == buffer._size;
    delete[] buffer._data;
    if (!written) return;
  }
}

bool CRPC::joinNetReader() { return _reader.join(); }

bool CRPC::joinNetWriter() { return _writer.join(); }
