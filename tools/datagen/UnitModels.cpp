// The unit model files: one file of models per division type, one per brigade kind, and the
// table of weather, terrain and night modifiers per division type.
#include "tools/datagen/UnitModels.h"

#include <cstdio>
#include <string>

#include "session/Global.h"
#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/TextTables.h"

namespace datagen {
namespace {

// One value of a model block: its keyword and its value in the first model; later models of a
// type add step for each generation.
struct SValue {
  // A null key marks an unused slot, which ModelBlock skips.
  const char* key;
  float first;
  // Added once per generation and may be negative: a ship's visibility of 25 with step -5 gives
  // 25, 20 and 15 over three models.
  float step;
};

// One division type. The LAND, AIR and NAVAL macros fill the values, so a row lists only the first
// model's numbers and the macro supplies keywords and steps.
struct SDivisionRow {
  // Sets the number of model blocks in the file, the result of UnitDivisionModelCount and the
  // number of MODEL_ texts, so the three stay in step.
  int models;
  const char* brigades;  // allowed brigade keywords, blank-separated
  // Sized for NAVAL, which fills all 18; LAND and AIR fill 16, and the last two slots are zeroed
  // and so have a null key.
  SValue values[18];
};

// Land: cost, time, manpower, speed, supplies, fuel, organisation, morale, defensiveness,
// toughness, softness, suppression, soft and hard attack, air defence, transport weight.
#define LAND(cost, time, men, speed, sup, fuel, org, mor, def, tough, soft, supp, sa, ha, ad, tw) \
  {                                                                                               \
    {"cost", cost, 1}, {"buildtime", time, 10}, {"manpower", men, 0}, {"maxspeed", speed, 1},     \
        {"supplyconsumption", sup, 0.1f}, {"fuelconsumption", fuel, 0.1f * (fuel > 0)},           \
        {"defaultorganisation", org, 5}, {"morale", mor, 5}, {"defensiveness", def, 2},           \
        {"toughness", tough, 2}, {"softness", soft, 0}, {"suppression", supp, 0},                 \
        {"softattack", sa, 2}, {"hardattack", ha, 1}, {"airdefence", ad, 1}, {                    \
      "transportweight", tw, 0                                                                    \
    }                                                                                             \
  }

// Air: cost, time, men, speed, sup, fuel, org, mor, air attack and defence, surface defence,
// soft, hard, strategic and naval attack, range.
#define AIR(cost, time, men, speed, sup, fuel, org, mor, aa, ad, sd, sa, ha, st, na, range)    \
  {                                                                                            \
    {"cost", cost, 2}, {"buildtime", time, 10}, {"manpower", men, 0}, {"maxspeed", speed, 20}, \
        {"supplyconsumption", sup, 0.1f}, {"fuelconsumption", fuel, 0.2f},                     \
        {"defaultorganisation", org, 5}, {"morale", mor, 5}, {"airattack", aa, 2},             \
        {"airdefence", ad, 2}, {"surfacedefence", sd, 1}, {"softattack", sa, 1},               \
        {"hardattack", ha, 1}, {"strategicattack", st, 1}, {"navalattack", na, 1}, {           \
      "range", range, 200                                                                      \
    }                                                                                          \
  }

// Naval: cost, time, men, speed, sup, fuel, org, mor, sea attack and defence, sub attack,
// shore bombardment, air attack and defence, visibility, distance, how far it sees surface ships,
// range.
#define NAVAL(cost, time, men, speed, sup, fuel, org, mor, sa, sd, sub, shore, aa, ad, vis, dist, \
              see, range)                                                                         \
  {                                                                                               \
    {"cost", cost, 2}, {"buildtime", time, 30}, {"manpower", men, 0}, {"maxspeed", speed, 1},     \
        {"supplyconsumption", sup, 0.1f}, {"fuelconsumption", fuel, 0.2f},                        \
        {"defaultorganisation", org, 5}, {"morale", mor, 5}, {"seaattack", sa, 2},                \
        {"seadefence", sd, 2}, {"subattack", sub, 1}, {"shorebombardment", shore, 1},             \
        {"airattack", aa, 1}, {"airdefence", ad, 1}, {"visibility", vis, -5},                     \
        {"distance", dist, 2}, {"surfacedetectioncapability", see, 1}, {                          \
      "range", range, 200                                                                         \
    }                                                                                             \
  }

// Indexed by division type, in the order of DivisionTypeNames: 0-11 land, 12-21 air, 22-29 naval.
// Modifier relies on the same limits. A missing row would still compile but leave a null brigades
// pointer, from which DivisionFile builds a string, so each new type needs its row. LAND raises
// fuel use only for types that start with some: type 0 stays at 0 for its three models, while type
// 5 goes 3, 3.1, 3.2.
const SDivisionRow kDivisions[DIVISION_TYPE_COUNT] = {
    {3, "artillery anti_tank anti_air engineer",
     LAND(9, 150, 10, 4, 1, 0, 30, 30, 8, 6, 100, 1, 6, 1, 2, 10)},
    {1, "artillery armored_car", LAND(8, 120, 10, 6, 1, 0, 30, 30, 5, 4, 100, 1, 4, 0, 1, 12)},
    {1, "artillery anti_tank anti_air engineer sp_artillery tank_destroyer rocket_artillery",
     LAND(14, 160, 10, 8, 1.5f, 1, 30, 30, 8, 6, 100, 1, 6, 1, 2, 15)},
    {1, "sp_artillery tank_destroyer sp_rct_artillery anti_air engineer",
     LAND(20, 180, 10, 9, 2, 2, 30, 30, 10, 10, 60, 1, 6, 4, 3, 20)},
    {1, "sp_artillery tank_destroyer light_armor_brigade",
     LAND(22, 180, 8, 10, 2, 2.5f, 30, 30, 5, 8, 30, 0, 5, 5, 2, 20)},
    {3, "sp_artillery sp_rct_artillery tank_destroyer heavy_armor super_heavy_armor engineer",
     LAND(30, 210, 8, 8, 2.5f, 3, 30, 30, 6, 12, 20, 0, 7, 8, 2, 25)},
    {1, "anti_tank engineer", LAND(16, 200, 10, 5, 1, 0, 35, 40, 7, 5, 100, 1, 6, 1, 1, 8)},
    {1, "artillery engineer", LAND(15, 190, 10, 5, 1, 0, 35, 40, 8, 6, 100, 1, 6, 1, 1, 10)},
    {1, "artillery engineer", LAND(15, 190, 10, 5, 1, 0, 35, 40, 9, 7, 100, 1, 6, 1, 1, 10)},
    {1, "police anti_air artillery",
     LAND(6, 100, 8, 3, 0.5f, 0, 20, 20, 6, 4, 100, 3, 2, 0, 1, 10)},
    {1, "anti_air engineer", LAND(25, 200, 5, 6, 2, 0.5f, 30, 30, 4, 3, 100, 0, 1, 0, 2, 10)},
    {1, "police", LAND(3, 60, 8, 3, 0.3f, 0, 20, 20, 4, 2, 100, 2, 2, 0, 0, 10)},
    {1, "", AIR(18, 140, 2, 450, 1, 2, 30, 30, 6, 5, 4, 0, 0, 0, 0, 800)},
    {1, "", AIR(24, 160, 3, 420, 1.5f, 3, 30, 30, 5, 5, 4, 3, 2, 1, 2, 900)},
    {3, "", AIR(20, 140, 2, 480, 1, 2, 30, 30, 8, 6, 4, 0, 0, 0, 0, 600)},
    {3, "", AIR(40, 220, 4, 350, 2, 5, 30, 30, 1, 4, 6, 1, 1, 8, 0, 1600)},
    {3, "", AIR(30, 180, 3, 380, 1.5f, 4, 30, 30, 1, 3, 4, 6, 4, 2, 2, 900)},
    {1, "", AIR(32, 180, 3, 360, 1.5f, 4, 30, 30, 1, 3, 4, 2, 1, 0, 8, 1100)},
    {1, "", AIR(22, 160, 2, 340, 1, 3, 30, 30, 2, 3, 5, 7, 5, 0, 1, 500)},
    {1, "", AIR(20, 160, 2, 300, 1, 3, 30, 30, 0, 2, 3, 0, 0, 0, 0, 1000)},
    {1, "", AIR(12, 90, 0, 600, 0.5f, 2, 30, 30, 0, 1, 1, 0, 0, 5, 0, 250)},
    {1, "", AIR(25, 120, 0, 2000, 0.5f, 3, 30, 30, 0, 1, 1, 0, 0, 8, 0, 320)},
    {1, "", NAVAL(80, 900, 2, 25, 3, 6, 40, 40, 30, 40, 0, 20, 4, 6, 60, 12, 3, 3000)},
    {1, "", NAVAL(30, 450, 1, 32, 1.5f, 3, 40, 40, 10, 12, 4, 4, 3, 4, 40, 6, 4, 2500)},
    {1, "", NAVAL(45, 540, 1, 31, 2, 4, 40, 40, 16, 18, 0, 8, 3, 4, 45, 8, 4, 2800)},
    {1, "", NAVAL(70, 800, 2, 30, 3, 5, 40, 40, 26, 28, 0, 16, 4, 5, 55, 11, 3, 3000)},
    {3, "", NAVAL(15, 300, 1, 35, 1, 2, 40, 40, 5, 6, 8, 1, 3, 3, 25, 3, 4, 1500)},
    {1, "cag", NAVAL(70, 800, 2, 30, 3, 5, 40, 40, 2, 20, 0, 0, 6, 8, 60, 2, 5, 3500)},
    {3, "", NAVAL(12, 250, 1, 18, 1, 2, 40, 40, 12, 4, 0, 0, 0, 1, 5, 2, 2, 2500)},
    {3, "", NAVAL(8, 200, 1, 16, 1, 2, 40, 40, 0, 3, 0, 0, 0, 1, 30, 0, 1, 2000)},
};

#undef LAND
#undef AIR
#undef NAVAL

// Brigades: what each adds to the division that carries it.
struct SBrigadeRow {
  // Seven is the longest list in kBrigades; shorter lists leave zeroed slots, which ModelBlock
  // skips.
  SValue values[7];
};

// Indexed by brigade kind, in step with BrigadeTypeNames and kBrigadeModels. A step shows in the
// files only where kBrigadeModels gives more than one model, which is kinds 1, 5, 11 and 14: kind
// 14 costs 10 in its first model and 12 in its second. For the other kinds the step takes effect
// once their model count is raised.
const SBrigadeRow kBrigades[BRIGADE_TYPE_COUNT] = {
    {{{"cost", 0, 0}}},
    {{{"cost", 3, 1},
      {"buildtime", 90, 0},
      {"manpower", 2, 0},
      {"softattack", 3, 1},
      {"suppression", 1, 0},
      {"supplyconsumption", 0.2f, 0}}},
    {{{"cost", 5, 1},
      {"buildtime", 120, 0},
      {"manpower", 1, 0},
      {"softattack", 3, 1},
      {"hardattack", 1, 0},
      {"fuelconsumption", 0.5f, 0},
      {"supplyconsumption", 0.3f, 0}}},
    {{{"cost", 4, 1},
      {"buildtime", 100, 0},
      {"manpower", 2, 0},
      {"softattack", 4, 1},
      {"supplyconsumption", 0.3f, 0}}},
    {{{"cost", 6, 1},
      {"buildtime", 130, 0},
      {"manpower", 1, 0},
      {"softattack", 4, 1},
      {"fuelconsumption", 0.5f, 0},
      {"supplyconsumption", 0.3f, 0}}},
    {{{"cost", 3, 1},
      {"buildtime", 80, 0},
      {"manpower", 2, 0},
      {"hardattack", 3, 1},
      {"defensiveness", 1, 0}}},
    {{{"cost", 5, 1},
      {"buildtime", 110, 0},
      {"manpower", 1, 0},
      {"hardattack", 4, 1},
      {"toughness", 1, 0},
      {"fuelconsumption", 0.5f, 0}}},
    {{{"cost", 6, 1},
      {"buildtime", 120, 0},
      {"manpower", 1, 0},
      {"softattack", 2, 0},
      {"hardattack", 2, 1},
      {"fuelconsumption", 0.5f, 0}}},
    {{{"cost", 8, 1},
      {"buildtime", 150, 0},
      {"manpower", 1, 0},
      {"hardattack", 4, 1},
      {"toughness", 2, 0},
      {"fuelconsumption", 1, 0}}},
    {{{"cost", 12, 1},
      {"buildtime", 200, 0},
      {"manpower", 1, 0},
      {"hardattack", 6, 1},
      {"toughness", 4, 0},
      {"fuelconsumption", 1.5f, 0}}},
    {{{"cost", 3, 1},
      {"buildtime", 80, 0},
      {"manpower", 1, 0},
      {"softattack", 2, 0},
      {"defensiveness", 1, 0},
      {"fuelconsumption", 0.3f, 0}}},
    {{{"cost", 3, 1},
      {"buildtime", 80, 0},
      {"manpower", 2, 0},
      {"airdefence", 4, 1},
      {"airattack", 2, 1}}},
    {{{"cost", 1, 0},
      {"buildtime", 60, 0},
      {"manpower", 2, 0},
      {"suppression", 3, 1},
      {"defensiveness", 1, 0}}},
    {{{"cost", 3, 1},
      {"buildtime", 90, 0},
      {"manpower", 2, 0},
      {"defensiveness", 2, 1},
      {"toughness", 1, 0}}},
    {{{"cost", 10, 2},
      {"buildtime", 120, 0},
      {"manpower", 1, 0},
      {"airattack", 4, 1},
      {"seaattack", 6, 2},
      {"airdefence", 2, 0}}},
};

// How many models each brigade kind has.
constexpr int kBrigadeModels[BRIGADE_TYPE_COUNT] = {1, 2, 1, 1, 1, 2, 1, 1, 1, 1, 1, 2, 1, 1, 2};

// %g keeps six significant digits and drops trailing zeros, so 10 prints as "10" and the float
// nearest 1.1 as "1.1". Values of a million or more would switch to exponent form; the tables here
// stay far below that.
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// The array is taken by reference so that its length is deduced; one function then serves the 18
// slots of a division and the 7 of a brigade.
template <size_t N>
std::string ModelBlock(const SValue (&values)[N], int generation) {
  std::string text = "model = {\n";
  for (const SValue& v : values) {
    // Unused slots come as null keys, and adding a null pointer to a string is undefined.
    if (v.key == nullptr) continue;
    // Generations count from zero, so the first model gets the plain values. For type 0 at
    // generation 2, cost is 9 + 1 * 2 = 11, build time 150 + 10 * 2 = 170 and supply use 1 + 0.1 *
    // 2 = 1.2.
    const float value = v.first + v.step * static_cast<float>(generation);
    text += std::string("    ") + v.key + " = " + Number(value) + "\n";
  }
  return text + "}\n";
}

// Builds the text in memory: a heading comment, one allowed_brigades line per keyword, then the
// models from oldest to newest. The type is used as an index unchecked, so it must lie between 0
// and DIVISION_TYPE_COUNT - 1.
std::string DivisionFile(int type) {
  const SDivisionRow& row = kDivisions[type];
  std::string text = std::string("# ") + DivisionTypeNames[type] + " models\n";
  std::string brigades = row.brigades;
  size_t start = 0;
  // Splits the keyword list at blanks. For "artillery armored_car" the first blank is at 9, giving
  // "artillery"; the next search starts at 10 and finds none, so the rest up to 21 is taken and
  // start becomes 22, which ends the loop. An empty list, as most air and naval types have, skips
  // the loop and writes no line.
  while (start < brigades.size()) {
    size_t end = brigades.find(' ', start);
    // Without this, npos + 1 would wrap to 0 and the loop would start over without end.
    if (end == std::string::npos) end = brigades.size();
    // Two blanks in a row give an empty piece, which is passed over.
    if (end > start) text += "allowed_brigades = " + brigades.substr(start, end - start) + "\n";
    start = end + 1;
  }
  // The position of a block in the file is its model number, the same number that UnitModelKeys
  // puts in the text key.
  for (int m = 0; m < row.models; ++m) text += ModelBlock(row.values, m);
  return text;
}

// Works like DivisionFile but without a list of allowed brigades. The kind must lie between 0 and
// BRIGADE_TYPE_COUNT - 1; it indexes the names, the values and the model counts alike.
std::string BrigadeFile(int kind) {
  std::string text = std::string("# ") + BrigadeTypeNames[kind] + " models\n";
  for (int m = 0; m < kBrigadeModels[kind]; ++m) text += ModelBlock(kBrigades[kind].values, m);
  return text;
}

// Percent modifiers by row (0-44) for the land, air and naval types. Rows: 0-5 weather attack,
// 6 night, 7-16 terrain, river, shore and fort attack, 17-23 weather and night defence, 24-30
// terrain defence, 31-37 weather and night movement, 38-44 terrain movement.
constexpr int kLandRows[UNIT_MODIFIER_COUNT] = {
    -40, -20, -10, -10, -20, -30, -30, -10, -40, -20, -20, -30, -30, -30, -40,
    -50, -50, -20, -10, -5,  -5,  -10, -10, -10, 0,   30,  20,  20,  10,  10,
    30,  -60, -30, -10, -20, -30, -50, -50, -20, -50, -30, -30, -50, -50, -20};
// Uses the row order of kLandRows. Mud and the terrain rows for defence and movement are 0, so
// those leave aircraft unaffected.
constexpr int kAirRows[UNIT_MODIFIER_COUNT] = {
    -80, -40, -10, -30, -60, 0,   -50, 0,   -10, 0, -20, -30, -10, -10, 0,
    0,   -20, -40, -20, 0,   -10, -30, 0,   -30, 0, 0,   0,   0,   0,   0,
    0,   -50, -20, 0,   -10, -40, 0,   -20, 0,   0, 0,   0,   0,   0,   0};
// Again in the row order of kLandRows. Weather and night are the only rows with values here; all
// terrain rows are 0.
constexpr int kNavalRows[UNIT_MODIFIER_COUNT] = {
    -30, -10, -10, -10, -40, 0,   -30, 0,   0,   0, 0, 0, 0, 0, 0,
    0,   0,   -20, -10, -10, -5,  -30, 0,   -20, 0, 0, 0, 0, 0, 0,
    0,   -40, -10, -20, -10, -50, 0,   -10, 0,   0, 0, 0, 0, 0, 0};

// Takes the base percentage from the table of the type's class, then adjusts it for a few land
// types. The three adjustments concern different types, so at most one applies to a value. Neither
// argument is checked, and the type limits 12 and 22 must follow the order of kDivisions.
int Modifier(int type, int row) {
  int value = type < 12 ? kLandRows[row] : type < 22 ? kAirRows[row] : kNavalRows[row];
  // The mountain troops know the hills and the snow; the armour suffers in the mud and woods.
  if (type == 8 && (row == 1 || row == 8 || row == 9 || row == 39 || row == 40)) value /= 2;
  // Doubles the mud and forest attack penalties and the mud movement penalty. Muddy movement goes
  // from -50 to -100, muddy attack from -30 to -60 and forest attack from -20 to -40.
  if ((type == 3 || type == 4 || type == 5) && (row == 5 || row == 10 || row == 36)) value *= 2;
  // Type 7 keeps a fifth of the river and shore attack penalties: -40 becomes -8 and -50 becomes
  // -10. Both divide evenly, so integer division loses nothing.
  if (type == 7 && (row == 14 || row == 15)) value /= 5;
  return value;
}

// One line per modifier and one column per division type. The names below must keep the row order
// of the three percentage tables, since a name and its values are matched by index alone.
std::string UnitModifiers() {
  static const char* const kRowNames[UNIT_MODIFIER_COUNT] = {
      "blizzard_attack",  "snow_attack",   "frozen_attack",    "rain_attack",     "storm_attack",
      "muddy_attack",     "night_attack",  "desert_attack",    "mountain_attack", "hill_attack",
      "forest_attack",    "jungle_attack", "swamp_attack",     "urban_attack",    "river_attack",
      "shore_attack",     "fort_attack",   "blizzard_defense", "snow_defense",    "frozen_defense",
      "rain_defense",     "storm_defense", "muddy_defense",    "night_defense",   "desert_defense",
      "mountain_defense", "hill_defense",  "forest_defense",   "jungle_defense",  "swamp_defense",
      "urban_defense",    "blizzard_move", "snow_move",        "frozen_move",     "rain_move",
      "storm_move",       "muddy_move",    "night_move",       "desert_move",     "mountain_move",
      "hill_move",        "forest_move",   "jungle_move",      "swamp_move",      "urban_move"};
  std::string rows = "modifier";
  // The heading walks DivisionTypeNames itself while the data rows count to DIVISION_TYPE_COUNT,
  // so the two must agree in length or the columns would not line up.
  for (const char* name : DivisionTypeNames) rows += std::string(";") + name;
  rows += ";\r\n";
  for (int r = 0; r < UNIT_MODIFIER_COUNT; ++r) {
    rows += kRowNames[r];
    // The values already include the adjustments of Modifier: the muddy_move line holds -100 for
    // types 3, 4 and 5 and -50 for the other land types.
    for (int t = 0; t < DIVISION_TYPE_COUNT; ++t) rows += ";" + std::to_string(Modifier(t, r));
    // Each line closes with a ';' before the line end, as the heading does.
    rows += ";\r\n";
  }
  return rows;
}

}  // namespace

