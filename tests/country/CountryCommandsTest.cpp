// The country's commands: each command's event by table (type, receiver, the way it leaves and
// its payload bytes), the commands that choose or check, and the refusal of what the sender does
// not command.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DiplomacyWorld.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "military/NavalUnit.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "session/EventClasses.h"
#include "session/WorldLinks.h"

namespace {

using namespace fx;

// What left: its type, its receiver, whether it was handed over at once or queued, its bytes.
struct Sent {
  unsigned type;
  CVXID receiver;
  bool queued;
  // A copy of the event's buffer counted from the start of pData, so the offsets in the tests are
  // offsets into that buffer. It has to be a copy, because Run deletes a queued event as soon as
  // it is recorded. The tests read from offset 16 on; what lies in front of that is not checked
  // here.
  std::vector<uint8_t> bytes;

  // Reads a field through memcpy, since an offset in a byte vector need not suit T's alignment:
  // the division name at 27 follows directly on a byte at 26. A field that would run past the end
  // comes back as T's zero value, so an expected 0 is also met by a payload that is too short.
  // Where the length matters, the test checks bytes.size() as well.
  template <class T>
  T At(size_t offset) const {
    T value{};
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
  }
  // An id takes eight bytes: its 16-bit type first and its 32-bit number four bytes later. Id(16)
  // thus reads bytes 16-17 and 20-23, and the next field can start at 24.
  CVXID Id(size_t offset) const { return CVXID(At<uint16_t>(offset), At<uint32_t>(offset + 4)); }
};

// Points at the running fixture's sent_ between SetUp and TearDown. Recorder writes through it, so
// an event that reaches the recorder outside that span would go through a null pointer.
std::vector<Sent>* gSent = nullptr;

// Leaves the event with its owner and takes what the tests need from it. The receiver is read from
// the event itself, because one recorder stands in for all receivers and could not tell them
// apart.
Sent Copy(CVXEvent* event, bool queued) {
  Sent sent{event->GetType(), event->GetReceiver(), queued, {}};
  const auto* bytes = reinterpret_cast<const uint8_t*>(event->pData);
  sent.bytes.assign(bytes, bytes + event->GetDataSize());
  return sent;
}

// Every server and every country: it keeps what reaches it.
class Recorder : public CVXStaticObject {
 public:
  // Whatever arrives here was handed over at once, hence the false; queued events are recorded by
  // Run when it empties the scheduler. No test in this file compares the 7 that is returned.
  int Update(CVXEvent* event) override {
    gSent->push_back(Copy(event, false));
    return 7;
  }
};
// The lookups installed in SetUp are lambdas without a capture, so they reach the fixture's
// recorder through this global.
Recorder* gRecorder = nullptr;

// A unit kind as far as the commands ask it.
class TestUnit : public CVXUnit {
 public:
  explicit TestUnit(int kind) : kind_(kind) {}
  int ParseFields(CVXParser&) override { return 0; }
  bool isLandUnit() const override { return kind_ == 0; }
  bool isNavalUnit() const override { return kind_ == 1; }
  bool isAirUnit() const override { return kind_ == 2; }
  float GetMaintenanceCost() override { return 0.0f; }
  void SetTechSpriteLevel() override {}
  float GetPower() override { return 0.0f; }
  // Follows the number of divisions added to the unit, so a unit fresh from Unit() counts as empty
  // until a test adds one.
  int GetUnitSize() const override { return GetSize(); }
  float GetInternalUnitSize() const override { return 0.0f; }
  float GetInternalTotalSize() const override { return 0.0f; }

 private:
  // 0 is land, 1 naval and 2 air; exactly one of the three is...Unit() answers true for these
  // values. Unit(1, 1, 90) is therefore a naval unit of country 1.
  int kind_;
};

// A country the computer runs.
class ComputerCountry : public CVXCountry {
 public:
  bool IsAI() const override { return true; }
};

// Ids without an object: nothing in this file creates an alliance or an offer under them. The
// tests use them to see that a command carries the id it is given into its event unchanged.
const DynamicID kAlliance(ID_CREATOR_BASE, 700);
const DynamicID kOffer(ID_CREATOR_BASE, 701);

class CommandsTest : public DiplomacyWorld {
 protected:
  // The base fixture goes first, so that the lookups set here replace whatever it installed. The
  // links are saved last, and a test or a derived SetUp changes gWorldLinks after this, so the
  // saved copy holds the state from before such changes.
  void SetUp() override {
    DiplomacyWorld::SetUp();
    gSent = &sent_;
    gRecorder = &recorder_;
    CVXStaticObject::SetServerLookup([]() -> CVXStaticObject* { return gRecorder; });
    // Countries resolve to the recorder too, so an event that a country sends to itself is
    // recorded and not acted on. Tests that want the country to act call Update or the handler
    // directly.
    CVXStaticObject::SetCountryLookup([](uint32_t) -> CVXStaticObject* { return gRecorder; });
    savedLinks_ = gWorldLinks;
  }
  void TearDown() override {
    for (auto& unit : units_) {
      // The units belong to units_ but also stand in a country's m_Units, and a country deletes
      // the units in its list when it is destroyed. They are taken out of the five lists before
      // units_ is cleared; otherwise the same object would be deleted twice. Removing a unit from
      // a list it is not in changes nothing, so no test has to say whose it was.
      unit->Destroy();
      for (int id = 1; id <= 5; ++id) C(id)->m_Units.Remove(unit.get());
    }
    units_.clear();
    divisions_.clear();
    // The links and lookups go back before the base fixture tears down, so that the countries are
    // not torn down with a test's lambdas or the recorder still in place.
    gWorldLinks = savedLinks_;
    CVXStaticObject::SetServerLookup(nullptr);
    InstallCountryLinks();
    gSent = nullptr;
    gRecorder = nullptr;
    DiplomacyWorld::TearDown();
  }

  // What the command handed over at once, then what it queued, in order.
  std::vector<Sent> Run(const std::function<void()>& command) {
    // Clears the record, runs the command and then empties the scheduler completely, so one Run
    // leaves no queued event for the next. Anything queued before the call would be counted as the
    // command's. The two groups keep their own order, but the result does not tell whether a
    // queued event was made before one handed over at once.
    sent_.clear();
    command();
    std::vector<Sent> all = sent_;
    // A popped event belongs to the caller, so it is copied first and then deleted. A null from
    // Pop ends the loop.
    while (CVXEvent* event = gEventScheduler.Pop()) {
      all.push_back(Copy(event, true));
      delete event;
    }
    return all;
  }

  // The number becomes the unit's id under ID_CREATOR_BASE, which Division uses as well. Within a
  // test the units and divisions therefore need different numbers, such as 10 and 11 for units and
  // 20 for a division.
  TestUnit* Unit(int country, int kind, uint32_t number, int province = kA1) {
    return Listed(new TestUnit(kind), country, number, province);
  }

  // A unit of one of the game's kinds.
  template <class Kind>
  Kind* Real(int country, uint32_t number, int province = kA1) {
    return Listed(new Kind, country, number, province);
  }

  template <class Kind>
  Kind* Listed(Kind* unit, int country, uint32_t number, int province) {
    // Ownership is taken before anything else is done with the unit, so TearDown frees it even if
    // the test stops early.
    units_.emplace_back(unit);
    unit->Create(DynamicID(ID_CREATOR_BASE, number));
    unit->owner = C(country);
    // The qualified name bypasses any override in the unit's own kind and runs just the base
    // class's version for the province.
    unit->CVXWorldBase::SetLocation(province);
    C(country)->m_Units.AddTail(unit);
    return unit;
  }

