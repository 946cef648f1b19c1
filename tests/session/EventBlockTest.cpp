// Data blocks: the bytes they hold, their sizes and who they say sent them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/List.h"
#include "session/EventClasses.h"

namespace {

// Builds events of many classes and compares the memory behind pData, byte by byte or through the
// typed block, with literal numbers. Because the expected sizes are not taken from sizeof, a
// change in field order, width or fill fails here. Bytes copies exactly GetDataSize() bytes, so a
// wrong declared size shows up as a wrong vector length. No scheduler, game or network takes part.
std::vector<uint8_t> Bytes(const CVXEvent& event) {
  const uint8_t* block = reinterpret_cast<const uint8_t*>(event.pData);
  return std::vector<uint8_t>(block, block + event.GetDataSize());
}

}  // namespace

TEST(EventBlock, HeaderIsTypeDateAndReceiverInThatByteOrder) {
  CVXTimerEvent event(_CVXEVT_TIMER_MONTH_, CVXID(3, 0x01020304));
  event.SetDate(CDate{5, 6, 7, 1938});
  PutDate(event.GetBlock()->date, CDate{1, 2, 3, 1939});
  // Numbers lie low byte first: 1938 is 0x0792 and is stored as 92 07. The header takes 2 + 6 + 8
  // = 16 bytes for type, date and receiver; the event's own date follows at 16 and, with 2 fill
  // bytes, ends the block at 24.
  const std::vector<uint8_t> expected = {25,   0,                 // type
                                         5,    6,    7,    0,     // hour, day, month, fill
                                         0x92, 0x07,              // 1938
                                         3,    0,    0,    0,     // id type, fill
                                         0x04, 0x03, 0x02, 0x01,  // id number
                                         1,    2,    3,    0,     // the new date
                                         0x93, 0x07, 0,    0};    // 1939, fill
  EXPECT_EQ(Bytes(event), expected);
}

TEST(EventBlock, NewBlocksAreZeroIncludingTheirFillBytes) {
  CVXSetCountryEvent country(APPMSG_COUNTRY, ALLID);
  CVXCreatePeaceOfferEvent offer(_CVXEVT_REQ_CREATE_PEACE_OFFER_, DIPLOMACY_SERVER);
  CVXPacketEvent packet(_CVXEVT_PACKET_, ALLID);
  for (const CVXEvent* event :
       {static_cast<const CVXEvent*>(&country), static_cast<const CVXEvent*>(&offer),
        static_cast<const CVXEvent*>(&packet)}) {
    const uint8_t* block = reinterpret_cast<const uint8_t*>(event->pData);
    // The first 16 bytes are the header, which already holds a type and a receiver, so the check
    // for zero starts behind it. It goes by bytes and not by fields, because fill bytes belong to
    // no field.
    for (int i = 16; i < event->GetDataSize(); ++i)
      ASSERT_EQ(block[i], 0) << event->GetType() << " byte " << i;
    EXPECT_EQ(event->GetDate().year, 0);
    EXPECT_EQ(event->sendToNet, 0);
    EXPECT_EQ(event->processLocally, 1);
  }
  EXPECT_EQ(country.dataIsArray, 0);
  EXPECT_EQ(offer.dataIsArray, 1);
}

TEST(EventBlock, WarRequestFieldsSitAtTheirOffsets) {
  CVXWarEvent war(_CVXEVT_REQ_SETUP_WAR_, DIPLOMACY_SERVER);
  war.GetBlock()->fromCountry = 17;
  war.GetBlock()->toCountry = 42;
  const std::vector<uint8_t> bytes = Bytes(war);
  ASSERT_EQ(bytes.size(), 52u);
  // Three ids of 8 bytes fill 16 to 39, so the two country numbers start at 40 and 44.
  for (int i = 16; i < 40; ++i) EXPECT_EQ(bytes[i], 0) << "the three ids are NOID in a request";
  EXPECT_EQ(bytes[40], 17);
  EXPECT_EQ(bytes[44], 42);
  EXPECT_EQ(war.GetSender(), CVXID(ID_COUNTRY, 17));
}

