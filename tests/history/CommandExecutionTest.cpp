// Command execution on the host: flags, events and game control; government, politics and
// leaders; diplomacy and war; and the order in which a list's changes come into force. Each case
// is a world before, the commands carried out, and the world after, worked out by hand.
#include <gtest/gtest.h>

#include <functional>

#include "CommandWorld.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "politics/Alliance.h"
#include "politics/DomesticPolicy.h"
#include "politics/Treaty.h"

namespace {

// Gives -99 when the flag or the whole set is missing, which keeps a missing flag apart from one
// that exists with the value 0.
int FlagValue(CFlags* flags, const char* name) {
  CFlag* flag = flags ? flags->Get(name) : nullptr;
  return flag ? flag->m_Value : -99;
}

// One row of a table: a null before step is skipped, but the after step is called unchecked and
// has to be there.
struct Case {
  const char* name;
  std::function<void()> before;
  std::vector<std::string> commands;
  std::function<void()> after;
};

class CommandExecutionTest : public CommandWorld {
 protected:
  // The cases of one table share a world and build on each other, so moving or removing a row can
  // change what a later one finds. The trace puts the name of the case into each failure message.
  void RunCases(int country, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      if (c.before) c.before();
      // A new list for each case, so commands of earlier cases are not carried out again.
      CVXCommandList list;
      for (const std::string& s : c.commands) list.AddTail(Command(s));
      list.Execute(C(country), nullptr, nullptr);
      // Carries out what the list posted; changes that are processed at once are already in force
      // by now.
      gEventScheduler.ProcessAll();
      c.after();
    }
  }
};

}  // namespace

// The order of the rows matters: the last one clears beta, which the second set to 7. Values are
// cut to whole numbers with 1 as the least, so 0.5 gives 1 and 7.9 gives 7.
TEST_F(CommandExecutionTest, FlagsAreSetAndClearedWhereTheCommandSays) {
  CFlags* world = gGlobal.m_pFlags;
  RunCases(
      1, {
             {"a value below 1 sets 1",
              nullptr,
              {"type = setflag which = alpha value = 0.5"},
              [&] { EXPECT_EQ(FlagValue(world, "alpha"), 1); }},
             {"a value above 1 is truncated",
              nullptr,
              {"type = setflag which = beta value = 7.9"},
              [&] { EXPECT_EQ(FlagValue(world, "beta"), 7); }},
             {"the second of two on one name stays",
              nullptr,
              {"type = setflag which = gamma value = 3", "type = setflag which = gamma value = 5"},
              [&] { EXPECT_EQ(FlagValue(world, "gamma"), 5); }},
             {"clearing a missing flag makes it with 0",
              nullptr,
              {"type = clrflag which = delta"},
              [&] {
                // Clearing does not remove a flag, so existence and value are checked separately:
                // a missing flag would fail here, and not pass as 0.
                EXPECT_TRUE(world->DoesFlagExist("delta"));
                EXPECT_EQ(FlagValue(world, "delta"), 0);
              }},
             {"clearing a set flag keeps it at 0",
              nullptr,
              {"type = clrflag which = beta"},
              [&] { EXPECT_EQ(FlagValue(world, "beta"), 0); }},
         });
}

TEST_F(CommandExecutionTest, CommandsThatDoNothingSendNothing) {
  // Covers commands with their arguments given, commands with none, event number 77, which this
  // test does not add, and an empty text at the end.
  Execute(1, {"type = population which = 3 value = 5", "type = trade which = 1 where = 2",
              "type = resistance", "type = info_may_cause which = 5", "type = trade_resource",
              "type = paradrop_attack which = 0 value = 5", "type = trigger which = 77",
              "type = sleepevent which = 77", ""});
  EXPECT_TRUE(Queued().empty());
}

