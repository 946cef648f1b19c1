// The map definition block: statements in file order, the two written forms chosen by count,
// the rectangle, and ids outside the slots refused in the reader's own words.
#include <string>

#include "../script/ScriptTestSupport.h"
#include "MapFixture.h"
#include "map/MapDefine.h"
#include "script/Keywords.h"

namespace {

// Runs text through the one static CMapDefine::_Define and checks the result in two places: the
// off-map flags, which live on the provinces, and the rectangle, which lives in _Define. MapWorld
// renews the provinces for each test, but _Define outlives them, so TearDown must reset the
// rectangle or it would carry over into the next test.
class MapDefineWorld : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    CLexer::InitTokens();
  }
  void TearDown() override {
    CMapDefine::_Define.ResetLimit();
    MapWorld::TearDown();
  }

  // The text starts inside the block, with no opening brace. Nothing is reset first, so a second
  // Read adds to the flags left by the one before.
  static void Read(const std::string& text) {
    MemoryParser parser(text);
    CMapDefine::_Define.ParseFields(*parser);
  }

  static std::string Written() {
    WritingParser out;
    CLSymbol* block =
        new CLSymbol(static_cast<CVXTokenType>(KW_MAP), CMapDefine::_Define.GetScript());
    // This reference keeps the symbol held while it is written, and Release gives it back.
    block->AddRef();
    out.parser.WriteScript(block);
    CLScript::Release(block);
    return out.Written();
  }

  // Reads a written block back into fresh flags.
  static void ReadBack(const std::string& text) {
    // Clears all the slots, also those past PROVINCE_ROWS, so that the flags seen afterwards come
    // from the text and not from the state it was written from.
    for (int id = 0; id < MAP_PROVINCE_SLOTS; ++id) P(id).SetOffMap(false);
    CMapDefine::_Define.ResetLimit();
    MemoryParser parser(text);
    // Written puts the block under its keyword, so that head has to be consumed before ParseFields
    // can start inside the block, where Read starts directly.
    ASSERT_EQ(parser->ParseSimpleStatement(), PARSE_STATEMENT);
    CMapDefine::_Define.ParseFields(*parser);
  }

  static int OffCount() {
    int off = 0;
    for (int id = 0; id < PROVINCE_ROWS; ++id) off += P(id).IsOffMap() ? 1 : 0;
    return off;
  }

  // Matches inside longer words too, which is why some callers pass a keyword with its trailing
  // space.
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

}  // namespace

TEST_F(MapDefineWorld, AllOffThenOneOnReadsAndWritesBackAsWritten) {
  P(2610).SetOffMap(true);
  Read("no = all yes = 5 }");
  for (int id = 0; id < PROVINCE_ROWS; ++id) ASSERT_EQ(P(id).IsOffMap(), id != 5) << id;
  EXPECT_TRUE(P(2610).IsOffMap());  // the extra slots keep their flags
  EXPECT_FALSE(CMapDefine::_Define.IsLimited());
  const std::string text = Written();
  EXPECT_EQ(Count(text, "no"), 1) << text;
  EXPECT_NE(text.find("all"), std::string::npos) << text;
  EXPECT_EQ(Count(text, "yes"), 1) << text;
  EXPECT_EQ(text.find("top"), std::string::npos);
  ReadBack(text);
  EXPECT_EQ(OffCount(), PROVINCE_ROWS - 1);
  EXPECT_FALSE(P(5).IsOffMap());
  EXPECT_EQ(Written(), text);
}

TEST_F(MapDefineWorld, TheShorterListIsWritten) {
  struct Case {
    int off;
    int noStatements;
    int yesStatements;
  };
  // With 2608 rows, 1304 off is exactly half, and the tie goes to listing the off provinces one by
  // one. One more off leaves 2608 - 1305 = 1303 on, so the block becomes a single "no = all"
  // followed by 1303 "yes" statements.
  for (const Case& c : {Case{1304, 1304, 0}, Case{1305, 1, 1303}}) {
    SCOPED_TRACE(c.off);
    for (int id = 0; id < PROVINCE_ROWS; ++id) P(id).SetOffMap(id < c.off);
    const std::string text = Written();
    EXPECT_EQ(Count(text, "no "), c.noStatements);
    EXPECT_EQ(Count(text, "yes "), c.yesStatements);
    ReadBack(text);
    EXPECT_EQ(OffCount(), c.off);
    for (int id = 0; id < PROVINCE_ROWS; ++id) ASSERT_EQ(P(id).IsOffMap(), id < c.off) << id;
  }
}

TEST_F(MapDefineWorld, TheRectangleAndLaterStatementsWin) {
  // Province 7 is switched off and then on again, so it ends on the map; 8 is only switched off.
  Read("top = { x = 10 y = 20 } bottom = { x = 300 y = 400 } no = 7 yes = 7 no = 8 }");
  EXPECT_TRUE(CMapDefine::_Define.IsLimited());
  EXPECT_EQ(CMapDefine::_Define.bottom.y, 400);
  EXPECT_FALSE(P(7).IsOffMap());
  EXPECT_TRUE(P(8).IsOffMap());
  const std::string text = Written();
  ReadBack(text);
  EXPECT_EQ(CMapDefine::_Define.top.x, 10);
  EXPECT_EQ(CMapDefine::_Define.top.y, 20);
  EXPECT_EQ(CMapDefine::_Define.bottom.x, 300);
  EXPECT_TRUE(P(8).IsOffMap());
  // A top x of -1 is no rectangle, whatever the rest holds.
  CMapDefine::_Define.top = CPoint{-1, 5};
  EXPECT_FALSE(CMapDefine::_Define.IsLimited());
}

TEST_F(MapDefineWorld, IdsOutsideTheSlotsArePassedOverAndUnknownKeysStopTheReader) {
  // Ids outside 0..2611 name no province: nothing changes and the reading goes on.
  Read("no = 2612 yes = -1 no = 5 }");
  EXPECT_EQ(OffCount(), 1);
  EXPECT_TRUE(P(5).IsOffMap());
  const std::string message = AssertionOf([&] { Read("maybe = 3 }"); });
  EXPECT_NE(message.find("unknown Map Definition"), std::string::npos) << message;
  // A value that is not a number is province 0; the end of the file ends the reading.
  Read("no = abc");
  EXPECT_TRUE(P(0).IsOffMap());
}

TEST_F(MapDefineWorld, CornersStayInsideTheWorldAndATopXOfMinusOneIsNoRectangle) {
  // The -1 must survive the clamping that raises -2000000000 to 0 below, because a top x of 0
  // would count as a rectangle.
  Read("top = { x = -1 y = 100 } bottom = { x = 10 y = 20 } }");
  EXPECT_FALSE(CMapDefine::_Define.IsLimited());
  EXPECT_EQ(Written().find("top"), std::string::npos);
  Read("top = { x = -2000000000 y = -5 } bottom = { x = 29952 y = 99999 } }");
  EXPECT_TRUE(CMapDefine::_Define.IsLimited());
  EXPECT_EQ(CMapDefine::_Define.top.x, 0);
  EXPECT_EQ(CMapDefine::_Define.top.y, 0);
  EXPECT_EQ(CMapDefine::_Define.bottom.x, WORLD_WIDTH - 1);
  EXPECT_EQ(CMapDefine::_Define.bottom.y, WORLD_HEIGHT - 1);
}
