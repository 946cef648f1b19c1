// The lexer's keyword table, from Keywords.def.
#include "script/lexer.h"

const CTokenDescriptor tokDescriptor[KEYWORD_COUNT] = {
#define VX_KEYWORD(name, number, word) {number, word},
#include "script/Keywords.def"
#undef VX_KEYWORD
};

// Every keyword of the table has its row: no row left empty, none cut off.
constexpr int kKeywordRows = 0
#define VX_KEYWORD(name, number, word) +1
#include "script/Keywords.def"
#undef VX_KEYWORD
    ;
static_assert(kKeywordRows == KEYWORD_COUNT);