TEST_F(CommandExecutionTest, TriggerRaisesTheEventForTheRightCountry) {
  auto* owned = new CVXGameEvent;
  // The text starts inside the event's block: there is no opening brace, but the closing one is
  // needed to end the fields. This event names country 3, the other below names none, so the two
  // show the two ways the country is chosen.
  MemoryParser ownedText(std::string("id = 31 country = ") + CCountryDB::IDToTag(3) + " }");
  owned->ParseFields(*ownedText);
  gGlobal.m_pEventServer->AddEvent(owned);
  auto* free = new CVXGameEvent;
  MemoryParser freeText("id = 32 }");
  free->ParseFields(*freeText);
  gGlobal.m_pEventServer->AddEvent(free);
  // The request reaches the host's event server at once, which takes up the event for the
  // country named: the event's own country when it has one, else the executing country...
  Execute(1, {"type = trigger which = 31", "type = trigger which = 32"});
  // Country 1 executes the command, yet the event goes to 3, which it names itself.
  EXPECT_EQ(owned->m_pCurrentCountry, C(3));
  EXPECT_EQ(free->m_pCurrentCountry, C(1));
  // ...and before both, the owner of the raising event's province.
  Execute(1, {"type = trigger which = 31"}, C(2));
  // The third argument outranks the event's own country: event 31 still names 3 but is now taken
  // up for 2.
  EXPECT_EQ(owned->m_pCurrentCountry, C(2));
}

// Putting an event to sleep does three things that are checked apart: the mark on the event
// itself, the entry among the sleeping ones and the entry in the history. The two lists are
// searched by identifier, not by pointer.
TEST_F(CommandExecutionTest, SleepEventFilesTheEventAsSleepingAndHappened) {
  auto* event = new CVXGameEvent;
  MemoryParser parser("id = 41 }");
  event->ParseFields(*parser);
  gGlobal.m_pEventServer->AddEvent(event);
  Run(1, {"type = sleepevent which = 41"});
  EXPECT_TRUE(event->m_bSleeping);
  EXPECT_TRUE(gGlobal.m_pEventServer->GetSleeping().Contains(CVXID(ID_GAMEEVENT, 41)));
  EXPECT_TRUE(gGlobal.m_pEventServer->GetHistory().Contains(CVXID(ID_GAMEEVENT, 41)));
}

