#pragma once
// Helpers of the politics tests: parsers over text in memory, the registries made fresh for each
// test, and a world of countries with real domestic policies.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../country/CountryFixture.h"
#include "../script/ScriptTestSupport.h"
#include "core/Debug.h"
#include "core/Identity.h"
#include "country/CountryEconomy.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "script/lexer.h"
#include "session/Game.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

// A parser over a copy of the text.
using TextParser = MemoryParser;

// The text with every run of blanks and line breaks made one blank: what a block says, apart from
// how the writer lays it out.
inline std::string Compact(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (blank) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The text of a block after its opening brace, as a block reader is handed it.
inline std::string Inside(const std::string& block) {
  const size_t brace = block.find('{');
  return brace == std::string::npos ? block : block.substr(brace + 1);
}

// Fresh registries and the keyword index for every test; the clock at a date of its choice.
class PoliticsTest : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    CLexer::InitTokens();
    CIdentity::TotalInit(NOID, 0);
    savedEconomy_ = gWorldLinks;
    savedSession_ = gWorldLinks;
    savedTimer_ = gpTimer;
    gpTimer = &timer_;
    SetDate(1936, 0, 0);
  }
  void TearDown() override {
    // What the handlers sent to other machines: there are none here.
    gEventScheduler.EmptyExternalList();
    gpTimer = savedTimer_;
    gWorldLinks = savedEconomy_;
    gWorldLinks = savedSession_;
    CountryFixture::TearDown();
  }
  void SetDate(int year, int month, int day) {
    CDate date{};
    date.year = static_cast<int16_t>(year);
    date.month = static_cast<int8_t>(month);
    date.day = static_cast<int8_t>(day);
    timer_.SetDate(date);
  }

 private:
  CVXTimer timer_{15};
  CVXTimer* savedTimer_ = nullptr;
  CWorldLinks savedEconomy_;
  CWorldLinks savedSession_;
};

#include <initializer_list>
#include <utility>

#include "script/ExcelParse.h"
#include "script/NewText.h"

// Adds texts to the text database (a key already there keeps its text).
inline void AddTexts(std::initializer_list<std::pair<const char*, const char*>> texts) {
  std::string table;
  for (const auto& [key, text] : texts) {
    table += key;
    for (int language = 0; language < 10; ++language) table += std::string(";") + text;
    table += ";X\r\n";
  }
  std::FILE* stream = ::fmemopen(table.data(), table.size(), "r");
  CExcelParse parse(stream);
  TextStrings.ParseTable(parse, 0);
}

#include "tests/session/QuietSession.h"

// A running session on the host (or, with host unset, on a client), whose players all count as
// the host's own, for the servers' checks.
struct FakeSession : QuietSession {
  FakeSession() { hostPlayer = true; }
};
