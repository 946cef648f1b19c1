#pragma once
// The difficulty table: per kind of country and difficulty level, a percentage for ten aspects
// of the game, read from "db\difficulty.csv" for every game.
#include <cstdint>

enum EDiffModType : int {
  DIFF_INDUSTRY = 0,
  DIFF_RESOURCES,
  DIFF_MANPOWER,
  DIFF_RESEARCH,
  DIFF_ORGANISATION,
  DIFF_COMBAT,
  DIFF_MOVE_SPEED,
  DIFF_DISSENT,
  DIFF_DIPLOMACY,
  DIFF_INTELLIGENCE,
  DIFF_CATEGORY_COUNT,
};

constexpr int DIFF_GROUP_COUNT = 6;  // HUMAN, AI, AXIS, ALLIES, COMINTERN, NEUTRAL
constexpr int DIFF_LEVEL_COUNT = 5;

class CDifficulty {
 public:
  // Reads the table; values the file does not give keep what the table held. A category key
  // that is none of the ten is refused (the row is passed over), so it never overwrites another.
  static void Read();
  // The country's modifier as a fraction (0.1: plus 10 percent), never below -0.99.
  static float GetDiffMod(int country, EDiffModType category);
  // The category of a table key, -1 for none.
  static int FindCategory(const char* key);

  static int16_t Mods[DIFF_GROUP_COUNT][DIFF_CATEGORY_COUNT][DIFF_LEVEL_COUNT];
};
