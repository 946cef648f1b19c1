// The player's pictures, 24-bit with pure green as the see-through colour: each frame a small
// shape in the picture's own colour with a dark edge, frames told apart by a light bar whose
// length is the frame number; and the texts of the player's screen, orders, menu and pause.
#include "tools/datagen/PlayerPictures.h"

#include <cstdio>

#include "tools/datagen/BmpWriter.h"
#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/TextTables.h"

namespace datagen {

namespace {

// Paint fills the whole sheet with this first, so whatever a shape leaves uncovered stays
// see-through. No picture's own colour may equal it, or the shape itself would vanish.
constexpr Rgb8 kKey{0, 255, 0};
constexpr Rgb8 kEdge{20, 20, 20};
constexpr Rgb8 kMark{250, 250, 250};

// Box and Bar both cover the whole frame; Disc and Ring leave part of it in the key colour.
enum class Shape { Disc, Box, Ring, Bar };

// Joins what the manifest publishes (file, frame size, frame count) with what only the painter
// needs, so both come from one row and cannot drift apart.
struct Painted {
  PlayerPicture picture;
  Shape shape;
  Rgb8 colour;
};

// The figure icons: oil, metal, rare materials, money, manpower, energy, industry, supplies,
// dissent, transport capacity.
const std::vector<Painted>& Pictures() {
  // The list is built once, on first use, and is shared by the manifest and the writer, so both
  // see the same pictures in the same order.
  static const std::vector<Painted> all = [] {
    std::vector<Painted> list;
    static const Rgb8 kFigures[10] = {
        {40, 40, 40},   {150, 150, 170}, {200, 120, 200}, {230, 200, 60}, {210, 170, 130},
        {240, 220, 80}, {120, 120, 120}, {120, 170, 90},  {220, 80, 60},  {80, 140, 220}};
    // Static, so the names stay in place as long as the list that was made from them. The longest
    // path takes 23 characters and its terminator, well inside the 40.
    static char names[10][40];
    for (int i = 0; i < 10; ++i) {
      std::snprintf(names[i], sizeof names[i], "gfx\\interface\\res_%d.bmp", i);
      // The index ties file number and colour together: res_3.bmp is money and gets the yellow
      // {230, 200, 60}. Reordering kFigures would recolour the figures without renaming the files.
      list.push_back({{names[i], 18, 18, 1}, Shape::Disc, kFigures[i]});
    }
    list.push_back({{"gfx\\interface\\res_nuke.bmp", 18, 18, 1}, Shape::Disc, {110, 230, 60}});
    // The frame width is that of one frame, not of the sheet: eight frames of 24 make a bitmap 192
    // wide and 24 high.
    list.push_back({{"gfx\\interface\\resource.bmp", 24, 24, 8}, Shape::Box, {170, 150, 110}});
    list.push_back({{"gfx\\interface\\statusbar.bmp", 40, 6, 1}, Shape::Bar, {60, 160, 60}});
    // The frame is 44 by 10 and the ring two pixels thick, so its clear middle is 40 by 6, exactly
    // the size of statusbar.bmp.
    list.push_back(
        {{"gfx\\interface\\statusbarselect.bmp", 44, 10, 9}, Shape::Ring, {250, 230, 90}});
    list.push_back({{"gfx\\interface\\select_new.bmp", 44, 32, 11}, Shape::Ring, {250, 230, 90}});
    list.push_back(
        {{"gfx\\interface\\select_counter.bmp", 44, 32, 14}, Shape::Ring, {250, 250, 250}});
    list.push_back({{"gfx\\interface\\loaded_inf.bmp", 10, 10, 1}, Shape::Box, {120, 140, 90}});
    list.push_back({{"gfx\\interface\\loaded_air.bmp", 10, 10, 1}, Shape::Box, {150, 180, 220}});
    list.push_back({{"gfx\\interface\\Blackstripe.bmp", 776, 4, 1}, Shape::Bar, {10, 10, 10}});
    // As a ring it leaves the middle 204 by 76 pixels see-through and paints only the border.
    list.push_back(
        {{"gfx\\interface\\minimap_overlay.bmp", 208, 80, 1}, Shape::Ring, {140, 120, 80}});
    list.push_back({{"gfx\\interface\\moveorderanim.bmp", 32, 32, 21}, Shape::Ring, {90, 220, 90}});
    list.push_back(
        {{"gfx\\interface\\illegalmoveorder.bmp", 32, 32, 10}, Shape::Ring, {230, 60, 50}});
    return list;
  }();
  return all;
}

// Coordinates are relative to one frame and may lie one pixel outside it, as Paint asks about the
// neighbours of border pixels; no array is read here, so -1 or w does no harm.
bool Inside(Shape shape, int x, int y, int w, int h) {
  const int cx = w / 2, cy = h / 2;
  switch (shape) {
    case Shape::Disc: {
      // The smaller side sets the radius, and the 1 taken off keeps the disc within the frame. For
      // 18 by 18 the centre is 9 and the radius 8, so the disc spans columns 1 to 17 and column 0
      // stays clear.
      const int r = (w < h ? w : h) / 2 - 1;
      // Compares squared distances, which keeps the test in whole numbers and needs no square
      // root.
      return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    }
    // Two pixels along each side: in a frame 44 wide these are columns 0, 1, 42 and 43.
    case Shape::Ring: return x <= 1 || y <= 1 || x >= w - 2 || y >= h - 2;
    case Shape::Box:
    case Shape::Bar: return true;
  }
  // Reached only by a value outside the enum; such a shape would paint nothing.
  return false;
}

// Returns the whole sheet, frames side by side, row after row from y = 0. Its size is frame width
// times frames times height, which must agree with the width and height WritePlayerPictures gives
// to the encoder.
std::vector<Rgb8> Paint(const Painted& p) {
  const int fw = p.picture.frameWidth, h = p.picture.height, frames = p.picture.frames;
  const int w = fw * frames;
  // Widening before the multiplication makes the product a size_t rather than an int.
  std::vector<Rgb8> pixels(size_t(w) * h, kKey);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < fw; ++x) {
        // Pixels outside the shape are skipped and keep the key colour from the fill.
        if (!Inside(p.shape, x, y, fw, h)) continue;
        // A pixel is on the edge when one of its four direct neighbours is outside the shape;
        // diagonal neighbours do not count, which keeps the disc's outline thin.
        const bool edge = !Inside(p.shape, x - 1, y, fw, h) || !Inside(p.shape, x + 1, y, fw, h) ||
                          !Inside(p.shape, x, y - 1, fw, h) || !Inside(p.shape, x, y + 1, fw, h);
        // The bar lies in the middle row from column 2 and is as many pixels long as the frame's
        // index: frame 0 has none, frame 3 covers columns 2, 3 and 4. Rings are left out, so all
        // frames of a ring sheet are painted alike.
        const bool mark = frames > 1 && y == h / 2 && x >= 2 && x < 2 + f && p.shape != Shape::Ring;
        Rgb8 colour = p.colour;
        if (p.shape != Shape::Ring && p.shape != Shape::Bar && edge) colour = kEdge;
        // Comes after the edge test so that the mark wins where both apply.
        if (mark) colour = kMark;
        // The row offset uses the sheet's width, not the frame's. In resource.bmp, pixel (5, 12)
        // of frame 2 lands at 12 * 192 + 2 * 24 + 5 = 2357.
        pixels[size_t(y) * w + f * fw + x] = colour;
      }
  return pixels;
}

}  // namespace