  // A division of the unit that uses supply and fuel for the offensive's price: its current
  // supplies are max strength / 100 x consumption, its fuel max strength / 100 x fuel use.
  static CDivision* Supplied(CVXUnit* unit, float supply, float fuel) {
    // Reads the unit's country, so the unit must already have come from Unit or Real. With
    // strength and max strength at 100 the factor is 1: a supply of 0.1 means 0.1 supplies in
    // stock. The division goes to the unit and is not kept in divisions_.
    auto* division = new CLandDivision;
    division->SetCountry(unit->GetCountry());
    division->strength = division->max_strength = 100.0f;
    division->supplyconsumption = supply;
    division->fuelconsumption = fuel;
    unit->AddTail(division);
    return division;
  }

  // A ship of the kind added to the fleet.
  static void Ship(CVXUnit* fleet, VLTDivisionType type) {
    // The ship names its fleet and the fleet lists its ship; both links are set by hand because
    // this adds to the list directly and not through a command.
    auto* ship = new CNavalDivision;
    ship->type = type;
    ship->SetUnit(fleet);
    fleet->AddTail(ship);
  }

  // Makes a division that stands in no unit and is owned by divisions_. A test that adds it to a
  // unit takes it out again with RemoveAll before the end, so that the unit no longer lists it
  // when both are freed.
  template <class D = CLandDivision>
  CDivision* Division(int country, uint32_t number) {
    divisions_.push_back(std::make_unique<D>());
    CDivision* division = divisions_.back().get();
    division->Create(DynamicID(ID_CREATOR_BASE, number));
    division->SetCountry(C(country));
    return division;
  }

  static constexpr int kA1 = 1;
  std::vector<Sent> sent_;
  Recorder recorder_;
  std::vector<std::unique_ptr<CVXUnit>> units_;
  std::vector<std::unique_ptr<CDivision>> divisions_;
  CWorldLinks savedLinks_;
};

constexpr CVXID Own(int id) { return CVXID(ID_COUNTRY, static_cast<uint32_t>(id)); }

// The cast chooses the GetID of the CVXDynamicObject base, which gives the DynamicID that the
// event blocks and DeleteUnit take.
const DynamicID& IdOf(const CVXUnit* unit) {
  return static_cast<const CVXDynamicObject*>(unit)->GetID();
}

}  // namespace

TEST_F(CommandsTest, TwoCountryRequestsGoToTheDiplomacyServerAtOnce) {
  using Command = int (CVXCountry::*)(CVXCountryID);
  // The commands share one signature, so a table of member pointers can run them all.
  // LiberateVassal takes three flags more and is checked after the loop.
  const struct {
    Command command;
    unsigned type;
  } cases[] = {
      {&CVXCountry::AskForMilitaryAccess, 248},
      {&CVXCountry::AcceptMilitaryAccess, 249},
      {&CVXCountry::DeclineMilitaryAccess, 250},
      {&CVXCountry::CancelMilitaryAccess, 251},
      {&CVXCountry::RevokeMilitaryAccess, 252},
      {&CVXCountry::ClaimThrone, 247},
      {&CVXCountry::Guarantee, 207},
      {&CVXCountry::Warning, 253},
      {&CVXCountry::Insult, 246},
  };
  for (const auto& c : cases) {
    const std::vector<Sent> sent = Run([&] { (C(2)->*c.command)(4); });
    ASSERT_EQ(sent.size(), 1u) << c.type;
    EXPECT_EQ(sent[0].type, c.type);
    EXPECT_EQ(sent[0].receiver, DIPLOMACY_SERVER);
    EXPECT_FALSE(sent[0].queued);
    // The country acted on comes first and the sender second: C(2) calling with 4 gives 4 at
    // offset 16 and 2 at offset 20. Swapping them would turn the request round.
    EXPECT_EQ(sent[0].At<uint32_t>(16), 4u);
    EXPECT_EQ(sent[0].At<uint32_t>(20), 2u);
    EXPECT_EQ(sent[0].At<uint8_t>(24), 1);
    EXPECT_EQ(sent[0].At<uint8_t>(25), 0);
    EXPECT_EQ(sent[0].At<uint8_t>(26), 0);
  }
  const std::vector<Sent> vassal = Run([&] { C(2)->LiberateVassal(4, false, true, true); });
  ASSERT_EQ(vassal.size(), 1u);
  EXPECT_EQ(vassal[0].type, 262u);
  // The flags false, true, true leave in the order of the arguments, as 0, 1, 1 at 24 to 26. The
  // commands in the table above send 1, 0, 0 there.
  EXPECT_EQ(vassal[0].At<uint8_t>(24), 0);
  EXPECT_EQ(vassal[0].At<uint8_t>(25), 1);
  EXPECT_EQ(vassal[0].At<uint8_t>(26), 1);
}

