// Country predicates asked per second over every pair of existing countries: friend, enemy and
// civil war, beside the same questions answered from a plain flag matrix.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/VXObjectList.h"
#include "country/Country.h"
#include "country/CountryInstall.h"
#include "politics/Diplomacy.h"

extern CVXObjectList* gpGameQ;

namespace {

// Every id a country, every fifth pair at war, every seventh pair on one side.
void BuildWorld() {
  InstallCountryLinks();
  static CVXObjectList queue;
  gpGameQ = &queue;
  CVXCountry::InitCountryArray();
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    gCountryControl[id] = CONTROL_REMOTE;
    CVXCountry::ConstructCountry(id);
  }
  for (int a = 0; a < COUNTRY_COUNT; ++a)
    for (int b = 0; b < COUNTRY_COUNT; ++b) {
      CVXDipRelation* relation = CVXCountry::Get(a)->m_pDiplomacy->GetRelation(b);
      relation->m_bAtWar = (a + b) % 5 == 0 && a != b;
      relation->m_bSameSide = (a * b) % 7 == 0;
    }
}

void CountryPairs_Predicates(benchmark::State& state) {
  static bool built = false;
  if (!built) {
    BuildWorld();
    built = true;
  }
  long answers = 0;
  for (auto _ : state) {
    for (int a = 0; a < COUNTRY_COUNT; ++a) {
      const CVXCountry* country = CVXCountry::Get(a);
      for (int b = 0; b < COUNTRY_COUNT; ++b)
        answers += country->IsFriend(b) + country->IsEnemy(b) + country->HasCivilWar(b);
    }
  }
  benchmark::DoNotOptimize(answers);
  state.SetItemsProcessed(state.iterations() * COUNTRY_COUNT * COUNTRY_COUNT * 3);
}
BENCHMARK(CountryPairs_Predicates);

// The baseline: the same three questions from flags in a vector.
void CountryPairs_BaselineFlagMatrix(benchmark::State& state) {
  std::vector<unsigned char> atWar(COUNTRY_COUNT * COUNTRY_COUNT), sameSide(atWar.size()),
      civil(atWar.size());
  for (int a = 0; a < COUNTRY_COUNT; ++a)
    for (int b = 0; b < COUNTRY_COUNT; ++b) {
      atWar[a * COUNTRY_COUNT + b] = (a + b) % 5 == 0 && a != b;
      sameSide[a * COUNTRY_COUNT + b] = (a * b) % 7 == 0 || a == b;
    }
  long answers = 0;
  for (auto _ : state) {
    for (int a = 0; a < COUNTRY_COUNT; ++a)
      for (int b = 0; b < COUNTRY_COUNT; ++b) {
        const size_t i = static_cast<size_t>(a) * COUNTRY_COUNT + b;
        answers += sameSide[i] + atWar[i] + civil[i];
      }
    benchmark::DoNotOptimize(answers);
  }
  state.SetItemsProcessed(state.iterations() * COUNTRY_COUNT * COUNTRY_COUNT * 3);
}
BENCHMARK(CountryPairs_BaselineFlagMatrix);

}  // namespace
