// What is kept from the relation records' flags: a country's enemies and allies, the derived flags
// SetFlags cleared and set, and the guarantors, each asked again after every kind of change.
#include <bitset>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DiplomacyFixture.h"
#include "country/CountryEnemies.h"
#include "politics/PeaceOffer.h"
#include "politics/War.h"
#include "session/timer.h"

namespace {

using Ids = std::set<int>;

Ids IdsOf(const std::bitset<COUNTRY_COUNT>& bits) {
  Ids ids;
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (bits.test(static_cast<size_t>(id))) ids.insert(id);
  return ids;
}

// The ids a country's derived flag is on toward.
template <class Flag>
Ids Flagged(int country, Flag CVXDipRelation::*flag) {
  Ids ids;
  const CVXCountry* c = CVXCountry::Get(country);
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (c->m_pDiplomacy->m_Relations[id].*flag) ids.insert(id);
  return ids;
}

using RelationFlagsTest = DatedDiplomacyFixture;

struct SStep {
  const char* what;
  std::function<void()> change;
  Ids expected;
};

TEST_F(RelationFlagsTest, TheEnemiesFollowEveryChangeOfTheWarAndPactFlags) {
  const std::vector<SStep> steps = {
      {"nobody at war: the rebels only", [] {}, {REBEL_COUNTRY}},
      {"a war", [this] { Relation(1, 2).m_bAtWar = true; }, {2, REBEL_COUNTRY}},
      {"a second war", [this] { Relation(1, 3).m_bAtWar = true; }, {2, 3, REBEL_COUNTRY}},
      {"a pact with a country at war",
       [this] { Relation(1, 3).m_bNonAggression = true; },
       {2, REBEL_COUNTRY}},
      {"the pact ends", [this] { Relation(1, 3).m_bNonAggression = false; }, {2, 3, REBEL_COUNTRY}},
      {"a peace", [this] { Relation(1, 2).m_bAtWar = false; }, {3, REBEL_COUNTRY}},
      {"a record copied over another",
       [this] { Relation(1, 4) = Relation(1, 3); },
       {3, 4, REBEL_COUNTRY}},
      {"the record toward itself",
       [this] { Relation(1, 1).m_bAtWar = true; },
       {3, 4, REBEL_COUNTRY}},
      {"a pact set through the flag's copy",
       [this] { Relation(1, 4).m_bNonAggression = Relation(1, 3).m_bAtWar; },
       {3, REBEL_COUNTRY}},
      {"another country's record", [this] { Relation(2, 3).m_bAtWar = true; }, {3, REBEL_COUNTRY}},
  };
  for (const SStep& step : steps) {
    SCOPED_TRACE(step.what);
    // Asked before the change as well: what was kept then must not be given after it.
    EnemiesOf(*CVXCountry::Get(1));
    step.change();
    EXPECT_EQ(IdsOf(EnemiesOf(*CVXCountry::Get(1))), step.expected);
  }
  // Every country keeps its own set.
  EXPECT_EQ(IdsOf(EnemiesOf(*CVXCountry::Get(2))), (Ids{3, REBEL_COUNTRY}));
  Relation(2, 1).m_bAtWar = true;
  EXPECT_EQ(IdsOf(EnemiesOf(*CVXCountry::Get(2))), (Ids{1, 3, REBEL_COUNTRY}));
  EXPECT_EQ(IdsOf(EnemiesOf(*CVXCountry::Get(1))), (Ids{3, REBEL_COUNTRY}));
  // The rebels are at war with everybody else.
  MakeCountry(REBEL_COUNTRY);
  Ids everybody;
  for (int id = 0; id < REBEL_COUNTRY; ++id) everybody.insert(id);
  EXPECT_EQ(IdsOf(EnemiesOf(*CVXCountry::Get(REBEL_COUNTRY))), everybody);
}

TEST_F(RelationFlagsTest, TheAlliedRecordsFollowEveryChangeOfTheAlliedFlags) {
  const auto allied = [](int country) {
    return IdsOf(CVXCountry::Get(country)->m_pDiplomacy->AlliedRecords());
  };
  const std::vector<SStep> steps = {
      {"nobody allied", [] {}, {}},
      {"an ally", [this] { Relation(1, 2).m_bAllied = true; }, {2}},
      {"the record toward itself", [this] { Relation(1, 1).m_bAllied = true; }, {1, 2}},
      {"a record copied over another", [this] { Relation(1, 4) = Relation(1, 2); }, {1, 2, 4}},
      {"an ally no more", [this] { Relation(1, 2).m_bAllied = false; }, {1, 4}},
      {"set through the flag's copy",
       [this] { Relation(1, 3).m_bAllied = Relation(1, 4).m_bAllied; },
       {1, 3, 4}},
      {"another country's record", [this] { Relation(2, 3).m_bAllied = true; }, {1, 3, 4}},
      {"another derived flag", [this] { Relation(1, 2).m_bSameSide = true; }, {1, 3, 4}},
      {"the alliances' flags made anew",
       [this] {
         Alliance({1, 2});
         CVXDipRelation::SetFlags();
       },
       {1, 2}},
      {"cleared with the other derived flags", [this] { Relation(1, 2).ClearFlags(); }, {1}},
  };
  for (const SStep& step : steps) {
    SCOPED_TRACE(step.what);
    // Asked before the change as well: what was kept then must not be given after it.
    allied(1);
    step.change();
    EXPECT_EQ(allied(1), step.expected);
  }
  // Every country keeps its own set, and a diplomacy made anew starts from its own records.
  EXPECT_EQ(allied(2), (Ids{1, 2}));
  CVXCountry& two = *CVXCountry::Get(2);
  delete two.m_pDiplomacy;
  two.m_pDiplomacy = new CVXDiplomacy(&two);
  two.m_pDiplomacy->Init();
  EXPECT_EQ(allied(2), Ids{});
  EXPECT_EQ(allied(1), Ids{1});
}

// Past the changes the log holds the records are read again whole: a change pushed out of the
// log by later ones elsewhere is not lost.
TEST_F(RelationFlagsTest, TheAlliedRecordsFollowMoreChangesThanTheLogHolds) {
  const auto allied = [](int country) {
    return IdsOf(CVXCountry::Get(country)->m_pDiplomacy->AlliedRecords());
  };
  for (int changes : {1, 127, 128, 129, 300}) {
    SCOPED_TRACE(changes);
    Relation(1, 3).m_bAllied = false;
    Relation(2, 3).m_bAllied = false;
    allied(1);
    allied(2);
    Relation(1, 3).m_bAllied = true;
    for (int n = 1; n < changes; ++n) Relation(2, 3).m_bAllied = n % 2 == 1;
    EXPECT_EQ(allied(1), Flagged(1, &CVXDipRelation::m_bAllied));
    EXPECT_EQ(allied(1), Ids{3});
    EXPECT_EQ(allied(2), Flagged(2, &CVXDipRelation::m_bAllied));
  }
}

// Read again whole, on the first asking after a game is loaded or past what the log holds, the
// allied records are those of every record: after SetFlags alone, after a flag set by hand, with
// a diplomacy made anew and after SetFlags again.
TEST_F(RelationFlagsTest, TheAlliedRecordsReadWholeAreThoseOfEveryRecord) {
  MakeCountry(5);
  const auto allied = [](int country) {
    return IdsOf(CVXCountry::Get(country)->m_pDiplomacy->AlliedRecords());
  };
  const auto everyRecord = [&] {
    for (int country = 1; country <= 5; ++country) {
      SCOPED_TRACE(country);
      EXPECT_EQ(allied(country), Flagged(country, &CVXDipRelation::m_bAllied));
    }
  };
  // More allied changes than the log holds, all made by SetFlags: an alliance of 3 and 4 made and
  // undone, four records on and off each time.
  const auto pastTheLog = [this] {
    const uint64_t start = AlliedFlagChanges();
    for (int n = 0; n < 100 && AlliedFlagChanges() - start <= CAlliedFlagLog::kSize; ++n) {
      Alliance({3, 4});
      CVXDipRelation::SetFlags();
      CVXCountry::Get(3)->m_pAlliance->DestroyAlliance();
    }
    ASSERT_GT(AlliedFlagChanges() - start, CAlliedFlagLog::kSize);
  };
  Alliance({1, 2, 5});
  CVXDipRelation::SetFlags();
  // Never asked before: read whole.
  everyRecord();
  EXPECT_EQ(allied(1), (Ids{1, 2, 5}));
  EXPECT_EQ(allied(3), Ids{});
  pastTheLog();
  everyRecord();
  EXPECT_EQ(allied(5), (Ids{1, 2, 5}));

  // A flag by hand, then past the log by hand as well.
  Relation(1, 4).m_bAllied = true;
  for (int n = 0; n <= static_cast<int>(CAlliedFlagLog::kSize); ++n)
    Relation(2, 3).m_bAllied = n % 2 == 0;
  everyRecord();
  EXPECT_EQ(allied(1), (Ids{1, 2, 4, 5}));
  EXPECT_EQ(allied(2), (Ids{1, 2, 3, 5}));
  // SetFlags gives every record what the alliances give it again.
  pastTheLog();
  everyRecord();
  EXPECT_EQ(allied(1), (Ids{1, 2, 5}));
  EXPECT_EQ(allied(2), (Ids{1, 2, 5}));

  // A diplomacy made anew holds no flag; SetFlags sets its records of the alliance again.
  CVXCountry& two = *CVXCountry::Get(2);
  delete two.m_pDiplomacy;
  two.m_pDiplomacy = new CVXDiplomacy(&two);
  two.m_pDiplomacy->Init();
  everyRecord();
  EXPECT_EQ(allied(2), Ids{});
  pastTheLog();
  everyRecord();
  EXPECT_EQ(allied(2), (Ids{1, 2, 5}));
}

// The allied flags' own count moves with an allied flag alone: a peace offer made or withdrawn,
// or another derived flag, leaves it (and the allied records kept) as they were.
TEST_F(RelationFlagsTest, TheAlliedCountMovesWithTheAlliedFlagsAlone) {
  MakeCountry(5);
  CVXAlliance* alliance = Alliance({1, 2});
  CVXDipRelation::SetFlags();
  const auto allied = [](int country) {
    return IdsOf(CVXCountry::Get(country)->m_pDiplomacy->AlliedRecords());
  };
  EXPECT_EQ(allied(1), (Ids{1, 2}));
  const uint64_t start = AlliedFlagChanges();
  const uint64_t derived = CDerivedFlag::Changes();

  CVXPeaceOffer* offer = new CVXPeaceOffer;
  offer->m_From = 3;
  offer->m_To = 4;
  gGlobal.m_PeaceOffers.AddTail(offer);
  CVXDipRelation::SetFlags();
  // The two records of the offer.
  EXPECT_EQ(CDerivedFlag::Changes(), derived + 2);
  EXPECT_EQ(AlliedFlagChanges(), start);
  EXPECT_EQ(Flagged(3, &CVXDipRelation::m_bPeaceOffer), Ids{4});
  EXPECT_EQ(Flagged(1, &CVXDipRelation::m_bAllied), (Ids{1, 2}));
  EXPECT_EQ(Flagged(2, &CVXDipRelation::m_bAllied), (Ids{1, 2}));
  gGlobal.m_PeaceOffers.Delete(offer);
  CVXDipRelation::SetFlags();
  EXPECT_EQ(CDerivedFlag::Changes(), derived + 4);
  EXPECT_EQ(AlliedFlagChanges(), start);
  EXPECT_EQ(Flagged(3, &CVXDipRelation::m_bPeaceOffer), Ids{});
  EXPECT_EQ(allied(1), (Ids{1, 2}));

  Relation(1, 2).m_bSameSide = true;
  EXPECT_EQ(AlliedFlagChanges(), start);
  // One allied flag by hand, then SetFlags clearing it: one change each.
  Relation(1, 5).m_bAllied = true;
  EXPECT_EQ(AlliedFlagChanges(), start + 1);
  EXPECT_EQ(allied(1), (Ids{1, 2, 5}));
  CVXDipRelation::SetFlags();
  EXPECT_EQ(AlliedFlagChanges(), start + 2);
  EXPECT_EQ(allied(1), (Ids{1, 2}));
  EXPECT_EQ(Flagged(1, &CVXDipRelation::m_bSameSide), Ids{});

  // A country joins: its records of 1, 2 and itself, and 1's and 2's of it.
  alliance->AddParticipant(5);
  CVXCountry::Get(5)->m_pAlliance = alliance;
  CVXDipRelation::SetFlags();
  EXPECT_EQ(AlliedFlagChanges(), start + 7);
  EXPECT_EQ(allied(1), (Ids{1, 2, 5}));
  EXPECT_EQ(allied(5), (Ids{1, 2, 5}));
  // A record copied with its flag on counts as one.
  const CVXDipRelation copy = Relation(1, 2);
  EXPECT_EQ(AlliedFlagChanges(), start + 8);
  EXPECT_TRUE(copy.m_bAllied);
  // The alliance destroyed: the nine records go.
  alliance->m_bDestroyed = true;
  CVXDipRelation::SetFlags();
  EXPECT_EQ(AlliedFlagChanges(), start + 17);
  EXPECT_EQ(allied(1), Ids{});
}

// The table of now against one taken at once, after every kind of change of the countries and
// their diplomacies; a table taken before a change no longer holds after it.
TEST_F(RelationFlagsTest, TheTableOfNowFollowsEveryCountryAndDiplomacyMadeMovedOrDeleted) {
  const auto same = [](const SDiplomacyTable& a, const SDiplomacyTable& b) {
    return std::memcmp(a.countries, b.countries, sizeof a.countries) == 0 &&
           std::memcmp(a.diplomacies, b.diplomacies, sizeof a.diplomacies) == 0;
  };
  CVXCountry& two = *CVXCountry::Get(2);
  CVXCountry& three = *CVXCountry::Get(3);
  const struct {
    const char* what;
    std::function<void()> change;
    CVXCountry* atTwo;  // the country at id 2 after the change
    CVXCountry* atFive;
  } steps[] = {
      {"nothing changed", [] {}, &two, nullptr},
      {"a diplomacy made anew",
       [&] {
         // Made before the old one is deleted, at another address.
         CVXDiplomacy* old = two.m_pDiplomacy;
         two.m_pDiplomacy = new CVXDiplomacy(&two);
         two.m_pDiplomacy->Init();
         delete old;
       },
       &two, nullptr},
      {"a country put under another id",
       [&] {
         CVXCountry::_pCountry[5] = &two;
         CVXCountry::_pCountry[2] = nullptr;
       },
       nullptr, &two},
      {"back under its own",
       [&] {
         CVXCountry::_pCountry[2] = &two;
         CVXCountry::_pCountry[5] = nullptr;
       },
       &two, nullptr},
      {"a diplomacy deleted",
       [&] {
         delete three.m_pDiplomacy;
         three.m_pDiplomacy = nullptr;
       },
       &two, nullptr},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    SDiplomacyTable before;
    before.Take();
    EXPECT_TRUE(same(SDiplomacyTable::Now(), before));
    step.change();
    SDiplomacyTable taken;
    taken.Take();
    const SDiplomacyTable& now = SDiplomacyTable::Now();
    EXPECT_TRUE(same(now, taken));
    EXPECT_EQ(now.countries[2], step.atTwo);
    EXPECT_EQ(now.countries[5], step.atFive);
    EXPECT_EQ(now.diplomacies[2], step.atTwo != nullptr ? two.m_pDiplomacy : nullptr);
    EXPECT_EQ(before.Holds(), std::strcmp(step.what, "nothing changed") == 0);
    EXPECT_TRUE(taken.Holds());
  }
  EXPECT_EQ(SDiplomacyTable::Now().diplomacies[3], nullptr);
  EXPECT_EQ(SDiplomacyTable::Now().countries[3], &three);
  three.m_pDiplomacy = new CVXDiplomacy(&three);
  three.m_pDiplomacy->Init();
  EXPECT_EQ(SDiplomacyTable::Now().diplomacies[3], three.m_pDiplomacy);
}

TEST_F(RelationFlagsTest, SetFlagsClearsWhatItSetBeforeAndWhatWasSetByHand) {
  CVXAlliance* alliance = Alliance({1, 2});
  CVXDipRelation::SetFlags();
  EXPECT_EQ(Flagged(1, &CVXDipRelation::m_bAllied), (Ids{1, 2}));
  EXPECT_EQ(Flagged(2, &CVXDipRelation::m_bAllied), (Ids{1, 2}));

  // A member leaves: its flags and the others' toward it go.
  CVXCountry::Get(2)->m_pAlliance = nullptr;
  CVXDipRelation::SetFlags();
  EXPECT_EQ(Flagged(1, &CVXDipRelation::m_bAllied), Ids{1});
  EXPECT_EQ(Flagged(2, &CVXDipRelation::m_bAllied), Ids{});

  // Flags set by hand between two runs.
  Relation(3, 4).m_bSameSide = true;
  Relation(4, 3).m_bPeaceOffer = true;
  CVXDipRelation::SetFlags();
  EXPECT_EQ(Flagged(3, &CVXDipRelation::m_bSameSide), Ids{});
  EXPECT_EQ(Flagged(4, &CVXDipRelation::m_bPeaceOffer), Ids{});
  EXPECT_EQ(Flagged(1, &CVXDipRelation::m_bAllied), Ids{1});

  // A war's sides and a peace offer, then neither.
  CVXWar* war = new CVXWar;
  war->Setup(CVXDynamicObject::GetUniqueDynamicID(), CVXDynamicObject::GetUniqueDynamicID(),
             CVXDynamicObject::GetUniqueDynamicID(), 3, 4, CDate{0, 0, 0, 1939});
  war->Join(2, true);
  gGlobal.m_Wars.AddTail(war);
  CVXPeaceOffer* offer = new CVXPeaceOffer;
  offer->m_From = 3;
  offer->m_To = 4;
  gGlobal.m_PeaceOffers.AddTail(offer);
  CVXDipRelation::SetFlags();
  EXPECT_EQ(Flagged(2, &CVXDipRelation::m_bSameSide), Ids{3});
  EXPECT_EQ(Flagged(3, &CVXDipRelation::m_bSameSide), Ids{2});
  EXPECT_EQ(Flagged(4, &CVXDipRelation::m_bPeaceOffer), Ids{3});
  gGlobal.m_Wars.Delete(war);
  gGlobal.m_PeaceOffers.Delete(offer);
  CVXDipRelation::SetFlags();
  for (int id : {2, 3, 4}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Flagged(id, &CVXDipRelation::m_bSameSide), Ids{});
    EXPECT_EQ(Flagged(id, &CVXDipRelation::m_bPeaceOffer), Ids{});
  }
  // The war's flag stays until peace is made.
  EXPECT_TRUE(Relation(3, 4).m_bAtWar);