TEST_F(CommandsTest, AllianceAndAnnexationRequestsPlaceTheCountries) {
  // The column first is the country at offset 16 and second the one at 28. Two commands share type
  // 196 and differ in the order alone: country 3 allowing 4 in sends 3, 4, while 3 joining sends
  // 4, 3. Asking to join names the sender twice, and leaving or dissolving puts 0 in the first
  // place. The flag at 32 is the bool of the last two commands.
  const struct {
    std::function<void(CVXCountry&)> command;
    unsigned type;
    uint32_t first, second;
    uint8_t flag;
  } cases[] = {
      {[](CVXCountry& c) { c.AllowToJoinAlliance(kAlliance, 4); }, 196, 3, 4, 0},
      {[](CVXCountry& c) { c.JoinAlliance(kAlliance, 4); }, 196, 4, 3, 0},
      {[](CVXCountry& c) { c.InviteToJoinAlliance(kAlliance, 4); }, 198, 4, 3, 0},
      {[](CVXCountry& c) { c.AskToJoinAlliance(kAlliance); }, 199, 3, 3, 0},
      {[](CVXCountry& c) { c.BanFromAlliance(kAlliance, 4); }, 200, 4, 3, 0},
      {[](CVXCountry& c) { c.DeclineAlliance(kAlliance, 4); }, 201, 4, 3, 0},
      {[](CVXCountry& c) { c.DeclineToJoinAlliance(kAlliance, 4); }, 202, 4, 3, 0},
      {[](CVXCountry& c) { c.LeaveAlliance(kAlliance, true); }, 197, 0, 3, 1},
      {[](CVXCountry& c) { c.DissolveAlliance(kAlliance, false); }, 195, 0, 3, 0},
  };
  for (const auto& c : cases) {
    const std::vector<Sent> sent = Run([&] { c.command(*C(3)); });
    ASSERT_EQ(sent.size(), 1u) << c.type;
    EXPECT_EQ(sent[0].type, c.type);
    EXPECT_EQ(sent[0].receiver, DIPLOMACY_SERVER);
    EXPECT_EQ(sent[0].At<uint32_t>(16), c.first) << c.type;
    EXPECT_EQ(sent[0].Id(20), kAlliance);
    EXPECT_EQ(sent[0].At<uint32_t>(28), c.second) << c.type;
    EXPECT_EQ(sent[0].At<uint8_t>(32), c.flag);
  }
  // The country that made the offer stands at 16 in all three events. When 3 offers to 5 that is
  // 3, 5; when 3 answers an offer from 5 it is 5, 3, although 3 is the sender both times.
  const struct {
    std::function<void(CVXCountry&)> command;
    unsigned type;
    uint32_t at16, at20;
  } annexation[] = {
      {[](CVXCountry& c) { c.OfferAnnexation(5); }, 192, 3, 5},
      {[](CVXCountry& c) { c.AcceptAnnexation(5); }, 193, 5, 3},
      {[](CVXCountry& c) { c.DeclineAnnexation(5); }, 194, 5, 3},
  };
  for (const auto& c : annexation) {
    const std::vector<Sent> sent = Run([&] { c.command(*C(3)); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, c.type);
    EXPECT_EQ(sent[0].At<uint32_t>(16), c.at16);
    EXPECT_EQ(sent[0].At<uint32_t>(20), c.at20);
  }
}

TEST_F(CommandsTest, WarPeaceAndTradeRequests) {
  std::vector<Sent> sent = Run([&] { C(1)->DeclareWar(3); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 206u);
  // DeclareWar is given nothing but the enemy, so the id field leaves as NOID. The declaring
  // country is at 40 and its target at 44. The total length is checked too, since a field missing
  // at the end would otherwise read as 0.
  EXPECT_EQ(sent[0].Id(16), NOID);
  EXPECT_EQ(sent[0].At<uint32_t>(40), 1u);
  EXPECT_EQ(sent[0].At<uint32_t>(44), 3u);
  EXPECT_EQ(sent[0].bytes.size(), 52u);

  sent = Run([&] { C(1)->DeclinePeace(3, kOffer); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 204u);
  EXPECT_EQ(sent[0].At<uint32_t>(16), 3u);
  EXPECT_EQ(sent[0].Id(20), kOffer);
  EXPECT_EQ(sent[0].At<uint32_t>(28), 1u);

  CTradeDeal deal;
  // Each amount gets a value of its own, so a shifted or swapped one shows up: the first is 1.5
  // and the sixth 9.0, which are found below at 124 and at 124 + 5 x 4 = 144.
  for (int i = 0; i < CTradeDeal::AMOUNT_COUNT; ++i) deal.m_Amounts[i] = 1.5f * float(i + 1);
  deal.m_Ids[2][4] = 77;
  deal.m_bFlag = true;
  // Accepting and declining name the other country first; an offer names this one first.
  const struct {
    std::function<void()> command;
    uint32_t action, kind, from, to;
  } cases[] = {
      {[&] { C(1)->AcceptTrade(3, deal); }, 17, 2, 3, 1},
      {[&] { C(1)->DeclineTrade(3, deal); }, 17, 1, 3, 1},
      {[&] { C(1)->OfferDeal(C(3), deal, DIPLO_OFFER_TA); }, 20, 0, 1, 3},
  };
  for (const auto& c : cases) {
    sent = Run(c.command);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 136u);
    EXPECT_FALSE(sent[0].queued);
    EXPECT_EQ(sent[0].At<uint32_t>(16), c.action);
    EXPECT_EQ(sent[0].At<uint32_t>(20), c.kind);
    EXPECT_EQ(sent[0].At<uint32_t>(24), c.from);
    EXPECT_EQ(sent[0].At<uint32_t>(28), c.to);
    // The ids start at 44, in rows of five four-byte numbers. Row 2 thus starts at 44 + 2 x 20 =
    // 84, and its entry 4 lies 16 bytes further, where the 77 is expected. The -1 in the very
    // first entry is the value of an id the test left unset.
    EXPECT_EQ(sent[0].At<int32_t>(44), -1);
    EXPECT_EQ(sent[0].At<int32_t>(84 + 16), 77);
    EXPECT_FLOAT_EQ(sent[0].At<float>(124), 1.5f);
    EXPECT_FLOAT_EQ(sent[0].At<float>(144), 9.0f);
    EXPECT_EQ(sent[0].At<uint8_t>(148), 1);
    EXPECT_EQ(sent[0].At<uint8_t>(149), 1);
  }
}

TEST_F(CommandsTest, DiplomaticActionsDispatchByAction) {
  // A pact offer gets a fresh id even when none is given; it is queued for the host.
  std::vector<Sent> sent =
      Run([&] { C(1)->PerformDiplomaticAction(DIPLO_OFFER_NON_AGGRESSION, 0, 3, false, 0, NOID); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].queued);
  EXPECT_EQ(sent[0].type, 136u);
  EXPECT_NE(sent[0].Id(36), NOID);
  EXPECT_EQ(sent[0].At<uint32_t>(24), 1u);
  EXPECT_EQ(sent[0].At<uint32_t>(28), 3u);

  // Actions with their own commands.
  EXPECT_EQ(Run([&] { C(1)->PerformDiplomaticAction(DIPLO_DECLARE_WAR, 0, 3, false, 0, NOID); })
                .at(0)
                .type,
            206u);
  EXPECT_EQ(Run([&] {
              C(1)->PerformDiplomaticAction(DIPLO_ASK_FOR_MILITARY_ACCESS, 0, 3, false, 0, NOID);
            })
                .at(0)
                .type,
            248u);
  // An action number outside the game's 26 leaves nothing to be charged for.
  for (int action : {26, 1000, -1}) {
    EXPECT_TRUE(Run([&] {
                  C(1)->PerformDiplomaticAction(static_cast<VLTDiplomacyAction>(action), 0, 3,
                                                false, 0, NOID);
                }).empty())
        << action;
    EXPECT_TRUE(Run([&] {
                  C(1)->OfferDeal(C(3), CTradeDeal{}, static_cast<VLTDiplomacyAction>(action));
                }).empty())
        << action;
  }
  // Without an alliance there is nothing to bring into, leave or join.
  for (VLTDiplomacyAction action :
       {DIPLO_BRING_TO_ALLIANCE, DIPLO_JOIN_ALLIANCE, DIPLO_LEAVE_ALLIANCE})
    EXPECT_TRUE(Run([&] { C(1)->PerformDiplomaticAction(action, 0, 3, false, 0, NOID); }).empty());
  // An alliance offer to a country already allied sends nothing.
  C(1)->m_pAlliance = C(2)->m_pAlliance = Alliance({1, 2}, false);
  EXPECT_TRUE(Run([&] {
                C(1)->PerformDiplomaticAction(DIPLO_OFFER_ALLIANCE, 0, 2, true, 0, NOID);
              }).empty());
  // The same action sent nothing a few lines earlier; what has changed is that country 1 now has
  // an alliance, whose id the event must carry.
  sent = Run([&] { C(1)->PerformDiplomaticAction(DIPLO_LEAVE_ALLIANCE, 0, 3, false, 0, NOID); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 197u);
  EXPECT_EQ(sent[0].Id(20), C(1)->m_pAlliance->GetID());

  // Claims and military control go through the general action.
  sent = Run([&] { C(1)->AcceptClaims(C(3)); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].At<uint32_t>(16), 16u);
  EXPECT_EQ(sent[0].At<uint32_t>(20), 2u);
  sent = Run([&] { C(1)->CancelMilitaryControl(3); });
  EXPECT_EQ(sent.at(0).At<uint32_t>(16), 11u);
  EXPECT_EQ(sent.at(0).At<uint32_t>(20), 2u);
}

TEST_F(CommandsTest, AllianceOfferCreatesThenInvites) {
  Today(1938, 4, 11);
  const std::vector<Sent> sent = Run([&] { C(1)->OfferAlliance(4, true, 5); });
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].type, 182u);
  // The offer leaves as two events: country 1 is told to create the alliance, then the server is
  // asked to invite 4. The id is made by the sender, so the invitation can name an alliance that
  // does not exist yet. That works only in this order, with the same id in both events.
  EXPECT_EQ(sent[0].receiver, Own(1));
  EXPECT_EQ(sent[0].At<uint32_t>(28), 1u);
  EXPECT_EQ(sent[0].At<uint8_t>(35), 11);
  EXPECT_EQ(sent[0].At<uint8_t>(36), 4);
  EXPECT_EQ(sent[0].At<int16_t>(38), 1938);
  EXPECT_EQ(sent[0].At<uint8_t>(40), 1);
  EXPECT_EQ(sent[0].At<uint32_t>(44), 5u);
  EXPECT_EQ(sent[1].type, 198u);
  EXPECT_EQ(sent[1].Id(20), sent[0].Id(20));
  EXPECT_EQ(sent[1].At<uint32_t>(16), 4u);
}

TEST_F(CommandsTest, DiplomaticOutcomeLocksTheRequestForSevenDays) {
  // Day 25 (days counted from 0 to 29) plus 168 hours is day 2 of the next month.
  Today(1938, 4, 25);
  auto* outcome = new CVXGenericEvent(_CVXEVT_GAME_END_, Own(3));
  const std::vector<Sent> sent = Run([&] { C(1)->SendDiplomaticEvent(outcome, 3); });
  // The lock on requests to country 3 comes out ahead of the outcome itself. Its date works out as
  // 25 + 7 = 32, less the 30 days of a month, which gives day 2 of month 5.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].type, 166u);
  EXPECT_EQ(sent[0].At<uint32_t>(16), 3u);
  EXPECT_EQ(sent[0].At<uint8_t>(21), 2);
  EXPECT_EQ(sent[0].At<uint8_t>(22), 5);
  EXPECT_EQ(sent[0].At<int16_t>(24), 1938);
  EXPECT_EQ(sent[1].type, static_cast<unsigned>(_CVXEVT_GAME_END_));
}

TEST_F(CommandsTest, PeaceOfferNamesProvincesAndSeparatePeace) {
  // War of 2 (with 1 and the computer's 4) against 3 alone.
  delete CVXCountry::_pCountry[4];
  // The slot is emptied before the replacement is built, so nothing that looks country 4 up in
  // between can reach the deleted object. The replacement then needs its id and its diplomacy set
  // up before it can join an alliance.
  CVXCountry::_pCountry[4] = nullptr;
  auto* computer = new ComputerCountry;
  computer->Create(StaticID(ID_COUNTRY, 4));
  computer->m_pDiplomacy->Init();
  CVXCountry::_pCountry[4] = computer;
  // Country 2 comes first and leads this side. Both offers below are made by followers, 1 and 4,
  // which is what the side byte at 52 depends on.
  CVXAlliance* attackers = Alliance({2, 1, 4}, true);
  CVXAlliance* defenders = Alliance({3}, true);
  auto war = std::make_unique<CVXWar>();
  war->Create(DynamicID(ID_CREATOR_BASE, 900));
  war->m_pAttackers = attackers;
  war->m_pDefenders = defenders;
  // B3 is 3's own; B4 is 3's, held by 5 (a third party); A2 is 1's, held by 3.
  Hold(B3, 3, 3);
  Hold(B4, 3, 5);
  Hold(A2, 1, 3);
  auto offer = std::make_unique<CVXPeaceOffer>();
  // The offer names the war by id, not by pointer, so OfferPeace has to find it. The last step
  // uses this: with number 901 there is no such war and nothing is sent.
  offer->m_War = war->GetID();
  offer->m_To = 3;
  offer->m_Type = 4;
  offer->m_Score = 35;
  offer->m_bAnnexation = true;
  offer->m_bSeparateTo = true;
  offer->AddProvince(B3, 1);
  offer->AddProvince(B4, 1);
  offer->AddProvince(A2, 3);

  // The player keeps the province a third country holds; the computer leaves it out.
  const struct {
    // Country 1 sends B3, B4 and A2, three pairs. Country 4 is run by the computer and drops B4,
    // which 5 holds, so two pairs are left and A2 moves up to second place.
    int offering;
    uint16_t pairs;
  } cases[] = {{1, 3}, {4, 2}};
  for (const auto& c : cases) {
    std::vector<Sent> sent = Run([&] { C(c.offering)->OfferPeace(offer.get()); });
    ASSERT_EQ(sent.size(), 1u);
    const Sent& s = sent[0];
    EXPECT_EQ(s.type, 205u);
    EXPECT_EQ(s.At<int32_t>(16), c.offering);
    EXPECT_EQ(s.Id(28), war->GetID());
    EXPECT_EQ(s.At<uint32_t>(36), uint32_t(c.offering));
    EXPECT_EQ(s.At<uint32_t>(40), 3u);
    EXPECT_EQ(s.At<int32_t>(44), 4);
    EXPECT_EQ(s.At<int32_t>(64), 35);
    EXPECT_EQ(s.At<uint8_t>(68), 1);
    // The offering country does not lead the attackers, so its side's byte is 1; 3 alone: 0.
    EXPECT_EQ(s.At<uint8_t>(52), 1);
    EXPECT_EQ(s.At<uint8_t>(53), 0);
    ASSERT_EQ(s.At<uint16_t>(72), c.pairs);
    // The length grows by eight bytes a pair: 88 + 24 - 2 = 110 for three pairs and 102 for two.
    // The pairs start at 76, so the last one is at 92 or at 84. Checking the first and the last
    // shows that the dropped pair left no gap.
    EXPECT_EQ(s.bytes.size(), 88u + 8u * c.pairs - 2u);
    EXPECT_EQ(s.At<uint32_t>(76), uint32_t(B3));
    EXPECT_EQ(s.At<uint32_t>(76 + 8 * (c.pairs - 1)), uint32_t(A2));
  }
  // A war that is gone: nothing leaves.
  offer->m_War = DynamicID(ID_CREATOR_BASE, 901);
  EXPECT_TRUE(Run([&] { C(1)->OfferPeace(offer.get()); }).empty());
  // The war owns its sides.
}

TEST_F(CommandsTest, ProductionAndResearchRequests) {
  const CVXID series(ID_CREATOR_BASE, 55);
  std::vector<Sent> sent = Run([&] {
    C(1)->StartDivisionDevelopment(series, VLTDivisionType(3), VLTDivisionExtra(2), 300,
                                   "A name much longer than the thirty-nine characters allowed", 4,
                                   2, 3, 120, 7.5f, 12.0f);
  });
  ASSERT_EQ(sent.size(), 1u);
  const Sent& d = sent[0];
  EXPECT_EQ(d.type, 310u);
  EXPECT_EQ(d.receiver, INVESTMENT_SERVER);
  EXPECT_EQ(d.Id(16), Own(1));
  EXPECT_EQ(d.Id(24), series);
  EXPECT_EQ(d.At<uint8_t>(32), 3);
  EXPECT_EQ(d.At<uint8_t>(33), 2);
  EXPECT_EQ(d.At<uint16_t>(34), 300);
  // The name field runs from 36 to 75, forty bytes before the next field at 76. That leaves
  // thirty-nine characters and the closing zero, on which this reading as a C string relies.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.bytes.data() + 36)),
            "A name much longer than the thirty-nine");
  EXPECT_EQ(d.At<uint8_t>(76), 4);
  EXPECT_EQ(d.At<uint8_t>(77), 2);
  EXPECT_EQ(d.At<uint8_t>(78), 3);
  EXPECT_EQ(d.At<uint32_t>(80), 120u);
  EXPECT_FLOAT_EQ(d.At<float>(84), 7.5f);
  EXPECT_FLOAT_EQ(d.At<float>(88), 12.0f);
  // The number at 92 tells the kinds of development apart: 0 for a division, 1 for a brigade, 2
  // for a province building and 3 for a convoy.
  EXPECT_EQ(d.At<uint32_t>(92), 0u);

  sent = Run([&] {
    C(1)->StartBrigadeDevelopment(series, VLTDivisionExtra(5), 300, "", 2, 1, 60, 3.0f, 1.0f);
  });
  // 255 marks a byte for which this kind of development has no value. A brigade is given no
  // division type, so 32 holds 255; a convoy does use 32 but has nothing for 76.
  EXPECT_EQ(sent.at(0).At<uint8_t>(32), 255);
  EXPECT_EQ(sent.at(0).At<uint8_t>(77), 2);
  EXPECT_EQ(sent.at(0).At<uint32_t>(92), 1u);
  sent = Run([&] { C(1)->StartConvoyDevelopment(series, 1, 4, 30, 2.0f, 0.5f); });
  EXPECT_EQ(sent.at(0).At<uint8_t>(32), 1);
  EXPECT_EQ(sent.at(0).At<uint8_t>(76), 255);
  EXPECT_EQ(sent.at(0).At<uint32_t>(92), 3u);
  // A building only in a province of its own: A1 is 1's, B3 is not.
  sent = Run([&] { C(1)->StartProvinceDevelopment(series, 4, kA1, 0, 90, 5.0f, 0.0f); });
  // The 0 passed after the province leaves as 1: the byte at 78 does not go below one here.
  EXPECT_EQ(sent.at(0).At<uint8_t>(78), 1);
  EXPECT_EQ(sent.at(0).At<uint32_t>(92), 2u);
  EXPECT_TRUE(
      Run([&] { C(1)->StartProvinceDevelopment(series, 4, B3, 1, 90, 5.0f, 0.0f); }).empty());

  // The shares in the country's order: 1, 3, 2, 4, 5, queued for the host.
  sent = Run([&] { C(1)->ChangeProduction(1, 2, 3, 4, 5); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].queued);
  EXPECT_EQ(sent[0].type, 153u);
  const float order[] = {1, 3, 2, 4, 5};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(sent[0].At<float>(20 + 4 * i), order[i]);

  sent =
      Run([&] { C(1)->StartProject(CVXID(ID_TECHNOLOGY, 1100), DynamicID(ID_CREATOR_BASE, 8)); });
  EXPECT_EQ(sent.at(0).type, 379u);
  EXPECT_EQ(sent.at(0).Id(16), Own(1));
  EXPECT_EQ(sent.at(0).Id(24), CVXID(ID_TECHNOLOGY, 1100));
  // The project's id is made by the sender and must be a fresh one; the id passed as the second
  // argument goes separately, at 40.
  EXPECT_NE(sent.at(0).Id(32), NOID);
  EXPECT_EQ(sent.at(0).Id(40), DynamicID(ID_CREATOR_BASE, 8));
  sent = Run([&] { C(1)->ReplaceTeam(DynamicID(ID_CREATOR_BASE, 8), 3); });
  EXPECT_EQ(sent.at(0).receiver, Own(1));
  EXPECT_EQ(sent.at(0).At<uint32_t>(24), 3u);
}