TEST(EventBlock, SendersOfTheClassesThatKnowOne) {
  CVXPeaceOfferEvent peace(_CVXEVT_OFFER_PEACE_, ALLID);
  peace.GetBlock()->country = 5;
  CVXAnnexationEvent annex(_CVXEVT_REQ_OFFER_ANNEXATION_, ALLID);
  annex.GetBlock()->annexing = 6;
  CVXAllianceEvent alliance(_CVXEVT_REQ_JOIN_ALLIANCE_, ALLID);
  alliance.GetBlock()->country = 7;
  CVXUnitMovePathEvent path(DynamicID(4712, 9), true, nullptr, 0);
  CVXTwoCountryEvent other(_CVXEVT_REQ_INSULT_, ALLID);
  other.GetBlock()->country = 8;
  EXPECT_EQ(peace.GetSender(), CVXID(ID_COUNTRY, 5));
  EXPECT_EQ(annex.GetSender(), CVXID(ID_COUNTRY, 6));
  EXPECT_EQ(alliance.GetSender(), CVXID(ID_COUNTRY, 7));
  EXPECT_EQ(path.GetSender(), UNIT_SERVER);
  // Holding a country is not enough: this class names no sender, so the answer stays NOID although
  // country was set to 8.
  EXPECT_EQ(other.GetSender(), NOID);
}

struct Option {
  bool on;
};

// A list too long for the 16-bit size is cut, so the declared size (and the network length word,
// which adds 2) never wraps into a short, wrong message.
TEST(EventBlock, OverlongListsAreCutToA16BitSize) {
  const std::string text(70000, 'x');
  CVXChatEvent chat(text.c_str(), 1, -1, 2);
  // Uncut, 34 fixed bytes plus 70000 characters and a terminator make 70035, which wraps to 4499
  // in 16 bits. The cut falls on the text, and the terminator is still the last byte counted by
  // length.
  EXPECT_EQ(chat.GetDataSize(), 65533);
  EXPECT_EQ(chat.GetBlock()->text[chat.GetBlock()->length - 1], '\0');
  std::vector<uint16_t> steps(40000, 7);
  CVXUnitMovePathEvent path(DynamicID(4712, 1), false, steps.data(),
                            static_cast<int>(steps.size()));
  EXPECT_LE(path.GetDataSize(), 65533);
  // Steps are 2 bytes wide, so (65533 - 34) / 2 rounds 32749.5 down to 32749 and the block ends at
  // 65532. That odd byte is why the size is compared with LE and not EQ.
  EXPECT_EQ(path.GetBlock()->count, (65533 - 34) / 2);
  // This list alone would fit in 16 bits; the 26 bytes before it push the total to 65556, which
  // would wrap to 20.
  std::vector<unsigned char> bytes(65530, 1);
  CVXSpeechEvent speech(bytes.data(), static_cast<int>(bytes.size()), 0, ALLID);
  EXPECT_EQ(speech.GetDataSize(), 65533);
}

TEST(EventBlock, VariableSizesCountTheirLists) {
  CVXChatEvent empty("", 1, -1, 2);
  EXPECT_EQ(empty.GetBlock()->length, 1);
  EXPECT_EQ(empty.GetDataSize(), 35);

  CVXChatEvent hello("hello", 3, 4, 5);
  EXPECT_EQ(hello.GetDataSize(), 40);
  EXPECT_STREQ(hello.GetBlock()->text, "hello");
  EXPECT_EQ(hello.GetBlock()->toPlayer, 4u);
  EXPECT_EQ(hello.GetReceiver(), ALLID);

  EXPECT_EQ(CVXUnitMovePathEvent(DynamicID(4712, 1), false, nullptr, 0).GetDataSize(), 34);
  EXPECT_EQ(CVXConvoyPathEvent(DynamicID(4712, 1), true, nullptr, 0).GetDataSize(), 34);
  const uint16_t steps[] = {101, 102, 2607};
  CVXConvoyPathEvent convoy(DynamicID(4712, 2), true, steps, 3);
  EXPECT_EQ(convoy.GetDataSize(), 40);
  EXPECT_EQ(convoy.GetBlock()->flag, 1);
  EXPECT_EQ(convoy.GetBlock()->steps[2], 2607);
  EXPECT_EQ(convoy.GetReceiver(), CVXID(4712, 2));

  CList<Option*> none;
  EXPECT_EQ(CVXOptionsEvent(ALLID, none).GetDataSize(), 22);
  Option on{true}, off{false};
  CList<Option*> options;
  options.AddTail(&on);
  options.AddTail(&off);
  options.AddTail(&on);
  CVXOptionsEvent set(ALLID, options);
  // 22 fixed bytes and one flag per entry. The same option listed twice gets two flags, since
  // entries are counted and not objects.
  EXPECT_EQ(set.GetDataSize(), 25);
  EXPECT_EQ(std::vector<uint8_t>(set.Flags(), set.Flags() + 3), (std::vector<uint8_t>{1, 0, 1}));
  // Every byte of a long list lies inside the block made for it.
  CList<Option*> many;
  for (int i = 0; i < 40; ++i) many.AddTail(i % 3 == 0 ? &on : &off);
  CVXOptionsEvent all(ALLID, many);
  EXPECT_EQ(all.GetDataSize(), 22 + 40);
  EXPECT_EQ(all.Flags()[39], 1);
  EXPECT_EQ(all.Flags()[38], 0);

  EXPECT_EQ(CVXCreateCountryEvent(_CVXEVT_CREATE_COUNTRY_, CVXID(3, 1), 0).GetDataSize(), 38);
  EXPECT_EQ(CVXCreateCountryEvent(_CVXEVT_CREATE_COUNTRY_, CVXID(3, 1), 3).GetDataSize(), 50);
  EXPECT_EQ(CVXBattleWonEvent(_CVXEVT_PROVBATTLEWON_, CVXID(3, 1), 2).GetDataSize(), 54);
  const unsigned char sound[] = {9, 8, 7};
  EXPECT_EQ(CVXSpeechEvent(sound, 3, 1, ALLID).GetDataSize(), 29);
}