  // A country of the last run deleted (its records are gone with it), then made anew.
  CVXCountry::Get(2)->m_pAlliance = alliance;
  CVXDipRelation::SetFlags();
  EXPECT_EQ(Flagged(1, &CVXDipRelation::m_bAllied), (Ids{1, 2}));
  Queue().Delete(CVXCountry::Get(2));
  CVXDipRelation::SetFlags();
  EXPECT_EQ(Flagged(1, &CVXDipRelation::m_bAllied), Ids{1});
  MakeCountry(2);
  CVXDipRelation::SetFlags();
  EXPECT_EQ(Flagged(2, &CVXDipRelation::m_bAllied), Ids{});
  EXPECT_EQ(Flagged(1, &CVXDipRelation::m_bAllied), Ids{1});

  // A country put under another id: its records toward the old id are cleared as well.
  CVXCountry::Get(2)->m_pAlliance = alliance;
  CVXDipRelation::SetFlags();
  EXPECT_EQ(Flagged(2, &CVXDipRelation::m_bAllied), (Ids{1, 2}));
  CVXCountry* two = CVXCountry::_pCountry[2];
  CVXCountry::_pCountry[7] = two;
  CVXCountry::_pCountry[2] = nullptr;
  CVXDipRelation::SetFlags();
  EXPECT_EQ(Flagged(7, &CVXDipRelation::m_bAllied), (Ids{1, 7}));
  EXPECT_EQ(Flagged(1, &CVXDipRelation::m_bAllied), (Ids{1, 7}));
  CVXCountry::_pCountry[2] = two;
  CVXCountry::_pCountry[7] = nullptr;
}

