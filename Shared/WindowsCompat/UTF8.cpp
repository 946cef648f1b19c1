// UTF-8 and the game's 8-bit texts.
#include "WindowsCompat/UTF8.h"

namespace Kestrel {

void appendUTF8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

char32_t nextCodePoint(std::string_view text, size_t& i) {
  unsigned char const lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra;
  char32_t code;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    code = lead & 0x07;
  } else {
    return kBadUTF8;
  }
  static constexpr char32_t kShortest[4] = {0, 0x80, 0x800, 0x10000};
  int const length = extra;
  for (; extra > 0; --extra) {
    if (i >= text.size()) return kBadUTF8;
    unsigned char const next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return kBadUTF8;
    code = (code << 6) | (next & 0x3F);
    ++i;
  }
  // A longer form than needed ("\xC0\xAF" for "/") would smuggle separators and NULs past
  // every check made on the bytes; surrogates and numbers past U+10FFFF are no characters.
  if (code < kShortest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
    return kBadUTF8;
  return code;
}

}  // namespace Kestrel