// Copies only the picture part of each row, in the order of Pictures; shape and colour stay
// private to this file. The list is made once and the reference stays valid until the program
// ends.
const std::vector<PlayerPicture>& PlayerPictureManifest() {
  static const std::vector<PlayerPicture> manifest = [] {
    std::vector<PlayerPicture> list;
    for (const Painted& p : Pictures()) list.push_back(p.picture);
    return list;
  }();
  return manifest;
}

// Stops at the first file that cannot be written and returns false; files written before it stay
// on disk.
bool WritePlayerPictures(const std::filesystem::path& root, std::string& error) {
  for (const Painted& p : Pictures()) {
    // The encoder needs the width of the whole sheet, worked out the same way as in Paint: 21
    // frames of 32 for moveorderanim.bmp give 672.
    const int w = p.picture.frameWidth * p.picture.frames;
    if (!WriteDataFile(root, p.picture.file, EncodeBmp24(w, p.picture.height, Paint(p)), error))
      return false;
  }
  return true;
}

// All entries go to the table that MessageKeys also adds to, so a new key should be checked
// against both lists. Placeholders must keep their kind and order when a text is reworded:
// RANGE_INFO takes a string and then two floating-point numbers.
std::vector<TextKey> PlayerKeys() {
  const char* text = "config\\text.csv";
  std::vector<TextKey> keys = {
      {"AUTOSAVE", text, "Autosaving"},
      {"NORMALSAVE", text, "Saving"},
      {"GAME_END_QUIT", text, "You left the war."},
      {"GAME_END_ELIMINATED", text, "Your nation has been eliminated."},
      {"GAME_END_AXIS_VICTORY", text, "The Axis has won the war."},
      {"GAME_END_AXIS_TOTAL", text, "The Axis has won a total victory."},
      {"GAME_END_ALLIES_VICTORY", text, "The Allies have won the war."},
      {"GAME_END_ALLIES_TOTAL", text, "The Allies have won a total victory."},
      {"GAME_END_COMMIES_VICTORY", text, "The Comintern has won the war."},
      {"GAME_END_COMMIES_TOTAL", text, "The Comintern has won a total victory."},
      {"PAUSEREMOVAL", text, "Paused - the pause may be lifted by others in %d seconds"},
      {"PAUSETIMEOUT", text, "The game pauses in %d seconds"},
      {"NOPAUSE", text, "No pause available"},
      {"PAUSE", text, "Paused"},
      {"RES_OFFMAP", text, "From outside the map: %.1f"},
      {"CHAR_THOUSAND", text, "k"},
      {"SINGLEUNIT", text, "Select a single unit to give this order."},
      {"SINGLEUNITN", text, "Select a single fleet to give this order."},
      {"OUTOFRANGE", text, "The target is out of range."},
      {"BADWEATHER_MSG", text, "The weather is too bad for flying."},
      {"NOSTRATREDEP", text, "Garrisons can only move by strategic redeployment."},
      {"PARANOTSUPPLY", text, "Paratroopers without supply cannot be loaded."},
      {"RIKTIGTERRA", text, "There is no province there."},
      {"UNITISLOCKED", text, "The unit is locked in place."},
      {"MAYNOTATTACK", text, "The unit may not attack before %s."},
      {"CONFIRMDISBAND", text, "Do you really want to disband this division?"},
      {"CONFIRMLOADPARA", text, "Load the paratroopers onto transport planes?"},
      {"RCDM_LOCATEARMIES", text, "Locate armies"},
      {"RCDM_LOCATENAVIES", text, "Locate fleets"},
      {"RCDM_LOCATEAIRS", text, "Locate air forces"},
      {"RCDM_SELECTARMY", text, "Select armies"},
      {"RCDM_SELECTNAVY", text, "Select fleets"},
      {"RCDM_SELECTAIR", text, "Select air forces"},
      {"RCDM_CREATENEW", text, "Create a new unit"},
      {"RCDM_MERGE", text, "Merge units"},
      {"RCDM_UNLOAD", text, "Unload"},
      {"RCDM_ENTERPROVINCE", text, "Province details"},
      {"RCDM_VIEWPROVINCE", text, "View province"},
      {"RCDM_DIPLO", text, "Diplomacy"},
      {"RCDM_COUNTERS", text, "Show counters"},
      {"RCDM_SPRITES", text, "Show figures"},
      {"RCDM_BUILD_INDUSTRY", text, "Build industry"},
      {"RCDM_BUILD_COASTAL", text, "Build coastal fort"},
      {"RCDM_BUILD_LAND", text, "Build land fort"},
      {"RCDM_BUILD_AA", text, "Build anti-aircraft"},
      {"RCDM_BUILD_INFRA", text, "Build infrastructure"},
      {"RCDM_BUILD_AIR_BASE", text, "Build air base"},
      {"RCDM_BUILD_NAVAL_BASE", text, "Build naval base"},
      {"RCDM_BUILD_RADAR_STATION", text, "Build radar station"},
      {"RCDM_BUILD_NUCLEAR_REACTOR", text, "Build nuclear reactor"},
      {"RCDM_BUILD_ROCKET_TEST", text, "Build rocket test site"},
      {"RESOURCE_OIL", text, "Oil"},
      {"RESOURCE_METAL", text, "Metal"},
      {"RESOURCE_RARE_MATERIALS", text, "Rare materials"},
      {"RESOURCE_MONEY", text, "Money"},
      {"RESOURCE_MANPOWER", text, "Manpower"},
      {"RESOURCE_ENERGY", text, "Energy"},
      {"RESOURCE_IC", text, "Industrial capacity"},
      {"RESOURCE_SUPPLY", text, "Supplies"},
      {"RESOURCE_DISSENT", text, "Dissent"},
      {"RESOURCE_TC", text, "Transport capacity"},
      {"MANPOWER_DRO", text, "Daily manpower gain: %.2f"},
      {"MANPOWER_DC", text, "Reinforcement need %.1f, used %.1f"},
      {"MANPOWER_IC_USE", text, "Kept for industry: %.1f"},
      {"NUKES", text, "Nuclear weapons"},
      {"NUKES_UNKNOWN", text, "Nuclear weapons are not known yet."},
      {"NUKE_NEXT", text, "Next nuclear weapon: %s"},
      {"NUKES_LOW_CAP", text, "Too little capacity to build nuclear weapons."},
      {"MINIMAP_DRO", text, "The minimap: click to move the view."},
      {"BORDER", text, "Border"},
      {"ALR_WAR", text, "%s is at war with %s"},
      {"PROV_CONTROLLED_BY", text, "%s, controlled by %s"},
      {"NATIONAL_PROV_OF", text, "National province of %s"},
      {"PROV_ORIGOWNED_BY", text, "%s holds %s, owned by %s"},
      {"ROWN", text, "Owner: %s"},
      {"ROWNCON", text, "Owner: %s, controller: %s"},
      {"CLIMATE", text, "Climate"},
      {"WEATHER_CLEAR", text, "Clear"},
      {"WEATHER_FROZEN", text, "Frozen"},
      {"WEATHER_RAINING", text, "Raining"},
      {"WEATHER_SNOWING", text, "Snowing"},
      {"WEATHER_STORM", text, "Storm"},
      {"WEATHER_BLIZZARD", text, "Blizzard"},
      {"WEATHER_MUDDY", text, "Muddy"},
      {"NHEMIS", text, "Northern hemisphere"},
      {"SHEMIS", text, "Southern hemisphere"},
      {"RR_IN_PROV", text, "Revolt risk in %s: %d"},
      {"RPPORT", text, "Port of"},
      {"RANGE_INFO", text, "%s: %.0f km away, range %.0f km"},
      {"AIRBASE_IRO", text, "Air base %.0f/%.0f: "},
      {"HPROV_AA", text, "Anti-aircraft"},
      {"RULES_TEC_DISABLED_IRO", text, "Technology is switched off"},
      {"RULES_TEC_DISABLED_DRO", text, "The rules of this game leave out research."},
      {"RULES_PRO_DISABLED_IRO", text, "Production is switched off"},
      {"RULES_PRO_DISABLED_DRO", text, "The rules of this game leave out production."},
      {"RULES_DIP_DISABLED_IRO", text, "Diplomacy is switched off"},
      {"RULES_DIP_DISABLED_DRO", text, "The rules of this game leave out diplomacy."},
      {"STANDARDGAME_INFO", text, "Win the war by holding the most victory points."},
      {"VLTPP_INDUSTRY", text, "Industry"},
      {"VLTPP_COASTAL", text, "Coastal fort"},
      {"VLTPP_LAND", text, "Land fort"},
      {"VLTPP_AA", text, "Anti-aircraft guns"},
      {"VLTPP_INFRA", text, "Infrastructure"},
      {"VLTPP_AIR_BASE", text, "Air base"},
      {"VLTPP_NAVAL_BASE", text, "Naval base"},
      {"VLTPP_RADAR_STATION", text, "Radar station"},
      {"VLTPP_NUCLEAR_REACTOR", text, "Nuclear reactor"},
      {"VLTPP_ROCKET_TEST", text, "Rocket test site"},
      {"AA_POWER", text, " Gun power: %.0f\\%%"},
      {"CONSTRUCTIONREMAIN", text, " %d month(s) to go"},
      {"CONSTRUCTIONREMAIN2", text, " Less than a month to go"},
  };
  return keys;
}

}  // namespace datagen
