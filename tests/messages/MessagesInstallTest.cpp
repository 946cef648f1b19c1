// The entries the messages fill at start-up, reached as the session, the map and the event
// system call them.
#include <gtest/gtest.h>

#include "country/Country.h"
#include "graphics/NewListBox.h"
#include "map/Province.h"
#include "messages/Hints.h"
#include "messages/PopupDialog.h"
#include "messages/ScenarioBoxes.h"
#include "session/Global.h"
#include "session/WorldLinks.h"
#include "tests/messages/MessagesFixture.h"

namespace {

class InstallTest : public MessagesTest {};

TEST_F(InstallTest, TheMapsMessagesTakeThreeOrFourTexts) {
  ASSERT_NE(gWorldLinks.ShowMapMessage, nullptr);
  Put("WSTRBOMB_LOG", "[%s|%s]");
  Put("TSTRBOMB_LOG", "[%s|%s|%s]");
  gWorldLinks.ShowMapMessage(142, 18, "", "Berlin", "damage", nullptr, 7);
  gWorldLinks.ShowMapMessage(143, 18, "", "Ruritania", "Berlin", "damage", 7);
  const auto texts = HistoryTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].substr(texts[0].find(" : ")), " : [Berlin|damage]");
  EXPECT_EQ(texts[1].substr(texts[1].find(" : ")), " : [Ruritania|Berlin|damage]");
  // A type outside the table is dropped.
  gWorldLinks.ShowMapMessage(150, 18, "", "x", "y", nullptr, 7);
  EXPECT_EQ(HistoryTexts().size(), 2u);
}

TEST_F(InstallTest, SessionAndEventsOpenTheBoxesAndTheBand) {
  ASSERT_NE(gWorldLinks.OpenStartupBox, nullptr);
  gWorldLinks.OpenStartupBox(18, "STANDARDGAME");
  EXPECT_NE(Front<CStartupBox>(), nullptr);
  ASSERT_NE(gWorldLinks.OpenEndBox, nullptr);
  gWorldLinks.OpenEndBox(18, 7);
  ASSERT_NE(Front<CEndBox>(), nullptr);
  EXPECT_STREQ(Front<CEndBox>()->EndingKey(), "END_BAD");
  // A new game gets a new band; the interface hands it its input and lines.
  gpLogHistory->LogText("from the last game");
  gWorldLinks.NewMessageHistory();
  ASSERT_NE(gpLogHistory, nullptr);
  EXPECT_TRUE(gpLogHistory->IsEmpty());
  gpLogHistory->LogText("a chat line");
  EXPECT_EQ(HistoryTexts(), std::vector<std::string>{"a chat line"});
  gWorldLinks.DeleteMessageHistory();
  EXPECT_EQ(gpLogHistory, nullptr);
  // Without a band the interface's events go on without it.
  EXPECT_EQ(ui->Update(inputtest::Tick().get()), 0);
}

TEST_F(InstallTest, TheTableTellsWhichTypesPause) {
  EXPECT_TRUE(CMessageHandler::IsPaused(MT_DECLWAR));
  EXPECT_FALSE(CMessageHandler::IsPaused(MT_CFIN));
  EXPECT_FALSE(CMessageHandler::IsPaused(-1));
  EXPECT_FALSE(CMessageHandler::IsPaused(150));
}

// The demand for territory names the local player's provinces that the demanding country counts
// as its own.
TEST_F(InstallTest, TheDemandForTerritoryNamesTheClaimedProvinces) {
  Put("PEACEPROV", "<%s>");
  Put("INVAND", " and ");
  auto* demanding = new CVXCountry;
  demanding->Create(StaticID(ID_COUNTRY, 3));
  CVXCountry::_pCountry[3] = demanding;
  CProvince::GetProvince(12)->SetName("Alpha");
  CProvince::GetProvince(33)->SetName("Beta");
  for (int id : {12, 33}) {
    CProvince::GetProvince(id)->SetOwner(player->Get());
    demanding->m_NationalProvinces.AddTail(id);
  }
  auto* demand = new CVXAnswerDemandTerritoryWindow(3);
  std::string claim;
  for (auto it = demand->GetPart(5)->Head(); !it.IsNone(); it = it.Next())
    if (auto* line = dynamic_cast<CNewListBoxString*>(*it)) claim += line->GetFullText();
  EXPECT_EQ(claim, "<Alpha> and <Beta>");
  delete demand;
  CVXCountry::_pCountry[3] = nullptr;
  delete demanding;
}

}  // namespace
