#pragma once
// Preference texts are 8-bit Mac Roman in the game and UTF-8 in the property-list files.
#include <string>

namespace Kestrel {

std::string macRomanToUTF8(char const* text);
// Characters with no Mac Roman form are dropped; malformed UTF-8 bytes too.
std::string utf8ToMacRoman(std::string const& text);

}  // namespace Kestrel
