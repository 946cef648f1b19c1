// The politics window's text lookups.
#include "politics/PoliticsText.h"

#include "script/NewText.h"
#include "script/lexer.h"

namespace PoliticsText {

// Looks up display text; a null result or the unknown-string marker counts as missing, and Text
// then returns the key itself.
bool HasText(const char* key) {
  const char* text = TextStrings.GetString(key);
  return text != nullptr && std::strcmp(text, UNKNOWN_STRING) != 0;
}

const char* Text(const char* key) { return HasText(key) ? TextStrings.GetString(key) : key; }

}  // namespace PoliticsText
