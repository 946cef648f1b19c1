#pragma once
// The country table: the fixed tag of every country id and the attributes "db\country.csv" gives
// each id (map colour, the country whose leader names it uses, the country whose unit pictures its
// units show).
#include <string>

// One row: a tag and its id, and the attributes of the id equal to the row's index.
class CCountryDB {
 public:
  static constexpr int ROWS = 190;
  static constexpr int LOOKUP_ROWS = 186;
  static constexpr int TAG_SIZE = 256;

  CCountryDB() = default;
  CCountryDB(const char* tag, int id);

  // The id of a tag (any case, the whole text); 0 for an unknown tag or none.
  static int TagToID(const char* tag);
  // The tag of an id, or "MIN" when no row carries it.
  static const char* IDToTag(int id);
  // The display name: the text of the id's tag in the text database ("MIN" for an unknown id).
  static const char* IDToName(int id);
  // The colour index of a colour name (any case); 18 for a name that is not one.
  static int GetColor(const char* name);
  // True for one of the colour names (any case).
  static bool IsColorName(const char* name);
  // Reads "db\country.csv" into the attributes. False, with the reason in error, when the file is
  // missing, ends before its "END" row, or names a tag that is no country; rows read before the
  // fault keep their attributes.
  static bool Init(std::string& error);
  // The table read once at start-up: a file that cannot be used ends the start with its reason.
  static void Load();
  // Every id back to colour 0, leader names of country 3, unit nationality 0.
  static void ResetAttributes();

  // Attributes by id; the defaults for an id outside 0-185.
  static int GetColorIndex(int id);
  static int GetLeaderNameCountry(int id);
  static int GetUnitNationality(int id);

  char tag[TAG_SIZE] = {};
  int id = 0;
  int color = 0;
  int leaderNames = 3;
  int unitNationality = 0;
};

extern CCountryDB DBCountries[CCountryDB::ROWS];
