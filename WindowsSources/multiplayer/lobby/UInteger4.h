#pragma once
// The four-byte number of every lobby exchange: the most significant byte first.
#include <cstdint>

class UInteger4 {
 public:
  UInteger4() = default;
  UInteger4(unsigned int value);  // NOLINT: numbers pass as UInteger4 wherever a call takes one
  // From four bytes as they travel.
  static UInteger4 fromBytes(const unsigned char* bytes);

  unsigned int getValue() const;
  operator unsigned int() const { return getValue(); }  // NOLINT
  const unsigned char* bytes() const { return _bytes; }

 private:
  unsigned char _bytes[4] = {};
};
static_assert(sizeof(UInteger4) == 4);
