#pragma once
// The buffer one message is packed into: fresh zeroed storage of BIG_ENOUGH bytes, written from
// the start. The writer stores at the current position and advances it; the caller sets mSize
// once writing is done.
#include <cstdint>
#include <cstring>

constexpr int BIG_ENOUGH = 8192;

class MessageBuffer {
 public:
  MessageBuffer()
      : mpStart(new uint8_t[BIG_ENOUGH]()), mpCurrent(mpStart), mSize(0), mOwnsStorage(1) {}
  MessageBuffer(const MessageBuffer&) = delete;
  MessageBuffer& operator=(const MessageBuffer&) = delete;
  virtual ~MessageBuffer() {
    if (mOwnsStorage) delete[] mpStart;
  }

  uint8_t* mpStart;
  uint8_t* mpCurrent;
  uint32_t mSize;
  uint8_t mOwnsStorage;
};