// Every flag SetFlags sets among the countries 1-6 that exist: A allied, S same side, W at war,
// P peace offer, with the ids from and to ("A12": 1's record of 2 is allied).
std::set<std::string> FlagsOfTheWorld() {
  std::set<std::string> flags;
  for (int from = 1; from <= 6; ++from) {
    const CVXCountry* c = CVXCountry::Get(from);
    if (c == nullptr) continue;
    for (int to = 1; to <= 6; ++to) {
      const CVXDipRelation& r = c->m_pDiplomacy->m_Relations[to];
      const std::string pair = std::to_string(from) + std::to_string(to);
      if (r.m_bAllied) flags.insert("A" + pair);
      if (r.m_bSameSide) flags.insert("S" + pair);
      if (r.m_bAtWar) flags.insert("W" + pair);
      if (r.m_bPeaceOffer) flags.insert("P" + pair);
    }
  }
  return flags;
}

using Flags = std::set<std::string>;

// A change to the world, and every flag after the SetFlags run that follows it.
struct SWorldStep {
  const char* what;
  std::function<void()> change;
  Flags expected;
};

void RunWorldSteps(const std::vector<SWorldStep>& steps) {
  for (const SWorldStep& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    CVXDipRelation::SetFlags();
    EXPECT_EQ(FlagsOfTheWorld(), step.expected);
  }
}

