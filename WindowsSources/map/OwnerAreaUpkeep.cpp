// Land owner areas follow a change of controller: the province leaves the old controller's area
// (which may vanish or fall apart) and joins, and may merge, areas of the new controller.
#include <algorithm>
#include <vector>

#include "ai/AIRouter.h"
#include "core/NotBuilt.h"
#include "country/Country.h"
#include "map/CountryView.h"
#include "map/OwnerArea.h"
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

void AreaRemoved(CVXOwnerArea& area) { CAIRouter::NotifyAreaRemoved(area); }

// An area left without provinces leaves every neighbour list and its country's, and goes.
void Dissolve(CVXLandArea& l, CVXCountry& owner) {
  for (auto it = l.GetNeighbors().Head(); !it.IsNone(); it = it.Next()) TakeOut(*(*it)->area, l);
  for (int id = 1; id < PROVINCE_ROWS; ++id)
    if (CVXOwnerArea* a = CProvince::GetProvince(id)->GetOwnerArea()) TakeOut(*a, l);
  for (int c = 0; c < MAP_COUNTRY_COUNT; ++c) {
    CVXCountry* country = MapCountry::Get(c);
    if (country == nullptr) continue;
    for (auto it = MapCountry::LandAreas(*country).Head(); !it.IsNone(); it = it.Next())
      TakeOut(**it, l);
  }
  MapCountry::RemoveLandArea(owner, l);
  AreaRemoved(l);
  delete &l;
}

CVXLandArea* LandOf(CProvince& p) {
  return p.GetOwnerArea() != nullptr ? p.GetOwnerArea()->GetLandArea() : nullptr;
}

void UpdateSuppliers(CVXOwnerArea& area) {
  for (auto it = area.GetProvinces().Head(); !it.IsNone(); it = it.Next())
    if ((*it)->IsLand()) (*it)->UpdateSupplierProvince();
}

using Contacts = std::vector<std::pair<CVXOwnerArea*, int>>;

void Bump(Contacts& contacts, CVXOwnerArea* area, int by) {
  for (auto& [a, count] : contacts)
    if (a == area) {
      count += by;
      return;
    }
  contacts.push_back({area, by});
}

// Brings holder's entries for the areas that pass `counted` to what its provinces give; only the
// real changes are made, so the router hears of contacts truly gained or lost.
template <class Counted>
void Settle(CVXOwnerArea& holder, Counted counted) {
  Contacts delta;
  for (auto it = holder.GetNeighbors().Head(); !it.IsNone(); it = it.Next())
    if (counted((*it)->area)) Bump(delta, (*it)->area, -(*it)->count);
  for (auto it = holder.GetProvinces().Head(); !it.IsNone(); it = it.Next())
    for (int i = 0; i < (*it)->GetUsableNeighborCount(); ++i) {
      CProvince* n = (*it)->GetNeighbor(i);
      CVXOwnerArea* a = n ? n->GetOwnerArea() : nullptr;
      if (a != nullptr && a != &holder && counted(a)) Bump(delta, a, +1);
    }
  for (auto [a, by] : delta)
    if (by != 0) holder.ModifyNeighborCount(*a, by);
}

// Counts the contacts of the given areas again from their provinces, on both sides.
void Recount(const std::vector<CVXLandArea*>& parts) {
  auto inParts = [&](const CVXOwnerArea* a) {
    return std::find(parts.begin(), parts.end(), a) != parts.end();
  };
  std::vector<CVXOwnerArea*> others;
  auto seen = [&](CVXOwnerArea* a) {
    if (!inParts(a) && std::find(others.begin(), others.end(), a) == others.end())
      others.push_back(a);
  };
  for (CVXLandArea* part : parts) {
    for (auto it = part->GetNeighbors().Head(); !it.IsNone(); it = it.Next()) seen((*it)->area);
    for (auto it = part->GetProvinces().Head(); !it.IsNone(); it = it.Next())
      for (int i = 0; i < (*it)->GetUsableNeighborCount(); ++i) {
        CProvince* n = (*it)->GetNeighbor(i);
        if (n != nullptr && n->GetOwnerArea() != nullptr) seen(n->GetOwnerArea());
      }
  }
  for (CVXLandArea* part : parts) Settle(*part, [](const CVXOwnerArea*) { return true; });
  for (CVXOwnerArea* other : others) Settle(*other, inParts);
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
      Dissolve(*l, *oldC);
    } else if (l->GetProvinces().GetSize() > 1) {
      l->TrySplit(p, *oldC);
      // Its last provinces may all have gone over to areas of the country that touch them (a
      // split can leave two areas of one country side by side): nothing would free it later.
      if (l->GetProvinces().IsEmpty())
        Dissolve(*l, *oldC);
      else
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

// Only the lost province's neighbours are detached and then re-attached through Spread, so a
// split happens only where a neighbour has no other province of the area to hold on to.
void CVXLandArea::TrySplit(CProvince& lost, CVXCountry& c) {
  std::vector<CProvince*> detached;
  for (int i = 0; i < lost.GetUsableNeighborCount(); ++i) {
    CProvince* n = lost.GetNeighbor(i);
    if (n == nullptr || n->GetController() != &c) continue;
    n->SetOwnerArea(nullptr);
    detached.push_back(n);
  }
  const int k = static_cast<int>(detached.size());
  for (CProvince* n : detached) {
    if (n->GetOwnerArea() != nullptr) continue;
    CVXOwnerArea* g = GetAdjacentArea(*n, c);
    if (g == nullptr) {
      if (k == _Provinces.GetSize()) Spread(*this, *n, c);
    } else if (g == this) {
      Spread(*this, *n, c);
    } else if (CVXLandArea* land = g->GetLandArea()) {
      Spread(*land, *n, c);
    }
  }
  std::vector<CVXLandArea*> made;
  for (CProvince* n : detached) {
    if (n->GetOwnerArea() != nullptr) continue;
    CVXOwnerArea* g = GetAdjacentArea(*n, c);
    // A neighbour that only touches an area of another kind still needs a land area of its own.
    CVXLandArea* target = g != nullptr ? g->GetLandArea() : nullptr;
    const bool fresh = target == nullptr;
    if (fresh) target = new CVXLandArea;
    Spread(*target, *n, c);
    if (!fresh) continue;
    for (auto it = target->_Neighbors.Head(); !it.IsNone(); it = it.Next()) {
      CVXNeighborArea* e = *it;
      if (e->area == this) continue;
      ModifyNeighborCount(*e->area, -e->count);
      e->area->ModifyNeighborCount(*this, -e->count);
    }
    UpdateSuppliers(*target);
    MapCountry::AddLandArea(c, *target);
    made.push_back(target);
  }
  // A province spread into an area made earlier in this split keeps its contacts counted on
  // this area too: the contacts of this area and the new ones are counted again.
  if (made.empty()) return;
  made.push_back(this);
  Recount(made);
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