TEST_F(CommandsTest, GovernmentCommandsAndVictoryPoints) {
  // Switching on and switching off are two event types, 169 and 170, and not one event with a
  // flag.
  std::vector<Sent> sent = Run([&] { C(1)->SetGodMode(true); });
  EXPECT_EQ(sent.at(0).type, 169u);
  EXPECT_FALSE(sent.at(0).queued);
  EXPECT_EQ(Run([&] { C(1)->SetGodMode(false); }).at(0).type, 170u);
  sent = Run([&] { C(1)->AddMinister(VLTGovernmentPosition(2), DynamicID(ID_CREATOR_BASE, 4)); });
  EXPECT_TRUE(sent.at(0).queued);
  EXPECT_EQ(sent.at(0).At<uint32_t>(16), 2u);
  EXPECT_EQ(sent.at(0).At<uint8_t>(28), 1);
  C(1)->m_VictoryPoints = 10.0f;
  // Both calls return the new total and not the change: 10 + 2.5 = 12.5, then back to 10.
  EXPECT_FLOAT_EQ(C(1)->AddVp(2.5f), 12.5f);
  EXPECT_FLOAT_EQ(C(1)->SubVp(2.5f), 10.0f);
}

TEST_F(CommandsTest, UnitNamesAreCutToTheirFields) {
  // Longer than either name field, so both cuts show. The fleet's name keeps 63 characters from
  // offset 44, the division's 64 from offset 27.
  const std::string seventy(70, 'x');
  std::vector<Sent> sent =
      Run([&] { C(1)->CreateFleet(DynamicID(ID_CREATOR_BASE, 40), kA1, NOID, seventy.c_str()); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 105u);
  EXPECT_EQ(sent[0].At<uint32_t>(16), uint32_t(kA1));
  EXPECT_EQ(sent[0].Id(28), DynamicID(ID_CREATOR_BASE, 40));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].bytes.data() + 44)),
            std::string(63, 'x'));
  sent = Run([&] {
    C(1)->CreateDivision(DynamicID(ID_CREATOR_BASE, 41), VLTDivisionType(1), VLTDivisionExtra(3), 2,
                         seventy.c_str());
  });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].At<uint8_t>(24), 1);
  EXPECT_EQ(sent[0].At<uint8_t>(25), 3);
  EXPECT_EQ(sent[0].At<uint8_t>(26), 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].bytes.data() + 27)),
            std::string(64, 'x'));
  // A province outside the map is refused.
  EXPECT_TRUE(
      Run([&] { C(1)->CreateArmy(DynamicID(ID_CREATOR_BASE, 42), 2700, NOID, ""); }).empty());
}