TEST_F(RelationFlagsTest, SetFlagsPassedOverForTheSameWorldSeesEveryChangeOfWhatItReads) {
  MakeCountry(5);
  MakeCountry(6);
  CVXAlliance* alliance = Alliance({1, 2});
  CVXWar* war = new CVXWar;
  war->Setup(CVXDynamicObject::GetUniqueDynamicID(), CVXDynamicObject::GetUniqueDynamicID(),
             CVXDynamicObject::GetUniqueDynamicID(), 3, 4, CDate{0, 0, 0, 1939});
  war->Join(5, true);
  gGlobal.m_Wars.AddTail(war);
  CVXPeaceOffer* offer = nullptr;
  const Flags start = {"A11", "A12", "A21", "A22", "S35", "S53", "W34", "W43", "W45", "W54"};
  const std::vector<SWorldStep> steps = {
      {"the first run", [] {}, start},
      {"nothing changed", [] {}, start},
      {"an allied flag cleared by hand", [this] { Relation(1, 2).m_bAllied = false; }, start},
      {"a war's flag cleared by hand", [this] { Relation(5, 4).m_bAtWar = false; }, start},
      {"a country joins the alliance",
       [&] {
         alliance->AddParticipant(6);
         CVXCountry::Get(6)->m_pAlliance = alliance;
       },
       {"A11", "A12", "A16", "A21", "A22", "A26", "A61", "A62", "A66", "S35", "S53", "W34", "W43",
        "W45", "W54"}},
      {"the alliance destroyed",
       [&] { alliance->m_bDestroyed = true; },
       {"S35", "S53", "W34", "W43", "W45", "W54"}},
      {"a country joins the defenders",
       [&] { war->Join(6, false); },
       {"S35", "S53", "S46", "S64", "W34", "W43", "W45", "W54", "W36", "W63", "W56", "W65"}},
      {"a peace offer",
       [&] {
         offer = new CVXPeaceOffer;
         offer->m_From = 3;
         offer->m_To = 4;
         gGlobal.m_PeaceOffers.AddTail(offer);
       },
       {"S35", "S53", "S46", "S64", "W34", "W43", "W45", "W54", "W36", "W63", "W56", "W65", "P34",
        "P43"}},
      {"the offer made to another country",
       [&] { offer->m_To = 6; },
       {"S35", "S53", "S46", "S64", "W34", "W43", "W45", "W54", "W36", "W63", "W56", "W65", "P36",
        "P63"}},
      // The war's flags are set once more before it leaves the list; the war's flag stays.
      {"the defenders are gone",
       [this] {
         Queue().Delete(CVXCountry::Get(4));
         Queue().Delete(CVXCountry::Get(6));
       },
       {"S35", "S53", "W34", "W36", "W54", "W56"}},
      // The run after it clears the flags of the war that is no more.
      {"nothing changed after the war", [] {}, {"W34", "W36", "W54", "W56"}},
      {"the alliance stands again",
       [&] { alliance->m_bDestroyed = false; },
       {"A11", "A12", "A21", "A22", "W34", "W36", "W54", "W56"}},
      {"a diplomacy made anew",
       [] {
         CVXCountry& two = *CVXCountry::Get(2);
         delete two.m_pDiplomacy;
         two.m_pDiplomacy = new CVXDiplomacy(&two);
         two.m_pDiplomacy->Init();
       },
       {"A11", "A12", "A21", "A22", "W34", "W36", "W54", "W56"}},
  };
  RunWorldSteps(steps);
  EXPECT_TRUE(gGlobal.m_Wars.IsEmpty());
}

