#pragma once
// Kind numbers of the keywords (KW_ and the keyword in capitals), from Keywords.def.
#include <cstdint>

enum CVXKeyword : uint32_t {
#define VX_KEYWORD(name, number, word) KW_##name = number,
#include "script/Keywords.def"
#undef VX_KEYWORD
};