TEST_F(CommandExecutionTest, GovernmentAndPoliticsCommands) {
  CVXCountry& c = *C(1);
  CVXCountry& other = *C(2);
  const int freeMarket = POLICY_FREE_MARKET;
  // Scripts count slider positions from 1 to 10 and the game from 0 to 9, hence 10 becomes 9 and 1
  // becomes 0. A relative change is held in the same range: 8 + 3 stops at 9. Dissent and
  // belligerence are held at 0 from below.
  RunCases(1, {
                  {"dissent adds",
                   [&] { c.m_Dissent = 10.0f; },
                   {"type = dissent value = 5"},
                   [&] { EXPECT_FLOAT_EQ(c.m_Dissent, 15.0f); }},
                  {"dissent stays at 0 or more",
                   [&] { c.m_Dissent = 10.0f; },
                   {"type = dissent value = -20"},
                   [&] { EXPECT_FLOAT_EQ(c.m_Dissent, 0.0f); }},
                  {"manpower 2.5 adds 3",
                   [&] { c.m_ManPower = 100.0f; },
                   {"type = manpowerpool value = 2.5"},
                   [&] { EXPECT_FLOAT_EQ(c.m_ManPower, 103.0f); }},
                  {"manpower -2.5 takes 3",
                   [&] { c.m_ManPower = 100.0f; },
                   {"type = manpowerpool value = -2.5"},
                   [&] { EXPECT_FLOAT_EQ(c.m_ManPower, 97.0f); }},
                  {"belligerence of another country",
                   [&] { other.m_Belligerence = 1.0f; },
                   {"type = belligerence which = 2 value = 2"},
                   [&] { EXPECT_FLOAT_EQ(other.m_Belligerence, 3.0f); }},
                  {"belligerence never below 0",
                   [&] { other.m_Belligerence = 1.0f; },
                   {"type = belligerence which = 2 value = -4"},
                   [&] { EXPECT_FLOAT_EQ(other.m_Belligerence, 0.0f); }},
                  {"set_domestic 10 is position 9",
                   nullptr,
                   {"type = set_domestic which = free_market value = 10"},
                   [&] { EXPECT_EQ(c.GetPolicy(freeMarket), 9); }},
                  {"set_domestic 1 is position 0",
                   nullptr,
                   {"type = set_domestic which = free_market value = 1"},
                   [&] { EXPECT_EQ(c.GetPolicy(freeMarket), 0); }},
                  {"domestic -2.5 at 4: whole(1.5) is 1",
                   [&] { c.m_pDomesticPolicy->SetSlider(freeMarket, 4); },
                   {"type = domestic which = free_market value = -2.5"},
                   [&] { EXPECT_EQ(c.GetPolicy(freeMarket), 1); }},
                  {"domestic beyond 9 stops at 9",
                   [&] { c.m_pDomesticPolicy->SetSlider(freeMarket, 8); },
                   {"type = domestic which = free_market value = 3"},
                   [&] { EXPECT_EQ(c.GetPolicy(freeMarket), 9); }},
                  {"revolt risk for 12 months when which is 0",
                   [&] {
                     // Risk and date are emptied first, so the values checked afterwards must come
                     // from the command.
                     c.m_RevoltRisk = 0;
                     c.m_RevoltRiskDate = CDate{};
                   },
                   {"type = revoltrisk which = 0 value = 4.7"},
                   [&] {
                     // The risk of 4.7 is cut to 4. A which of 0 stands for twelve months, so the
                     // date moves from year 1936, month 3, day 4 to the same day of 1937.
                     EXPECT_EQ(c.m_RevoltRisk, 4);
                     EXPECT_EQ(c.m_RevoltRiskDate.year, 1937);
                     EXPECT_EQ(c.m_RevoltRiskDate.month, 3);
                     EXPECT_EQ(c.m_RevoltRiskDate.day, 4);
                   }},
                  {"revolt risk for 3 months",
                   [&] {
                     c.m_RevoltRisk = 0;
                     c.m_RevoltRiskDate = CDate{};
                   },
                   {"type = revoltrisk which = 3 value = 2"},
                   [&] {
                     // Here which gives the number of months itself: month 3 plus 3 is month 6 of
                     // the same year.
                     EXPECT_EQ(c.m_RevoltRisk, 2);
                     EXPECT_EQ(c.m_RevoltRiskDate.year, 1936);
                     EXPECT_EQ(c.m_RevoltRiskDate.month, 6);
                   }},
              });
}

// Country 9 is tried in each position a command has for one, both as which and as where, since the
// two are separate lookups. The commands at the end name no country: they ask for an alliance to
// leave, or for a minister or leader numbered 5.
TEST_F(CommandExecutionTest, CommandsOnCountriesThatDoNotExistSendNothing) {
  Execute(1,
          {"type = belligerence which = 9 value = 2", "type = access which = 9",
           "type = make_puppet which = 9", "type = coup_nation which = 9",
           "type = guarantee which = 2 where = 9", "type = end_guarantee which = 9 where = 2",
           "type = non_aggression which = 2 where = 9", "type = protect which = 9",
           "type = alliance which = 9", "type = leave_alliance", "type = sleepminister which = 5",
           "type = wakeleader which = 5", "type = sleepleader which = 5"});
  EXPECT_TRUE(Queued().empty());
}

