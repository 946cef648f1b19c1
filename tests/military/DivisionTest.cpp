// The division object: its values from a model and its country's upgrades, brigades attached and
// detached in any order, and the events that change it.
#include <cstring>

#include "core/Random.h"
#include "session/EventClasses.h"
#include "tests/military/MilitaryFixture.h"

namespace {

// Supplies the models the tests below measure: one infantry model, one entry for EXTRA_NONE and
// two models for every other brigade kind. The amounts come from the kind and the index m, so an
// expected result can be worked out by hand. Artillery is kind 1, so its model 1 has softattack
// 1.5 + 1 = 2.5, hardattack 0.75 and organisation 0.25 * 2 = 0.5. Changing a number here shifts
// the sums in the tests.
class Divisions : public MilitaryFixture {
 protected:
  void SetUp() override {
    MilitaryFixture::SetUp();
    infantry_ = AddModel<CLandDivisionTemplate>(DIV_INFANTRY);
    infantry_->defaultorganisation = 30.0f;
    infantry_->morale = 30.0f;
    infantry_->supplyconsumption = 1.0f;
    infantry_->maxspeed = 4.0f;
    infantry_->softattack = 6.0f;
    infantry_->softness = 100.0f;
    infantry_->airdefence = 2.0f;
    AddBrigade<CLandDivisionTemplate>(EXTRA_NONE);
    for (int kind = 1; kind < BRIGADE_TYPE_COUNT; ++kind)
      for (int m = 0; m < 2; ++m) {
        // The CAG kind gets a naval model and the other kinds get land models. The cast on the
        // first branch gives both branches one pointer type, which the conditional needs.
        CDivisionTemplate* brigade =
            kind == EXTRA_CAG
                ? static_cast<CDivisionTemplate*>(AddBrigade<CNavalDivisionTemplate>(kind))
                : AddBrigade<CLandDivisionTemplate>(kind);
        brigade->defaultorganisation = 0.25f * static_cast<float>(kind + m);
        brigade->morale = -0.5f * static_cast<float>(m + 1);
        brigade->supplyconsumption = 0.125f * static_cast<float>(kind);
        // A negative amount: attaching a brigade slows the division, and taking it off has to give
        // the speed back.
        brigade->maxspeed = -1.0f;
        brigade->airattack = 0.5f * static_cast<float>(m);
        // The attack fields set here belong to the land model, so the cast is valid only after
        // this check; the CAG model skips it.
        if (brigade->IsLand()) {
          static_cast<CLandDivisionTemplate*>(brigade)->softattack = 1.5f + static_cast<float>(m);
          static_cast<CLandDivisionTemplate*>(brigade)->hardattack =
              0.75f * static_cast<float>(kind);
        }
      }
  }

  CLandDivisionTemplate* infantry_ = nullptr;
};

// Every value a land division takes from models, for comparing two moments.
std::vector<float> Values(const CLandDivision& d) {
  // Experience, strength and the brigade's own kind and index are left out, so two equal lists say
  // nothing about those. The brigade amounts in SetUp are fractions a float holds exactly, which
  // lets some tests compare whole lists with ==.
  return {d.organisation,    d.morale,        d.supplyconsumption,
          d.fuelconsumption, d.maxspeed,      d.defaultorganisation,
          d.airdefence,      d.airattack,     d.defensiveness,
          d.toughness,       d.softness,      d.suppression,
          d.softattack,      d.hardattack,    d.transportweight,
          d.speed_cap_art,   d.speed_cap_eng, d.speed_cap_aa,
          d.speed_cap_at};
}

}  // namespace

// The morale of 30 exists before any Init, which is why a free brigade further down still shows
// 30.
TEST_F(Divisions, AFreshDivisionHoldsItsInitialValues) {
  auto* d = New<CLandDivision>();
  EXPECT_EQ(d->type, DIV_NONE);
  EXPECT_EQ(d->extra, EXTRA_NONE);
  EXPECT_FLOAT_EQ(d->strength, 100.0f);
  EXPECT_FLOAT_EQ(d->max_strength, 100.0f);
  EXPECT_FLOAT_EQ(d->organisation, 0.0f);
  EXPECT_FLOAT_EQ(d->morale, 30.0f);
  EXPECT_FLOAT_EQ(d->m_AttackModifier, 1.0f);
  EXPECT_FLOAT_EQ(d->m_DefenceModifier, 1.0f);
  EXPECT_TRUE(d->m_bCostStale);
  EXPECT_STREQ(d->GetRedepUnitName(), "");
}