TEST_F(CommandsTest, UnitCommandsRefuseWhatTheSenderDoesNotCommand) {
  TestUnit* ours = Unit(1, 0, 10);
  TestUnit* theirs = Unit(3, 0, 11);
  CDivision* foreign = Division(3, 20);
  // A unit of its own with a division, on its own supplied ground, may be redeployed.
  Supplied(ours, 0.0f, 0.0f);
  P(kA1).SetSupplier(kA1);
  // Most of these fail because the unit belongs to 3. AddDivision is given a unit of its own but a
  // foreign division, so both arguments have to be checked, and ReplaceLeader gets a bare id whose
  // owner must be looked up first. Run returns queued events as well, so an empty result means
  // that nothing was sent either way.
  const std::function<void()> refused[] = {
      [&] { C(1)->DemobilizeUnit(theirs); },
      [&] { C(1)->PrioritizeUnit(theirs); },
      [&] { C(1)->RedeployUnit(theirs, kA1); },
      [&] { C(1)->GiveControl(theirs, C(2)); },
      [&] { C(1)->LoadOnShip(theirs, ours); },
      [&] { C(1)->AddDivision(ours, foreign); },
      [&] { C(1)->SendToConvoys(foreign); },
      [&] { C(1)->RemoveBrigade(foreign); },
      [&] { C(1)->ReplaceLeader(DynamicID(ID_CREATOR_BASE, 11), NOID); },
  };
  for (const auto& command : refused) EXPECT_TRUE(Run(command).empty());
  // Military control over 3 lets 1 order 3's units.
  C(3)->m_MilitaryControl[1] = true;
  // The permission is kept by the country that is controlled, at the index of the one in control:
  // 3 holds the entry for 1. The call is the same one that was refused above.
  std::vector<Sent> sent = Run([&] { C(1)->PrioritizeUnit(theirs); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 416u);
  EXPECT_EQ(sent[0].Id(16), DynamicID(ID_CREATOR_BASE, 11));
  EXPECT_EQ(sent[0].At<uint8_t>(24), 1);
  sent = Run([&] { C(1)->DemobilizeUnit(ours); });
  EXPECT_EQ(sent.at(0).receiver, ALLSERVER);
  EXPECT_TRUE(sent.at(0).queued);
  // This passes thanks to the division and the supplier given to the unit's province above. The
  // refusal further down changes the retreat alone, so it cannot come from either of those.
  sent = Run([&] { EXPECT_TRUE(C(1)->RedeployUnit(ours, 2)); });
  EXPECT_EQ(sent.at(0).type, 54u);
  EXPECT_EQ(sent.at(0).At<uint16_t>(24), 2);
  ours->isRetreating = true;  // a retreating unit may not
  EXPECT_TRUE(Run([&] { EXPECT_FALSE(C(1)->RedeployUnit(ours, 2)); }).empty());
  ours->isRetreating = false;
}

TEST_F(CommandsTest, KillDivisionNamesItsCause) {
  CDivision* victim = Division(1, 30);
  CDivision* ship = Division<CNavalDivision>(3, 31);
  CDivision* tank = Division(3, 32);
  // The cause at 24 depends on the killer. A naval division is named by its own id, 31, while a
  // land division gives way to its country, 3. Without a killer the cause is TARGET_FROM_CONVOY,
  // unless the division is disbanded, which names none.
  const struct {
    CDivision* killer;
    bool disband;
    CVXID cause;
  } cases[] = {
      {ship, false, DynamicID(ID_CREATOR_BASE, 31)},
      {tank, false, Own(3)},
      {nullptr, false, TARGET_FROM_CONVOY},
      {nullptr, true, NOID},
  };
  for (const auto& c : cases) {
    const std::vector<Sent> sent = Run([&] { C(1)->KillDivision(victim, c.killer, c.disband); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 108u);
    EXPECT_EQ(sent[0].Id(16), DynamicID(ID_CREATOR_BASE, 30));
    EXPECT_EQ(sent[0].Id(24), c.cause);
    EXPECT_EQ(sent[0].At<uint8_t>(32), c.disband ? 1 : 0);
  }
}

TEST_F(CommandsTest, MergeControlAndOffensive) {
  TestUnit* a = Unit(1, 0, 10);
  TestUnit* b = Unit(1, 0, 11);
  TestUnit* c = Unit(1, 0, 12);
  CList<CVXUnit*> three;
  for (CVXUnit* unit : {static_cast<CVXUnit*>(a), static_cast<CVXUnit*>(b),
                        static_cast<CVXUnit*>(a), static_cast<CVXUnit*>(c)})
    three.AddTail(unit);
  std::vector<Sent> sent = Run([&] { C(1)->Merge(&three); });
  // The first unit takes in the others, one event for each. The list a, b, a, c gives a with b and
  // a with c: the second a is skipped, as a unit cannot be merged into itself.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].type, 73u);
  EXPECT_EQ(sent[0].Id(16), DynamicID(ID_CREATOR_BASE, 10));
  EXPECT_EQ(sent[0].Id(24), DynamicID(ID_CREATOR_BASE, 11));
  EXPECT_EQ(sent[1].Id(24), DynamicID(ID_CREATOR_BASE, 12));
  CList<CVXUnit*> one;
  one.AddTail(a);
  EXPECT_TRUE(Run([&] { C(1)->Merge(&one); }).empty());

  // Control: never to an enemy, always back to this country.
  Rel(1, 3).m_bAtWar = true;
  // The war is written by hand into both relations and into country 1's own flag, so the refusal
  // holds whichever of them GiveControl asks.
  Rel(3, 1).m_bAtWar = true;
  C(1)->m_pDiplomacy->m_bAtWar = true;
  // A refusal gives a result other than 0 and sends nothing, so a caller can tell it from a
  // command that went out.
  EXPECT_TRUE(Run([&] { EXPECT_NE(C(1)->GiveControl(a, C(3)), 0); }).empty());
  sent = Run([&] { C(1)->GiveControl(a, C(1)); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].queued);
  EXPECT_EQ(sent[0].receiver, UNIT_SERVER);
  EXPECT_EQ(sent[0].At<uint32_t>(24), 1u);
  EXPECT_EQ(sent[0].At<uint8_t>(28), 0);

  // The offensive pays first, then marks each unit; an empty list still pays. At full supply
  // efficiency each unit's division costs 60 x 0.1 supplies and 60 x 1/30 fuel.
  C(1)->m_TransportCapacity = C(1)->m_TransportCapacityUsed = 10;
  // Only b and c get divisions and go on the offensive; a plays no part in the price.
  Supplied(b, 0.1f, 1.0f / 30.0f);
  Supplied(c, 0.1f, 1.0f / 30.0f);
  CList<CVXUnit*> two;
  two.AddTail(b);
  two.AddTail(c);
  sent = Run([&] { C(1)->StartOffensive(&two); });
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].type, 343u);
  // Each unit costs 60 x 0.1 = 6 supplies and 60 x 1/30 = 2 fuel. For two units that makes 12 and
  // 4, sent as negative changes in two events ahead of the two that mark the units. With the empty
  // list below, the same two payments leave with 0 and no unit is marked.
  EXPECT_FLOAT_EQ(sent[0].At<float>(16), -12.0f);
  EXPECT_EQ(sent[0].At<int32_t>(20), -1);
  EXPECT_EQ(sent[1].type, 344u);
  EXPECT_FLOAT_EQ(sent[1].At<float>(16), -4.0f);
  EXPECT_EQ(sent[2].type, 424u);
  EXPECT_EQ(sent[3].Id(16), DynamicID(ID_CREATOR_BASE, 12));
  CList<CVXUnit*> none;
  sent = Run([&] { C(1)->StartOffensive(&none); });
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_FLOAT_EQ(sent[0].At<float>(16), 0.0f);
}

