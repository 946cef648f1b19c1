// The diplomacies' compact copy of their records' flags and values, compared with the records
// themselves after every kind of change.
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DiplomacyFixture.h"

namespace {

using RecordCopyTest = DatedDiplomacyFixture;

// The flags of a record read one by one, as the copy is to hold them.
uint8_t FlagsRead(const CVXDipRelation& r) {
  // The bits are built from the record's own fields, never from what the diplomacy keeps, so a
  // stale copy can't agree with itself. With war and trade on, the result is RECORD_AT_WAR |
  // RECORD_TRADE. A flag added to the copy needs its line here, or the comparison fails as soon as
  // that flag is on.
  uint8_t flags = 0;
  if (r.m_bAtWar) flags |= CVXDiplomacy::RECORD_AT_WAR;
  if (r.m_bAllied) flags |= CVXDiplomacy::RECORD_ALLIED;
  if (r.m_bSameSide) flags |= CVXDiplomacy::RECORD_SAME_SIDE;
  if (r.m_bNonAggression) flags |= CVXDiplomacy::RECORD_NON_AGGRESSION;
  if (r.m_bAccess) flags |= CVXDiplomacy::RECORD_ACCESS;
  if (r.m_bDeclaringWar) flags |= CVXDiplomacy::RECORD_DECLARING_WAR;
  if (r.m_bTrade) flags |= CVXDiplomacy::RECORD_TRADE;
  return flags;
}

// Every record of every country against its copy; the first difference found.
std::string CopyDiffers() {
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    const CVXCountry* c = CVXCountry::Get(id);
    if (c == nullptr || c->m_pDiplomacy == nullptr) continue;
    const CVXDiplomacy& d = *c->m_pDiplomacy;
    // The records toward the country itself and toward ids without a country are compared too.
    for (int other = 0; other < COUNTRY_COUNT; ++other) {
      const CVXDipRelation& r = d.m_Relations[other];
      const std::string pair = std::to_string(id) + " -> " + std::to_string(other);
      if (d.RecordFlags(other) != FlagsRead(r)) return "flags of " + pair;
      // Bits are compared instead of floats: a NaN never equals itself and would be reported as a
      // difference, while -0 equals 0 and would hide one.
      if (std::bit_cast<uint32_t>(d.RecordValues()[other]) !=
          std::bit_cast<uint32_t>(float{r.m_Value}))
        return "value of " + pair;
      // The two getters are compared apart from the stored values, so a difference in how either
      // reads a value is found even where the stored bits agree.
      if (std::bit_cast<uint32_t>(d.RecordValue(other)) != std::bit_cast<uint32_t>(r.GetValue()))
        return "value read of " + pair;
    }
  }
  return "";
}

