// The decoder's view of the game's provinces, and the mode flags it reads from the map view.
#include "mapview/ProvinceView.h"

#include "map/MapTypes.h"
#include "map/Province.h"
#include "map/ProvinceFacts.h"
#include "mapview/GameMapBase.h"
#include "mapview/MapDecode.h"

namespace {

// Answers the decoder's questions by province id. Each query goes through Get and falls back to a
// neutral value when there is no such province: ocean for terrain, 0 for numbers, false for tests.
class CGameProvinceFacts final : public CProvinceFacts {
 public:
  int Terrain(int id) const override {
    const CProvince* p = Get(id);
    return p ? p->GetTerrain() : VXTerrain::kOcean;
  }
  int NeighbourCount(int id) const override {
    const CProvince* p = Get(id);
    return p ? p->GetNeighborCount() : 0;
  }
  int Neighbour(int id, int index) const override {
    const CProvince* p = Get(id);
    // The index is checked against the full neighbour count, not the usable one; a bad index gives
    // 0.
    if (p == nullptr || index < 0 || index >= p->GetNeighborCount()) return 0;
    return p->GetNeighborRecord(index).neighbor;
  }
  int UsableNeighbourCount(int id) const override {
    const CProvince* p = Get(id);
    return p ? p->GetUsableNeighborCount() : 0;
  }
  int Light(int id) const override {
    const CProvince* p = Get(id);
    return p ? p->GetLight() : 0;
  }
  int Texture(int id) const override {
    const CProvince* p = Get(id);
    return p ? p->GetTexture() : 0;
  }
  bool IsViewable(int id) const override {
    const CProvince* p = Get(id);
    return p != nullptr && p->IsViewable();
  }
  bool IsOffMap(int id) const override {
    const CProvince* p = Get(id);
    return p != nullptr && p->IsOffMap();
  }
  bool SameController(int a, int b) const override {
    const CProvince* p = Get(a);
    const CProvince* q = Get(b);
    // Controllers are compared as pointers, so two provinces without a controller count as having
    // the same one.
    return p != nullptr && q != nullptr && p->GetController() == q->GetController();
  }

 private:
  static const CProvince* Get(int id) {
    // The table is null-tested before an element's address is taken.
    return CGameMapProvince::Province != nullptr && IsProvinceSlot(id)
               ? &CGameMapProvince::Province[id]
               : nullptr;
  }
};

// Static storage keeps the address given to InstallFacts valid while the program runs.
const CGameProvinceFacts gFacts;

// Reads the flags on each call, so a change of map mode needs no new installation.
int ModeFlags() { return CGameMapBase::MapMode.flags; }

}  // namespace

void InstallProvinceView() { MapDecode::InstallFacts(&gFacts, &ModeFlags); }
