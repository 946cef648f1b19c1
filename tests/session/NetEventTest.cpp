// The network form: wrapping an event for sending, taking a received buffer, and rebuilding the
// typed event from it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "session/EventClasses.h"
#include "session/EventFactory.h"

namespace {

// A received buffer: the length word, two fill bytes, the payload and spare bytes after it.
std::vector<uint8_t> Received(const std::vector<uint8_t>& payload, size_t spare = 4) {
  // With a payload of 20 and the default spare the buffer has 28 bytes and the length word says
  // 22: it counts the two fill bytes but not itself. The spare bytes keep the value 0xEE, so a
  // test can tell them from payload and from zeroed memory.
  std::vector<uint8_t> buffer(4 + payload.size() + spare, 0xEE);
  const uint16_t length = static_cast<uint16_t>(payload.size() + 2);
  std::memcpy(buffer.data(), &length, 2);
  buffer[2] = buffer[3] = 0;
  std::memcpy(buffer.data() + 4, payload.data(), payload.size());
  return buffer;
}

// Reads as many bytes as the event declares, starting at pData, so typed and network events can be
// compared with each other. The event must have a block: a fresh CVXNetEvent has a null pData.
std::vector<uint8_t> PayloadOf(const CVXEvent& event) {
  const uint8_t* block = reinterpret_cast<const uint8_t*>(event.pData);
  return std::vector<uint8_t>(block, block + event.GetDataSize());
}

}  // namespace

TEST(NetEvent, WrappingAHeaderOnlyEvent) {
  CVXGenericEvent event(_CVXEVT_GAME_END_, ALLID);
  CVXNetEvent net;
  EXPECT_EQ(net.pData, nullptr);
  EXPECT_EQ(net.ConvertFrom(&event), 1);
  // The 16 bytes of the header and the two fill bytes make 18; GetDataSize leaves the fill bytes
  // out again.
  EXPECT_EQ(net.GetBuffer()->length, 18);
  EXPECT_EQ(net.GetDataSize(), 16);
  EXPECT_EQ(net.GetType(), static_cast<unsigned>(_CVXEVT_GAME_END_));
  EXPECT_EQ(PayloadOf(net), PayloadOf(event));
}

TEST(NetEvent, WrappingCopiesTheBlockAsItIsThen) {
  CVXIntEvent event(_CVXEVT_PING_, BASIC_CLIENT);
  event.GetBlock()->value = 3;
  CVXNetEvent net;
  net.ConvertFrom(&event);
  // Changed only after the wrapping: the 3 expected below shows that the network event holds bytes
  // of its own and does not point into the typed event.
  event.GetBlock()->value = 4;
  EXPECT_EQ(reinterpret_cast<const CVXIntData*>(net.pData)->value, 3);
}

TEST(NetEvent, TakingAReceivedBufferCopiesTheRoundedLength) {
  // The second number is an offset from the start of the buffer, where the payload begins at 4.
  // The payloads end at 20, 27 and 26, so only the case of 23 leaves a byte for the loop below to
  // look at, the one at offset 27.
  const struct {
    size_t payload;
    size_t copied;
  } cases[] = {{16, 20}, {23, 28}, {22, 24 + 2}};
  for (const auto& c : cases) {
    std::vector<uint8_t> payload(c.payload, 0x11);
    payload[0] = 1;  // type APPMSG_LOADGAME
    payload[1] = 0;
    const std::vector<uint8_t> buffer = Received(payload);
    CVXNetEvent net;
    ASSERT_EQ(
        net.ConvertFrom(reinterpret_cast<const CVXNetEventData*>(buffer.data()), buffer.size()), 1);
    EXPECT_EQ(net.GetDataSize(), static_cast<int>(c.payload));
    EXPECT_EQ(PayloadOf(net), payload);
    // Bytes after the payload are those of the received buffer up to the copied length.
    const uint8_t* copy = reinterpret_cast<const uint8_t*>(net.GetBuffer());
    for (size_t i = 4 + c.payload; i < c.copied; ++i)
      EXPECT_EQ(copy[i], 0xEE) << c.payload << " at " << i;
  }
}

TEST(NetEvent, ReceivedBuffersThatClaimTooMuchOrTooLittleAreRefused) {
  // No spare bytes here: the buffer is exactly 24 bytes long, so giving a size of 23 makes the
  // length word claim one byte more than came.
  std::vector<uint8_t> buffer = Received(std::vector<uint8_t>(20, 0), 0);
  CVXNetEvent net;
  const auto* data = reinterpret_cast<const CVXNetEventData*>(buffer.data());
  EXPECT_EQ(net.ConvertFrom(data, buffer.size() - 1), 0) << "payload cut short";
  EXPECT_EQ(net.ConvertFrom(data, 3), 0);
  // This buffer does hold all the bytes it claims; it is refused because a payload of 10 cannot
  // contain the 16-byte header.
  const std::vector<uint8_t> tiny = Received(std::vector<uint8_t>(10, 0));
  EXPECT_EQ(net.ConvertFrom(reinterpret_cast<const CVXNetEventData*>(tiny.data()), tiny.size()), 0)
      << "less than a header";
  // A refusal leaves the event without a block, and the same object can still take a good buffer
  // afterwards.
  EXPECT_EQ(net.pData, nullptr);
  EXPECT_EQ(net.ConvertFrom(data, buffer.size()), 1);
}