TEST_F(RelationFlagsTest, SetFlagsPassedOverSeesEveryMoveBetweenAlliancesStandingOrDestroyed) {
  MakeCountry(5);
  MakeCountry(6);
  CVXAlliance* first = Alliance({1, 2});
  CVXAlliance* second = Alliance({3, 4});
  second->m_bDestroyed = true;
  const auto join = [](int id, CVXAlliance* alliance) {
    CVXCountry::Get(id)->m_pAlliance = alliance;
  };
  const Flags oneAndTwo = {"A11", "A12", "A21", "A22"};
  const std::vector<SWorldStep> steps = {
      {"the first run", [] {}, oneAndTwo},
      {"nothing changed", [] {}, oneAndTwo},
      {"a member moves to a destroyed alliance", [&] { join(2, second); }, {"A11"}},
      {"the destroyed alliance stands again",
       [&] { second->m_bDestroyed = false; },
       {"A11", "A22", "A23", "A24", "A32", "A33", "A34", "A42", "A43", "A44"}},
      {"an alliance destroyed with a member still in it",
       [&] { first->m_bDestroyed = true; },
       {"A22", "A23", "A24", "A32", "A33", "A34", "A42", "A43", "A44"}},
      {"a member moves from a standing alliance to a destroyed one",
       [&] { join(3, first); },
       {"A22", "A24", "A42", "A44"}},
      {"the destroyed one stands again",
       [&] { first->m_bDestroyed = false; },
       {"A11", "A13", "A31", "A33", "A22", "A24", "A42", "A44"}},
      {"a member leaves", [&] { join(4, nullptr); }, {"A11", "A13", "A31", "A33", "A22"}},
      {"both destroyed",
       [&] {
         first->m_bDestroyed = true;
         second->m_bDestroyed = true;
       },
       {}},
      {"a country joins a destroyed alliance", [&] { join(5, first); }, {}},
      {"a member moves between two destroyed alliances", [&] { join(1, second); }, {}},
      {"the first stands again",
       [&] { first->m_bDestroyed = false; },
       {"A33", "A35", "A53", "A55"}},
      {"the second stands again",
       [&] { second->m_bDestroyed = false; },
       {"A11", "A12", "A21", "A22", "A33", "A35", "A53", "A55"}},
  };
  RunWorldSteps(steps);
}

