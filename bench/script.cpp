// Lexing and parsing throughput of a scenario-sized script, beside a plain sum over the same
// bytes in memory, so the ratio to the memory-bound limit shows in one run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/Debug.h"
#include "core/List.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "script/lexer.h"

namespace {

// About 3 MB in the shape of a scenario: provinces, then countries with nested blocks, lists,
// dates, quoted names and comments.
const std::string& Scenario() {
  static const std::string text = [] {
    std::string s =
        "name = \"Benchmark\" saved = GER header = { startyear = 1936 endyear = 1948 }\n";
    char line[512];
    for (int p = 1; p < 2600; ++p) {
      std::snprintf(line, sizeof line,
                    "province = { id = %d infra = 0.%04d ic = %d terrain = \"plains\" # comment\n"
                    "  date = { year = 1936 month = march day = %d hour = 0 } }\n",
                    p, p, p % 7, p % 30);
      s += line;
    }
    for (int c = 0; s.size() < 3u << 20; ++c) {
      std::snprintf(
          line, sizeof line,
          "country = { tag = GER money = %d.5000 capital = %d\n"
          "  ownedprovinces = { 1 2 3 4 5 6 7 8 9 10 11 12 }\n"
          "  landunit = { id = { type = 4712 id = %d } name = \"Armee %d\" location = 5\n"
          "    division = { id = { type = 4712 id = %d } strength = 100 type = infantry } } }\n",
          c, c % 2600, c, c, c + 1);
      s += line;
    }
    return s;
  }();
  return text;
}

std::FILE* Open(const std::string& text) {
  return fmemopen(const_cast<char*>(text.data()), text.size(), "r");
}

// Reads a block's statements and lists to its "}", as the game's block readers do.
int ReadBlock(CVXParser& parser) {
  for (;;) {
    int result = parser.ParseSimpleStatement();
    if (result == PARSE_DONE) {
      parser.GetLexer()->getTok();
      return 0;
    }
    if (result != PARSE_STATEMENT) return result;
    if (parser.GetValue().type != TOK_LBRACE) continue;
    if (parser.GetKey().type == KW_OWNEDPROVINCES) {
      CList<int> provinces;
      parser.ParseListValues(provinces);
    } else {
      ReadBlock(parser);
    }
  }
}

// The memory-bound limit: a sum over the buffer's bytes, as fast as memory allows.
void Script_BaselineMemorySum(benchmark::State& state) {
  const std::string& text = Scenario();
  for (auto _ : state) {
    uint64_t sum = 0;
    for (unsigned char c : text) sum += c;
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}

void Script_Lexing(benchmark::State& state) {
  CLexer::InitTokens();
  const std::string& text = Scenario();
  for (auto _ : state) {
    CLexer lexer(Open(text), "bench");
    int tokens = 0;
    while (lexer.getTok()) ++tokens;
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}

void Script_Parsing(benchmark::State& state) {
  CLexer::InitTokens();
  const CScriptLinks saved = gScriptLinks;
  gScriptLinks = CScriptLinks();
  gScriptLinks.TagToID = [](const char*) { return 3; };
  gScriptLinks.ReadCountry = [](CVXParser& parser, int) { ReadBlock(parser); };
  gScriptLinks.ReadProvince = [](CVXParser& parser, int) { ReadBlock(parser); };
  gScriptLinks.ReadHeader = ReadBlock;
  const std::string& text = Scenario();
  for (auto _ : state) {
    CVXParser parser(new CLexer(Open(text), "bench"));
    benchmark::DoNotOptimize(parser.Parse());
  }
  gScriptLinks = saved;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(Script_BaselineMemorySum)->Unit(benchmark::kMillisecond);
BENCHMARK(Script_Lexing)->Unit(benchmark::kMillisecond);
BENCHMARK(Script_Parsing)->Unit(benchmark::kMillisecond);
