#pragma once
// A world for the leader and unit block tests: a few countries and the province slots, the id
// registries afresh, and blocks read from text into the game's own objects and written back as
// text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "core/Identity.h"
#include "map/MapTypes.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "savefiles/KeptStatements.h"
#include "savefiles/SaveBlocks.h"
#include "script/ScriptLinks.h"
#include "session/ScenarioInformation.h"
#include "session/Scheduler.h"
#include "session/timer.h"
#include "tests/military/MilitaryFixture.h"
#include "tests/script/TreeReader.h"

class SavedObjects : public MilitaryFixture {
 protected:
  static constexpr int kPortugal = 5;  // "POR"
  static constexpr int kSpain = 8;     // "SPA"

  void SetUp() override {
    MilitaryFixture::SetUp();
    CLexer::InitTokens();
    savedScript_ = gScriptLinks;
    CIdentity::TotalInit(NOID, 0);
    InstallSaveLinks();
    gGlobal.m_pScenarioInformation = &header_;
    header_.m_Saved = true;
    owner_ = &Make(kPortugal);
  }

  void TearDown() override {
    for (CVXCountry* country : {CVXCountry::Get(kPortugal), CVXCountry::Get(kSpain)}) {
      if (country == nullptr) continue;
      for (auto it = country->m_Units.Head(); !it.IsNone(); it = it.Next()) {
        it.Get()->isBeingDeleted = true;
        units_.push_back(it.Get());
      }
      country->m_Units.RemoveAll();
      country->m_Leaders.RemoveAll();
    }
    std::set<CVXUnit*> set(units_.begin(), units_.end());
    std::vector<CVXUnit*> all(set.begin(), set.end());
    // An air unit takes the armies it carries down with it: those go first.
    std::stable_partition(all.begin(), all.end(), [](CVXUnit* unit) {
      auto* army = dynamic_cast<CVXLandUnit*>(unit);
      return army != nullptr && army->carryingAir != nullptr;
    });
    for (CVXUnit* unit : all) delete unit;
    units_.clear();
    for (auto it = gGlobal.m_Leaders.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    gGlobal.m_Leaders.RemoveAll();
    ClearKeptStatements();
    gEventScheduler.EmptyExternalList();
    gEventScheduler.Erase();
    delete gpTimer;
    gpTimer = nullptr;
    gGlobal.m_pScenarioInformation = nullptr;
    gScriptLinks = savedScript_;
    MilitaryFixture::TearDown();
    CIdentity::TotalCleanup();
  }

  // The game's date: the first hour of the year.
  static void SetDate(int year) {
    if (gpTimer == nullptr) gpTimer = new CVXTimer(15);
    CDate date{};
    date.year = static_cast<int16_t>(year);
    gpTimer->SetDate(date);
  }

  // A parser over the text, which stays open for the test.
  CVXParser& Parser(const std::string& text) {
    std::FILE* stream = std::tmpfile();
    std::fputs(text.c_str(), stream);
    std::rewind(stream);
    parsers_.emplace_back(std::make_unique<CVXParser>(new CLexer(stream, "block")));
    parsers_.back()->SetCurrentCountry(owner_);
    return *parsers_.back();
  }

  // A unit of the kind read from the body of its block (after its "{"), owned by the fixture.
  template <class Kind>
  Kind& ReadUnit(const std::string& body, CVXCountry* country = nullptr) {
    auto* unit = new Kind;
    units_.push_back(unit);
    unit->SetCountry(country ? country : owner_);
    CVXParser& parser = Parser(body);
    lastAnswer_ = ReadUnitBlock(*unit, parser);
    // As the country block's reader does after the block.
    unit->SetNotUnderDevelopment();
    return *unit;
  }

  // The statements of the text read as a country block's (after its tag) into the country.
  void ReadCountryStatements(const std::string& text, CVXCountry& country) {
    CVXParser& parser = Parser(text);
    parser.SetCurrentCountry(&country);
    while (parser.ParseSimpleStatement() == PARSE_STATEMENT)
      CountryKeyEntry(parser.GetKey().type)->Read(country, parser);
  }

  // The country's statements of the keys as its block writes them.
  static std::string WrittenKeys(const CVXCountry& country,
                                 std::initializer_list<CVXTokenType> keys) {
    CLSList* block = new CLSList;
    for (CVXTokenType key : keys) CountryKeyEntry(key)->Write(country, block);
    TreeHolder tree(block);
    return Squashed(WrittenBytes(tree.root, 1));
  }

  static std::string Written(CLScript* script) {
    TreeHolder tree(script);
    return Squashed(WrittenBytes(tree.root, 1));
  }
  // The body of a written block, as a reader is handed it.
  static std::string Body(const std::string& text) { return text.substr(text.find('{') + 1); }
  // The text with every run of blanks and line ends made one blank.
  static std::string Squashed(const std::string& text) {
    std::string out;
    for (char c : text) {
      const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
      if (blank && (out.empty() || out.back() == ' ')) continue;
      out += blank ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }

  template <class Read>
  static std::string RefusalOf(Read read) {
    try {
      read();
    } catch (const CReleaseAssertion& refused) {
      return refused.what();
    }
    return "";
  }

  CVXScenarioInformation header_;
  CVXCountry* owner_ = nullptr;
  int lastAnswer_ = 0;
  std::vector<CVXUnit*> units_;

 private:
  std::vector<std::unique_ptr<CVXParser>> parsers_;
  CScriptLinks savedScript_;
};
