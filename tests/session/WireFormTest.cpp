// The network form: exact frames, and every form read back into the block it was written from.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "NetFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The first three values go out as one byte each, 07 04 05, then the year 1936 as 90 07, low byte
// first.
const CDate kJune5th1936{7, 4, 5, 1936};

// A block whose every field holds a value the receiving checks accept, each byte telling where
// it sits, so a field read into the wrong place or order shows. Padding stays zero. The counted
// list, if any, has three elements.
Bytes ValidBlock(int type) {
  // The type must have a network form: GetWireFields gives null for the others, and the loops
  // below read through the pointer at once.
  const WireField* fields = GetWireFields(type);
  int elements = 0;
  for (const WireField* f = fields; f->kind != WIRE_END; ++f)
    if (f->kind == WIRE_COUNT) elements = 3;
  // A wire length counts two bytes more than the block, so a form of length 18 gets a block of 16
  // bytes. The zero fill also supplies the tail of each text.
  Bytes block(GetWireLength(type, elements) - 2, 0);
  CVXEventData header{};
  header.type = static_cast<uint16_t>(type);
  PutDate(header.date, kJune5th1936);
  header.receiver = ALLID;
  std::memcpy(block.data(), &header, sizeof(header));
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&block[at], &v, 4); };
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&block[at], &v, 2); };
  int n = 0;
  // n is the place of the field in the form and goes into the plain values: a u8 at place 0 holds
  // 0x40, one at place 2 holds 0x42, so two swapped fields do not compare equal.
  for (const WireField* f = fields; f->kind != WIRE_END; ++f, ++n) {
    const bool country =
        f->check == WIRE_COUNTRY || f->check == WIRE_COUNTRY_OR_NONE || f->check == WIRE_ACTOR;
    const bool province = f->check == WIRE_PROVINCE || f->check == WIRE_PROVINCE_OR_NONE;
    switch (f->kind) {
      case WIRE_U8: block[f->offset] = static_cast<uint8_t>(0x40 + n); break;
      // Any nonzero flag goes out as 1, so another value here would not compare equal after the
      // round trip.
      case WIRE_FLAG: block[f->offset] = 1; break;
      case WIRE_U16:
        put16(f->offset, static_cast<uint16_t>(province ? 100 + n : 0x3100 + n));
        break;
      case WIRE_U32:
        put32(f->offset, country ? 10 + n : province ? 2000 + n : 0x01020300u + n);
        break;
      case WIRE_ID:
        // In the block the u32 of an id stands four bytes after its u16, with two bytes of padding
        // between that stay zero. In the frame an id takes six bytes.
        put16(f->offset, static_cast<uint16_t>(country ? ID_COUNTRY : ID_CREATOR_BASE + 1));
        put32(f->offset + 4, country ? 10 + n : 0x0A0B0C00u + n);
        break;
      case WIRE_DATE: {
        CDate date;
        PutDate(date, CDate{static_cast<int8_t>(n % 24), 3, 9, 1941});
        std::memcpy(&block[f->offset], &date, sizeof(date));
        break;
      }
      case WIRE_TEXT: {
        const std::string text = "Name " + std::to_string(n);
        // At most size - 1 characters are copied, so the last byte of the field stays zero and
        // ends the text.
        std::memcpy(&block[f->offset], text.c_str(), std::min<size_t>(text.size(), f->size - 1));
        break;
      }
      case WIRE_RAW:
        // The bytes run 1, 14, 27 and so on, wrapping at 256. As 13 is odd, no value repeats
        // within 256 bytes, so a shifted read shows.
        for (size_t i = 0; i < f->size; ++i)
          block[f->offset + i] = static_cast<uint8_t>(i * 13 + 1);
        break;
      case WIRE_COUNT:
        // Must equal the element count the block was sized with above, or the elements written
        // below would pass its end.
        put16(f->offset, 3);
        for (int i = 0; i < 3; ++i) {
          const size_t at = f->arrayOffset + static_cast<size_t>(i) * f->elementSize;
          switch (f->element) {
            case WIRE_U8: block[at] = static_cast<uint8_t>('a' + i); break;
            case WIRE_FLAG: block[at] = static_cast<uint8_t>(i & 1); break;
            case WIRE_U16: put16(at, static_cast<uint16_t>(1200 + i)); break;
            case WIRE_U32: put32(at, f->check == WIRE_COUNTRY ? 150 + i : 2500 + i); break;
            case WIRE_PAIR:
              put32(at, 2600 + i);
              put32(at + 4, 185 - i);
              break;
            default: break;
          }
        }
        break;
      default: break;
    }
  }
  return block;
}