TEST(EventBlock, PeaceOfferPairsProvincesWithCountries) {
  CList<int> provinces, countries, none;
  provinces.AddTail(12);
  provinces.AddTail(34);
  countries.AddTail(3);
  countries.AddTail(4);
  CVXCreatePeaceOfferEvent offer(_CVXEVT_REQ_CREATE_PEACE_OFFER_, DIPLOMACY_SERVER,
                                 DynamicID(4712, 5), DynamicID(4712, 6), 3, 4, provinces,
                                 countries);
  // Each pair is a province and a country of 4 bytes each, so two pairs add 16 bytes. count holds
  // pairs, while pairs is indexed by single numbers: pair k lies at 2k and 2k + 1.
  EXPECT_EQ(offer.GetDataSize(), 86 + 16);
  const CVXCreatePeaceOfferEventData* block = offer.GetBlock();
  EXPECT_EQ(block->count, 2);
  EXPECT_EQ(block->pairs[0], 12u);
  EXPECT_EQ(block->pairs[1], 3u);
  EXPECT_EQ(block->pairs[2], 34u);
  EXPECT_EQ(block->pairs[3], 4u);
  EXPECT_EQ(block->war, CVXID(4712, 6));
  CVXCreatePeaceOfferEvent empty(_CVXEVT_EXEC_CREATE_PEACE_OFFER_, ALLID, DynamicID(4712, 5),
                                 DynamicID(4712, 6), 3, 4, none, none);
  EXPECT_EQ(empty.GetDataSize(), 86);
}

TEST(EventBlock, TextFieldsAreCutSoTheirLastByteStaysZero) {
  const std::string longName(300, 'x');
  CVXSetScenarioEvent scenario(7, longName.c_str(), 1000, 1234);
  EXPECT_EQ(std::strlen(scenario.GetBlock()->fileName), 127u);
  EXPECT_EQ(scenario.GetBlock()->checksumStart, 7);
  EXPECT_EQ(scenario.GetBlock()->checksum, 1234);
  EXPECT_EQ(scenario.GetReceiver(), ALLID);

  CVXFlagEvent flag(_CVXEVT_SET_FLAG_, ALLID, longName.c_str(), -3);
  EXPECT_EQ(std::strlen(flag.GetBlock()->name), 63u);
  EXPECT_EQ(flag.GetBlock()->value, -3);
  CVXFlagEvent shortFlag(_CVXEVT_INC_FLAG_, ALLID, "treaty_signed", 2);
  EXPECT_STREQ(shortFlag.GetBlock()->name, "treaty_signed");
}

TEST(EventBlock, BinaryTextRoundTrip) {
  char text[16] = "junk";
  // The buffer starts out filled so that a conversion of zero bytes has to write the terminator
  // itself.
  CVXEvent::BinToStr(text, "", 0);
  EXPECT_STREQ(text, "");
  const char bytes[] = {'\xAB', '\x01', '\xF0'};
  CVXEvent::BinToStr(text, bytes, 3);
  // Each byte gives two capital hex digits, high half first, and a leading zero is kept: 01 and
  // not 1.
  EXPECT_STREQ(text, "AB01F0");
  char back[3] = {};
  // No length is passed, so the number of bytes comes from the text: six digits fill the three
  // bytes of back exactly.
  CVXEvent::StrToBin(back, text);
  EXPECT_EQ(std::memcmp(back, bytes, 3), 0);
}
