#pragma once
// A world for the division tests: a few countries, the province slots, and small models made in
// code with values easy to work by hand.
#include <gtest/gtest.h>

#include <vector>

#include "country/CountryEconomy.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "military/MilitaryInstall.h"
#include "session/Global.h"
#include "session/WorldLinks.h"
#include "tests/country/CountryFixture.h"

class MilitaryFixture : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    savedMilitary_ = gWorldLinks;
    savedSession_ = gWorldLinks;
    savedEconomy_ = gWorldLinks;
    savedMap_ = gWorldLinks;
    InstallMilitaryLinks();
    CGameMapProvince::AllocateProvinces();
    ClearModels();
  }

  void TearDown() override {
    for (CDivision* d : made_) delete d;
    made_.clear();
    ClearModels();
    CGameMapProvince::FreeProvinces();
    gWorldLinks = savedMilitary_;
    gWorldLinks = savedSession_;
    gWorldLinks = savedEconomy_;
    gWorldLinks = savedMap_;
    CountryFixture::TearDown();
  }

  static void ClearModels() {
    for (auto& list : gGlobal.m_DivisionTemplates) {
      for (auto it = list.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
      list.RemoveAll();
    }
    for (auto& list : gGlobal.m_BrigadeTemplates) {
      for (auto it = list.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
      list.RemoveAll();
    }
  }

  // Adds a model to a type's list, numbered as the loader numbers it.
  template <class Kind>
  static Kind* AddModel(int type) {
    auto* model = new Kind;
    model->type = static_cast<VLTDivisionType>(type);
    model->model = gGlobal.m_DivisionTemplates[type].GetSize();
    gGlobal.m_DivisionTemplates[type].AddTail(model);
    return model;
  }
  template <class Kind>
  static Kind* AddBrigade(int kind) {
    auto* model = new Kind;
    gGlobal.m_BrigadeTemplates[kind].AddTail(model);
    return model;
  }

  // A new division owned by the fixture.
  template <class Kind>
  Kind* New(CVXCountry* owner = nullptr) {
    auto* d = new Kind;
    d->SetCountry(owner);
    made_.push_back(d);
    return d;
  }

  static CProvince& P(int id) { return *CProvince::GetProvince(id); }

 private:
  std::vector<CDivision*> made_;
  CWorldLinks savedMilitary_;
  CWorldLinks savedSession_;
  CWorldLinks savedEconomy_;
  CWorldLinks savedMap_;
};
