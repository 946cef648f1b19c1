#pragma once
// The values of each kind of division: one type per kind that a division and the models it is
// built from both hold, with the keywords the model files name the values by.
#include <cstdint>
#include <span>

// One value of a kind and its keyword.
template <class Values>
struct SValueKey {
  uint32_t key;
  float Values::*member;
};

struct SLandValues {
#define VX_LAND(name, KEY) float name = 0.0f;
#include "military/DivisionValues.def"
#undef VX_LAND
  // The values with their keywords, in the order of the fields.
  static std::span<const SValueKey<SLandValues>> Keys();
};

struct SNavalValues {
#define VX_NAVAL(name, KEY) float name = 0.0f;
#include "military/DivisionValues.def"
#undef VX_NAVAL
  static std::span<const SValueKey<SNavalValues>> Keys();
};

struct SAirValues {
#define VX_AIR(name, KEY) float name = 0.0f;
#include "military/DivisionValues.def"
#undef VX_AIR
  static std::span<const SValueKey<SAirValues>> Keys();
};