TEST_F(Divisions, InitTakesTheModelPlusTheCountrysUpgrade) {
  CVXCountry& c = Make(3);
  auto* upgrade = static_cast<CLandDivisionTemplate*>(c.FindUpgradeTemplate(DIV_INFANTRY));
  ASSERT_NE(upgrade, nullptr);
  upgrade->softattack = 1.0f;
  // Larger than the model's 30, so that the sum goes below zero: organisation stops at 0, while
  // morale, given the same -40, ends at -10.
  upgrade->defaultorganisation = -40.0f;
  upgrade->morale = -40.0f;
  upgrade->maxspeed = 2.0f;
  auto* d = New<CLandDivision>(&c);
  // Set before Init on purpose, to show that Init leaves experience alone.
  d->experience = 12.0f;
  d->Init(infantry_);
  EXPECT_EQ(d->type, DIV_INFANTRY);
  EXPECT_EQ(d->model, 0);
  EXPECT_FLOAT_EQ(d->softattack, 7.0f);
  EXPECT_FLOAT_EQ(d->maxspeed, 6.0f);
  EXPECT_FLOAT_EQ(d->organisation, 0.0f) << "30 - 40 stops at 0";
  EXPECT_FLOAT_EQ(d->defaultorganisation, 0.0f);
  EXPECT_FLOAT_EQ(d->morale, -10.0f) << "morale has no floor";
  EXPECT_FLOAT_EQ(d->experience, 12.0f) << "unchanged";
  EXPECT_FLOAT_EQ(d->airdefence, 2.0f);

  auto* plain = New<CLandDivision>();
  plain->Init(infantry_);
  EXPECT_FLOAT_EQ(plain->softattack, 6.0f) << "without a country the model alone";
  EXPECT_FLOAT_EQ(plain->organisation, 30.0f);
  EXPECT_FLOAT_EQ(plain->organisation, plain->defaultorganisation);
}

TEST_F(Divisions, AFreeBrigadeTakesTheBrigadesUpgrade) {
  CVXCountry& c = Make(3);
  static_cast<CLandDivisionTemplate*>(c.FindUpgradeExtra(EXTRA_ARTILLERY))->softattack = 2.0f;
  // A decoy: if a free brigade took the infantry record instead of the artillery one, softattack
  // would come out as 52.5 and not 4.5.
  static_cast<CLandDivisionTemplate*>(c.FindUpgradeTemplate(DIV_INFANTRY))->softattack = 50.0f;
  auto* b = New<CLandDivision>(&c);
  // With true as the last argument the template is the brigade's own and type stays DIV_NONE. With
  // false, as in the next test, the template is the division's and the brigade is added on top.
  b->Init(gGlobal.FindBrigadeTemplate(EXTRA_ARTILLERY, 1), EXTRA_ARTILLERY, 1, true);
  EXPECT_EQ(b->type, DIV_NONE);
  EXPECT_EQ(b->extra, EXTRA_ARTILLERY);
  EXPECT_EQ(b->brigade_model, 1);
  EXPECT_FLOAT_EQ(b->softattack, 2.5f + 2.0f);
  EXPECT_FLOAT_EQ(b->organisation, 0.5f);
  // The brigade model's own morale is -0.5 * 2 = -1, so a result of 30 shows that neither
  // replacing nor adding took place.
  EXPECT_FLOAT_EQ(b->morale, 30.0f) << "keeps its initial morale";
}

TEST_F(Divisions, InitWithABrigadeAddsItOnce) {
  auto* d = New<CLandDivision>();
  d->Init(infantry_, EXTRA_ARTILLERY, 1, false);
  EXPECT_EQ(d->extra, EXTRA_ARTILLERY);
  EXPECT_EQ(d->brigade_model, 1);
  // Adding the brigade twice would give 11 here, and a maxspeed of 2 instead of 4 - 1 = 3.
  EXPECT_FLOAT_EQ(d->softattack, 6.0f + 2.5f);
  EXPECT_FLOAT_EQ(d->hardattack, 0.75f);
  EXPECT_FLOAT_EQ(d->maxspeed, 3.0f);
  d->RemoveExtra();
  EXPECT_FLOAT_EQ(d->softattack, 6.0f);
  EXPECT_FLOAT_EQ(d->maxspeed, 4.0f);
  EXPECT_EQ(d->extra, EXTRA_NONE);
  // Built again from its model while it names a brigade: detaching takes nothing more away.
  d->AddExtra(EXTRA_ARTILLERY, 1);
  // Init starts over from the model, so the 2.5 that AddExtra put in is already gone. Subtracting
  // it once more in RemoveExtra would leave 3.5.
  d->Init(infantry_);
  d->RemoveExtra();
  EXPECT_FLOAT_EQ(d->softattack, 6.0f);
}

