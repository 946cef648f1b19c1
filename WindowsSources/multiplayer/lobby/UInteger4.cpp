// The lobby's four-byte big-endian number.
#include "multiplayer/lobby/UInteger4.h"

#include <cstring>

#include "WindowsCompat/Logging.h"

// Splits a number into four bytes, most significant first, and joins them again by shifts, so the
// result does not depend on the host's byte order.
UInteger4::UInteger4(unsigned int value) {
  for (int i = 0; i < 4; ++i) {
    // For 0x01020304 the shifts 24, 16, 8 and 0 give 01, 02, 03 and 04.
    const unsigned int quarter = (value >> (24 - 8 * i)) & 0xFFu;
    if (!(quarter < 256)) KW_assert_failed("quarter < 256", __FILE__, __LINE__);
    _bytes[i] = static_cast<unsigned char>(quarter);
  }
}

UInteger4 UInteger4::fromBytes(const unsigned char* bytes) {
  UInteger4 number;
  std::memcpy(number._bytes, bytes, 4);
  return number;
}

unsigned int UInteger4::getValue() const {
  return (static_cast<unsigned int>(_bytes[0]) << 24) |
         (static_cast<unsigned int>(_bytes[1]) << 16) |
         (static_cast<unsigned int>(_bytes[2]) << 8) | static_cast<unsigned int>(_bytes[3]);
}