TEST_F(CommandsTest, LoadingChoosesTheFirstIdleCarrier) {
  CVXLandUnit* army = Real<CVXLandUnit>(1, 10);
  Supplied(army, 0.0f, 0.0f);
  // Each fleet has room for one division.
  CVXNavalUnit* moving = Real<CVXNavalUnit>(1, 11);
  CVXNavalUnit* idle = Real<CVXNavalUnit>(1, 12);
  for (CVXUnit* fleet : {moving, idle}) Ship(fleet, DIV_TRANSPORT);
  // A path that is not empty makes this fleet a moving one. It also stands first in the port, so
  // the test would fail if the choice were simply the first fleet with room.
  moving->path.AddTail(2);
  CVXPort port;
  port.GetUnits().AddTail(moving);
  port.GetUnits().AddTail(idle);
  P(kA1).InitPort(&port);
  static int boxes = 0;
  boxes = 0;
  // The expected message counts 1 and any other 100, so a total of 1 proves that exactly one box
  // was shown and that it was the right one.
  gWorldLinks.MessageBox = [](const char*, int number) { boxes += number == 666 ? 1 : 100; };
  std::vector<Sent> sent;
  sent = Run([&] { EXPECT_EQ(C(1)->LoadUnitOnBestShip(army), idle); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 229u);
  EXPECT_EQ(sent[0].Id(16), DynamicID(ID_CREATOR_BASE, 10));
  EXPECT_EQ(sent[0].Id(24), DynamicID(ID_CREATOR_BASE, 12));
  // No room for a second division: the player here is told, a computer player is not.
  Supplied(army, 0.0f, 0.0f);
  gCountryControl[1] = CONTROL_LOCAL;
  EXPECT_EQ(C(1)->LoadUnitOnBestShip(army), nullptr);
  EXPECT_EQ(boxes, 1);
  gCountryControl[1] = CONTROL_COMPUTER;
  EXPECT_EQ(C(1)->LoadUnitOnBestShip(army), nullptr);
  EXPECT_EQ(boxes, 1);
  gCountryControl[1] = CONTROL_REMOTE;
  // The port lives on this test's stack while the province points at it and it lists the fleets.
  // Both links are cut before it goes out of scope, since TearDown still works with the provinces
  // and units.
  port.GetUnits().RemoveAll();
  P(kA1).InitPort(nullptr);
}

// ---- Removing units and leaders, and leaders between units ----

namespace {

struct Shown {
  int type, country, province;
};
// Like gSent, this points at the running fixture's list so that the link's lambda can reach it
// without a capture.
std::vector<Shown>* gShown = nullptr;

class UnitsTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    gShown = &shown_;
    // Keeps the type, the country and the province and drops the four texts. It is installed after
    // CommandsTest::SetUp has saved the links, so that class's TearDown puts the former link back.
    gWorldLinks.ShowMapMessage = [](int type, int country, const char*, const char*, const char*,
                                    const char*, int province) {
      gShown->push_back({type, country, province});
    };
    // Leader look-ups through the identity registry.
    gCountryControl[1] = CONTROL_LOCAL;
  }
  void TearDown() override {
    // Leaders still commanding a unit belong to nobody's list: freed here.
    for (auto& unit : units_) unit->SetCommander(nullptr);
    for (CVXLeader* leader : leaders_) {
      bool listed = false;
      for (int id = 1; id <= 5; ++id) listed = listed || C(id)->m_Leaders.Contains(leader);
      if (!listed) delete leader;
    }
    leaders_.clear();
    gShown = nullptr;
    gCountryControl[1] = CONTROL_REMOTE;
    CommandsTest::TearDown();
  }

  // The last argument is the country whose free leaders he joins, or 0 for none. The id matters
  // because the handlers and DeleteLeader are given leaders by id and not by pointer.
  CVXLeader* Leader(uint32_t number, int rank, int skill, int free = 0) {
    auto* leader = new CVXLeader;
    leader->Create(CVXID(ID_LEADER, number));
    leader->rank = rank;
    leader->skill = skill;
    leaders_.push_back(leader);
    if (free) {
      C(free)->m_Leaders.AddTail(leader);
      leader->SetCountry(C(free));
    }
    return leader;
  }

  // Sets both directions, unit to leader and leader to unit. It does not put a former commander
  // back among the free leaders, as the handlers under test do.
  void Command(CVXUnit* unit, CVXLeader* leader) {
    unit->SetCommander(leader);
    leader->SetUnit(unit);
  }

  std::vector<Shown> shown_;
  std::vector<CVXLeader*> leaders_;
};

}  // namespace