TEST_F(RelationFlagsTest, TheGuarantorsFollowACopiedRecordAndAClockBeforeAnyDate) {
  auto fresh = [](int country) {
    Ids ids;
    for (int id = 0; id < COUNTRY_COUNT; ++id) {
      const CVXCountry* c = CVXCountry::Get(id);
      if (c != nullptr && c->m_pDiplomacy != nullptr && c->m_pDiplomacy->AmIGuaranteeing(country))
        ids.insert(id);
    }
    return ids;
  };
  auto kept = [&](int country) {
    const Ids ids = IdsOf(CVXDiplomacy::GuarantorsOf(country));
    EXPECT_EQ(ids, fresh(country));
    return ids;
  };
  Relation(1, 2).SetGuaranteeDate(CDate{0, 0, 0, 1937});
  EXPECT_EQ(kept(2), Ids{1});
  // A record copied over another brings its guarantee.
  Relation(3, 2) = Relation(1, 2);
  EXPECT_EQ(kept(2), (Ids{1, 3}));
  // Copied from a record that never gave one, it takes the guarantee away.
  Relation(1, 2) = Relation(1, 4);
  EXPECT_EQ(kept(2), Ids{3});
  // In the third year of the calendar a record that never gave a guarantee holds one: every
  // country guarantees every country, itself too (the guarantee of 1937 is not given yet, which
  // holds as well).
  gpTimer->SetDate(CDate{0, 0, 0, 3});
  EXPECT_EQ(kept(2), (Ids{1, 2, 3, 4}));
  EXPECT_EQ(kept(4), (Ids{1, 2, 3, 4}));
  // Five years after year 0 no record without a date holds, and in 1940 only the one of 1937.
  gpTimer->SetDate(CDate{0, 0, 0, 5});
  EXPECT_EQ(kept(2), (Ids{3}));
  gpTimer->SetDate(CDate{0, 0, 0, 1940});
  EXPECT_EQ(kept(2), Ids{3});
  EXPECT_EQ(kept(4), Ids{});
}