// What set_relation sends is the difference, cut to a whole number, and not the target. From 20
// that is 30 and lands on 50; from 20.5 it is 29.5, cut to 29, and the relation ends at 49.5.
TEST_F(CommandExecutionTest, RelationsAccessAndGuarantees) {
  RunCases(1, {
                  {"relation adds the change on both sides",
                   [] { Rel(1, 2).SetValue(20.0f); },
                   {"type = relation which = 2 value = 30"},
                   [] {
                     // Both directions are read, because each country has a record of its own for
                     // the other.
                     EXPECT_FLOAT_EQ(Rel(1, 2).GetValue(), 50.0f);
                     EXPECT_FLOAT_EQ(Rel(2, 1).GetValue(), 50.0f);
                   }},
                  {"set_relation 50 from 20 sends 30",
                   [] { Rel(1, 2).SetValue(20.0f); },
                   {"type = set_relation which = 2 value = 50"},
                   [] { EXPECT_FLOAT_EQ(Rel(1, 2).GetValue(), 50.0f); }},
                  {"set_relation 50 from 20.5 sends 29",
                   [] { Rel(1, 2).SetValue(20.5f); },
                   {"type = set_relation which = 2 value = 50"},
                   [] { EXPECT_FLOAT_EQ(Rel(1, 2).GetValue(), 49.5f); }},
                  {"access: the other's record for us",
                   [] { Rel(2, 1).SetAccess(false); },
                   {"type = access which = 2"},
                   [] { EXPECT_TRUE(Rel(2, 1).m_bAccess); }},
                  {"a guarantee starts today",
                   nullptr,
                   {"type = guarantee which = 2 where = 3"},
                   [] {
                     // The date is that of the world's current day. Ending a guarantee does not
                     // empty this date but moves it ten years back, from 1936 to 1926.
                     const CDate& d = Rel(2, 3).GetGuaranteeDate();
                     EXPECT_EQ(d.year, 1936);
                     EXPECT_EQ(d.month, 3);
                     EXPECT_EQ(d.day, 4);
                   }},
                  {"an ended guarantee dates ten years back",
                   nullptr,
                   {"type = end_guarantee which = 2 where = 3"},
                   [] { EXPECT_EQ(Rel(2, 3).GetGuaranteeDate().year, 1926); }},
              });
}

TEST_F(CommandExecutionTest, AllianceBetweenTwoUnalliedCountriesMakesOneWithTheExecutorFirst) {
  // Counted beforehand, so the test does not depend on how many alliances the world starts with.
  const int before = gGlobal.m_Alliances.GetSize();
  Run(1, {"type = alliance which = 2"});
  // Asserted, because the next step takes the last entry for the new alliance.
  ASSERT_EQ(gGlobal.m_Alliances.GetSize(), before + 1);
  auto* alliance = dynamic_cast<CVXAlliance*>(gGlobal.m_Alliances.Tail().Get());
  ASSERT_NE(alliance, nullptr);
  EXPECT_EQ(alliance->GetLeader(), 1);
  EXPECT_EQ(alliance->Participants().GetSize(), 2);
  EXPECT_TRUE(alliance->IsParticipant(2));
  // Membership is stored twice, in the alliance's participants and as a pointer in each country,
  // and the two have to agree.
  EXPECT_EQ(C(1)->m_pAlliance, alliance);
  EXPECT_EQ(C(2)->m_pAlliance, alliance);

  // Between two members of one alliance nothing more happens.
  Execute(1, {"type = alliance which = 2"});
  // Repeating the command must not queue anything, let alone make a second alliance.
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(gGlobal.m_Alliances.GetSize(), before + 1);
  // Leaving takes the executor out; the other stays, now leading.
  Run(1, {"type = leave_alliance"});
  // The alliance object outlives the departure of its leader, so the pointer taken above can still
  // be read here.
  EXPECT_FALSE(alliance->IsParticipant(1));
  EXPECT_TRUE(alliance->IsParticipant(2));
}

TEST_F(CommandExecutionTest, AllianceWithACountryInAnotherAllianceTakesItOver) {
  CVXAlliance* ours = Alliance({1, 4}, false);
  CVXAlliance* theirs = Alliance({2, 3, 5}, false);
  // The pointers from the countries to their alliances are set by hand, so that both sides of the
  // membership are in place before the command runs.
  for (int id : {1, 4}) C(id)->m_pAlliance = ours;
  for (int id : {2, 3, 5}) C(id)->m_pAlliance = theirs;
  // W (2) leads an alliance that is no faction: W changes sides and joins ours.
  Run(1, {"type = alliance which = 2"});
  // Country 2 moves over alone: 3 and 5 stay behind in the alliance it used to lead.
  EXPECT_TRUE(ours->IsParticipant(2));
  EXPECT_FALSE(theirs->IsParticipant(2));
  EXPECT_TRUE(theirs->IsParticipant(3));
  EXPECT_TRUE(theirs->IsParticipant(5));
}