// The wire buffer of a block: length word, two fill bytes, the block.
Bytes WireOf(const Bytes& block) {
  Bytes wire(4 + block.size(), 0);
  // The length word counts the block and two bytes more, not the whole buffer: a block of 16 bytes
  // gives length 18 in a buffer of 20.
  const uint16_t length = static_cast<uint16_t>(block.size() + 2);
  std::memcpy(wire.data(), &length, 2);
  std::memcpy(wire.data() + 4, block.data(), block.size());
  return wire;
}

// Gives the packed frame, or no bytes when PackNetEvent refuses the event. The buffer is taken by
// value because packing can write into it, such as the closing zero of a text that fills its
// field.
Bytes Pack(Bytes wire) {
  MessageBuffer buffer;
  if (!PackNetEvent(buffer, reinterpret_cast<CVXNetEventData*>(wire.data()))) return {};
  return Bytes(buffer.mpStart, buffer.mpCurrent);
}

std::string Hex(const Bytes& bytes) {
  std::string text;
  char digits[4];
  for (uint8_t b : bytes) {
    std::snprintf(digits, sizeof(digits), "%02X ", b);
    text += digits;
  }
  if (!text.empty()) text.pop_back();
  return text;
}

// The caller must keep at + count within the frame, since the iterators are not checked. The tests
// often start at 16, the first byte after the header: marker 1, length 2, type 2, date 5, receiver
// 6.
Bytes Sub(const Bytes& frame, size_t at, size_t count) {
  return Bytes(frame.begin() + at, frame.begin() + at + count);
}

// Two sessions on one loopback: a frame counts as sent by the host, and the client rebuilds the
// event from it. Tests then compare the block that comes out with the one that went in.
class WireFormTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    host = &net.Add(true, 10);
    client = &net.Add(false, 20);
  }
  // Rebuilt on the client from a frame the host sent.
  std::unique_ptr<CVXEvent> Rebuilt(const Bytes& frame) {
    return std::unique_ptr<CVXEvent>(
        ReceiveNetMessage(*client, host->id, frame.data(), frame.size()));
  }
  Loopback net;
  LoopbackSession* host = nullptr;
  LoopbackSession* client = nullptr;
};

// Read in turn: 3F opens the frame, 12 00 is the length 18, 4D 00 the type, then come five bytes
// of date and six of receiver, and 4F closes it. The length is that of the block plus two, not the
// 17 bytes of the frame.
TEST_F(WireFormTest, AnEventWithoutFieldsIsTheSeventeenBytesOfItsHeader) {
  CVXGenericEvent started(_CVXEVT_GAME_STARTED_, ALLID);
  started.SetDate(kJune5th1936);
  EXPECT_EQ(Hex(Frame(started)), "3F 12 00 4D 00 07 04 05 90 07 FF FF FF FF FF FF 4F");
}

TEST_F(WireFormTest, FixedFormsCarryTheirFieldsInOrder) {
  CVXIntEvent ping(_CVXEVT_PING_, BASIC_CLIENT);
  ping.GetBlock()->value = 0x11223344;
  EXPECT_EQ(Hex(Frame(ping)), "3F 16 00 2D 01 00 00 00 00 00 08 00 01 00 00 00 44 33 22 11 4F");

  CVXUnitEvent disband(_CVXEVT_DISBAND_UNIT_, CVXID(ID_COUNTRY, 5));
  // 4713 is 0x1269, so the id leaves as 69 12 and then 02 01 00 00.
  disband.GetBlock()->unit = DynamicID(4713, 0x0102);
  disband.GetBlock()->flag1 = 7;  // a flag goes out as 1
  const Bytes frame = Frame(disband);
  EXPECT_EQ(Hex(Sub(frame, 16, 9)), "69 12 02 01 00 00 01 00 4F");
  EXPECT_EQ(frame.size(), 25u);
  const auto back = Rebuilt(frame);
  ASSERT_NE(back, nullptr);
  // The blocks cannot be compared whole here, as the flag left as 7 and comes back as 1.
  EXPECT_EQ(static_cast<CVXUnitEvent*>(back.get())->GetBlock()->flag1, 1);

  // One length per form, whichever type of it: the hourly resource and the clock's date.
  for (int type : {_CVXEVT_SUPPLIES_, _CVXEVT_TIMER_DATE_}) {
    EXPECT_EQ(GetWireLength(type, 0), 26) << type;
    EXPECT_EQ(Pack(WireOf(ValidBlock(type))).size(), 25u) << type;
  }
}