// The count of diplomacies naming each id their master follows every write, copy and deletion.
TEST_F(RelationFlagsTest, TheMastersCountedFollowEveryWriteCopyAndDeletion) {
  const auto diplomacy = [](int country) { return CVXCountry::Get(country)->m_pDiplomacy; };
  const int ids[] = {1, 2, 3};
  int before[3];
  for (int i = 0; i < 3; ++i) before[i] = CMasterId::Holders(ids[i]);
  std::optional<CMasterId> aside;
  struct SMasterStep {
    const char* what;
    std::function<void()> change;
    int expected[3];  // more than at the start, for ids 1, 2 and 3
  };
  const std::vector<SMasterStep> steps = {
      {"nobody named", [] {}, {0, 0, 0}},
      {"a puppet of 1", [&] { diplomacy(2)->m_Master = 1; }, {1, 0, 0}},
      {"the same master again", [&] { diplomacy(2)->m_Master = 1; }, {1, 0, 0}},
      {"a second puppet of 1", [&] { diplomacy(3)->m_Master = 1; }, {2, 0, 0}},
      {"a puppet of 3 instead", [&] { diplomacy(2)->m_Master = 3; }, {1, 0, 1}},
      {"an id outside the table", [&] { diplomacy(3)->m_Master = 500; }, {0, 0, 1}},
      {"copied from another master",
       [&] { diplomacy(4)->m_Master = diplomacy(2)->m_Master; },
       {0, 0, 2}},
      {"a copy kept aside", [&] { aside.emplace(diplomacy(2)->m_Master); }, {0, 0, 3}},
      {"the copy gone", [&] { aside.reset(); }, {0, 0, 2}},
      {"a diplomacy made anew",
       [&] {
         CVXCountry& four = *CVXCountry::Get(4);
         delete four.m_pDiplomacy;
         four.m_pDiplomacy = new CVXDiplomacy(&four);
         four.m_pDiplomacy->Init();
       },
       {0, 0, 1}},
      {"released", [&] { diplomacy(2)->Init(); }, {0, 0, 0}},
  };
  for (const SMasterStep& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(CMasterId::Holders(ids[i]) - before[i], step.expected[i]) << ids[i];
  }
  EXPECT_EQ(CMasterId::Holders(500), 0);
  EXPECT_EQ(CMasterId::Holders(-1), 0);
  diplomacy(3)->m_Master = 0;
}

}  // namespace
