#pragma once
// A world of a few countries for the country tests: the array emptied before and after each test,
// every control kind computer, and the countries made as the tests ask.
#include <gtest/gtest.h>

#include "country/Country.h"
#include "country/CountryInstall.h"
#include "politics/Diplomacy.h"
#include "session/WorldLinks.h"

extern CVXObjectList* gpGameQ;

class CountryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallCountryLinks();
    savedLinks_ = gWorldLinks;
    CVXCountry::InitCountryArray();
    for (auto& control : gCountryControl) control = CONTROL_COMPUTER;
    gCountryControl[REBEL_COUNTRY] = CONTROL_REBELS;
    gCountryControl[ALIENS_COUNTRY] = CONTROL_ALIENS;
    gpGameQ = &Queue();
  }

  void TearDown() override {
    while (!Queue().IsEmpty()) Queue().Delete(Queue().Head().Get());
    CVXCountry::InitCountryArray();
    gWorldLinks = savedLinks_;
    gpGameQ = nullptr;
    for (auto& control : gCountryControl) control = CONTROL_COMPUTER;
  }

  // The game's object list of the tests: it owns the countries made.
  static CVXObjectList& Queue() {
    static CVXObjectList queue;
    return queue;
  }

  // A plain country made for the id (control kind remote, so that no other class is asked for).
  CVXCountry& Make(int id) {
    gCountryControl[id] = CONTROL_REMOTE;
    CVXCountry::ConstructCountry(id);
    CVXCountry* country = CVXCountry::Get(id);
    EXPECT_NE(country, nullptr);
    return *country;
  }

  CVXDipRelation& Relation(int from, int to) {
    return *CVXCountry::Get(from)->m_pDiplomacy->GetRelation(to);
  }

 private:
  CWorldLinks savedLinks_;
};
