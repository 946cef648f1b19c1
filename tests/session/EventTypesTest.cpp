// Names, classes and network forms of the event types, all taken from the one type table.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "session/EventClasses.h"
#include "session/EventFactory.h"

// Asks the type table by number for names, carrying classes, network forms and block sizes, and
// pins the answers. Single types are checked by literal number, then counts over the whole table
// catch a change that the samples miss. Numbers with no name and numbers outside the table are
// asked as well, since the lookups must answer them too. Whoever adds or drops a type has to
// adjust the counts.
TEST(EventNames, NamedTypesGiveTheirNames) {
  const struct {
    int type;
    const char* name;
  } cases[] = {
      {0, "APPMSG_CHATSTRING"},        {4, "APPMSG_NETSPEECH"},
      {5, "APPSET_VICTORY"},           {6, "APPSET_OPTIONS"},
      {23, "_CVXEVT_TIMER_HOUR_"},     {28, "_CVXEVT_TICK_ANIMATIONS_"},
      {206, "_CVXEVT_REQ_SETUP_WAR_"}, {208, "_CVXEVT_EXEC_OFFER_ANNEXATION_"},
      {300, "_CVXEVT_TIMER_DATE_"},    {404, "_CVXEVT_ALLOW_BUILDING_"},
      {409, "_CVXEVT_MANPOWER_MOD_"},  {430, "_CVXEVT_NAVAL_COMBAT_STAT_"},
  };
  for (const auto& c : cases) EXPECT_STREQ(CVXEvent::GetName(c.type), c.name) << c.type;
  EXPECT_EQ(_CVXEVT_NAVAL_COMBAT_STAT_, 430);
  EXPECT_EQ(_CVXEVT_EXEC_OFFER_ANNEXATION_, 208);
}

TEST(EventNames, NumbersWithoutANameGiveTheUnknownText) {
  for (int type : {207, 405, 406, 407, 408, 431, 1000, -1}) {
    EXPECT_EQ(std::string(CVXEvent::GetName(type)), "Uknown event " + std::to_string(type));
  }
  // One shared buffer: the next such call overwrites the text.
  const char* first = CVXEvent::GetName(207);
  const char* second = CVXEvent::GetName(405);
  // A caller that needs the text of one unnamed type after asking for another has to copy it, as
  // the std::string above does.
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "Uknown event 405");
}

TEST(EventNames, EveryNameIsUniqueAndOnlyTheSetUpTypesLackThePrefix) {
  std::set<std::string> names;
  int named = 0;
  for (int type = 0; type < EVENT_TYPE_COUNT; ++type) {
    const std::string name = CVXEvent::GetName(type);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    if (name.rfind("Uknown event ", 0) == 0) continue;
    ++named;
    EXPECT_TRUE(names.insert(name).second) << name;
    const bool message = name.rfind("APPMSG_", 0) == 0;
    const bool setting = name.rfind("APPSET_", 0) == 0;
    EXPECT_EQ(message, type <= 4) << type;
    EXPECT_EQ(setting, type == 5 || type == 6) << type;
    if (type > 6) {
      EXPECT_EQ(name.rfind("_CVXEVT_", 0), 0u) << type;
    }
  }
  // With the five unnamed numbers 207 and 405 to 408 this accounts for all 431 numbers from 0 to
  // 430.
  EXPECT_EQ(named, 426);
}

TEST(EventNames, MemberFormNamesTheEventsOwnType) {
  CVXGenericEvent event(_CVXEVT_GAME_STARTED_, ALLID);
  EXPECT_STREQ(event.GetName(), "_CVXEVT_GAME_STARTED_");
  CVXIntEvent unnamed(406, ALLID);
  EXPECT_STREQ(unnamed.GetName(), "Uknown event 406");
}

TEST(EventTypes, ClassesAndNetworkFormsFollowTheTable) {
  // Named but carried by no class.
  for (int type : {16, 158, 177, 274, 331}) EXPECT_FALSE(HasEventClass(type)) << type;
  int classless = 0, local = 0;
  for (int type = 0; type < EVENT_TYPE_COUNT; ++type) {
    classless += !HasEventClass(type);
    local += !HasNetworkForm(type);
  }
  // The same five that are listed above, so no other number lacks a class, not even the unnamed
  // ones such as 207.
  EXPECT_EQ(classless, 5);
  EXPECT_EQ(local, 25);  // 389, the research tick, is posted on each machine by its own clock
  // Nothing sends 5 and 55, so they are not taken from the network either.
  for (int type : {4, 5, 7, 12, 20, 22, 28, 55, 80, 158, 171, 177, 274, 276, 297, 298, 331})
    EXPECT_FALSE(HasNetworkForm(type)) << type;
  for (int type : {0, 23, 207, 300, 430}) EXPECT_TRUE(HasNetworkForm(type)) << type;
  EXPECT_FALSE(HasNetworkForm(431));
  EXPECT_FALSE(HasNetworkForm(-1));
}

TEST(EventTypes, BlockSizesOfTheirClasses) {
  const struct {
    int type;
    int size;
  } cases[] = {{0, 32},   {1, 16},   {2, 156},    {23, 24},   {24, 24},
               {28, 20},  {51, 32},  {106, 92},   {136, 152}, {140, 132},
               {188, 52}, {205, 84}, {304, 2072}, {387, 88},  {430, 28}};
  // The sizes include the 16-byte header: type 1 is the header alone, type 23 adds 8 bytes for a
  // date.
  for (const auto& c : cases) EXPECT_EQ(GetEventBlockSize(c.type), c.size) << c.type;
  EXPECT_EQ(GetEventBlockSize(16), 0);
}