// The counterpart to the test above: country 2 is again in another alliance, but as its single
// member, and this time nothing is sent and it does not join.
TEST_F(CommandExecutionTest, AllianceWithTheLoneMemberOfAnAllianceDoesNothing) {
  CVXAlliance* ours = Alliance({1, 4}, false);
  CVXAlliance* lone = Alliance({2}, false);
  for (int id : {1, 4}) C(id)->m_pAlliance = ours;
  C(2)->m_pAlliance = lone;
  Execute(1, {"type = alliance which = 2"});
  EXPECT_TRUE(Queued().empty());
  EXPECT_FALSE(ours->IsParticipant(2));
}

// A war is marked in the relation records of both sides but kept as one entry in the list of wars,
// so the count is 1 and not 2.
TEST_F(CommandExecutionTest, WarIsSetUpAtOnceAndPeaceEndsIt) {
  ASSERT_FALSE(Rel(1, 3).m_bAtWar);
  Run(1, {"type = war which = 3"});
  EXPECT_TRUE(Rel(1, 3).m_bAtWar);
  EXPECT_TRUE(Rel(3, 1).m_bAtWar);
  EXPECT_EQ(gGlobal.m_Wars.GetSize(), 1);
  Run(1, {"type = peace which = 3 value = 1"});
  EXPECT_FALSE(Rel(1, 3).m_bAtWar);
}

TEST_F(CommandExecutionTest, PuppetsCoupsPactsAndTradesSendAcceptedActions) {
  // Two trades join countries 2 and 3, one made from each side. The trade between 2 and 4 and the
  // non-aggression treaty between 2 and 3 are there to be left alone: end_trades must match both
  // the pair and the kind of treaty.
  CVXTreaty* first = Treaty(TREATY_TRADE, 2, 3);
  Treaty(TREATY_TRADE, 2, 4);
  CVXTreaty* second = Treaty(TREATY_TRADE, 3, 2);
  Treaty(TREATY_NON_AGGRESSION, 2, 3);
  Execute(1, {"type = make_puppet which = 2", "type = coup_nation which = 3",
              "type = end_non_aggression which = 4 where = 5",
              "type = end_trades which = 2 where = 3"});
  // What one queued event must carry. The outcome is compared with the block's field named zero,
  // which is 1 for the coup and 0 for the others.
  struct Expected {
    int receiver, action, acting, target, outcome;
    CVXID object;
  };
  // Four commands give five events, because end_trades sends one for each matching treaty. Both
  // run from 2 to 3, also for the treaty made as 3 with 2, so the direction comes from the
  // command. The end of the non-aggression pact between 4 and 5 carries no treaty identifier.
  const std::vector<Expected> expected = {
      {2, 15, 1, 2, 0, NOID},
      {3, 6, 1, 3, 1, NOID},
      {5, 19, 4, 5, 0, NOID},
      {3, 21, 2, 3, 0, first->GetID()},
      {3, 21, 2, 3, 0, second->GetID()},
  };
  const std::vector<CVXEvent*> queued = Queued();
  // Asserted before the loop, which indexes both vectors by the same number.
  ASSERT_EQ(queued.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    // The type has to be certain before the cast in the next step, so a wrong one ends the test
    // here.
    ASSERT_EQ(queued[i]->GetType(), unsigned{_CVXEVT_DIPLOMATIC_EVENT_});
    const auto* block = static_cast<CVXDiplomaticEvent*>(queued[i])->GetBlock();
    EXPECT_EQ(queued[i]->GetReceiver(), CVXID(ID_COUNTRY, uint32_t(expected[i].receiver)));
    EXPECT_EQ(block->action, uint32_t(expected[i].action));
    EXPECT_EQ(block->kind, 2u) << "accepted";
    EXPECT_EQ(block->fromCountry, uint32_t(expected[i].acting));
    EXPECT_EQ(block->toCountry, uint32_t(expected[i].target));
    EXPECT_EQ(block->zero, uint32_t(expected[i].outcome));
    EXPECT_EQ(block->object, expected[i].object);
  }
}