TEST_F(UnitsTest, DeletionPostsOneKillAndNamesTheLoss) {
  // Attrition chooses between two messages for land (127 or 126) and naval units (129 or 128); an
  // air unit has the one message 130.
  const struct {
    int kind;
    bool attrition;
    int message;
  } cases[] = {{0, true, 127}, {0, false, 126}, {1, true, 129}, {1, false, 128}, {2, false, 130}};
  uint32_t number = 50;
  for (const auto& c : cases) {
    TestUnit* unit = Unit(1, c.kind, ++number, A2);
    unit->diedOfAttrition = c.attrition;
    shown_.clear();
    const std::vector<Sent> sent = Run([&] {
      C(1)->DeleteUnit(DynamicID(ID_CREATOR_BASE, number));
      // The second call finds the unit gone from the country's list, so there is one kill and one
      // message in all. The object itself outlives both calls, as the recorded kill is not carried
      // out, and its flags can still be read below.
      C(1)->DeleteUnit(DynamicID(ID_CREATOR_BASE, number));
    });
    ASSERT_EQ(sent.size(), 1u) << c.message;
    EXPECT_EQ(sent[0].type, static_cast<unsigned>(_CVXEVT_KILL_));
    EXPECT_EQ(sent[0].receiver, DynamicID(ID_CREATOR_BASE, number));
    EXPECT_TRUE(unit->isBeingDeleted);
    EXPECT_FALSE(C(1)->m_Units.Contains(unit));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].type, c.message);
    EXPECT_EQ(shown_[0].province, A2);
  }
  // A unit with divisions left, or of a country nobody here plays, shows no loss.
  shown_.clear();
  TestUnit* merged = Unit(1, 0, 70);
  CDivision* division = Division(1, 71);
  merged->AddTail(division);
  Run([&] { C(1)->DeleteUnit(DynamicID(ID_CREATOR_BASE, 70)); });
  // The division belongs to divisions_, so it is taken off the unit before the two are freed.
  merged->RemoveAll();
  Unit(3, 0, 72);
  Run([&] { C(3)->DeleteUnit(DynamicID(ID_CREATOR_BASE, 72)); });
  EXPECT_TRUE(shown_.empty());
}

// A unit marked as on its way out (disbanded without divisions, or emptied for the convoys and
// deleted by its notice) still gets its one kill, so that the object is destroyed.
TEST_F(UnitsTest, AnEmptiedUnitMarkedForDeletionStillGetsItsKill) {
  TestUnit* disbanded = Unit(1, 1, 90, A2);
  CVXUnitEvent disband(_CVXEVT_DISBAND_UNIT_, C(1)->GetID());
  disband.GetBlock()->unit = DynamicID(ID_CREATOR_BASE, 90);
  std::vector<Sent> sent = Run([&] { C(1)->Update(&disband); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, static_cast<unsigned>(_CVXEVT_KILL_));
  EXPECT_EQ(sent[0].receiver, DynamicID(ID_CREATOR_BASE, 90));
  EXPECT_TRUE(disbanded->isBeingDeleted);

  TestUnit* emptied = Unit(1, 1, 91, A2);
  // Puts the unit in the state it has when it was emptied first and its notice comes later. The
  // notice is then given twice: the first must send the kill in spite of the mark, and the second
  // must send nothing.
  emptied->isBeingDeleted = true;
  CVXUnitEvent notice(_CVXEVT_UNITDELETE_, C(1)->GetID());
  notice.GetBlock()->unit = DynamicID(ID_CREATOR_BASE, 91);
  sent = Run([&] {
    C(1)->Update(&notice);
    C(1)->Update(&notice);
  });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].receiver, DynamicID(ID_CREATOR_BASE, 91));
  EXPECT_FALSE(C(1)->m_Units.Contains(emptied));
}

