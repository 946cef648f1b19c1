#pragma once
// How often the province slots and the owner areas were made or deleted, and the provinces'
// route data changed: what is kept beside them (the convoy lists' inputs, the quick convoy
// search's steps) tells by these that its provinces or areas are not the same.
#include <cstdint>

// Moves on with every allocation and freeing of the province slots, and with every province's
// data made new (its convoy countries emptied).
uint64_t ProvinceSlotsGeneration();
// Moves on with every owner area deleted (a new area at an old address is a new one).
uint64_t OwnerAreasGeneration();
// Moves on with every change of what a route without a unit reads of the provinces: their
// numbers, terrain, off-map flags, unit points and neighbour records, and the slots themselves.
uint64_t ProvinceRouteDataGeneration();
void ProvinceRouteDataChanged();
