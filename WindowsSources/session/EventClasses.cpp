// The event classes' constructors.
#include "session/EventClasses.h"

#include <cstring>

#include "WindowsCompat/TextCopy.h"
#include "session/EventFactory.h"
#include "session/WorldLinks.h"

// Builds the events that need more than the generated constructors and maps event numbers to
// classes. Counted events size their block before the base class is built, then write the count,
// and GetDataSize derives the declared size from that count. For received events the count is read
// from the payload first, and CreateEventFromNet picks the class through kTypes. That table,
// expanded from EventTypes.def, also answers the queries about network form and block size.
void CopyEventText(char* field, size_t fieldSize, const char* text) {
  // Zeroed first: the whole field travels on the wire.
  std::memset(field, 0, fieldSize);
  Kestrel::CopyText(field, fieldSize, text);
}

int NetEventCount(const CVXNetEvent* net, size_t offset) {
  // The two bytes of the count must lie wholly inside the payload: an offset of 10 needs at least
  // 12 bytes.
  if (net->GetDataSize() < static_cast<int>(offset + 2)) return 0;
  uint16_t count;
  // Copied bytewise because the payload position need not be aligned for a 16-bit read.
  std::memcpy(&count, net->GetPayload() + offset, sizeof(count));
  return count;
}

namespace {

// Declared sizes are 16-bit quantities.
int Declared(size_t size) { return static_cast<uint16_t>(size); }

}  // namespace

// ---- Processing of their own ----

CVXAnimTickEvent::CVXAnimTickEvent(int ticks) : CVXEventTemplate(_CVXEVT_TICK_ANIMATIONS_, ALLID) {
  GetBlock()->ticks = static_cast<uint32_t>(ticks);
}

int CVXAnimTickEvent::Process() {
  // The work is done by a hook in gWorldLinks; while none is installed, the event has no effect
  // and the result is 0.
  return gWorldLinks.DrawListUpdate ? gWorldLinks.DrawListUpdate(this) : 0;
}

int CVXInputEvent::Process() {
  return gWorldLinks.InterfaceHandleInput ? gWorldLinks.InterfaceHandleInput(this) : 0;
}

// ---- Fixed-size classes with constructors of their own ----

CVXSetScenarioEvent::CVXSetScenarioEvent(int start, const char* name, int size, int checksum)
    : CVXEventTemplate(APPMSG_SCENARIO, ALLID) {
  CVXSetScenarioEventData* block = GetBlock();
  block->checksumStart = start;
  CopyEventText(block->fileName, sizeof(block->fileName), name);
  block->fileSize = size;
  block->checksum = checksum;
}

CVXFlagEvent::CVXFlagEvent(CVXEvtType type, const CVXID& receiver, const char* name, int16_t value)
    : CVXEventTemplate(type, receiver) {
  CopyEventText(GetBlock()->name, sizeof(GetBlock()->name), name);
  GetBlock()->value = value;
}

// ---- Variable-size classes ----

CVXChatEvent::CVXChatEvent(unsigned type, const CVXID& receiver)
    : CVXEventTemplate(type, receiver, BlockSize(0)) {}
// The block's size must be known when the base is built, so the length comes straight from the
// payload rather than from the block.
CVXChatEvent::CVXChatEvent(const CVXNetEvent* net)
    : CVXEventTemplate(net, BlockSize(NetEventCount(net, offsetof(CVXChatEventData, length)))) {}
CVXChatEvent::CVXChatEvent(const char* text, int from, int to, int chatType)
    : CVXEventTemplate(APPMSG_CHATSTRING, ALLID,
                       BlockSize(BoundedListCount(
                           static_cast<int>(strnlen(text ? text : "", 0xFFFF)) + 1, 34, 1))) {
  CVXChatEventData* block = GetBlock();
  // The bound is applied to the text with its closing zero, then the zero is taken off again. This
  // must match the size given to the base above, or the copy would not fit the block. At most
  // 65499 bytes are allowed, so 65498 characters; a null text counts as empty.
  const int length =
      BoundedListCount(static_cast<int>(strnlen(text ? text : "", 0xFFFF)) + 1, 34, 1) - 1;
  block->fromPlayer = static_cast<uint32_t>(from);
  block->toPlayer = static_cast<uint32_t>(to);
  block->chatType = static_cast<uint32_t>(chatType);
  // The stored length includes the closing zero: "abc" stores 4, and an empty text stores 1.
  block->length = static_cast<uint16_t>(length + 1);
  if (length > 0) std::memcpy(block->text, text, length);  // the zero is already there
}
// "abc" declares 34 + 4 = 38 bytes, while BlockSize gives the block 40; the two fixed parts differ
// by 2 and are not interchangeable.
int CVXChatEvent::GetDataSize() const { return Declared(34 + GetBlock()->length); }