TEST_F(Divisions, AttachingNoneChangesNothing) {
  auto* d = New<CLandDivision>();
  d->Init(infantry_);
  const auto before = Values(*d);
  // The fixture has a single model for EXTRA_NONE, so index 1 also lies past the end of that
  // kind's list.
  d->AddExtra(EXTRA_NONE, 1);
  EXPECT_EQ(Values(*d), before);
  EXPECT_EQ(d->extra, EXTRA_NONE);
}

TEST_F(Divisions, DetachingTakesAwayWhatAttachingAdded) {
  CVXCountry& c = Make(3);
  auto* record = static_cast<CLandDivisionTemplate*>(c.FindUpgradeExtra(EXTRA_ANTI_TANK));
  record->hardattack = 2.0f;
  auto* d = New<CLandDivision>(&c);
  d->Init(infantry_);
  const auto before = Values(*d);
  d->AddExtra(EXTRA_ANTI_TANK, 0);
  // Anti-tank is kind 5: 3.75 from the model and 2 from the country's record make 5.75.
  EXPECT_FLOAT_EQ(d->hardattack, 0.75f * 5 + 2.0f);
  // From here the model and the record add up to 8.75, so amounts looked up again on detaching
  // would differ from the 5.75 that went in.
  record->hardattack = 5.0f;  // an upgrade while the brigade is attached
  d->RemoveExtra();
  EXPECT_EQ(Values(*d), before) << "the values do not drift";
}

// Random attach and detach sequences, drawn from the game's own seeded stream, leave every
// value as it was once the last brigade is gone.
TEST_F(Divisions, AnyAttachAndDetachSequenceLeavesTheValuesAsTheyWere) {
  CVXCountry& c = Make(5);
  // The remainder gives kinds divisible by 3 no upgrade, and the others 0.0625 or 0.125.
  for (int kind = 1; kind < BRIGADE_TYPE_COUNT; ++kind)
    c.FindUpgradeExtra(kind)->supplyconsumption = 0.0625f * static_cast<float>(kind % 3);
  // The fixed seed makes every run draw the same numbers, so a round named in a failure can be
  // repeated.
  vxsrand(20261u);
  for (int round = 0; round < 200; ++round) {
    auto* d = New<CLandDivision>(&c);
    d->Init(infantry_);
    // Must come before the values are saved, as it overwrites the speed Init gave. Starting at 0,
    // a brigade's -1 is cut off at 0; simply subtracting -1 afterwards would leave 1, so detaching
    // has to allow for the floor.
    d->maxspeed = static_cast<float>(vxrand() % 3);  // small, so the floor at 0 is reached
    const auto before = Values(*d);
    const int steps = 1 + vxrand() % 12;
    for (int s = 0; s < steps; ++s) {
      if (vxrand() % 3 == 0) {
        // May run with no brigade attached, which then has to change nothing.
        d->RemoveExtra();
      } else {
        const auto kind = static_cast<VLTDivisionExtra>(vxrand() % BRIGADE_TYPE_COUNT);
        // The index runs from 0 to 2 though the fixture holds two models per kind, so an index
        // past the end is drawn too. Kind 0 is EXTRA_NONE. Several attachments may follow one
        // another without a removal between them.
        d->AddExtra(kind, vxrand() % 3);
      }
      if (vxrand() % 4 == 0)  // the country's brigade upgrades change meanwhile
        c.FindUpgradeExtra(1 + vxrand() % 14)->morale += 0.25f;
    }
    // One call has to be enough however many brigades were attached in a row, so attaching over a
    // brigade must leave nothing of the earlier one behind.
    d->RemoveExtra();
    const auto after = Values(*d);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
      ASSERT_NEAR(after[i], before[i], 1e-4f) << "round " << round << " value " << i;
  }
}

// Adding a record and then subtracting it is not a round trip once the floor has been hit.
// Softattack goes 6 - 10 to 0 and then 0 + 10 to 10, not back to 6; morale has no floor and
// returns to 30 by way of -20.
TEST_F(Divisions, AddingAndSubtractingARecordFloorsAtZeroExceptMorale) {
  auto* d = New<CLandDivision>();
  d->Init(infantry_);
  CLandDivisionTemplate record;
  record.softattack = -10.0f;
  record.morale = -50.0f;
  record.defaultorganisation = 5.0f;
  d->AddLandDefinition(&record);
  EXPECT_FLOAT_EQ(d->softattack, 0.0f);
  EXPECT_FLOAT_EQ(d->morale, -20.0f);
  EXPECT_FLOAT_EQ(d->organisation, 35.0f) << "organisation takes the record's default";
  d->SubtractLandDefinition(&record);
  EXPECT_FLOAT_EQ(d->softattack, 10.0f);
  EXPECT_FLOAT_EQ(d->morale, 30.0f);
  d->AddLandDefinition(nullptr);
  EXPECT_FLOAT_EQ(d->softattack, 10.0f) << "a missing record changes nothing";
}