TEST_F(WireFormTest, BytesAndWordsTravelAtTheirOwnWidthsWithoutFill) {
  CVXDivisionEvent division(_CVXEVT_CREATE_DIVISION_, CVXID(ID_COUNTRY, 5));
  division.GetBlock()->division = DynamicID(4713, 0x0102);
  division.GetBlock()->divisionType = 3;
  division.GetBlock()->extra = 0xFF;
  division.GetBlock()->model = 7;
  std::strcpy(division.GetBlock()->name, "Guards");
  Bytes frame = Frame(division);
  // The length covers the full name field in memory. The frame itself has only 33 bytes, because a
  // text travels up to its zero and no further.
  EXPECT_EQ(Hex(Sub(frame, 1, 2)), "5E 00") << "length 94";
  EXPECT_EQ(Hex(Sub(frame, 16, frame.size() - 16)),
            "69 12 02 01 00 00 03 FF 07 47 75 61 72 64 73 00 4F");
  auto back = Rebuilt(frame);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(BlockOf(*back), BlockOf(division));

  CVXDevelopmentEvent line(_CVXEVT_START_DEVELOPMENT_, CVXID(ID_COUNTRY, 5));
  CVXDevelopmentEventData* b = line.GetBlock();
  b->country = CVXID(ID_COUNTRY, 5);
  b->series = DynamicID(4713, 9);
  b->itemType = 2;
  b->province = 812;
  std::strcpy(b->name, "Fort");
  b->model = 1;
  b->brigadeModel = 255;
  b->items = 3;
  b->days = 30;
  // As floats 1.5 is 0x3FC00000 and 0.5 is 0x3F000000; both leave low byte first, so 1.5 shows as
  // 00 00 C0 3F.
  b->cost = 1.5f;
  b->manpower = 0.5f;
  b->seriesKind = 2;
  frame = Frame(line);
  EXPECT_EQ(Hex(Sub(frame, 1, 2)), "62 00") << "length 98";
  EXPECT_EQ(Hex(Sub(frame, 16, frame.size() - 16)),
            "03 00 05 00 00 00 69 12 09 00 00 00 02 00 2C 03 46 6F 72 74 00 01 FF 03 "
            "1E 00 00 00 00 00 C0 3F 00 00 00 3F 02 00 00 00 4F");
  back = Rebuilt(frame);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(BlockOf(*back), BlockOf(line));
}

TEST_F(WireFormTest, CountedListsCarryTheirCountAndElements) {
  // The count 04 00 takes in the closing zero of "abc", and the -1 goes out as four FF bytes.
  CVXChatEvent chat("abc", 1, -1, 2);
  Bytes frame = Frame(chat);
  EXPECT_EQ(Hex(Sub(frame, 1, 2)), "28 00") << "length 40";
  EXPECT_EQ(Hex(Sub(frame, 16, frame.size() - 16)),
            "01 00 00 00 FF FF FF FF 02 00 00 00 04 00 61 62 63 00 4F");

  // In the frame the count 03 00 is followed by two bytes a step: 17 is 11 00, 300 is 2C 01 and
  // 2611 is 33 0A.
  const uint16_t steps[] = {17, 300, 2611};
  CVXUnitMovePathEvent path(DynamicID(4712, 9), true, steps, 3);
  frame = Frame(path);
  EXPECT_EQ(Hex(Sub(frame, 1, 2)), "2A 00") << "length 42";
  EXPECT_EQ(Hex(Sub(frame, 16, frame.size() - 16)),
            "00 00 00 00 00 00 01 00 03 00 11 00 2C 01 33 0A 4F");
  const auto back = Rebuilt(frame);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(BlockOf(*back), BlockOf(path));
}