// Compares the text and not the pointers, so any string with the same letters matches; case
// counts. An unknown name gives 0, which a caller can tell from a real type because each row has
// at least one model.
int UnitDivisionModelCount(const char* type) {
  for (int t = 0; t < DIVISION_TYPE_COUNT; ++t)
    if (std::string(DivisionTypeNames[t]) == type) return kDivisions[t].models;
  return 0;
}

// Gives the same text that WriteUnitModels stores for the type, without touching the disk.
std::string UnitDivisionFile(int type) { return DivisionFile(type); }
std::string UnitBrigadeFile(int kind) { return BrigadeFile(kind); }
// Gives the adjusted percentage as it stands in modifiers.csv. The row must lie between 0 and
// UNIT_MODIFIER_COUNT - 1.
int UnitModifierPercent(int type, int row) { return Modifier(type, row); }

// Stops at the first file that cannot be written, with error passed on from WriteDataFile; the
// files written before it stay.
bool WriteUnitModels(const std::filesystem::path& root, std::string& error) {
  if (!WriteDataFile(root, "db\\units\\modifiers.csv", UnitModifiers(), error)) return false;
  // The type's name becomes the file name, so a change in DivisionTypeNames renames the file as
  // well as the column in modifiers.csv and the model texts.
  for (int t = 0; t < DIVISION_TYPE_COUNT; ++t)
    if (!WriteDataFile(root, std::string("db\\units\\divisions\\") + DivisionTypeNames[t] + ".txt",
                       DivisionFile(t), error))
      return false;
  for (int k = 0; k < BRIGADE_TYPE_COUNT; ++k)
    if (!WriteDataFile(root, std::string("db\\units\\brigades\\") + BrigadeTypeNames[k] + ".txt",
                       BrigadeFile(k), error))
      return false;
  return true;
}

