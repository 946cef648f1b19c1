// The divisions: loading every unit model file of the generated data folder, beside reading the
// same files' bytes; and cost and supply queries over a pool of 10,000 divisions, beside a plain
// sum over an array of the same values.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/File.h"
#include "country/Country.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "military/MilitaryInstall.h"
#include "script/lexer.h"
#include "session/Global.h"

namespace {

// The flag goes up before the work, so the setup runs once and later calls return at the first
// test.
void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  SetDataPath();
  CLexer::InitTokens();
  InstallMilitaryLinks();
}

// Builds one path per entry of the two name tables, divisions first. The baseline takes this list
// before its timed loop, so building the paths is not counted.
std::vector<std::string> ModelFiles() {
  std::vector<std::string> files;
  for (const char* name : DivisionTypeNames)
    files.push_back(DataFilePath((std::string("db\\units\\divisions\\") + name + ".txt").c_str()));
  for (const char* name : BrigadeTypeNames)
    files.push_back(DataFilePath((std::string("db\\units\\brigades\\") + name + ".txt").c_str()));
  return files;
}

void UnitModels_Load(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    gGlobal.ReadUnitModels();
    benchmark::DoNotOptimize(gGlobal.m_DivisionTemplates[0].GetSize());
    // DeInit stands inside the timed loop, so the figure covers loading and tearing down together.
    gGlobal.DeInit();
  }
}
BENCHMARK(UnitModels_Load);

void UnitModels_BaselineReadBytes(benchmark::State& state) {
  Prepare();
  const std::vector<std::string> files = ModelFiles();
  for (auto _ : state) {
    size_t bytes = 0;
    for (const std::string& file : files) {
      // A file that cannot be opened yields an empty string and adds 0 bytes; the loop goes on
      // without an error.
      std::ifstream in(file, std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
      bytes += text.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(UnitModels_BaselineReadBytes);

constexpr int kPool = 10000;

// A country of the generated models and 10,000 divisions of every type, their costs worked once.
struct Pool {
  Pool() {
    Prepare();
    // UnitModels_Load ends each pass with DeInit, so the models are read again before
    // FindDivisionTemplate is asked for them.
    gGlobal.ReadUnitModels();
    // The world state's lists go before the world state does.
    std::atexit([] { gGlobal.DeInit(); });
    CVXCountry::InitCountryArray();
    owner = new CVXCountry;
    owner->Create(StaticID(ID_COUNTRY, 3));
    // The slot number is the same 3 as in the id given to Create.
    CVXCountry::_pCountry[3] = owner;
    for (int i = 0; i < kPool; ++i) {
      // The index spreads the pool over the types, models 0 to 2 and strengths 50 to 99: division
      // 157 gets model 1 (157 % 3) and strength 57 (50 + 157 % 50).
      const auto type = static_cast<VLTDivisionType>(i % DIVISION_TYPE_COUNT);
      CDivision* d = NewDivision(type);
      d->SetCountry(owner);
      d->Init(gGlobal.FindDivisionTemplate(type, i % 3));
      d->strength = static_cast<float>(50 + i % 50);
      // Called before m_ProductionCost is copied into costs; the returned value itself is not
      // used.
      d->GetProductionCost();
      divisions.push_back(d);
      costs.push_back(d->m_ProductionCost);
      supplies.push_back(d->supplyconsumption);
    }
  }
  CVXCountry* owner = nullptr;
  std::vector<CDivision*> divisions;
  std::vector<float> costs, supplies;
};

// Built on the first call and never deleted, so both query benchmarks share one pool. They call
// this before their timed loops, which keeps the building out of the figures.
Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

void DivisionQueries_CostAndSupply(benchmark::State& state) {
  Pool& pool = ThePool();
  for (auto _ : state) {
    float sum = 0.0f;
    for (CDivision* d : pool.divisions)
      sum += d->GetProductionCost() + d->GetSupplyConsumption() + d->GetCurrentSupplyConsumption();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kPool);
}
BENCHMARK(DivisionQueries_CostAndSupply);

void DivisionQueries_BaselineSum(benchmark::State& state) {
  Pool& pool = ThePool();
  for (auto _ : state) {
    float sum = 0.0f;
    // The supply value is added twice to match the two supply queries: three additions per
    // division in both loops, here over contiguous arrays instead of through pointers.
    for (int i = 0; i < kPool; ++i) sum += pool.costs[i] + pool.supplies[i] + pool.supplies[i];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kPool);
}
BENCHMARK(DivisionQueries_BaselineSum);

}  // namespace
