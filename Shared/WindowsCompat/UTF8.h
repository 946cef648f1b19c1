#pragma once
// UTF-8, the text form of the disk and of the property-list files. The game's own 8-bit texts
// (Windows-1252 paths, Mac Roman preferences) are turned into it and back at that boundary.
#include <string>
#include <string_view>

namespace Kestrel {

// Appends the UTF-8 form of one code point.
void appendUTF8(std::string& out, char32_t code);

constexpr char32_t kBadUTF8 = 0xFFFFFFFF;
// Decodes the sequence at text[i] and moves i past it; kBadUTF8 for a malformed, cut or
// longer-than-needed sequence, a surrogate or a number past U+10FFFF (i then stands after the
// bytes looked at).
char32_t nextCodePoint(std::string_view text, size_t& i);

}  // namespace Kestrel
