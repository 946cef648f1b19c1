// Messages from another machine, as a peer might send them: the first byte picks the sender
// (the host or one of two clients), the rest is the message. Whatever arrives must be dropped or
// become an event whose block travels again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/Identity.h"
#include "fuzz/FixedSession.h"
#include "session/EventClasses.h"
#include "session/EventFactory.h"
#include "session/Global.h"
#include "session/MessageBuffer.h"
#include "session/WireForm.h"

namespace {

CFixedSession gSession;

std::unique_ptr<CVXEvent> Receive(unsigned long from, const void* bytes, size_t size) {
  return std::unique_ptr<CVXEvent>(
      ReceiveNetMessage(gSession, from, bytes, static_cast<unsigned long>(size)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  CIdentity::TotalInit(NOID, 0);
  for (int country : {10, 20, 30}) gCountryControl[country] = 2;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const unsigned long from = 1 + data[0] % 3;
  const std::unique_ptr<CVXEvent> event = Receive(from, data + 1, size - 1);
  if (!event) return 0;
  if (event->sendToNet != 0 || event->processLocally != 1) __builtin_trap();

  CVXNetEvent copy;
  copy.ConvertFrom(event.get());
  MessageBuffer buffer;
  if (!PackNetEvent(buffer, copy.GetWireBuffer())) __builtin_trap();
  const std::unique_ptr<CVXEvent> again =
      Receive(from, buffer.mpStart, static_cast<size_t>(buffer.mpCurrent - buffer.mpStart));
  if (!again || again->GetDataSize() != event->GetDataSize() ||
      std::memcmp(again->pData, event->pData, static_cast<size_t>(event->GetDataSize())) != 0)
    __builtin_trap();
  return 0;
}
