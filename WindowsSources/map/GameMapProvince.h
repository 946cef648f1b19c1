#pragma once
// The common base of the map's province-id tools: the codec and the map-building tool.
class CGameMapProvince {
 public:
  virtual ~CGameMapProvince() = default;
};
