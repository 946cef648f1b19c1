#pragma once
// The thirteen text tables of the "config" folder: a key, the text in ten languages (all of
// them the English text here) and one closing field per row.
#include <filesystem>
#include <string>
#include <vector>

namespace datagen {

struct TextKey {
  std::string key;
  std::string file;  // the table, as the game names it ("config\\text.csv")
  std::string english;
};

// Every key the generated folder defines, in the order written: the start-up keys, then the keys
// of each family of files (world names, countries, ...), each family adding its own list.
const std::vector<TextKey>& TextManifest();

// One row as the text database reads it: key, ten columns, "X", carriage return, line feed.
std::string TextRow(const std::string& key, const std::string& text);

// Empty when every key of the list reads back as written: a key of 2 to 255 characters without
// blanks, not starting with "#", in one of the thirteen tables and given once (without case); a
// text of at most 8,191 characters; neither holding ';', a carriage return or a line feed.
// Otherwise the first fault.
std::string CheckTextKeys(const std::vector<TextKey>& keys);

// Writes the thirteen tables under root/config; false with error filled when one fails.
bool WriteTextTables(const std::filesystem::path& root, std::string& error);

}  // namespace datagen