CVXSpeechEvent::CVXSpeechEvent(unsigned type, const CVXID& receiver)
    : CVXEventTemplate(type, receiver, BlockSize(0)) {}
CVXSpeechEvent::CVXSpeechEvent(const CVXNetEvent* net)
    : CVXEventTemplate(net, BlockSize(NetEventCount(net, offsetof(CVXSpeechEventData, count)))) {}
CVXSpeechEvent::CVXSpeechEvent(const unsigned char* bytes, int count, int value,
                               const CVXID& receiver)
    : CVXEventTemplate(APPMSG_NETSPEECH, receiver, BlockSize(BoundedListCount(count, 26, 1))) {
  CVXSpeechEventData* block = GetBlock();
  block->value = value;
  // The same bound sizes the block, so a count above 65507 is cut in both places, and a negative
  // one becomes 0 and copies nothing.
  block->count = static_cast<uint16_t>(BoundedListCount(count, 26, 1));
  if (block->count > 0) std::memcpy(block->bytes, bytes, block->count);
}
int CVXSpeechEvent::GetDataSize() const { return Declared(26 + GetBlock()->count); }

CVXOptionsEvent::CVXOptionsEvent(unsigned type, const CVXID& receiver)
    : CVXEventTemplate(type, receiver, BlockSize(0)) {}
CVXOptionsEvent::CVXOptionsEvent(const CVXNetEvent* net)
    : CVXEventTemplate(net, BlockSize(NetEventCount(net, offsetof(CVXOptionsEventData, count)))) {}
int CVXOptionsEvent::GetDataSize() const { return Declared(22 + GetBlock()->count); }

CVXCreatePeaceOfferEvent::CVXCreatePeaceOfferEvent(unsigned type, const CVXID& receiver)
    : CVXEventTemplate(type, receiver, BlockSize(0)) {}
CVXCreatePeaceOfferEvent::CVXCreatePeaceOfferEvent(const CVXNetEvent* net)
    : CVXEventTemplate(
          net, BlockSize(NetEventCount(net, offsetof(CVXCreatePeaceOfferEventData, count)))) {}
// Each entry is a province and country pair of two 32-bit values, hence 8 bytes: three pairs
// declare 86 + 24 = 110.
int CVXCreatePeaceOfferEvent::GetDataSize() const { return Declared(86 + 8 * GetBlock()->count); }

CVXCreateCountryEvent::CVXCreateCountryEvent(unsigned type, const CVXID& receiver)
    : CVXCreateCountryEvent(type, receiver, 0) {}
CVXCreateCountryEvent::CVXCreateCountryEvent(const CVXNetEvent* net)
    : CVXEventTemplate(net,
                       BlockSize(NetEventCount(net, offsetof(CVXCreateCountryEventData, count)))) {}
// Only the count is set here, and it may be lower than asked: at most (65533 - 38) / 4 = 16373
// provinces fit. Whoever fills the list should go by the block's count, not by the number passed
// in.
CVXCreateCountryEvent::CVXCreateCountryEvent(unsigned type, const CVXID& receiver, int provinces)
    : CVXEventTemplate(type, receiver, BlockSize(BoundedListCount(provinces, 38, 4))) {
  GetBlock()->count = static_cast<uint16_t>(BoundedListCount(provinces, 38, 4));
}
int CVXCreateCountryEvent::GetDataSize() const { return Declared(38 + 4 * GetBlock()->count); }

CVXBattleWonEvent::CVXBattleWonEvent(unsigned type, const CVXID& receiver)
    : CVXBattleWonEvent(type, receiver, 0) {}