TEST_F(UnitsTest, AUnitMarkedBeforeItsDeletionIsStillKilled) {
  // The redeployment and the disbanding of an empty unit mark it as being deleted first.
  TestUnit* unit = Unit(1, 0, 90, A2);
  unit->isBeingDeleted = true;
  const std::vector<Sent> sent = Run([&] { C(1)->DeleteUnit(DynamicID(ID_CREATOR_BASE, 90)); });
  ASSERT_EQ(sent.size(), 1u) << "its kill is sent all the same";
  EXPECT_EQ(sent[0].type, static_cast<unsigned>(_CVXEVT_KILL_));
  // Two marks are kept apart: isBeingDeleted may be set long before, while isBeingKilled goes with
  // the kill. Taking the first as proof of the second would leave the unit without its kill.
  EXPECT_TRUE(unit->isBeingKilled);
}

TEST_F(UnitsTest, AFleetTakesItsArmyAlongAndTheCommanderGoesHome) {
  CVXNavalUnit* fleet = Real<CVXNavalUnit>(1, 80, SEA_ATL1);
  CVXLandUnit* army = Real<CVXLandUnit>(1, 81, 0);
  // The army is aboard: the fleet lists it and it points back at the fleet. Its own province is 0,
  // which is why its loss has to be reported at the fleet's place.
  fleet->carriedLand.AddTail(army);
  army->carryingFleet = fleet;
  army->diedOfAttrition = true;
  CVXLeader* admiral = Leader(5001, 2, 3);
  Command(fleet, admiral);
  fleet->originalOwner = 1;
  const std::vector<Sent> sent = Run([&] { C(1)->DeleteUnit(IdOf(fleet)); });
  ASSERT_EQ(sent.size(), 2u);
  // The carried army's kill leaves ahead of the fleet's, so the army is dealt with while its
  // carrier still exists.
  EXPECT_EQ(sent[0].receiver, DynamicID(ID_CREATOR_BASE, 81));
  EXPECT_EQ(sent[1].receiver, DynamicID(ID_CREATOR_BASE, 80));
  // The army's loss names the fleet's province.
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[0].type, 127);
  EXPECT_EQ(shown_[0].province, SEA_ATL1);
  EXPECT_TRUE(C(1)->m_Leaders.Contains(admiral));
  EXPECT_EQ(admiral->GetUnit(), nullptr);
  EXPECT_EQ(fleet->GetOwnCommander(), nullptr);
}

TEST_F(UnitsTest, DeletingLeaders) {
  CVXLeader* free = Leader(5010, 3, 1, 1);
  TestUnit* unit = Unit(1, 0, 90);
  CVXLeader* general = Leader(5011, 3, 1);
  Command(unit, general);
  // Without this, TearDown would go through pointers to leaders already deleted and delete them
  // again.
  leaders_.clear();  // both are deleted by the calls below
  C(1)->DeleteLeader(CVXID(ID_LEADER, 5010));
  EXPECT_EQ(CVXLeader::GetLeader(CVXID(ID_LEADER, 5010)), nullptr);
  EXPECT_TRUE(C(1)->m_Leaders.IsEmpty());
  C(1)->DeleteLeader(CVXID(ID_LEADER, 5011));
  // The unit must let go of its commander when he is deleted, or it would keep a pointer to a
  // freed leader. The first call covered a leader from the free list, this one a leader in
  // command.
  EXPECT_EQ(unit->GetOwnCommander(), nullptr);
  EXPECT_EQ(CVXLeader::GetLeader(CVXID(ID_LEADER, 5011)), nullptr);
  (void)free;
}

TEST_F(UnitsTest, LeadersTakeCommand) {
  TestUnit* first = Unit(1, 0, 100);
  TestUnit* second = Unit(1, 0, 101);
  first->originalOwner = second->originalOwner = 1;
  CDivision* division = Division(1, 102);
  division->SetOrganisation(50.0f);
  first->AddTail(division);
  CVXLeader* general = Leader(5020, 3, 2, 1);
  CVXLeader* other = Leader(5021, 3, 2, 1);

  // A free leader takes a player's unit: out of the free list, a fifth of organisation lost.
  CVXActivateLeaderEvent replace(_CVXEVT_REPLACE_LEADER_, Own(1));
  replace.GetBlock()->unit = IdOf(first);
  replace.GetBlock()->leader = general->GetID();
  C(1)->handleReplaceLeader(&replace);
  // Three places have to agree after a change of command: the unit's commander, the leader's unit
  // and the free list, which he must have left.
  EXPECT_EQ(first->GetOwnCommander(), general);
  EXPECT_EQ(general->GetUnit(), first);
  EXPECT_FALSE(C(1)->m_Leaders.Contains(general));
  // 50 less a fifth is 40.
  EXPECT_FLOAT_EQ(division->organisation, 40.0f);
  // Another takes over: the first goes back to the free leaders.
  replace.GetBlock()->leader = other->GetID();
  C(1)->handleReplaceLeader(&replace);
  EXPECT_EQ(first->GetOwnCommander(), other);
  EXPECT_TRUE(C(1)->m_Leaders.Contains(general));
  EXPECT_EQ(general->GetUnit(), nullptr);

  // Merging: the source's commander takes over only when it outranks the target's (rank 3,
  // skill 2): a lower rank, or the same rank and more skill.
  const struct {
    int rank, skill;
    bool takes;
  } cases[] = {{2, 0, true}, {3, 3, true}, {3, 2, false}, {4, 5, false}};
  uint32_t number = 5030;
  for (const auto& c : cases) {
    CVXLeader* before = Leader(++number, 3, 2);
    // Each round starts with two new leaders, so the outcome of one cannot reach the next. Those
    // set aside here stay in leaders_ and are dealt with in TearDown.
    Command(first, before);
    CVXLeader* incoming = Leader(++number, c.rank, c.skill);
    Command(second, incoming);
    CVXTransferTroopsEvent merge(_CVXEVT_TRANSFER_ALL_LEADERS_, Own(1));
    merge.GetBlock()->from = IdOf(second);
    merge.GetBlock()->to = IdOf(first);
    C(1)->handleTransferAllLeaders(&merge);
    EXPECT_EQ(first->GetOwnCommander() == incoming, c.takes) << c.rank << " " << c.skill;
    if (c.takes) {
      EXPECT_EQ(second->GetOwnCommander(), nullptr);
      EXPECT_TRUE(C(1)->m_Leaders.Contains(before));
    } else {
      // When the target keeps its commander, the source still has its own. Both links are cut by
      // hand, so the leader does not stay tied to a unit that gets another commander in the next
      // round.
      second->SetCommander(nullptr);
      incoming->SetUnit(nullptr);
    }
  }

  // Woken for a unit that is gone: active and free.
  CVXLeader* sleeper = Leader(5040, 3, 1);
  sleeper->dormant = true;
  CVXActivateLeaderEvent wake(_CVXEVT_ACTIVATE_LEADER_, Own(1));
  // No unit has the number 999, so the leader cannot take command. He must still wake up and end
  // among the free leaders, and not be lost with the unit.
  wake.GetBlock()->unit = DynamicID(ID_CREATOR_BASE, 999);
  wake.GetBlock()->leader = sleeper->GetID();
  C(1)->handleActivateLeader(&wake);
  EXPECT_FALSE(sleeper->dormant);
  EXPECT_TRUE(C(1)->m_Leaders.Contains(sleeper));
  // The division is held by divisions_, so the unit gives it up before TearDown frees the units.
  first->RemoveAll();
}