// A cell holds 10 * row + column, at most 34, so the low byte of its u32 is enough to name it. The
// frame runs down the four rows of a column before the next one: 0, 10, 20, 30, then 1, 11, 21,
// 31.
TEST_F(WireFormTest, TheTradeTableTravelsColumnByColumn) {
  CVXDiplomaticEvent deal(_CVXEVT_DIPLOMATIC_EVENT_, DIPLOMACY_SERVER);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 5; ++column)
      deal.GetBlock()->lists[row][column] = 10 * row + column;
  const Bytes frame = Frame(deal);
  // After the header, five u32 and an id: 26 bytes.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(frame[16 + 26 + 4 * i], 10 * (i % 4) + i / 4) << i;
  const auto back = Rebuilt(frame);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(BlockOf(*back), BlockOf(deal));
}

TEST_F(WireFormTest, ThePeaceOfferTravelsInItsOwnOrderAndComesBackInPlace) {
  CVXCreatePeaceOfferEvent offer(_CVXEVT_EXEC_CREATE_PEACE_OFFER_, CVXID(ID_COUNTRY, 3));
  CVXCreatePeaceOfferEventData* b = offer.GetBlock();
  b->offeringCountry = 3;
  b->fromCountry = 4;
  b->toCountry = 5;
  b->kind = 0x66;
  b->val1 = 0x77;
  b->demands = 1;
  b->val2 = 0x11;
  b->value = 2.5f;
  b->val3 = 0x13;
  const Bytes frame = Frame(offer);
  // m1, m2, m3, m4, m5 take 4 + 6 + 6 + 4 + 4 bytes; then m10, m7, m13, m11, m12, m6.
  const size_t m10 = 16 + 24;
  // From here the frame has one byte of demands, four each for val1, val3, val2 and value, then
  // kind: offsets 0, 1, 5, 9, 13 and 17. The float at 13 is left to the comparison of the blocks.
  EXPECT_EQ(frame[m10], 1);
  EXPECT_EQ(frame[m10 + 1], 0x77);
  EXPECT_EQ(frame[m10 + 5], 0x13);
  EXPECT_EQ(frame[m10 + 9], 0x11);
  EXPECT_EQ(frame[m10 + 17], 0x66);
  const auto back = Rebuilt(frame);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(BlockOf(*back), BlockOf(offer));
}

TEST_F(WireFormTest, ATextIsCutToItsFieldAndEndsWithItsZero) {
  CVXRenameObjectEvent rename(_CVXEVT_RENAME_OBJECT_, ALLID);
  // All 64 bytes are x, so the name has no closing zero of its own.
  std::memset(rename.GetBlock()->name, 'x', sizeof(rename.GetBlock()->name));
  std::unique_ptr<CVXNetEvent> net = NetCopy(rename);
  MessageBuffer buffer;
  ASSERT_TRUE(PackNetEvent(buffer, net->GetWireBuffer()));
  const Bytes frame(buffer.mpStart, buffer.mpCurrent);
  EXPECT_EQ(frame.size(), 16u + 6 + 64 + 1) << "63 characters and the zero";
  EXPECT_EQ(frame[16 + 6 + 63], 0);
  EXPECT_EQ(reinterpret_cast<const CVXRenameObjectEventData*>(net->GetPayload())->name[63], 0)
      << "the copy that was packed";
  EXPECT_EQ(rename.GetBlock()->name[63], 'x') << "the event it was made from";
  const auto back = Rebuilt(frame);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(std::string(static_cast<CVXRenameObjectEvent*>(back.get())->GetBlock()->name),
            std::string(63, 'x'));
}

TEST_F(WireFormTest, TheFileChunkPassesTheEndOfMessageAndStillTravelsWhole) {
  CVXPacketEvent chunk(_CVXEVT_PACKET_, ALLID);
  // The pattern fills all 2048 bytes although used is 10, and the whole content travels: 16 + 2048
  // + 8 bytes of other fields + 1 gives the 2073 below.
  for (int i = 0; i < 2048; ++i) chunk.GetBlock()->content[i] = static_cast<uint8_t>(i * 7);
  chunk.GetBlock()->used = 10;
  ::testing::internal::CaptureStderr();
  const Bytes frame = Frame(chunk);
  const std::string logged = ::testing::internal::GetCapturedStderr();
  // Token 79 is the closing byte 0x4F. The prefix up to "] " is cut off here; below only its start
  // is checked, with an rfind that can match at position 0 and nowhere else.
  EXPECT_EQ(logged.substr(logged.find("] ") + 2),
            "Write attempt after end of message!! Token: 79\n");
  EXPECT_EQ(logged.rfind("ERROR [", 0), 0u) << logged;
  EXPECT_EQ(frame.size(), 2073u);
  const auto back = Rebuilt(frame);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(BlockOf(*back), BlockOf(chunk));
}

