// The generator's message texts as the game's text database reads them back.
#include <gtest/gtest.h>

#include <string>

#include "messages/MessageHandler.h"
#include "script/NewText.h"
#include "tests/core/DataFolderFixture.h"
#include "tools/datagen/MessagePictures.h"
#include "tools/datagen/TextTables.h"

namespace {

class GeneratedTextsTest : public DataFolderTest {
 protected:
  void TearDown() override {
    TextStrings.DeleteAll();
    DataFolderTest::TearDown();
  }
};

TEST_F(GeneratedTextsTest, EveryTypeHasItsTextsInTheMessagesTable) {
  std::string error;
  ASSERT_TRUE(datagen::WriteTextTables(".", error)) << error;
  TextStrings.DeleteAll();
  TextStrings.ParseFile("config\\messages.csv", 0);
  for (const SMessageDefine& row : CMessageHandler::_MessType) {
    SCOPED_TRACE(row.m_Key);
    const int texts = datagen::MessageTextCount(static_cast<int>(row.m_Type));
    for (const char* format : {"%s_LOG", "%s_HEADER", "%s_BTN1", "%s_BTN2", "%s_SETUP"}) {
      char key[128];
      std::snprintf(key, sizeof key, format, row.m_Key);
      ASSERT_NE(TextStrings.Get(key), nullptr) << key;
    }
    // The box text takes as many texts as the type's callers give, and its parts end there.
    for (SMessageDefine& each : CMessageHandler::_MessType) each.SetDefault();
    const_cast<SMessageDefine&>(row).SetMode(MODE_BOX);
    std::string box;
    ASSERT_TRUE(CMessageHandler::FormatMessageA(static_cast<MessageType>(row.m_Type), box));
    int places = 0;
    for (size_t at = box.find("%s"); at != std::string::npos; at = box.find("%s", at + 2)) ++places;
    EXPECT_EQ(places, texts);
    const_cast<SMessageDefine&>(row).SetMode(MODE_LOG);
    std::string log;
    ASSERT_TRUE(CMessageHandler::FormatMessageA(static_cast<MessageType>(row.m_Type), log));
    places = 0;
    for (size_t at = log.find("%s"); at != std::string::npos; at = log.find("%s", at + 2)) ++places;
    EXPECT_EQ(places, texts - 1);
  }
  for (SMessageDefine& each : CMessageHandler::_MessType) each.SetDefault();
  // The boxes' own texts are in the main table.
  TextStrings.ParseFile("config\\text.csv", 0);
  EXPECT_STREQ(TextStrings.GetString("MESS_MASTERCALL6"), "Supreme Leader");
  EXPECT_STREQ(TextStrings.GetString("STANDARDGAME_3"), "");
  // Empty texts leave the rows after them as they are.
  const std::vector<datagen::TextKey>& all = datagen::TextManifest();
  for (const datagen::TextKey& key : all) {
    if (key.file != "config\\text.csv") continue;
    // The database reads a written "\\n" as a line break.
    std::string expected = key.english;
    for (size_t at = 0; (at = expected.find("\\n", at)) != std::string::npos; at += 2)
      expected.replace(at, 2, "\r\n");
    EXPECT_EQ(TextStrings.GetString(key.key.c_str()), expected) << key.key;
  }
}

}  // namespace