// Within one list: what a command processes at once is in force for the next; what it posts
// comes after the whole list, in posting order.
TEST_F(CommandExecutionTest, ProcessedChangesHoldForTheNextCommandPostedOnesAfterTheList) {
  const int freeMarket = POLICY_FREE_MARKET;
  // set_domestic is processed at once: domestic then starts from position 4, not from 5.
  Run(1, {"type = set_domestic which = free_market value = 5",
          "type = domestic which = free_market value = 2"});
  EXPECT_EQ(C(1)->GetPolicy(freeMarket), 6);
  // relation is posted: set_relation still sees 20 and sends 30; both come after the list.
  Rel(1, 2).SetValue(20.0f);
  // Both changes are worked out from 20, so they add up: 20 + 10 + 30 = 60. If relation had
  // already been applied, set_relation would have sent only 20 and the end would be 50.
  Execute(1, {"type = relation which = 2 value = 10", "type = set_relation which = 2 value = 50"});
  EXPECT_FLOAT_EQ(Rel(1, 2).GetValue(), 20.0f) << "nothing posted is applied during the list";
  gEventScheduler.ProcessAll();
  EXPECT_FLOAT_EQ(Rel(1, 2).GetValue(), 60.0f);
}

// Targets that do not exist and numbers out of every range reach no player and stop nothing:
// every command type with them leaves a world in which the next command still works.
TEST_F(CommandExecutionTest, EveryTypeWithImpossibleTargetsChangesNothingItCannot) {
  // Values below zero and far above it, to go past both ends of the identifiers, indexes and
  // amounts that the commands read.
  const int values[] = {-1, 2700, -2700, 99999};
  int types = 0;
  for (int type = 0; type < 270; ++type) {
    // Numbers without a keyword belong to no command and are skipped, so gaps in the numbering do
    // no harm. The upper bound of 270 has to stay above the last command in use.
    if (CVXCommand::GetKeyword(type)[0] == '\0') continue;
    // Game control: the end, a scenario switch, a preference file and the songs are left out.
    if (type == CMD_ENDGAME || type == CMD_SWITCH || type == CMD_AI || type == CMD_SONGS) continue;
    ++types;
    for (int v : values) {
      SCOPED_TRACE(std::string(CVXCommand::GetKeyword(type)) + " " + std::to_string(v));
      CVXCommand command(static_cast<VXCommandType>(type), v, static_cast<float>(v));
      // The same number goes into the remaining numeric fields as well, so whichever field a
      // command takes its target from, it finds an impossible one.
      command.when = command.where = command.scriptWhen = command.scriptWhere = v;
      CVXCommandList list;
      // The list gets the address of a local. The command is declared before the list and
      // therefore outlives it.
      list.AddTail(&command);
      list.Execute(C(1), nullptr, nullptr);
      gEventScheduler.ProcessAll();
      // Also makes sure that each round starts with an empty queue, so a failure belongs to the
      // command and value in the trace.
      EXPECT_TRUE(Queued().empty());
    }
  }
  // Guards the loop itself: if keywords went missing, the commands would be skipped unnoticed and
  // the test would still pass. The 4 are the game control commands left out above, and the total
  // has to follow when a keyword is added.
  EXPECT_EQ(types, 247 - 4);
  // Dissent is set afresh, since the commands above may have changed it; the check is that an
  // ordinary command still adds its 5.
  C(1)->m_Dissent = 10.0f;
  Run(1, {"type = dissent value = 5"});
  EXPECT_FLOAT_EQ(C(1)->m_Dissent, 15.0f);
}