TEST_F(WireFormTest, TypesWithoutAFormAreNotPacked) {
  for (int type : {4, 5, 12, 55, 331}) {
    Bytes block(16, 0);
    // The type sits in the first two bytes, low byte first: 331 is 4B 01.
    block[0] = static_cast<uint8_t>(type);
    block[1] = static_cast<uint8_t>(type >> 8);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(Pack(WireOf(block)).empty()) << type;
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                  "Can't send unsupported event " + std::to_string(type) + " in PackNetEvent()\n"),
              std::string::npos);
  }
}

TEST_F(WireFormTest, AListThatOverrunsItsBlockIsNotPacked) {
  const uint16_t steps[] = {1, 2};
  CVXUnitMovePathEvent path(DynamicID(4712, 9), false, steps, 2);
  std::unique_ptr<CVXNetEvent> net = NetCopy(path);
  // The block was made for two steps, so 40 of them reach beyond its end.
  const uint16_t tooMany = 40;
  // The 4 skips the length word and the two fill bytes in front of the block.
  uint8_t* count = reinterpret_cast<uint8_t*>(net->GetWireBuffer()) + 4 +
                   offsetof(CVXUnitMovePathEventData, count);
  std::memcpy(count, &tooMany, 2);
  MessageBuffer buffer;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(PackNetEvent(buffer, net->GetWireBuffer()));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Trash in list of UNITMOVEPATH"),
            std::string::npos);
  // A refused event must leave no half-written frame in the buffer.
  EXPECT_EQ(buffer.mpCurrent, buffer.mpStart);
}

TEST_F(WireFormTest, EveryFormComesBackAsTheBlockItWasWrittenFrom) {
  int forms = 0;
  for (int type = 0; type < EVENT_TYPE_COUNT; ++type) {
    if (!HasNetworkForm(type)) {
      EXPECT_EQ(GetWireFields(type), nullptr) << type;
      continue;
    }
    ++forms;
    const Bytes block = ValidBlock(type);
    const Bytes frame = Pack(WireOf(block));
    ASSERT_FALSE(frame.empty()) << type;
    EXPECT_EQ(frame.front(), 63) << type;
    EXPECT_EQ(frame.back(), 79) << type;
    const auto back = Rebuilt(frame);
    ASSERT_NE(back, nullptr) << type;
    EXPECT_EQ(back->GetType(), static_cast<unsigned>(type));
    // A rebuilt event is marked for processing here and not for sending out again.
    EXPECT_EQ(back->sendToNet, 0);
    EXPECT_EQ(back->processLocally, 1);
    EXPECT_EQ(BlockOf(*back), block) << type << " " << CVXEvent::GetName(type);
  }
  // The loop passes over types without a form, so a form lost from the tables would go unseen but
  // for this count. Adding or removing a form means changing it.
  EXPECT_EQ(forms, 406);
}

// Each length is two more than the block with its list: type 1 with 18 has a block of 16 bytes,
// the size of the header alone.
TEST_F(WireFormTest, LengthsOfTheFormsAreThoseOfTheirBlocks) {
  const struct {
    int type;
    int count;
    int length;
  } cases[] = {{0, 4, 40},    {1, 0, 18},     {2, 0, 158},  {6, 0, 78},   {8, 0, 106},
               {40, 0, 58},   {51, 3, 42},    {106, 0, 94}, {126, 2, 56}, {136, 0, 154},
               {140, 0, 134}, {146, 0, 86},   {160, 5, 60}, {205, 1, 96}, {241, 0, 36},
               {265, 0, 86},  {304, 0, 2074}, {308, 7, 31}, {310, 0, 98}, {379, 0, 50},
               {387, 0, 90},  {430, 0, 30}};
  for (const auto& c : cases) EXPECT_EQ(GetWireLength(c.type, c.count), c.length) << c.type;
  // A type without a form, such as 12, has length 0.
  EXPECT_EQ(GetWireLength(12, 0), 0);
  EXPECT_EQ(GetWireLength(431, 0), 0);
}

}  // namespace
