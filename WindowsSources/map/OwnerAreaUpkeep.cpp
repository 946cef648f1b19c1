// Land owner areas follow a change of controller: the province leaves the old controller's area
// (which may vanish or fall apart) and joins, and may merge, areas of the new controller.
#include <algorithm>
#include <vector>

#include "country/Country.h"
#include "map/CountryView.h"
#include "map/MapLinks.h"
#include "map/OwnerArea.h"
#include "map/PathLinks.h"
#include "map/Province.h"

namespace {

// Takes the entry for gone out of holder's neighbour list, telling nobody.
void TakeOut(CVXOwnerArea& holder, CVXOwnerArea& gone) {
  auto it = holder.GetNeighbors().Find(gone);
  if (it.IsNone()) return;
  CVXNeighborArea* entry = *it;
  holder.GetNeighbors().Remove(it);
  delete entry;
}

void AreaRemoved(CVXOwnerArea& area) {
  if (gPathLinks.NotifyAreaRemoved)
    gPathLinks.NotifyAreaRemoved(area);
  else
    ReportNotBuilt("NotifyAreaRemoved");
}

CVXLandArea* LandOf(CProvince& p) {
  return p.GetOwnerArea() != nullptr ? p.GetOwnerArea()->GetLandArea() : nullptr;
}

void UpdateSuppliers(CVXOwnerArea& area) {
  for (auto it = area.GetProvinces().Head(); !it.IsNone(); it = it.Next())
    if ((*it)->IsLand()) (*it)->UpdateSupplierProvince();
}

}  // namespace

void CVXLandArea::NotifyOwnerChanged(CProvince& p, CVXCountry* newC, CVXCountry* oldC) {
  CVXLandArea* l = oldC != nullptr ? LandOf(p) : nullptr;
  if (newC == oldC && l != nullptr) return;
  const int count = p.GetUsableNeighborCount();
  if (oldC != nullptr && l != nullptr) {
    for (int i = 0; i < count; ++i) {
      CProvince* n = p.GetNeighbor(i);
      CVXOwnerArea* a = n ? n->GetOwnerArea() : nullptr;
      if (a != nullptr && a != l) {
        l->ModifyNeighborCount(*a, -1);
        a->ModifyNeighborCount(*l, -1);
      }
    }
    l->RemoveProvince(p);
    p.SetOwnerArea(nullptr);
    if (l->GetProvinces().IsEmpty()) {
      for (auto it = l->GetNeighbors().Head(); !it.IsNone(); it = it.Next())
        TakeOut(*(*it)->area, *l);
      for (int id = 1; id < PROVINCE_ROWS; ++id)
        if (CVXOwnerArea* a = CProvince::GetProvince(id)->GetOwnerArea()) TakeOut(*a, *l);
      for (int c = 0; c < MAP_COUNTRY_COUNT; ++c) {
        CVXCountry* country = MapCountry::Get(c);
        if (country == nullptr) continue;
        for (auto it = MapCountry::LandAreas(*country).Head(); !it.IsNone(); it = it.Next())
          TakeOut(**it, *l);
      }
      MapCountry::RemoveLandArea(*oldC, *l);
      AreaRemoved(*l);
      delete l;
    } else if (l->GetProvinces().GetSize() > 1) {
      l->TrySplit(p, *oldC);
      l->CalculateBestPort();
    }
  }
  if (newC == nullptr) {
    p.SetOwnerArea(nullptr);
    return;
  }
  CVXLandArea* k = nullptr;
  for (int i = 0; i < count; ++i) {
    CProvince* n = p.GetNeighbor(i);
    if (n == nullptr || n->GetController() != newC) continue;
    CVXLandArea* a = LandOf(*n);
    if (a == nullptr) continue;
    if (k == nullptr || a == k) {
      k = a;
      continue;
    }
    CVXLandArea* x = a->GetProvinces().GetSize() > k->GetProvinces().GetSize() ? a : k;
    CVXLandArea* y = x == a ? k : a;
    x->Join(*y);
    for (auto it = x->GetNeighbors().Head(); !it.IsNone();) {
      auto next = it.Next();
      CVXNeighborArea* e = *it;
      TakeOut(*e->area, *y);
      if (e->area == y) {
        x->GetNeighbors().Remove(it);
        delete e;
      }
      it = next;
    }
    MapCountry::RemoveLandArea(*newC, *y);
    AreaRemoved(*y);
    delete y;
    UpdateSuppliers(*x);
    k = x;
  }
  const bool made = k == nullptr;
  if (made) k = new CVXLandArea;
  k->AddProvince(p);
  k->CalculateBestPort();
  p.SetOwnerArea(k);
  for (int i = 0; i < count; ++i) {
    CProvince* n = p.GetNeighbor(i);
    CVXOwnerArea* a = n ? n->GetOwnerArea() : nullptr;
    if (a != nullptr && a != k) {
      k->ModifyNeighborCount(*a, +1);
      a->ModifyNeighborCount(*k, +1);
    }
  }
  if (k->GetProvinces().GetSize() == 1) MapCountry::AddLandArea(*newC, *k);
  k->CalculateBestPort();
}

