#pragma once
// The network form of events: one frame per message. A start token '?', the length word, the
// header (u16 type, hour, day, month, u16 year, u16 receiver type, u32 receiver number), the
// fields of the type's form (EventWireForms.def), an end token 'O'. Little-endian, unaligned;
// padding never travels.
#include <cstddef>
#include <cstdint>

class MessageBuffer;
struct CVXNetEventData;

// The fields of a form (EventWireForms.def), as the tables hold them.
enum WireKind : uint8_t {
  WIRE_U8,
  WIRE_U16,
  WIRE_U32,
  WIRE_FLAG,
  WIRE_ID,
  WIRE_DATE,
  WIRE_TEXT,
  WIRE_RAW,
  WIRE_COUNT,
  WIRE_PAIR,
  WIRE_END,  // closes a form's list of fields
};
enum WireCheck : uint8_t {
  WIRE_ANY,
  WIRE_COUNTRY,
  WIRE_COUNTRY_OR_NONE,
  WIRE_ACTOR,
  WIRE_PROVINCE,
  WIRE_PROVINCE_OR_NONE,
  WIRE_NEW_ID,
  WIRE_PROVINCE_COUNTRY,
};
struct WireField {
  WireKind kind;
  WireCheck check;
  uint16_t firstType;  // the check holds for the block's types firstType to lastType alone
  uint16_t lastType;
  uint16_t offset;  // of the member in the data block
  uint16_t size;    // of the member (a text or raw block: its array)
  // A counted list: its elements, where they start, and the length word without them.
  WireKind element;
  uint16_t elementSize;
  uint16_t arrayOffset;
  uint16_t lengthBase;
};
// The fields of the type's form in wire order, closed by WIRE_END; null for a type that never
// travels.
const WireField* GetWireFields(int type);

// Frames beyond this many bytes from the start of the buffer are reported; they still travel.
constexpr int END_OF_MESSAGE = 1300;
constexpr uint8_t NET_START_TOKEN = 63;
constexpr uint8_t NET_END_TOKEN = 79;

// Appends the frame of the wire buffer at the buffer's position. The last character of every
// text member of the wire buffer is set to 0 first. False, with a line on the standard error
// stream, when the event cannot travel: a type without a form, a block that does not agree with
// its form, or a frame that would not fit BIG_ENOUGH bytes; the buffer then holds no frame to send.
bool PackNetEvent(MessageBuffer& buffer, CVXNetEventData* data);

namespace Windows {
// Reads the one frame a message of the given length holds into a new wire buffer of its length
// word + 100 bytes (release it as an array of bytes). Null, with a line on the standard error
// stream, when the message is not exactly a frame of a type that travels (up to three bytes of
// the session's word padding may follow it), when the length word or a count disagrees with the
// type's form, or when a text does not fit its field.
CVXNetEventData* UnpackNetEvent(const void* bytes, unsigned long length);
}  // namespace Windows

// Checks a received data block of the given size (header first) against its type's form: the
// size, and the ranges of the receiver, of every id and of every country and province field.
// Null when it passes, else what failed.
const char* CheckNetBlock(const uint8_t* block, size_t size);
// The block's acting countries, as its form marks them (at most max of them); how many.
int GetActingCountries(const uint8_t* block, int* countries, int max);
// The block makes an object under an id that is already registered.
bool NamesRegisteredObject(const uint8_t* block);
// The length word of the type's block with the given number of elements in its counted list
// (a fixed form ignores it); 0 for a type without a form.
int GetWireLength(int type, int count);
