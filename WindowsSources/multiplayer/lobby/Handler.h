#pragma once
// Lobby calls as typed member-function calls: the handler of a call number that unpacks a
// received record's arguments into a call of its receiving class, and NotifyRPC, which packs a
// call's arguments into a record and sends it. Numbers travel as UInteger4; a text as a
// UInteger4 count of its bytes with the NUL, then those bytes.
#include <cstdint>
#include <cstring>
#include <tuple>
#include <vector>

#include "WindowsCompat/Logging.h"
#include "multiplayer/lobby/UInteger4.h"
#include "multiplayer/lobby/VNIdentity.h"
#include "multiplayer/lobby/rpc.h"

class CHandler {
 public:
  enum Result { kDelivered = 0, kNotForTarget = 1, kBadArguments = 2 };

  virtual ~CHandler() = default;
  // The arguments are the size bytes after the record's header.
  virtual int Notify(CVNIdentity* target, void* args, uint32_t size) = 0;
};

// A received record's arguments, read in order and never past their end.
class RPCArguments {
 public:
  RPCArguments(char* data, uint32_t size) : _data(data), _left(size) {}

  bool take(UInteger4* number);
  // A pointer into the record, valid while the record is; the count must be 1 or more, fit,
  // and end on the NUL.
  bool take(const char** text);
  bool take(char** text);
  bool atEnd() const { return _left == 0; }

 private:
  char* _data;
  uint32_t _left;
};

template <class T, class... A>
class CRPCHandler : public CHandler {
 public:
  using Method = void (T::*)(A...);
  explicit CRPCHandler(Method method) : _method(method) {}

  int Notify(CVNIdentity* target, void* args, uint32_t size) override {
    T* receiver = dynamic_cast<T*>(target);
    if (receiver == nullptr) return kNotForTarget;
    RPCArguments in(static_cast<char*>(args), size);
    std::tuple<A...> values;
    const bool fits =
        std::apply([&in](auto&... value) { return (in.take(&value) && ...); }, values);
    if (!fits || !in.atEnd()) return kBadArguments;
    std::apply([&](auto&... value) { (receiver->*_method)(value...); }, values);
    return kDelivered;
  }

 private:
  Method _method;
};

// The handler templates by their number of arguments.
template <class T>
using CRPC0 = CRPCHandler<T>;
template <class T, class A1>
using CRPC1 = CRPCHandler<T, A1>;
template <class T, class A1, class A2>
using CRPC2 = CRPCHandler<T, A1, A2>;
template <class T, class A1, class A2, class A3>
using CRPC3 = CRPCHandler<T, A1, A2, A3>;
template <class T, class A1, class A2, class A3, class A4>
using CRPC4 = CRPCHandler<T, A1, A2, A3, A4>;
template <class T, class A1, class A2, class A3, class A4, class A5, class A6, class A7>
using CRPC7 = CRPCHandler<T, A1, A2, A3, A4, A5, A6, A7>;

namespace rpcencoding {

inline uint32_t Size(UInteger4) { return 4; }
inline uint32_t Size(unsigned int) { return 4; }
inline uint32_t Size(const char* text) {
  return 4 + static_cast<uint32_t>(std::strlen(text ? text : "")) + 1;
}

inline void Put(char*& out, UInteger4 number) {
  std::memcpy(out, number.bytes(), 4);
  out += 4;
}
inline void Put(char*& out, unsigned int number) { Put(out, UInteger4(number)); }
inline void Put(char*& out, const char* text) {
  const char* bytes = text ? text : "";
  const uint32_t count = static_cast<uint32_t>(std::strlen(bytes)) + 1;
  Put(out, UInteger4(count));
  std::memcpy(out, bytes, count);
  out += count;
}

}  // namespace rpcencoding

// The record of a call: header, then the arguments in order.
template <class... A>
std::vector<char> EncodeRPC(const VNCID& from, const VNCID& to, RPCType type, A... args) {
  const uint32_t size = 24 + (rpcencoding::Size(args) + ... + 0u);
  std::vector<char> record(size, 0);
  RPCData header{size, from, to, static_cast<uint32_t>(type)};
  std::memcpy(record.data(), &header, sizeof header);
  [[maybe_unused]] char* out = record.data() + sizeof header;
  (rpcencoding::Put(out, args), ...);
  return record;
}

// Sends nothing while the sender or the receiver has the null id.
template <class... A>
void NotifyRPC(CRPC& rpc, CVNIdentity* pFrom, CVNIdentity* pTo, RPCType type, A... args) {
  const bool created = pFrom != nullptr && pTo != nullptr && pFrom->IsCreated() && pTo->IsCreated();
  if (!created) {
    if constexpr (sizeof...(A) >= 2)
      KW_assert_failed("pFrom->IsCreated() && pTo->IsCreated()", __FILE__, __LINE__);
    return;
  }
  std::vector<char> record = EncodeRPC(pFrom->GetID(), pTo->GetID(), type, args...);
  rpc.Send(reinterpret_cast<RPCData*>(record.data()));
}