// "Infantry model 2": the type's word with a capital and the model counted from one.
std::string ModelName(const char* word, int model) {
  std::string name = word;
  // Subtracting 32 turns an ASCII small letter into its capital; a name that starts with anything
  // else is left as it is. The empty test guards the access to name[0].
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 32);
  return name + " model " + std::to_string(model + 1);
}

// Makes one text per model block that DivisionFile and BrigadeFile write, using the same counts.
// Keys number the models from zero and the texts from one, so MODEL_0_2 reads "... model 3".
std::vector<TextKey> UnitModelKeys() {
  std::vector<TextKey> keys;
  for (int type = 0; type < DIVISION_TYPE_COUNT; ++type)
    for (int m = 0; m < kDivisions[type].models; ++m)
      keys.push_back({"MODEL_" + std::to_string(type) + "_" + std::to_string(m),
                      "config\\models.csv", ModelName(DivisionTypeNames[type], m)});
  // The separate prefix keeps brigades apart from divisions: kind 1 and type 1 would otherwise
  // both ask for MODEL_1_0, and CheckTextKeys refuses a key given twice.
  for (int kind = 0; kind < BRIGADE_TYPE_COUNT; ++kind)
    for (int m = 0; m < kBrigadeModels[kind]; ++m)
      keys.push_back({"BRIG_MODEL_" + std::to_string(kind) + "_" + std::to_string(m),
                      "config\\models.csv", ModelName(BrigadeTypeNames[kind], m)});
  // The upgrade message's word before the division's name.
  keys.push_back({"UFIN_BRIG_STRING", "config\\models.csv", "Brigade of"});
  return keys;
}

}  // namespace datagen