CVXBattleWonEvent::CVXBattleWonEvent(const CVXNetEvent* net)
    : CVXEventTemplate(net, BlockSize(NetEventCount(net, offsetof(CVXBattleWonEventData, count)))) {
}
CVXBattleWonEvent::CVXBattleWonEvent(unsigned type, const CVXID& receiver, int losers)
    : CVXEventTemplate(type, receiver, BlockSize(BoundedListCount(losers, 46, 4))) {
  // The limit here is 16371 losers, as the fixed part is 46 bytes; the count is cut exactly as the
  // block size was.
  GetBlock()->count = static_cast<uint16_t>(BoundedListCount(losers, 46, 4));
}
int CVXBattleWonEvent::GetDataSize() const { return Declared(46 + 4 * GetBlock()->count); }

// ---- What the type table gives ----

namespace {

template <class Class>
CVXEvent* BuildFromNet(const CVXNetEvent* net) {
  return new Class(net);
}
// Numbers listed with void as their class get this builder, so the table never holds a null
// function pointer and such types simply yield no event.
template <>
CVXEvent* BuildFromNet<void>(const CVXNetEvent*) {
  return nullptr;
}

template <class Class>
constexpr int BlockSizeOf() {
  // This is the fixed structure alone; for counted classes the tail comes on top through their own
  // BlockSize.
  return sizeof(typename Class::DataType);
}
template <>
constexpr int BlockSizeOf<void>() {
  return 0;
}

struct TypeEntry {
  CVXEvent* (*fromNet)(const CVXNetEvent*);
  int blockSize;
  VXNetSender network;
};

// The event number is the index, so each line of EventTypes.def must stand at its own number. The
// same list is expanded again below to check that at compile time.
const TypeEntry kTypes[EVENT_TYPE_COUNT] = {
#define VX_EVENT(number, name, Class, network) \
  {&BuildFromNet<Class>, BlockSizeOf<Class>(), network},
#define VX_UNNAMED_EVENT(number, Class, network) \
  {&BuildFromNet<Class>, BlockSizeOf<Class>(), network},
#include "session/EventTypes.def"
#undef VX_EVENT
#undef VX_UNNAMED_EVENT
};

// The table lists every number once, in order.
constexpr int kCheckOrder[] = {
#define VX_EVENT(number, name, Class, network) number,
#define VX_UNNAMED_EVENT(number, Class, network) number,
#include "session/EventTypes.def"
#undef VX_EVENT
#undef VX_UNNAMED_EVENT
};
// A number that is left out, doubled or swapped makes some position differ from its value and
// stops the build.
constexpr bool InOrder() {
  for (int i = 0; i < EVENT_TYPE_COUNT; ++i)
    if (kCheckOrder[i] != i) return false;
  return true;
}
static_assert(sizeof(kCheckOrder) / sizeof(int) == EVENT_TYPE_COUNT && InOrder(),
              "the type table lists 0 to 430 in order");

bool InRange(int type) { return type >= 0 && type < EVENT_TYPE_COUNT; }

}  // namespace

// A number outside the table is treated as local, with no class and block size 0, so callers may
// ask about any integer.
bool HasNetworkForm(int type) { return InRange(type) && kTypes[type].network != VX_LOCAL; }
VXNetSender GetNetSender(int type) { return InRange(type) ? kTypes[type].network : VX_LOCAL; }
// Only void entries have size 0, which makes the size double as the mark for having a class.
bool HasEventClass(int type) { return InRange(type) && kTypes[type].blockSize > 0; }
int GetEventBlockSize(int type) { return InRange(type) ? kTypes[type].blockSize : 0; }

// The type is the first 16 bits of the payload. A payload too short for it, a number beyond the
// table or a type without a class gives null, so the result must be tested; otherwise it is a
// newly allocated event.
CVXEvent* CreateEventFromNet(const CVXNetEvent* net) {
  const int payload = net->GetDataSize();
  if (payload < static_cast<int>(sizeof(uint16_t))) return nullptr;
  uint16_t type;
  std::memcpy(&type, net->GetPayload(), sizeof(type));
  if (!InRange(type)) return nullptr;
  return kTypes[type].fromNet(net);
}
