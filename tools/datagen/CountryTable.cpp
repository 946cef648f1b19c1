// Writes "db\country.csv" and the countries' text keys from the generated world's countries.
#include "tools/datagen/CountryTable.h"

#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/World.h"
#include "tools/datagen/WorldTables.h"

namespace datagen {
namespace {

struct TableRow {
  std::string tag, colour, leaderTag, unitTag, name, description;
};

// The ten countries, then the rebels (constructed at game start, owning nothing).
std::vector<TableRow> Rows() {
  std::vector<TableRow> rows;
  for (const WorldCountry& c : GeneratedWorld().Countries())
    rows.push_back({c.tag, c.colour, c.tag, c.tag, c.name, c.description});
  rows.push_back({"REB", "White", "REB", "REB", "Rebels", "Rebels rise against the government."});
  return rows;
}

}  // namespace

std::string CountryTableBytes() {
  // The fourth field closes with ';': the reader skips to the next row after it.
  std::string out = "Tag;Colour;Leader names;Unit nationality;\r\n";
  for (const TableRow& row : Rows())
    out += row.tag + ";" + row.colour + ";" + row.leaderTag + ";" + row.unitTag + ";\r\n";
  return out + "END\r\n";
}

bool WriteCountryTable(const std::filesystem::path& root, std::string& error) {
  return WriteDataFile(root, "db\\country.csv", CountryTableBytes(), error);
}

std::vector<TextKey> CountryKeys() {
  const std::string file = "config\\world_names.csv";
  std::vector<TextKey> keys;
  for (const TableRow& row : Rows()) {
    keys.push_back({row.tag, file, row.name});
    keys.push_back({row.tag + "_DESC", file, row.description});
    // The scenario family gives the 1936 texts of the playable countries.
    if (row.tag == "REB") keys.push_back({row.tag + "_36_DESC", file, row.description});
  }
  keys.push_back({"MIN", file, "Minor nation"});
  return keys;
}

}  // namespace datagen