// Experience is held between 0 and 100: 3 - 5 gives 0 and 95 + 20 gives 100. Organisation has just
// the lower bound.
TEST_F(Divisions, ExperienceAndOrganisationStayInRange) {
  auto* d = New<CLandDivision>();
  d->experience = 3.0f;
  d->AddExperience(-5.0f);
  EXPECT_FLOAT_EQ(d->experience, 0.0f);
  d->experience = 95.0f;
  d->AddExperience(20.0f);
  EXPECT_FLOAT_EQ(d->experience, 100.0f);
  d->SetOrganisation(-1.0f);
  EXPECT_FLOAT_EQ(d->organisation, 0.0f);
  d->SetOrganisation(250.0f);
  EXPECT_FLOAT_EQ(d->organisation, 250.0f) << "no upper bound here";
}

TEST_F(Divisions, EventsChangeTheDivision) {
  CVXCountry& c = Make(3);
  auto* wing = New<CAirDivision>(&c);
  CVXRenameObjectEvent rename(_CVXEVT_RENAME_OBJECT_, NOID);
  // Nine bytes are the eight characters and the closing zero that GetName's text needs.
  std::memcpy(rename.GetBlock()->name, "1st Wing", 9);
  EXPECT_EQ(wing->Update(&rename), 0);
  EXPECT_STREQ(wing->GetName(), "1st Wing");
  CVXIntEvent activate(_CVXEVT_ACTIVATE_DIVISION_, NOID);
  activate.GetBlock()->value = 77;
  // A new wing may already be awake, so the flag is set by hand to make the change visible.
  wing->dormant = true;
  wing->Update(&activate);
  EXPECT_FALSE(wing->dormant);
  EXPECT_EQ(wing->location, 77);
  CVXGenericEvent lock(_CVXEVT_LOCK_DIVISION_, NOID);
  wing->Update(&lock);
  EXPECT_TRUE(wing->locked);
  // The same event unlocks again: it toggles the flag, so sending it twice cancels out.
  wing->Update(&lock);
  EXPECT_FALSE(wing->locked);
  CVXIdentityEvent target(_CVXEVT_SET_LAST_TARGET_, NOID);
  target.GetBlock()->object = CVXID(4712, 9);
  wing->Update(&target);
  EXPECT_EQ(wing->target, CVXID(4712, 9));
  // The wing keeps the id as given, and the look-up happens when the target is asked for. A caller
  // must therefore expect null even after a target was set.
  EXPECT_EQ(wing->GetLastTarget(), nullptr) << "no such division any more";

  CVXGenericEvent load(_CVXEVT_LOAD_NUKE_, NOID);
  c.m_Nukes = 0;
  wing->Update(&load);
  EXPECT_FALSE(wing->HasNuke()) << "no bomb in stock: nothing happens";
  c.m_Nukes = 1;
  // The bomb moves from the country's stock to the wing, and unloading moves it back, so the total
  // stays at 1.
  wing->Update(&load);
  EXPECT_TRUE(wing->HasNuke());
  EXPECT_EQ(c.m_Nukes, 0);
  CVXGenericEvent unload(_CVXEVT_UNLOAD_NUKE_, NOID);
  wing->Update(&unload);
  EXPECT_FALSE(wing->HasNuke());
  EXPECT_EQ(c.m_Nukes, 1);
  auto* ship = New<CNavalDivision>(&c);
  ship->Update(&load);
  EXPECT_EQ(c.m_Nukes, 1) << "only air divisions load bombs";
  CVXDivisionLossesEvent losses(_CVXEVT_DIVISION_LOSSES_, NOID);
  // The return value depends on the event: 3 for losses, against 0 for the rename above.
  EXPECT_EQ(ship->Update(&losses), 3);
}

TEST_F(Divisions, LandSpeedFollowsTheBrigadesCap) {
  auto* d = New<CLandDivision>();
  d->maxspeed = 6.0f;
  // A cap counts only while a brigade of its kind is attached: speed is 6 without artillery, then
  // the lower of 6 and 4.
  d->speed_cap_art = 4.0f;
  EXPECT_FLOAT_EQ(d->GetSpeed(), 6.0f);
  d->SetExtra(EXTRA_ARTILLERY, 0);
  EXPECT_FLOAT_EQ(d->GetSpeed(), 4.0f);
  d->maxspeed = 0.5f;
  // Speed has a lower limit of 1, which here wins over the division's own 0.5.
  EXPECT_FLOAT_EQ(d->GetSpeed(), 1.0f);
}
