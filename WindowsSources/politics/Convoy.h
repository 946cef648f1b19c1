#pragma once
// A convoy: a standing shipping route of one country between two port provinces. Its transports
// carry raw resources home, or oil and supplies to a depot overseas; its escorts protect it.
#include <cstdint>

#include "core/Date.h"
#include "core/Identity.h"
#include "core/List.h"
#include "core/VXObj.h"
#include "politics/TradeDeal.h"
#include "script/Script.h"

class CVXCountry;
class CProvince;

class CConvoy : public CVXObj, public CVXDynamicObject, public CLScripter {
 public:
  explicit CConvoy(CVXCountry* owner = nullptr);
  // Leaves the convoy list of every province on its path.
  ~CConvoy() override;

  // Applies the convoy's events; 0.
  int Update(CVXEvent* event) override;
  // 0, or -2 for a block whose path holds fewer than two provinces.
  int ParseFields(CVXParser& parser) override;
  const char* GetName() const override { return CVXObj::GetName(); }
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  // Oil and supplies on; the raw resources off.
  void SetAsSupplyConvoy();
  CProvince* GetStartProvince() const;
  CProvince* GetEndProvince() const;
  // The sea route of the owner's convoy search from the start province to the end province,
  // the start province first; false (and the list untouched) when there is none.
  bool FindRoute(CList<int>& provinces) const;
  bool HasNoPath() const { return m_Path.GetSize() < 2; }
  bool IsProvinceInPath(int id) const { return m_Path.Contains(id); }
  bool IsSupplyConvoy() const;
  int GetNeededTransports() const;
  bool IsActive() const;
  bool IsPathBlocked() const;
  bool IsNotNeeded() const;
  bool NeedToShipOilToDepot() const;
  bool NeedToShipSuppliedToDepot() const;
  // 100 when a raw resource the start area produces is wanted at home, else 0.
  float DetermineNeedForResources() const;
  void BuildProducedInArea();
  // One day of transport.
  void TickResources();
  // The convoy's day: an active one carries its goods; on the host, one without a path, or whose
  // path is blocked, asks for a route.
  void RunDay();
  void CalcDesiredTransports();
  void CalcDesiredEscorts();
  float GetProtection() const;

  bool m_bOil = true;
  bool m_bRareMaterials = true;
  bool m_bMetal = true;
  bool m_bSupplies = false;
  bool m_bEnergy = true;
  CTradeDeal m_Produced;
  int32_t m_DesiredTransports = 0;
  int32_t m_DesiredEscorts = 0;
  CList<int> m_Waypoints;
  CList<int> m_Path;
  int32_t m_Start = 0;
  int32_t m_End = 0;
  CDate m_LastAttacked{};
  CVXCountry* m_pOwner = nullptr;
  int32_t m_Transports = 0;
  int32_t m_Escorts = 0;
  // What the last day moved: oil, rare materials, metal, supplies, energy.
  float m_Moved[5] = {};

 private:
  // An oil convoy that starts in the owner's home area.
  bool IsHomeOilConvoy() const;
  void Losses(CVXEvent* event);
  void RequestPath() const;
};

// Every hour: the convoy lists of provinces and owner areas made again from every country's
// convoys, unless nothing they are made from changed since the last time.
void UpdateConvoyLists();
// The same lists made again at once.
void RebuildConvoyLists();
// Asks the host for a convoy's route (event 240 to every server).
void RequestConvoyPath(const DynamicID& convoy);
