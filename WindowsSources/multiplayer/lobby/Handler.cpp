// The reading of a received call's arguments.
#include "multiplayer/lobby/Handler.h"

// Takes arguments off a received record one by one, checking the bytes left before moving on.
// Texts are not copied but point into the record.
bool RPCArguments::take(UInteger4* number) {
  if (_left < 4) return false;
  *number = UInteger4::fromBytes(reinterpret_cast<const unsigned char*>(_data));
  _data += 4;
  _left -= 4;
  return true;
}

bool RPCArguments::take(char** text) {
  UInteger4 count;
  if (!take(&count)) return false;
  const uint32_t bytes = count.getValue();
  // "hi" needs a count of 3, with the NUL as its third byte.
  if (bytes < 1 || bytes > _left || _data[bytes - 1] != '\0') return false;
  *text = _data;
  _data += bytes;
  _left -= bytes;
  return true;
}

bool RPCArguments::take(const char** text) {
  char* bytes = nullptr;
  if (!take(&bytes)) return false;
  *text = bytes;
  return true;
}
