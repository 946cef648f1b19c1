// The entries the messages fill at start-up, reached as the session, the map and the event
// system call them.
#include <gtest/gtest.h>

#include "country/Country.h"
#include "map/MapLinks.h"
#include "map/Province.h"
#include "messages/Hints.h"
#include "messages/ScenarioBoxes.h"
#include "military/UnitServer.h"
#include "session/EventHooks.h"
#include "session/Global.h"
#include "session/SessionLinks.h"
#include "tests/messages/MessagesFixture.h"

namespace {

class InstallTest : public MessagesTest {};

TEST_F(InstallTest, TheMapsMessagesTakeThreeOrFourTexts) {
  ASSERT_NE(gMapLinks.ShowMessage, nullptr);
  Put("WSTRBOMB_LOG", "[%s|%s]");
  Put("TSTRBOMB_LOG", "[%s|%s|%s]");
  gMapLinks.ShowMessage(142, 18, "", "Berlin", "damage", nullptr, 7);
  gMapLinks.ShowMessage(143, 18, "", "Ruritania", "Berlin", "damage", 7);
  const auto texts = HistoryTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].substr(texts[0].find(" : ")), " : [Berlin|damage]");
  EXPECT_EQ(texts[1].substr(texts[1].find(" : ")), " : [Ruritania|Berlin|damage]");
  // A type outside the table is dropped.
  gMapLinks.ShowMessage(150, 18, "", "x", "y", nullptr, 7);
  EXPECT_EQ(HistoryTexts().size(), 2u);
}

TEST_F(InstallTest, SessionAndEventsOpenTheBoxesAndTheBand) {
  ASSERT_NE(gSessionLinks.OpenStartupBox, nullptr);
  gSessionLinks.OpenStartupBox(18, "STANDARDGAME");
  EXPECT_NE(Front<CStartupBox>(), nullptr);
  ASSERT_NE(gEventHooks.OpenEndBox, nullptr);
  gEventHooks.OpenEndBox(18, 7);
  ASSERT_NE(Front<CEndBox>(), nullptr);
  EXPECT_STREQ(Front<CEndBox>()->EndingKey(), "END_BAD");
  // A new game gets a new band; the interface hands it its input and lines.
  gpLogHistory->LogText("from the last game");
  gSessionLinks.NewMessageHistory();
  ASSERT_NE(gpLogHistory, nullptr);
  EXPECT_TRUE(gpLogHistory->IsEmpty());
  gInterfaceLinks.HistoryLogText("a chat line");
  EXPECT_EQ(HistoryTexts(), std::vector<std::string>{"a chat line"});
  gSessionLinks.DeleteMessageHistory();
  EXPECT_EQ(gpLogHistory, nullptr);
  gInterfaceLinks.HistoryLogText("nowhere");
  EXPECT_EQ(gInterfaceLinks.HistoryUpdate(inputtest::Tick().get()), 0);
}

TEST_F(InstallTest, TheBoxesAskTheTableForPauses) {
  ASSERT_NE(gBoxLinks.IsMessageTypePaused, nullptr);
  EXPECT_TRUE(gBoxLinks.IsMessageTypePaused(MT_DECLWAR));
  EXPECT_FALSE(gBoxLinks.IsMessageTypePaused(MT_CFIN));
  EXPECT_FALSE(gBoxLinks.IsMessageTypePaused(-1));
  EXPECT_FALSE(gBoxLinks.IsMessageTypePaused(150));
}

// The demand for territory names the local player's provinces that the demanding country counts
// as its own; the arrival-time window asks the unit server, which exists while a game runs.
TEST_F(InstallTest, TheClaimAndTheMovementTimeReachTheCountryAndTheUnitServer) {
  InstallMessagesLinks();
  ASSERT_NE(gMessagesLinks.NameOfClaim, nullptr);
  ASSERT_NE(gMessagesLinks.EstimatedMovementTime, nullptr);
  Put("PEACEPROV", "<%s>");
  Put("INVAND", " and ");
  CGameMapProvince::AllocateProvinces();
  CVXCountry::InitCountryArray();
  for (int id : {3, 5}) {
    auto* country = new CVXCountry;
    country->Create(StaticID(ID_COUNTRY, static_cast<uint32_t>(id)));
    CVXCountry::_pCountry[id] = country;
  }
  CProvince::GetProvince(10)->SetName("Alpha");
  CProvince::GetProvince(11)->SetName("Beta");
  for (int id : {10, 11}) {
    CProvince::GetProvince(id)->SetOwner(CVXCountry::Get(5));
    CVXCountry::Get(3)->m_NationalProvinces.AddTail(id);
  }
  EXPECT_STREQ(gMessagesLinks.NameOfClaim(3, 5), "<Alpha> and <Beta>");
  EXPECT_STREQ(gMessagesLinks.NameOfClaim(5, 3), "") << "nothing of 5's is held by 3";
  EXPECT_STREQ(gMessagesLinks.NameOfClaim(40, 5), "") << "no country 40";

  EXPECT_EQ(gMessagesLinks.EstimatedMovementTime(nullptr, 10, 11), 0) << "no game, no server";
  gGlobal.m_pUnitServer = new CVXUnitServer;
  EXPECT_GE(gMessagesLinks.EstimatedMovementTime(nullptr, 10, 11), 1) << "at least an hour";
  delete gGlobal.m_pUnitServer;
  gGlobal.m_pUnitServer = nullptr;
  for (int id : {3, 5}) {
    delete CVXCountry::_pCountry[id];
    CVXCountry::_pCountry[id] = nullptr;
  }
  CGameMapProvince::FreeProvinces();
}

}  // namespace