// The provinces left in the area are flooded again from the lost province's neighbours, so every
// connected part becomes an area of its own: an area is always one connected group (the same
// groups a rebuild from scratch finds), even where a part still touches the lost province only
// through a long way round.
void CVXLandArea::TrySplit(CProvince& lost, CVXCountry& c) {
  std::vector<CProvince*> members;
  for (auto it = _Provinces.Head(); !it.IsNone(); it = it.Next()) members.push_back(*it);
  for (CProvince* m : members) m->SetOwnerArea(nullptr);
  _Provinces.RemoveAll();
  std::vector<CProvince*> seeds;
  for (int i = 0; i < lost.GetUsableNeighborCount(); ++i) {
    CProvince* n = lost.GetNeighbor(i);
    if (n != nullptr && n->GetController() == &c &&
        std::find(members.begin(), members.end(), n) != members.end())
      seeds.push_back(n);
  }
  seeds.insert(seeds.end(), members.begin(), members.end());
  std::vector<CVXLandArea*> parts;
  for (CProvince* seed : seeds) {
    if (seed->GetOwnerArea() != nullptr) continue;
    CVXLandArea* part = parts.empty() ? this : new CVXLandArea;
    part->BuildArea(*seed);
    parts.push_back(part);
  }
  if (parts.size() < 2) {
    CalculateBestPort();
    return;
  }
  // The contacts of the whole are counted again, part by part, on both sides.
  std::vector<CVXOwnerArea*> others;
  for (auto it = _Neighbors.Head(); !it.IsNone(); it = it.Next()) {
    others.push_back((*it)->area);
    TakeOut(*(*it)->area, *this);
  }
  _Neighbors.DeleteAll();
  for (CVXLandArea* part : parts) {
    for (auto it = part->_Provinces.Head(); !it.IsNone(); it = it.Next()) {
      CProvince* p = *it;
      for (int i = 0; i < p->GetUsableNeighborCount(); ++i) {
        CProvince* n = p->GetNeighbor(i);
        CVXOwnerArea* a = n ? n->GetOwnerArea() : nullptr;
        if (a != nullptr && a != part) part->ModifyNeighborCount(*a, +1);
      }
    }
  }
  std::sort(others.begin(), others.end());
  for (CVXLandArea* part : parts)
    for (auto it = part->_Neighbors.Head(); !it.IsNone(); it = it.Next())
      if (std::find(parts.begin(), parts.end(), (*it)->area) == parts.end())
        others.push_back((*it)->area);
  std::sort(others.begin(), others.end());
  others.erase(std::unique(others.begin(), others.end()), others.end());
  for (CVXOwnerArea* other : others) {
    if (std::find(parts.begin(), parts.end(), other) != parts.end()) continue;
    std::vector<int> counts(parts.size(), 0);
    for (auto it = other->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
      CProvince* p = *it;
      for (int i = 0; i < p->GetUsableNeighborCount(); ++i) {
        CProvince* n = p->GetNeighbor(i);
        CVXOwnerArea* a = n ? n->GetOwnerArea() : nullptr;
        auto at = std::find(parts.begin(), parts.end(), a);
        if (at != parts.end()) ++counts[at - parts.begin()];
      }
    }
    for (size_t k = 0; k < parts.size(); ++k)
      if (counts[k] > 0) other->ModifyNeighborCount(*parts[k], counts[k]);
  }
  for (size_t k = 1; k < parts.size(); ++k) {
    UpdateSuppliers(*parts[k]);
    MapCountry::AddLandArea(c, *parts[k]);
  }
}

void CVXLandArea::Spread(CVXLandArea& t, CProvince& n, CVXCountry& c) {
  if (&t != this) {
    RemoveProvince(n);
    t.AddProvince(n);
  }
  n.SetOwnerArea(&t);
  t.CalculateBestPort();
  for (int i = 0; i < n.GetUsableNeighborCount(); ++i) {
    CProvince* m = n.GetNeighbor(i);
    if (m == nullptr) continue;
    CVXOwnerArea* a = m->GetOwnerArea();
    if (a != nullptr) {
      if (&t != this && a != &t) {
        t.ModifyNeighborCount(*a, +1);
        a->ModifyNeighborCount(t, +1);
        a->CalculateBestPort();
      }
    } else if (m->GetController() == &c && m->IsOffMap()) {
      Spread(t, *m, c);
    }
  }
}

void CVXLandArea::Join(CVXLandArea& y) {
  for (auto it = y._Provinces.Head(); !it.IsNone(); it = it.Next()) {
    AddProvince(**it);
    (*it)->SetOwnerArea(this);
  }
  y._Provinces.RemoveAll();
  for (auto it = y._Neighbors.Head(); !it.IsNone(); it = it.Next()) {
    CVXNeighborArea* e = *it;
    if (e->area == this) continue;
    ModifyNeighborCount(*e->area, e->count);
    auto f = e->area->GetNeighbors().Find(y);
    const int back = f.IsNone() ? 0 : (*f)->count;
    e->area->ModifyNeighborCount(*this, back);
    e->area->ModifyNeighborCount(y, -back);
  }
  y._Neighbors.DeleteAll();
  y.CalculateBestPort();
}