TEST_F(RecordCopyTest, TheCopyFollowsEveryChangeOfTheRecords) {
  struct SStep {
    const char* what;
    std::function<void()> change;
  };
  // The steps run in order on one world and keep their changes, so moving one can break a later
  // one: country 5 is deleted after an earlier step made it, and the last step needs 5 and 6.
  const std::vector<SStep> steps = {
      {"at war", [this] { Relation(1, 2).m_bAtWar = true; }},
      {"allied", [this] { Relation(1, 3).m_bAllied = true; }},
      {"same side", [this] { Relation(2, 3).m_bSameSide = true; }},
      {"a pact", [this] { Relation(3, 4).m_bNonAggression = true; }},
      {"access", [this] { Relation(4, 1).m_bAccess = true; }},
      {"access by its setter", [this] { Relation(4, 2).SetAccess(true); }},
      {"declaring war", [this] { Relation(2, 4).m_bDeclaringWar = true; }},
      {"trade", [this] { Relation(1, 4).m_bTrade = true; }},
      {"flags off again",
       [this] {
         // Each of these was switched on by a step above; a copy that only ever adds bits would
         // fail here.
         Relation(1, 2).m_bAtWar = false;
         Relation(4, 1).m_bAccess = false;
         Relation(1, 4).m_bTrade = false;
       }},
      {"a value", [this] { Relation(1, 2).m_Value = 35.5f; }},
      {"a value out of range", [this] { Relation(2, 1).m_Value = 512.0f; }},
      {"a value by its setter", [this] { Relation(3, 1).SetValue(-300.0f); }},
      {"a -0 and a NaN",
       [this] {
         Relation(3, 2).m_Value = -0.0f;
         Relation(4, 3).m_Value = std::nanf("");
       }},
      {"a value written quietly",
       [] { CVXCountry::Get(2)->m_pDiplomacy->SetValueQuietly(4, 9.0f); }},
      {"a record copied over another", [this] { Relation(4, 4) = Relation(1, 3); }},
      {"a record copied over one of another country", [this] { Relation(3, 1) = Relation(2, 4); }},
      {"a record tied anew", [this] { Relation(1, 3).Init(3); }},
      {"a diplomacy initialised", [] { CVXCountry::Get(2)->m_pDiplomacy->Init(); }},
      {"the derived flags rebuilt from an alliance",
       [this] {
         // One SetFlags call leaves nine records allied: each of the three members toward all
         // three, itself included.
         Alliance({1, 2, 4});
         CVXDipRelation::SetFlags();
       }},
      {"a country made", [this] { MakeCountry(5); }},
      {"a country loaded from another's block",
       [this] {
         Relation(1, 2).m_bTrade = true;
         Relation(1, 2).m_Value = 12.5f;
         CVXCountry& loaded = MakeCountry(6);
         BlockParser parser(BlockBytes(CVXCountry::Get(1)->m_pDiplomacy->GetScript()));
         EXPECT_EQ(loaded.m_pDiplomacy->ParseFields(*parser), 0);
         // The copy would also match if nothing had been loaded, so the loaded value is checked
         // itself.
         EXPECT_EQ(Relation(6, 2).m_Value, 12.5f);
       }},
      {"a country gone and made again",
       [this] {
         // Values unlike a new record's, so that anything left over from the deleted country would
         // show.
         Relation(5, 1).m_bAtWar = true;
         Relation(5, 1).m_Value = -80.0f;
         Queue().Delete(CVXCountry::Get(5));
         // A failed ASSERT leaves only this lambda; the steps after it still run.
         ASSERT_EQ(CVXCountry::Get(5), nullptr);
         MakeCountry(5);
         EXPECT_FALSE(Relation(5, 1).m_bAtWar);
       }},
      {"the day's walks",
       [this] {
         Relation(3, 4).m_Value = 60.0f;
         for (int id : {1, 2, 3, 4, 5, 6}) CVXCountry::Get(id)->MakeJealousNeighbours();
       }},
  };
  for (const SStep& step : steps) {
    step.change();
    EXPECT_EQ(CopyDiffers(), "") << step.what;
  }
}

// The rounds read the copy: a war is refused for each flag that refuses it, and for no other.
TEST_F(RecordCopyTest, EachFlagThatRefusesAWarIsCopied) {
  CVXCountry& c = *CVXCountry::Get(1);
  // Taken once, before any flag changes, so a refusal below can't come from newer facts.
  const CVXCountry::SWarFacts facts = c.GetWarFacts();
  // Without a war allowed at the start, the refusals below would prove nothing.
  ASSERT_TRUE(c.CanDeclareWarIn(2, facts));
  const std::vector<std::pair<const char*, std::function<void(bool)>>> flags = {
      {"at war", [this](bool on) { Relation(1, 2).m_bAtWar = on; }},
      {"allied", [this](bool on) { Relation(1, 2).m_bAllied = on; }},
      {"same side", [this](bool on) { Relation(1, 2).m_bSameSide = on; }},
      {"a pact", [this](bool on) { Relation(1, 2).m_bNonAggression = on; }},
      {"access", [this](bool on) { Relation(1, 2).m_bAccess = on; }},
      {"declaring war", [this](bool on) { Relation(1, 2).m_bDeclaringWar = on; }},
  };
  for (const auto& [what, set] : flags) {
    set(true);
    EXPECT_FALSE(c.CanDeclareWarIn(2, facts)) << what;
    EXPECT_FALSE(c.CanWeDeclareWar(2, false)) << what;
    set(false);
    // The war must be allowed again, or a flag left on would cause the next one's refusal.
    EXPECT_TRUE(c.CanDeclareWarIn(2, facts)) << what;
  }
  // Trade is held in the copy like the others, but must not block a war.
  Relation(1, 2).m_bTrade = true;
  EXPECT_TRUE(c.CanDeclareWarIn(2, facts)) << "trade refuses no war";
  EXPECT_TRUE(c.CanWeDeclareWar(2, false));
}

}  // namespace