TEST(NetEvent, EveryClassRebuildsTheSameBytes) {
  for (int type = 0; type < EVENT_TYPE_COUNT; ++type) {
    if (!HasEventClass(type)) continue;
    // Any typed event of the type: its own class made from a zero payload of the right size.
    std::vector<uint8_t> payload(GetEventBlockSize(type), 0);
    const uint16_t t = static_cast<uint16_t>(type);
    std::memcpy(payload.data(), &t, 2);
    // The header stays zero apart from the type. Each byte after it depends on its offset and on
    // the type, so a field that is lost or moved shows in the comparison: for type 1 the byte at
    // offset 16 is 16 * 7 + 1 = 113.
    for (size_t i = 16; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 7 + type);
    CVXNetEvent in;
    const std::vector<uint8_t> buffer = Received(payload);
    ASSERT_EQ(
        in.ConvertFrom(reinterpret_cast<const CVXNetEventData*>(buffer.data()), buffer.size()), 1);
    std::unique_ptr<CVXEvent> typed(CreateEventFromNet(&in));
    ASSERT_NE(typed, nullptr) << type;
    EXPECT_EQ(typed->GetType(), static_cast<unsigned>(type));
    // A rebuilt event is to be handled on this machine and not sent out again.
    EXPECT_EQ(typed->sendToNet, 0);
    EXPECT_EQ(typed->processLocally, 1);
    EXPECT_EQ(typed->dataIsArray, 1);
    // Sent again, the block gives the same bytes over the size it declares.
    CVXNetEvent out;
    out.ConvertFrom(typed.get());
    // The pattern also lands in fields from which a block works out its own length, so the rebuilt
    // event may declare another size than came in. Only the part both have is compared.
    const size_t common = std::min(payload.size(), static_cast<size_t>(out.GetDataSize()));
    EXPECT_EQ(std::memcmp(out.GetPayload(), payload.data(), common), 0) << type;
  }
}

TEST(NetEvent, ChatRoundTripKeepsItsText) {
  CVXChatEvent chat("over the river", 2, -1, 1);
  CVXNetEvent out;
  out.ConvertFrom(&chat);
  // GetDataSize leaves out the four bytes ahead of the payload, so four more are copied than it
  // says. The buffer is another four longer, which gives the reader zero bytes after the payload,
  // as a padded message would.
  std::vector<uint8_t> buffer(out.GetDataSize() + 8, 0);
  std::memcpy(buffer.data(), out.GetBuffer(), out.GetDataSize() + 4);
  CVXNetEvent in;
  ASSERT_EQ(in.ConvertFrom(reinterpret_cast<const CVXNetEventData*>(buffer.data()), buffer.size()),
            1);
  std::unique_ptr<CVXEvent> typed(CreateEventFromNet(&in));
  auto* rebuilt = dynamic_cast<CVXChatEvent*>(typed.get());
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_STREQ(rebuilt->GetBlock()->text, "over the river");
  EXPECT_EQ(rebuilt->GetDataSize(), chat.GetDataSize());
}

TEST(NetEvent, ShortOrBoastfulPayloadsNeverLetHandlersReadPastTheBlock) {
  // A war event whose payload stops after the header: the rest reads as zero.
  std::vector<uint8_t> header(16, 0);
  header[0] = _CVXEVT_WE_DECLARE_WAR_;
  CVXNetEvent shortNet;
  const std::vector<uint8_t> shortBuffer = Received(header);
  ASSERT_EQ(shortNet.ConvertFrom(reinterpret_cast<const CVXNetEventData*>(shortBuffer.data()),
                                 shortBuffer.size()),
            1);
  std::unique_ptr<CVXEvent> war(CreateEventFromNet(&shortNet));
  ASSERT_NE(war, nullptr);
  // The field lies behind the 16 bytes that came, so the zero must come from the rebuilt block and
  // not from the spare bytes of the buffer, which are 0xEE.
  EXPECT_EQ(static_cast<CVXWarEvent*>(war.get())->GetBlock()->toCountry, 0u);

  // A chat whose count claims far more text than came: the block is made large enough.
  std::vector<uint8_t> chat(32, 0);
  chat[0] = APPMSG_CHATSTRING;
  // The two bytes at offset 28 are the text's count, low byte first: 0x7FFF, or 32767 characters,
  // in a payload of 32 bytes altogether.
  chat[28] = 0xFF;
  chat[29] = 0x7F;
  CVXNetEvent chatNet;
  const std::vector<uint8_t> chatBuffer = Received(chat);
  ASSERT_EQ(chatNet.ConvertFrom(reinterpret_cast<const CVXNetEventData*>(chatBuffer.data()),
                                chatBuffer.size()),
            1);
  std::unique_ptr<CVXEvent> typed(CreateEventFromNet(&chatNet));
  const CVXChatEventData* block = static_cast<CVXChatEvent*>(typed.get())->GetBlock();
  // Being volatile, the read cannot be optimised away, so the memory at index 32766 is really
  // touched.
  volatile char last =
      block->text[block->length - 1];  // inside the block, or the sanitizer stops us
  EXPECT_EQ(last, 0);
  CVXNetEvent again;
  again.ConvertFrom(typed.get());
  // The size follows the claimed count and not the bytes received: 34 + 32767 = 32801.
  EXPECT_EQ(again.GetDataSize(), 34 + 0x7FFF);
}

TEST(NetEvent, FactoryRefusesNumbersWithoutAClass) {
  for (int type : {16, 331, 431, 0xFFFF}) {
    std::vector<uint8_t> payload(16, 0);
    const uint16_t t = static_cast<uint16_t>(type);
    std::memcpy(payload.data(), &t, 2);
    const std::vector<uint8_t> buffer = Received(payload);
    CVXNetEvent net;
    // The buffer itself is well formed, so the network event takes it whatever its type number is.
    // The refusal comes one step later, from the factory, as a null pointer.
    ASSERT_EQ(
        net.ConvertFrom(reinterpret_cast<const CVXNetEventData*>(buffer.data()), buffer.size()), 1);
    EXPECT_EQ(CreateEventFromNet(&net), nullptr) << type;
  }
}
