// The information windows' pictures, 24-bit with pure green as the see-through colour: panels
// and plates filled with an edge, four-frame buttons (up, over lighter, down darker, disabled
// grey) each with a mark of its own, meters filled from the bottom by the frame, a frame bar on
// multi-frame icons; and the texts the windows show.
#include "tools/datagen/InfoWindowPictures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/datagen/BmpWriter.h"
#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/TextTables.h"

namespace datagen {

namespace {

// Paint fills a whole strip with this before any frame is drawn, so each pixel a look leaves alone
// stays see-through. A look's fill or mark must not come out as exactly this colour, or that part
// of the picture would become a hole.
constexpr Rgb8 kKey{0, 255, 0};
// Borders, the rims of icons and faces, the eyes and mouth, and the model silhouettes share this
// one dark colour.
constexpr Rgb8 kEdge{30, 26, 20};
// The light colour of a button's middle mark and of the bar on multi-frame icons. On a disabled
// button it goes through Grey first: (250 + 245 + 230) / 3 gives 241 for each channel.
constexpr Rgb8 kMark{250, 245, 230};

using Look = PictureLook;

// One entry of the picture list: what the file is called and how large it is, plus what the
// painter needs to fill it. The manifest hands out just the first field; look and colour stay in
// this file and go no further than Paint.
struct Painted {
  // File, width of one frame, height and number of frames. The bitmap on disk is wider than
  // frameWidth when there are several frames.
  InfoWindowPicture picture;
  Look look;
  // The base colour. For plates and buttons PaintFrame derives the other states from it, and for
  // models its blue channel also chooses the silhouette.
  Rgb8 colour;
};

// Puts the folder before the name, so callers pass a name relative to "gfx\interface", which may
// hold a subfolder such as "models\\" or "pics\\". The width is that of a single frame. The name
// is copied into a string here, which is why the loops may pass a local buffer that they overwrite
// on the next turn.
void Add(std::vector<Painted>& list, const char* name, int w, int h, int frames, Look look,
         Rgb8 colour) {
  list.push_back({{std::string("gfx\\interface\\") + name, w, h, frames}, look, colour});
}

// The battle modifiers: index, name key, icon and the key of the battle window's line.
struct Modifier {
  // Within this file the number serves to work out the icon's colour. The list runs from 0 to 47
  // and goes on with 49, so from there on it is not the position in the list: position 48 holds
  // index 49.
  int index;
  const char* name;
  // File name without its folder; Add puts the folder before it.
  const char* icon;
  const char* line;
  // The text written under both keys, name and line, so the two cannot drift apart.
  const char* english;
};
// Built on the first call and kept for the rest of the run, so the reference stays valid. Pictures
// takes the icons from it and InfoWindowKeys the texts, so one new row here gives a modifier its
// icon and both of its texts.
const std::vector<Modifier>& Modifiers() {
  static const std::vector<Modifier> all = {
      {0, "BM_AMPH_PENALTY", "amph_penalty.bmp", "CRB_AMPH", "Amphibious landing"},
      {1, "BM_BASE_PROXIMITY", "base_proximity.bmp", "CRB_BASE", "Near a base"},
      {2, "BM_BLIZZARD", "Blizzard.bmp", "CRB_BLI", "Blizzard"},
      {3, "BM_CARRIER_DOCTRINE", "Carrier_doctrine.bmp", "CRB_CARR", "Carrier doctrine"},
      {4, "BM_DISSENT", "dissent.bmp", "CRB_DISSENT", "Dissent"},
      {5, "BM_DIVISION_PENALTY", "division_penalty.bmp", "CRB_DIVPEN", "Too many divisions"},
      {6, "BM_DUGIN_MODIFIER", "dugin_modifier.bmp", "CRB_DUG", "Dug in"},
      {7, "BM_ENCIRCLEMENT_PENALTY", "encirclement_penalty.bmp", "CRB_ENCIRCLE", "Encircled"},
      {8, "BM_ENVELOPMENT_PENALTY", "envelopment_penalty.bmp", "CRB_ENVELOP", "Enveloped"},
      {9, "BM_FOREST", "forest.bmp", "CRB_FOREST", "Forest"},
      {10, "BM_FORT_MODIFIER", "fort_modifier.bmp", "CRB_FORT", "Fortifications"},
      {11, "BM_FROZEN", "frozen.bmp", "CRB_FROZEN", "Frozen ground"},
      {12, "BM_HQ_NEARBY", "HQ_nearby.bmp", "CRB_HQ", "Headquarters nearby"},
      {13, "BM_JUNGLE", "jungle.bmp", "CRB_JUNGLE", "Jungle"},
      {14, "BM_LEADER_BONUS", "Leader_bonus.bmp", "CRB_LEADER", "Commander's skill"},
      {15, "BM_MARSH", "marsh.bmp", "CRB_MARSH", "Marsh"},
      {16, "BM_MOUNTAIN", "mountain.bmp", "CRB_MOUNTAIN", "Mountains"},
      {17, "BM_HILLS", "hills_modifier.bmp", "CRB_HILLS", "Hills"},
      {18, "BM_MUDDY", "muddy.bmp", "CRB_MUDDY", "Mud"},
      {19, "BM_NIGHT_MODIFIER", "night_modifier.bmp", "CRB_NIGHT", "Night"},
      {20, "BM_PARATROOP_PENALTY", "paratroop_penalty.bmp", "CRB_PARATROOP", "Air landing"},
      {21, "BM_RAIN", "rain.bmp", "CRB_RAIN", "Rain"},
      {22, "BM_RIVER_PENALTY", "river_penalty.bmp", "CRB_RIVER", "River crossing"},
      {23, "BM_SNOW", "snow.bmp", "CRB_SNOW", "Snow"},
      {24, "BM_STORM_MODIFIER", "storm_modifier.bmp", "CRB_STORM", "Storm"},
      {25, "BM_URBAN", "urban.bmp", "CRB_URBAN", "Urban fighting"},
      {26, "BM_SHORE_BOMBARD", "shore_bombard.bmp", "CRB_SHORE", "Shore bombardment"},
      {27, "BM_NIGHT_FLYER", "night_flyer.bmp", "CRB_NIGHTF", "Night flyer"},
      {28, "BM_OFFENSIVE_DOCTRINE", "offensive_doctrine.bmp", "CRB_OFFDOC", "Offensive doctrine"},
      {29, "BM_DEFENSIVE_DOCTRINE", "defensive_doctrine.bmp", "CRB_DEFDOC", "Defensive doctrine"},
      {30, "BM_SUPERIOR_TACTITIAN", "superior_tactitian.bmp", "CRB_SUPTAC", "Superior tactician"},
      {31, "BM_STACKING_PENALTY", "stacking_penalty.bmp", "CRB_STAPEN", "Crowded front"},
      {32, "BM_DIFFICULTY", "difficulty.bmp", "CRB_DIFFIC", "Difficulty"},
      {33, "BM_LACK_OF_SUPPLIES", "lack_of_supplies.bmp", "CRB_LACKOF", "Short of supplies"},
      {34, "BM_DESERT", "desert.bmp", "CRB_DESERT", "Desert"},
      {35, "BM_WEATHER_EQ", "weather_eq.bmp", "CRB_WEATEQ", "Weather equipment"},
      {36, "BM_MINISTER_MODS", "cos_defence.bmp", "CRB_MINMOD", "Ministers"},
      {37, "BM_PANZER_LEADER", "panzer_leader.bmp", "CRB_PNZLDR", "Armour commander"},
      {38, "BM_COMMANDO", "commando.bmp", "CRB_COMAND", "Commando"},
      {39, "BM_SEAWOLF", "seawolf.bmp", "CRB_SEAWOL", "Sea wolf"},
      {40, "BM_MULTIPLE", "multiple.bmp", "CRB_MULTIP", "Attack from several sides"},
      {41, "BM_SURPRISE", "surprise_penalty.bmp", "CRB_SURPNL", "Surprised"},
      {42, "BM_RADAR_STATION", "radar_station.bmp", "CRB_RDRSTN", "Radar station"},
      {43, "BM_COMBINED_ARMS", "combined_arms.bmp", "CRB_COMARM", "Combined arms"},
      {44, "BM_BETTER_COMBINED_ARMS", "better_combined_arms.bmp", "CRB_BCOMAR",
       "Better combined arms"},
      {45, "BM_EXPERIENCE", "experience.bmp", "CRB_EXPERI", "Experience"},
      {46, "BM_INTERCEPT", "intercept.bmp", "CRB_INTERC", "Interception"},
      {47, "BM_MISSION_EFFICIENCY", "mission_efficiency.bmp", "CRB_MISEFF", "Mission efficiency"},
      {49, "BM_AIRCOMBAT", "aircombat.bmp", "CRB_AIRCOMBAT", "Air combat"},
  };
  return all;
}

// The province, sea, list, leader, division, force pool and deployment windows.
void AddSideBarPictures(std::vector<Painted>& list) {
  // Repeats two of the colours that Pictures defines for itself; a change of tone has to be made
  // in both places for the windows to match.
  const Rgb8 parchment{214, 202, 170}, steel{96, 104, 92};
  // The province window: the illustration of each terrain under its frame, the figures' icons,
  // the project buttons and the neighbour marks.
  const struct {
    const char* name;
    Rgb8 colour;
  } terrains[] = {
      {"ill_prov_plains.bmp", {196, 206, 140}},    {"ill_prov_forest.bmp", {120, 170, 110}},
      {"ill_prov_mountains.bmp", {180, 170, 160}}, {"ill_prov_desert.bmp", {226, 206, 150}},
      {"ill_prov_swamp.bmp", {150, 170, 130}},     {"ill_prov_hills.bmp", {186, 180, 130}},
      {"ill_prov_jungle.bmp", {110, 160, 100}},    {"ill_prov_urban.bmp", {190, 186, 180}},
      {"ill_prov_sea.bmp", {150, 180, 214}}};
  // The Scene look keeps the full colour in the upper left corner alone and darkens the rest, so
  // the colours here are chosen light.
  for (const auto& t : terrains) Add(list, t.name, 256, 84, 1, Look::Scene, t.colour);
  // The two overlays have the same 256 by 84 size as the scenes. The Frame look draws a rim three
  // pixels wide and leaves the middle see-through, so a scene drawn beneath shows through it.
  Add(list, "ill_prov_overlay.bmp", 256, 84, 1, Look::Frame, {90, 80, 60});
  Add(list, "ill_sea_overlay.bmp", 256, 84, 1, Look::Frame, {50, 70, 100});
  // Ten frames that differ by the bar PaintFrame lays over the disc: none on frame 0, nine pixels,
  // x 2 to 10, on frame 9.
  Add(list, "points.bmp", 36, 26, 10, Look::Icon, {220, 190, 70});
  Add(list, "icon_w_ic.bmp", 24, 18, 1, Look::Icon, {180, 120, 60});
  Add(list, "icon_w_aa.bmp", 24, 18, 1, Look::Icon, {110, 150, 190});
  Add(list, "icon_w_lf.bmp", 24, 18, 1, Look::Icon, {150, 130, 100});
  Add(list, "icon_w_cf.bmp", 24, 18, 1, Look::Icon, {90, 120, 160});
  Add(list, "icon_w_partisans.bmp", 24, 18, 1, Look::Icon, {170, 60, 50});
  Add(list, "icon_w_infrastructure.bmp", 24, 18, 1, Look::Icon, {160, 160, 150});
  Add(list, "icon_resource_depot.bmp", 20, 20, 1, Look::Icon, {200, 170, 90});
  Add(list, "icon_beach.bmp", 20, 20, 1, Look::Icon, {230, 210, 150});
  // Five frames of the same disc, told apart by a bar of 0 to 4 pixels.
  Add(list, "icon_adjacency.bmp", 14, 14, 5, Look::Icon, {120, 160, 200});
  // A Plate takes the same four state colours as a Button but gets no light mark in the middle,
  // which leaves its face free.
  Add(list, "button_prov_upgrade_small.bmp", 48, 20, 4, Look::Plate, {100, 96, 78});
  Add(list, "button_prov_upgrade_large.bmp", 72, 22, 4, Look::Plate, {100, 96, 78});
  // The strait of the sea window.
  Add(list, "straits_indicator.bmp", 28, 28, 2, Look::Icon, {90, 170, 90});
  // The sort buttons of the province list and the leader window.
  Add(list, "button_sort_manpower.bmp", 22, 22, 4, Look::Button, {120, 110, 70});
  Add(list, "button_sort_industry.bmp", 22, 22, 4, Look::Button, {160, 110, 60});
  Add(list, "button_sort_resources.bmp", 22, 22, 4, Look::Button, {110, 130, 90});
  Add(list, "button_sort_combat.bmp", 22, 22, 4, Look::Button, {170, 70, 60});
  Add(list, "button_sort_skill.bmp", 22, 22, 4, Look::Button, {110, 90, 150});
  Add(list, "button_sort_rank.bmp", 22, 22, 4, Look::Button, steel);
  Add(list, "leader_back.bmp", 160, 44, 1, Look::Panel, {74, 70, 58});
  // The division window, its brigade box and the model illustrations of every type and brigade.
  Add(list, "bg_division.bmp", 224, 472, 1, Look::Panel, parchment);
  Add(list, "bg_brigade.bmp", 224, 520, 1, Look::Panel, parchment);
  Add(list, "ill_div_noimage.bmp", 88, 96, 1, Look::Model, {150, 140, 100});
  // The red channel comes from the length of the file name, to vary the colours without a table.
  // The longest name has 21 characters, 90 + 21 * 4 = 174, which still fits a byte; a name of 42
  // characters or more would wrap round.
  for (const char* name : {"button_disband.bmp", "button_detach.bmp", "button_attach.bmp",
                           "button_kills.bmp", "button_loadnuke.bmp", "button_unloadnuke.bmp"})
    Add(list, name, 36, 36, 4, Look::Button, {uint8_t(90 + std::strlen(name) * 4), 100, 120});
  // Base colours for land, air and sea types, in that order. The blue values 100, 180 and 150 are
  // more than a tone: PaintFrame reads the silhouette from them, above 160 for a wing, above 120
  // for a hull, otherwise the crossed box. Changing one across those limits changes the drawing.
  // Pictures holds a second copy of the table.
  static const Rgb8 kKinds[3] = {{150, 140, 100}, {130, 150, 180}, {90, 110, 150}};
  // The types are numbered 0 to 29: 0 to 11 are land, 12 to 21 air and 22 to 29 ships, the same
  // 12, 10 and 8 as the groups of kTypeWords.
  for (int type = 0; type < 30; ++type) {
    char name[64];
    // The trailing 0 is the model number; this size of illustration exists for model 0 of a type,
    // while the smaller MODEL pictures cover ten models.
    std::snprintf(name, sizeof name, "models\\ill_div_%d_0.bmp", type);
    // Picks the group by the type's number: type 5 takes entry 0, type 15 entry 1 and type 25
    // entry 2.
    const Rgb8 kind = kKinds[type < 12 ? 0 : type < 22 ? 1 : 2];
    // Lowering red by the type's number gives neighbouring types slightly different tones. The
    // lowest result is 90 - 29 = 61, so it cannot wrap below zero. Blue is passed on unchanged
    // because the silhouette depends on it.
    Add(list, name, 88, 96, 1, Look::Model, {uint8_t(kind.r - type), kind.g, kind.b});
  }
  // Brigade kinds count from 1 to 14, as many as kBrigadeWords has rows; no picture is made for 0.
  // Their blue of 100 gives them the crossed box of the land types, on a picture half as high as a
  // division's.
  for (int kind = 1; kind < 15; ++kind) {
    char name[64];
    std::snprintf(name, sizeof name, "models\\ill_bri_%d_0.bmp", kind);
    Add(list, name, 88, 48, 1, Look::Model, {uint8_t(150 - kind), 140, 100});
  }
  // The force pool's cancel button.
  Add(list, "btn_prio_cancel.bmp", 16, 16, 4, Look::Button, {180, 60, 50});
}

// The one list behind both the manifest and the files written, so the two cannot disagree about a
// name or a size. The lambda fills it once, on the first call, and later calls return the same
// object. Its order is the order in which the files are written.
const std::vector<Painted>& Pictures() {
  static const std::vector<Painted> all = [] {
    std::vector<Painted> list;
    const Rgb8 parchment{214, 202, 170}, panel{58, 62, 52}, steel{96, 104, 92};
    // The frame shared by every window.
    Add(list, "middle.bmp", 16, 16, 1, Look::Panel, panel);
    // Four pixels high: the border takes the top and bottom rows, and two rows of fill remain
    // between them.
    Add(list, "balk.bmp", 256, 4, 1, Look::Panel, {120, 110, 80});
    Add(list, "sidebar_bg.bmp", 256, 576, 1, Look::Panel, panel);
    // On a button this small the mark is 4 by 6 pixels, x 4 to 7 and y 5 to 10, since its place is
    // worked out in whole thirds of the frame.
    Add(list, "forward.bmp", 12, 16, 4, Look::Button, {150, 140, 100});
    Add(list, "back.bmp", 12, 16, 4, Look::Button, {150, 140, 100});
    Add(list, "bg_listheader.bmp", 256, 32, 1, Look::Panel, {82, 86, 70});
    Add(list, "hr.bmp", 256, 4, 1, Look::Panel, {140, 128, 92});
    Add(list, "pics\\unknown.bmp", 36, 44, 1, Look::Face, {150, 140, 120});
    // The unit window.
    Add(list, "bg_unit.bmp", 224, 164, 1, Look::Panel, parchment);
    Add(list, "bg_unit_extra.bmp", 224, 48, 1, Look::Panel, parchment);
    // A fill this light reaches the top of the scale when the mouse is over it: at 115 percent 232
    // and 222 are both cut to 255, and 192 becomes 220.
    Add(list, "plate_task.bmp", 158, 18, 4, Look::Plate, {232, 222, 192});
    Add(list, "button_offensive.bmp", 36, 36, 4, Look::Button, {170, 60, 50});
    Add(list, "button_reorg.bmp", 36, 36, 4, Look::Button, {80, 110, 150});
    Add(list, "button_return.bmp", 36, 36, 4, Look::Button, {150, 120, 70});
    Add(list, "button_paratrooper.bmp", 36, 36, 4, Look::Button, {90, 140, 90});
    Add(list, "button_unload.bmp", 36, 36, 4, Look::Button, {70, 110, 160});
    Add(list, "button_merge.bmp", 36, 36, 4, Look::Button, {120, 90, 140});
    Add(list, "icon_locked.bmp", 14, 14, 1, Look::Icon, {120, 120, 130});
    Add(list, "hq_symbol.bmp", 14, 14, 1, Look::Icon, {200, 170, 60});
    // Two states of one disc: frame 0 is plain, and frame 1 carries a single light pixel at its
    // left, at x 2 and y 7.
    Add(list, "supply_symbol.bmp", 14, 14, 2, Look::Icon, {80, 170, 80});
    Add(list, "digin.bmp", 14, 14, 1, Look::Icon, {140, 110, 70});
    Add(list, "oil_no_oil.bmp", 14, 14, 2, Look::Icon, {40, 40, 40});
    Add(list, "atrition.bmp", 14, 14, 1, Look::Icon, {180, 70, 70});
    Add(list, "prioritized.bmp", 14, 14, 1, Look::Icon, {230, 200, 60});
    Add(list, "icon_disorganized.bmp", 14, 14, 1, Look::Icon, {200, 90, 40});
    // The division row.
    Add(list, "plate_division.bmp", 220, 48, 4, Look::Plate, {226, 216, 186});
    Add(list, "plate_division_air.bmp", 220, 48, 4, Look::Plate, {206, 216, 226});
    // Fifteen frames on a disc 14 pixels wide. The bar may not pass x 11, so it reaches its full
    // ten pixels at frame 10 and stays that long up to frame 14.
    Add(list, "auxiliary.bmp", 14, 14, 15, Look::Icon, {110, 130, 90});
    Add(list, "offensive_symbol.bmp", 14, 14, 1, Look::Icon, {200, 50, 40});
    // With 26 frames and 26 rows the meter rises by about one row a frame, from empty on frame 0
    // to full on frame 25. The height and the frame count belong together; change one and the
    // steps become uneven.
    Add(list, "org_meter.bmp", 6, 26, 26, Look::Meter, {60, 120, 200});
    Add(list, "strength_meter.bmp", 6, 26, 26, Look::Meter, {200, 160, 60});
    Add(list, "mor_meter.bmp", 6, 26, 26, Look::Meter, {60, 170, 70});
    // Same size and number of frames as the three meters, so that equal frame numbers stand for
    // the same level. Here just one row is drawn, and the rest stays see-through.
    Add(list, "meter_cap.bmp", 6, 26, 26, Look::Cap, {20, 20, 20});
    // The province row.
    Add(list, "plate_prov.bmp", 212, 20, 4, Look::Plate, {226, 216, 186});
    Add(list, "icon_prov.bmp", 14, 14, 2, Look::Icon, {150, 120, 80});
    Add(list, "icon_combat.bmp", 14, 14, 1, Look::Icon, {210, 60, 40});
    Add(list, "icon_upgrade.bmp", 10, 14, 1, Look::Icon, {90, 150, 200});
    Add(list, "icon_steel.bmp", 12, 14, 1, Look::Icon, {150, 150, 170});
    Add(list, "icon_coal.bmp", 12, 14, 1, Look::Icon, {50, 50, 50});
    Add(list, "icon_oil.bmp", 12, 14, 1, Look::Icon, {30, 30, 30});
    Add(list, "icon_rubber.bmp", 12, 14, 1, Look::Icon, {200, 120, 200});
    // The order panel.
    Add(list, "bg_mission_top.bmp", 206, 16, 1, Look::Panel, parchment);
    Add(list, "bg_mission_middle.bmp", 206, 8, 1, Look::Panel, parchment);
    Add(list, "bg_mission_bottom.bmp", 206, 16, 1, Look::Panel, parchment);
    Add(list, "image_air_mission_detail.bmp", 232, 226, 1, Look::Panel, parchment);
    Add(list, "color.bmp", 8, 8, 1, Look::Panel, {200, 200, 200});
    Add(list, "btn_radio.bmp", 12, 12, 4, Look::Button, {200, 190, 160});
    // The unit row.
    Add(list, "plate_mission.bmp", 140, 14, 4, Look::Plate, {236, 228, 200});
    Add(list, "plate_unit.bmp", 224, 32, 4, Look::Plate, {222, 210, 176});
    Add(list, "plate_unit_air.bmp", 224, 32, 4, Look::Plate, {200, 212, 226});
    Add(list, "plate_unit_naval.bmp", 224, 32, 4, Look::Plate, {196, 206, 220});
    // The combat list and battle windows.
    Add(list, "button_sort_alphabetic.bmp", 22, 22, 4, Look::Button, steel);
    Add(list, "button_sort_land.bmp", 22, 22, 4, Look::Button, {120, 110, 70});
    Add(list, "button_sort_air.bmp", 22, 22, 4, Look::Button, {90, 130, 180});
    Add(list, "button_sort_naval.bmp", 22, 22, 4, Look::Button, {60, 90, 150});
    Add(list, "button_sort_bomb.bmp", 22, 22, 4, Look::Button, {150, 80, 60});
    Add(list, "plate_battle.bmp", 224, 52, 4, Look::Plate, {226, 210, 180});
    Add(list, "plate_battle_air.bmp", 224, 52, 4, Look::Plate, {200, 214, 230});
    Add(list, "plate_battle_naval.bmp", 224, 52, 4, Look::Plate, {190, 204, 226});
    Add(list, "plate_battle_bombing.bmp", 224, 52, 4, Look::Plate, {226, 196, 180});
    Add(list, "indicator_combatevent.bmp", 14, 14, 1, Look::Icon, {240, 200, 40});
    // The battle window: its backgrounds, the pictures of the kinds and special events, the fire
    // status of ships, the small division plate and one icon per battle modifier.
    Add(list, "bg_combat_unit.bmp", 240, 220, 1, Look::Panel, {74, 70, 58});
    Add(list, "bg_combat_event.bmp", 128, 20, 1, Look::Panel, {120, 40, 30});
    // The four kinds share one colour, as do the special events below, so these pictures differ by
    // file name and not by look.
    for (const char* name : {"ill_battle_land.bmp", "ill_battle_naval.bmp", "ill_battle_air.bmp",
                             "ill_battle_bombing.bmp"})
      Add(list, name, 128, 96, 1, Look::Panel, {150, 140, 110});
    for (const char* name : {"ill_battle_event_counterattack.bmp", "ill_battle_event_assault.bmp",
                             "ill_battle_event_encirclement.bmp", "ill_battle_event_ambush.bmp",
                             "ill_battle_event_delay.bmp", "ill_battle_event_withdrawal.bmp",
                             "ill_battle_event_breakthrough.bmp"})
      Add(list, name, 128, 96, 1, Look::Panel, {170, 120, 90});
    Add(list, "icon_naval_firestatus.bmp", 14, 14, 4, Look::Icon, {220, 120, 40});
    Add(list, "plate_division_small.bmp", 88, 48, 4, Look::Plate, {226, 216, 186});
    // The colours are computed from the index. The remainders keep red within 80 to 239, green
    // within 60 to 229 and blue within 90 to 239, so no cast cuts anything off. Index 5 gives red
    // 80 + 185 % 160 = 105, green 60 + 265 % 170 = 155 and blue 90 + 145 = 235. As 37 and 160 have
    // no common factor, indices below 160 get different reds.
    for (const Modifier& m : Modifiers())
      Add(list, m.icon, 20, 20, 1, Look::Icon,
          {uint8_t(80 + (m.index * 37) % 160), uint8_t(60 + (m.index * 53) % 170),
           uint8_t(90 + (m.index * 29) % 150)});
    // Appends the pictures of the other windows to the same list, so they reach the manifest and
    // the disk by the same way as those above.
    AddSideBarPictures(list);
    // The model pictures of every division type, models 0 to 9.
    static const Rgb8 kKinds[3] = {{150, 140, 100}, {130, 150, 180}, {90, 110, 150}};
    // Thirty types with ten models each make 300 small pictures, 46 by 44 pixels.
    for (int type = 0; type < 30; ++type)
      for (int model = 0; model < 10; ++model) {
        char name[64];
        std::snprintf(name, sizeof name, "models\\MODEL_%d_%d.bmp", type, model);
        const Rgb8 kind = kKinds[type < 12 ? 0 : type < 22 ? 1 : 2];
        // Red tells the types of a group apart and green the models of a type, while blue is left
        // alone for the silhouette. Type 13, model 2 gets 130 - 13 = 117, 150 - 8 = 142 and 180,
        // which is drawn as a wing. The lowest green is 110 - 36 = 74, so nothing wraps.
        Add(list, name, 46, 44, 1, Look::Model,
            {uint8_t(kind.r - type), uint8_t(kind.g - model * 4), uint8_t(kind.b)});
      }
    return list;
  }();
  return all;
}

// Scales the three channels by a percentage in whole numbers, rounding down. The sum is done in
// int and cut at 255 before the cast; without the cut a bright channel such as 232 * 115 / 100 =
// 266 would wrap to 10 and turn the lighter frame dark. A negative percentage is not caught.
Rgb8 Shade(Rgb8 c, int percent) {
  auto f = [&](int v) { return uint8_t(std::min(255, v * percent / 100)); };
  return {f(c.r), f(c.g), f(c.b)};
}

// The plain mean of the channels, rounded down. The sum is taken as int, so three full channels do
// not overflow a byte.
Rgb8 Grey(Rgb8 c) {
  const uint8_t g = uint8_t((c.r + c.g + c.b) / 3);
  return {g, g, g};
}

// One frame at (fx, 0) of the picture.
void PaintFrame(std::vector<Rgb8>& px, int w, const Painted& p, int f) {
  // Here fw is the width of one frame, while the parameter w is the width of the whole strip;
  // offsets into px need both.
  const int fw = p.picture.frameWidth, h = p.picture.height, frames = p.picture.frames;
  // Everything is drawn through this. Coordinates are relative to the frame, and whatever falls
  // outside it is dropped, so a shape cannot spill into the neighbouring frame or past the buffer.
  // In a strip of four frames 36 wide, x 5, y 3 of frame 2 lands at 3 * 144 + 2 * 36 + 5 = 509.
  auto put = [&](int x, int y, Rgb8 c) {
    if (x >= 0 && y >= 0 && x < fw && y < h) px[size_t(y) * w + f * fw + x] = c;
  };
  const bool edge4 = true;
  // Frame 0 keeps the base colour. The looks not named in the switch keep it in every frame,
  // because their frames differ by shape or bar and not by state.
  Rgb8 fill = p.colour;
  switch (p.look) {
    case Look::Plate:
    case Look::Button:
      // Frame numbers are the states: 1 for the mouse over it, 2 for pressed, 3 for disabled. The
      // three tests exclude one another, so their order does not matter.
      if (f == 1) fill = Shade(p.colour, 115);
      if (f == 2) fill = Shade(p.colour, 80);
      if (f == 3) fill = Grey(p.colour);
      break;
    default: break;
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < fw; ++x) {
      // Measured on the frame and not on the strip, so each frame of a strip gets a border of its
      // own.
      const bool border = x == 0 || y == 0 || x == fw - 1 || y == h - 1;
      switch (p.look) {
        case Look::Model:
        case Look::Panel:
        case Look::Plate:
        // The four solid looks share this line. For a button and a model it is just the ground:
        // the mark and the silhouette are painted over it after the loop, and would be wiped out
        // if they came first.
        case Look::Button: put(x, y, border && edge4 ? kEdge : fill); break;
        case Look::Scene:
          // Inside the border the corner left of x 150 and above y 22 shows the full colour, and
          // the rest 55 percent of it. The plains' {196, 206, 140} darken to {107, 113, 77}.
          put(x, y, border ? kEdge : (y < 22 && x < 150) ? fill : Shade(fill, 55));
          break;
        case Look::Frame: {
          // The rim is three pixels wide: the outermost in the edge colour and the two inside it
          // in the fill. Further in nothing is put, so the key colour stays.
          const bool edge = x < 3 || y < 3 || x >= fw - 3 || y >= h - 3;
          if (edge) put(x, y, x == 0 || y == 0 || x == fw - 1 || y == h - 1 ? kEdge : fill);
          break;
        }
        case Look::Meter: {
          // The number of rows to fill, spread over the frames so that the last one is full: with
          // 26 rows and 26 frames, frame 13 fills 26 * 13 / 25 = 13 rows. The test on frames keeps
          // a meter of one frame from dividing by zero.
          const int filled = h * f / (frames > 1 ? frames - 1 : 1);
          // h - 1 - y counts rows from the bottom, which makes the level rise upwards. The border
          // wins over the filling, so the lowest and the topmost row count as filled without
          // showing it. Rows above the level are dark grey and not see-through.
          put(x, y, border ? kEdge : (h - 1 - y) < filled ? fill : Rgb8{40, 40, 40});
          break;
        }
        case Look::Cap: {
          // The row of the level, counted from the top. It uses h - 1 where the meter uses h, so
          // that both ends stay inside the picture: of 26 frames on 26 rows, frame 0 draws row 25
          // and frame 25 row 0.
          const int line = h - 1 - (h - 1) * f / (frames > 1 ? frames - 1 : 1);
          if (y == line) put(x, y, fill);
          break;
        }
        case Look::Icon:
        case Look::Face: {
          // The radius is half the shorter side less one, so the disc keeps clear of the frame's
          // edge. A 14 by 14 icon gets radius 6 round (7, 7), and a 36 by 26 one radius 12 round
          // (18, 13).
          const int r = (fw < h ? fw : h) / 2 - 1;
          const int dx = x - fw / 2, dy = y - h / 2;
          // Compares squared distances and so needs no root. Points between radius r - 1 and r
          // form the rim and nearer ones the fill: with radius 6, squares of 25 to 36 are rim.
          // Outside the disc the key colour stays.
          if (dx * dx + dy * dy <= r * r)
            put(x, y, dx * dx + dy * dy >= (r - 1) * (r - 1) ? kEdge : fill);
          break;
        }
      }
    }
  // Comes after the fill so that the mark lies on top of it. The mark takes the middle third both
  // ways: on a 36 by 36 button x and y run from 12 to 23.
  if (p.look == Look::Button) {
    // A light mark in the middle tells the buttons apart by their colour alone.
    for (int y = h / 3; y < h - h / 3; ++y)
      for (int x = fw / 3; x < fw - fw / 3; ++x) put(x, y, f == 3 ? Grey(kMark) : kMark);
  }
  // Tells the frames of an icon apart by a bar one pixel high at half height, as many pixels long
  // as the frame's number, starting at x 2 and ending at the latest two pixels before the right
  // edge. It runs after the disc and may lie over its rim.
  if (p.look == Look::Icon && frames > 1)
    for (int x = 2; x < 2 + f && x < fw - 2; ++x) put(x, h / 2, kMark);
  // The silhouette goes over the bordered box drawn above. Blue is compared with 160 before 120,
  // so 180 gives the wing and 150 the hull, and the 100 of land types and brigades falls through
  // to the box. The caller sets that channel for this purpose.
  if (p.look == Look::Model) {
    // Land types a crossed box, air types a wing, ships a hull: told apart by the colour's blue.
    const int kind = p.colour.b > 160 ? 1 : p.colour.b > 120 ? 2 : 0;
    // The shape keeps 8 pixels from the sides and 10 from the top and bottom. A 46 by 44 model
    // picture leaves 30 by 24 for it, and an 88 by 48 brigade picture 72 by 28.
    for (int x = 8; x < fw - 8; ++x)
      for (int y = 10; y < h - 10; ++y) {
        // From here on dx and dy count from the corner of the inner area, and w is that area's
        // width, hiding the strip width of the same name. The put function still uses the strip
        // width, as it captured the outer variable.
        const int dx = x - 8, dy = y - 10, w = fw - 16, hh = h - 20;
        bool on = false;
        // The four sides of the inner area, then its two diagonals. Multiplying crosswise tests
        // the slope without a division and picks the points that meet it exactly: in 30 by 24 the
        // first diagonal holds (0, 0), (5, 4), (10, 8) and so on.
        if (kind == 0)
          on = dx == 0 || dy == 0 || dx == w - 1 || dy == hh - 1 || dx * hh == dy * w ||
               dx * hh == (hh - 1 - dy) * w;
        // Two bars three pixels thick that cross at the middle, one over the full width and one
        // over the full height of the inner area.
        if (kind == 1) on = std::abs(dy - hh / 2) <= 1 || (std::abs(dx - w / 2) <= 1 && dy < hh);
        // Fills the lower half and takes one more pixel off both ends with each row down. In 30 by
        // 24, row 12 runs from 0 to 29 and the bottom row 23 from 11 to 18.
        if (kind == 2) on = dy >= hh / 2 && dx >= (dy - hh / 2) && dx <= w - 1 - (dy - hh / 2);
        if (on) put(x, y, kEdge);
      }
  }
  // Single pixels for the eyes and a line of eleven for the mouth, placed from the centre at fixed
  // distances that do not grow with the picture. On the 36 by 44 portrait the eyes are at (14, 18)
  // and (22, 18) and the mouth at y 29 from x 13 to 23.
  if (p.look == Look::Face) {
    put(fw / 2 - 4, h / 2 - 4, kEdge);
    put(fw / 2 + 4, h / 2 - 4, kEdge);
    for (int x = fw / 2 - 5; x <= fw / 2 + 5; ++x) put(x, h / 2 + 7, kEdge);
  }
}

// Returns the finished strip with its frames side by side, row after row. The result has
// frameWidth * frames * height pixels, which the caller must match when it passes the width on.
// The picture's file name is not read here.
std::vector<Rgb8> Paint(const Painted& p) {
  const int w = p.picture.frameWidth * p.picture.frames;
  // The key colour has to be laid down before the first frame, since several looks draw part of
  // their frame and leave the rest.
  std::vector<Rgb8> pixels(size_t(w) * p.picture.height, kKey);
  for (int f = 0; f < p.picture.frames; ++f) PaintFrame(pixels, w, p, f);
  return pixels;
}

// The division types' and brigade kinds' names and descriptions the windows show, by the keys'
// suffixes.
struct KindWords {
  // The part of the key after its prefix: "MARINE" yields NAME_MARINE, LDESC_MARINE and
  // SDESC_MARINE.
  const char* suffix;
  // A null text means that no key is written from this table for it, as with NAME_INFANTRY. It
  // differs from an empty text, which would be written as a row.
  const char* name;
  const char* shortName;  // of the brigades only: the types' are the unit names'
  // One text for two keys, the long and the short description.
  const char* description;
};
// The rows follow the order of the division types, land, air, then ships. Nothing looks them up by
// position: the suffix alone makes the key.
const KindWords kTypeWords[] = {
    {"INFANTRY", nullptr, nullptr, "Foot soldiers: cheap, steady in defence."},
    {"CAVALRY", nullptr, nullptr, "Mounted troops: fast over open ground."},
    {"MOTORIZED", "Motorised infantry", nullptr, "Infantry on lorries: quick on good roads."},
    {"MECHANIZED", "Mechanised infantry", nullptr, "Infantry in armoured carriers."},
    {"LIGHT_ARMOR", "Light armour", nullptr, "Light tanks: fast, lightly armoured."},
    {"ARMOR", nullptr, nullptr, "Tanks: hard to stop, hard to hurt."},
    {"PARATROOPER", "Paratroopers", nullptr, "Infantry dropped from the air."},
    {"MARINE", "Marines", nullptr, "Infantry trained to land from the sea."},
    {"BERGSJAEGER", "Mountain troops", nullptr, "Infantry at home in the mountains."},
    {"GARRISON", "Garrison", nullptr, "Troops that hold a place and do not march."},
    {"HQ", "Headquarters", nullptr, "A headquarters helps the units around it."},
    {"MILITIA", "Militia", nullptr, "Hastily raised troops."},
    {"ESCORT", "Escort fighters", nullptr, "Fighters that fly with the bombers."},
    {"MULTI_ROLE", "Multi-role aircraft", nullptr, "Aircraft for every task."},
    {"INTERCEPTOR", "Interceptors", nullptr, "Fighters that meet the enemy's aircraft."},
    {"STRATEGIC_BOMBER", "Strategic bombers", nullptr, "Heavy bombers against industry."},
    {"TACTICAL_BOMBER", "Tactical bombers", nullptr, "Bombers against troops and lines."},
    {"NAVAL_BOMBER", "Naval bombers", nullptr, "Bombers against ships."},
    {"CAS", "Close air support", nullptr, "Dive bombers over the battlefield."},
    {"TRANSPORT_PLANE", "Transport planes", nullptr, "Planes that carry paratroopers."},
    {"FLYING_BOMB", "Flying bombs", nullptr, "Pilotless bombs."},
    {"FLYING_ROCKET", "Rockets", nullptr, "Long-range rockets."},
    {"BATTLESHIP", "Battleship", nullptr, "The heaviest guns at sea."},
    {"LIGHT_CRUISER", "Light cruiser", nullptr, "A fast cruiser that screens the fleet."},
    {"HEAVY_CRUISER", "Heavy cruiser", nullptr, "A cruiser with heavy guns."},
    {"BATTLECRUISER", "Battlecruiser", nullptr, "Battleship guns on a faster hull."},
    {"DESTROYER", "Destroyer", nullptr, "A small fast ship that hunts submarines."},
    {"CARRIER", "Carrier", nullptr, "A ship that carries aircraft."},
    {"SUBMARINE", "Submarine", nullptr, "A ship that attacks unseen."},
    {"TRANSPORT", "Transport", nullptr, "A ship that carries troops."},
};
// Some suffixes could meet those of the types, as both tables build keys with the same prefixes.
// LIGHT_ARMOR does, which is why its row has no description and AddKindWords treats it apart; a
// new row with a type's suffix would need the same.
const KindWords kBrigadeWords[] = {
    {"ARTILLERY", "Artillery", "Art", "Guns that add soft attack."},
    {"SP_ARTILLERY", "Self-propelled artillery", "SPArt", "Guns on tracks."},
    {"ROCKET_ARTILLERY", "Rocket artillery", "RArt", "Salvoes of rockets."},
    {"SP_ROCKET_ARTILLERY", "Self-propelled rockets", "SPRArt", "Rocket launchers on tracks."},
    {"ANTITANK", "Anti-tank", "AT", "Guns against tanks."},
    {"TANK_DESTROYER", "Tank destroyers", "TD", "Hunters of tanks."},
    {"LIGHT_ARMOR", "Light armour brigade", nullptr, nullptr},
    {"HEAVY_ARMOR", "Heavy armour", "HArm", "Heavy tanks."},
    {"SUPER_HEAVY_ARMOR", "Super-heavy armour", "SHArm", "The heaviest tanks."},
    {"ARMORED_CAR", "Armoured cars", "AC", "Fast scouts."},
    {"ANTIAIR", "Anti-aircraft", "AA", "Guns against aircraft."},
    {"POLICE", "Military police", "MP", "Keeps order behind the lines."},
    {"ENGINEER", "Engineers", "Eng", "Build and breach."},
    {"CAG", "Carrier air group", "CAG", "The aircraft of a carrier."},
};

// Appends to the caller's list and leaves what is there untouched. The types go first and the
// brigades after them, with the same file for all rows.
void AddKindWords(std::vector<TextKey>& keys, const char* file) {
  // Dropping null texts here lets the loops below pass each field without a test of its own.
  auto add = [&](const std::string& key, const char* text) {
    if (text != nullptr) keys.push_back({key, file, text});
  };
  // The types' short names are the unit names' own.
  for (const KindWords& w : kTypeWords) {
    // A type whose name is null gets no NAME_ row but still gets both of its descriptions.
    add(std::string("NAME_") + w.suffix, w.name);
    add(std::string("LDESC_") + w.suffix, w.description);
    add(std::string("SDESC_") + w.suffix, w.description);
  }
  for (const KindWords& w : kBrigadeWords) {
    // The light armour brigade shares its name with the light armour type; its other keys differ.
    if (std::strcmp(w.suffix, "LIGHT_ARMOR") == 0) {
      // Writes this brigade's three rows by hand and skips the general ones. The short name's key
      // ends in _BRI and the descriptions' in _BRIG, so the endings must not be made alike. Going
      // on to the general lines would add NAME_LIGHT_ARMOR a second time, with the brigade's name
      // in place of the type's.
      add("SNAME_LIGHT_ARMOR_BRI", "LArmB");
      add("LDESC_LIGHT_ARMOR_BRIG", "Light tanks that support a division.");
      add("SDESC_LIGHT_ARMOR_BRIG", "Light tanks that support a division.");
      continue;
    }
    // Brigades have four keys, one more than the types: ANTITANK gives NAME_ANTITANK,
    // SNAME_ANTITANK, LDESC_ANTITANK and SDESC_ANTITANK.
    add(std::string("NAME_") + w.suffix, w.name);
    add(std::string("SNAME_") + w.suffix, w.shortName);
    add(std::string("LDESC_") + w.suffix, w.description);
    add(std::string("SDESC_") + w.suffix, w.description);
  }
}

}  // namespace

// Opens this file's painter to callers that have a picture of their own, not in the list here. It
// returns pixels and writes no file. Plates and buttons expect the four states in their usual
// order, and a model's colour must have the blue that fits its silhouette.
std::vector<Rgb8> PaintInfoWindowPicture(const InfoWindowPicture& picture, PictureLook look,
                                         Rgb8 colour) {
  return Paint(Painted{picture, look, colour});
}

// Copies the file names and sizes out of Pictures once and keeps the copy, in the same order. The
// first call also builds the picture list, but paints nothing.
const std::vector<InfoWindowPicture>& InfoWindowPictureManifest() {
  static const std::vector<InfoWindowPicture> manifest = [] {
    std::vector<InfoWindowPicture> list;
    for (const Painted& p : Pictures()) list.push_back(p.picture);
    return list;
  }();
  return manifest;
}

// Paints, encodes and writes one picture at a time, so the pixels of a single strip are held at
// once. The first failure ends the run with false; files written before it stay on disk. The error
// text is left to WriteDataFile, which is handed the caller's string.
bool WriteInfoWindowPictures(const std::filesystem::path& root, std::string& error) {
  for (const Painted& p : Pictures()) {
    // The width of the whole strip, by the same product as in Paint. The encoder must get this and
    // not the width of one frame, or the rows would be cut in the wrong places.
    const int w = p.picture.frameWidth * p.picture.frames;
    if (!WriteDataFile(root, p.picture.file, EncodeBmp24(w, p.picture.height, Paint(p)), error))
      return false;
  }
  return true;
}

// Builds a fresh list on each call: battle and reorganisation texts, the modifiers, the unit
// windows and lists, the side bar, and last the words of the types and brigades. Where a text has
// places such as %s or %.0f, their number, order and kind must survive a change of wording, since
// values are put into them.
std::vector<TextKey> InfoWindowKeys() {
  const char* t = "config\\text.csv";
  std::vector<TextKey> keys = {
      {"BM_ESE", t, "Supply efficiency"},
      {"CE_COUNTERATTACK", t, "Counterattack"},
      {"CE_ASSAULT", t, "Assault"},
      {"CE_ENCIRCLEMENT", t, "Encirclement"},
      {"CE_AMBUSH", t, "Ambush"},
      {"CE_DELAY", t, "Delay"},
      {"CE_TACTICAL_WITHDRAWAL", t, "Tactical withdrawal"},
      {"CE_BREAKTHROUGH", t, "Breakthrough"},
      {"CED_COUNTERATTACK", t, "The defender strikes back: the attacker fights worse."},
      {"CED_ASSAULT", t, "The attacker storms the defences."},
      {"CED_ENCIRCLEMENT", t, "The defender is cut off and loses organisation."},
      {"CED_AMBUSH", t, "The attacker runs into a prepared ambush."},
      {"CED_DELAY", t, "The defender holds the attacker back."},
      {"CED_TACTICAL_WITHDRAWAL", t, "The defender falls back in good order."},
      {"CED_BREAKTHROUGH", t, "The attacker breaks through the line."},
      // The battle window.
      {"BATTLE_ORIGIN", t, "Attacking from %s\\n"},
      {"TRANSPORT_MAY_NOTFIRE", t, "Transports do not fire."},
      {"ZEROORG_MAY_NOTFIRE", t, "Without organisation it cannot fire."},
      {"BATTLE_ATTACKMOD", t, "Attack: %.0f\\%%\\n"},
      {"BATTLE_DEFENDMOD", t, "Defence: %.0f\\%%\\n"},
      {"OUTOFDISTANCE", t, "Out of range: it fires at %.0f km."},
      {"INDISTANCE", t, "In range: it fires at %.0f km.\\n"},
      {"FIRESAT", t, "Fires at %s"},
      {"NOTARGET", t, "No target"},
      {"ATTACKERS_POS", t, "The attacker's position"},
      {"DEFENDERS_POS", t, "The defender's position"},
      {"BATTLE_RANGE", t, "The attacker wants %.0f km, the defender %.0f km."},
      {"BATTLE_DIVRATIO", t, "Divisions fighting and the divisions the commander can lead"},
      {"HEAD_LAN", t, "Bombardment"},
      // The kills window.
      {"SHIPS_SUNK_BY", t, "Ships sunk"},
      // The multi-unit and reorganisation windows.
      {"MUW_LAND", t, "%d armies"},
      {"MUW_AIR", t, "%d air units"},
      {"MUW_SEA", t, "%d fleets"},
      {"UIW_REORG_IRO", t, "Reorganise the two units"},
      {"UIW_REORG_DIS_IRO", t, "Select two units in one province to reorganise them."},
      {"UIW_MERGE_IRO", t, "Merge the units"},
      {"UIW_MERGE_DIS_IRO", t, "The units cannot be merged."},
      {"UIW_MERGE_AIR_DIS_IRO", t, "Air units this large cannot be merged."},
      {"REORG_TO", t, "Move to %s"},
      {"REORG_AIR_CAP_SIZE", t, "An air unit holds at most %d wings."},
  };
  // Gives each modifier its two rows with one wording: index 9 adds BM_FOREST and CRB_FOREST, both
  // "Forest".
  for (const Modifier& m : Modifiers()) {
    keys.push_back({m.name, t, m.english});
    keys.push_back({m.line, t, m.english});
  }
  // A list of its own, joined to the first below, because the modifiers' rows are added between
  // the two.
  const std::vector<TextKey> windows = {
      // The unit window.
      {"MUW_DIV", t, "%d divisions"},
      {"NUW_DIV", t, "%d ships"},
      {"AUW_DIV", t, "%d wings"},
      {"NIWNTP", t, "Transports: %d/%d"},
      {"DEV_READY", t, "%s"},
      {"SUPPLIED_FROM", t, "Supplied from %s"},
      {"SUPPLY_OUT", t, "Out of supply"},
      {"UNITBASED", t, "Based in %s"},
      {"UNITRANGE", t, "range %.0f km"},
      {"BASED_IN", t, "Based in %s"},
      {"ESE_TXT", t, "Supply efficiency: %.0f\\%%"},
      {"UIW_PRIORITIZED", t, "Reinforce first"},
      {"UIW_PRIORITIZED_DELAYED", t, "Prioritised units get reinforcements before the others."},
      {"UIW_OFFENSIVE", t, "Start an offensive"},
      {"UIW_OFFENSIVE_DELAYED", t,
       "An offensive raises the units' combat values by %.0f\\%% for a while. It costs %.1f "
       "supplies and %.1f fuel."},
      {"UIW_OFFENSIVE_NOT_LAND", t, "Only land units can start an offensive."},
      {"UIW_OFFENSIVE_OOS", t, "A unit out of supply cannot start an offensive."},
      {"UIW_OFFENSIVE_RETREAT", t, "A retreating unit cannot start an offensive."},
      {"UIW_OFFENSIVE_ALREADY", t, "A division is already on an offensive."},
      {"UIW_OFFENSIVE_NO_SUPPLIES", t, "%.1f supplies are missing for the offensive."},
      {"UIW_OFFENSIVE_NO_FUEL", t, "%.1f fuel is missing for the offensive."},
      {"FLEET_COMPOSITION_IRO", t, "Screening: %.0f\\%%"},
      {"FLEET_COMPOSITION_DRO", t, "Light ships screen the capital ships of a fleet."},
      {"TC_IRO_INFO", t, "Transport capacity used: %d of %d"},
      {"PARANOTRANSPORT", t, "No transport plane here has room for the unit."},
      {"PARAMOVING", t, "The unit is moving."},
      {"PARAULOCKED", t, "The unit is locked."},
      {"PARACOMBAT", t, "The unit is in combat."},
      {"PARAOKLOAD", t, "Load the paratroopers onto a transport plane."},
      {"SHIPLMOVING", t, "The unit is moving."},
      {"SHIPOKLOAD", t, "Load the unit onto a transport fleet."},
      {"SHIPLCOMBAT", t, "The unit is in combat."},
      {"SHIPNOTRANSPORT", t, "No fleet in the port has room for the unit."},
      {"SHIPUNLOADTROOPS", t, "Unload the troops"},
      {"PRIOICON_IRO", t, "This unit is reinforced first."},
      {"UIW_ATTRITION", t, "Attrition: %.1f\\%% a day"},
      {"UIW_PARATROOP", t, "Drop the paratroopers"},
      {"UIW_OIL_PROBLEM", t, "The unit is short of fuel."},
      {"UIW_PLANES_ABOARD", t, "Planes aboard"},
      {"UIW_TROOPS_ABOARD", t, "Troops aboard"},
      {"UIW_RETURNFORCETOUS", t, "Take the unit back under our command"},
      {"UIW_RETURNFORCE", t, "Give the unit back to its country"},
      {"UIW_REORG", t, "Reorganise the unit"},
      {"UIW_REORG_DIS", t, "The unit cannot be reorganised now."},
      {"UIW_REORG_DESC", t, "Move divisions between this unit and a new one."},
      {"UIW_DIGIN", t, "Dug in: %.1f"},
      {"UIW_HQ", t, "Headquarters"},
      {"UIW_HQ_DESC", t, "The headquarters helps the units around it."},
      {"UIW_HQ_INACTIVE", t, "The headquarters is not active."},
      {"UIW_SUPPLY", t, "In supply"},
      {"UIW_SUPPLY_DESC", t, "The unit receives supplies."},
      {"UIW_OUTOFSUPPLY", t, "Out of supply"},
      {"UIW_TSTRENGTH", t, "Strength and organisation"},
      {"UIW_TSTRENGTH_DESC", t, "The unit's total strength and its mean organisation."},
      {"UIW_LEADERBUTTON", t, "Show the commander"},
      // The division row.
      {"OIL_OUT", t, "Out of fuel"},
      {"OIL_USAGE", t, "Fuel: %.2f of %.2f a day"},
      {"OIL_USE_EXPLAIN", t, "Divisions without fuel fight and move worse."},
      {"DIW_OFFENSIVE", t, "On an offensive"},
      {"UIW_STRENGTH", t, "Strength"},
      {"UIW_STRENGTH_DESC", t, "The division's strength in men and equipment."},
      {"UIW_ORG", t, "Organisation"},
      {"UIW_ORG_DESC", t, "A disorganised division cannot fight."},
      {"ORG_REGAIN_IRO", t, "Regained a day"},
      {"UIW_HARDATTACK", t, "Hard attack"},
      {"UIW_SOFTATTACK", t, "Soft attack"},
      {"UIW_AIRATTACK", t, "Air attack"},
      {"UIW_DEFENCE", t, "Defensiveness"},
      {"UIW_AIRDEFENCE", t, "Air defence"},
      {"UIW_SEAATTACK", t, "Sea attack"},
      {"UIW_SEADEFENCE", t, "Sea defence"},
      {"UIW_NAVALATTACK", t, "Naval attack"},
      {"UIW_STRATATTACK", t, "Strategic attack"},
      {"UIW_SURFACEDEFENCE", t, "Surface defence"},
      {"UIW_HARDATTACK_DESC", t, "Attack against armoured targets."},
      {"UIW_SOFTATTACK_DESC", t, "Attack against soft targets."},
      {"UIW_AIRATTACK_DESC", t, "Attack against aircraft."},
      {"UIW_DEFENCE_DESC", t, "Defence against land attacks."},
      {"UIW_AIRDEFENCE_DESC", t, "Defence against air attacks."},
      {"UIW_SEAATTACK_DESC", t, "Attack against ships."},
      {"UIW_SEADEFENCE_DESC", t, "Defence against ships."},
      {"UIW_NAVALATTACK_DESC", t, "Attack of aircraft against ships."},
      {"UIW_STRATATTACK_DESC", t, "Attack against industry."},
      {"UIW_SURFACEDEFENCE_DESC", t, "Defence of aircraft against the ground."},
      {"LOCATED_IN", t, "%s of %s in %s"},
      // The order panel.
      {"NOTARGETSRANGE", t, "No target is within range."},
      {"MISSION_MOVE", t, "Move"},
      {"HAVE_NO_MISSION", t, "No mission"},
      {"MISSION_DEFEND", t, "Defend"},
      {"MISSION_RETREAT", t, "Retreat"},
      {"MISSION_TARGET", t, "Target: %s"},
      {"MISSION_ALL", t, "Day and night"},
      {"MISSION_NIGHTS", t, "By night"},
      {"MISSION_DAYS", t, "By day"},
      {"MISSION_UNTIL_DEATH", t, "Until it is done"},
      {"MISSION_PERC", t, "%.0f\\%% of the time"},
      {"MISSION_STARTED", t, "Under way"},
      {"MISSION_STARTAT", t, "Starts %s"},
      {"MISSION_ENDAT", t, "Ends %s"},
      {"MISSION_SUBTASK", t, "Now: %s"},
      {"MISSION_BADWEATHER", t, "Waiting for better weather"},
      {"MISSION_DESC_REBASE_NAVAL", t, "The fleet moves to another naval base."},
      {"DAY_MISSION", t, "Day"},
      {"NIGHT_MISSION", t, "Night"},
      {"BOTH_MISSION", t, "Day and night"},
      {"FREQ_MISSION", t, "Share: %d\\%%"},
      // The province row.
      {"PSL_CONTROLLED", t, "Occupied"},
      {"PSL_OWNED", t, "Our own"},
      {"PSL_COMBAT", t, "A battle is fought here."},
      {"PSL_NODIVS", t, "Land divisions here"},
      {"PSL_IC", t, "Industrial capacity"},
      // The unit row.
      {"UIWSL_COMBAT", t, "In combat"},
      {"UIWSL_STR", t, "Strength: %.0f"},
      {"UIWSL_ORG", t, "Organisation: %.0f"},
      // The combat list.
      {"COMBATLIST", t, "Combats"},
      {"CIWFILTER_ALL", t, "By province"},
      {"CIWFILTER_LAND", t, "Land battles first"},
      {"CIWFILTER_AIR", t, "Air"},
      {"CIWFILTER_NAVAL", t, "Naval"},
      {"CIWFILTER_BOMBARDMENT", t, "Bombardments first"},
      {"BATTLE_APROGRESS", t, "The attacker leads: %.0f\\%%"},
      {"BATTLE_DPROGRESS", t, "The defender leads: %.0f\\%%"},
  };
  // Copies the rows to the end, behind the modifiers; the source list is constant and stays as it
  // was.
  keys.insert(keys.end(), windows.begin(), windows.end());
  // The texts of the province, sea, leader, division and force pool windows, whose pictures come
  // from AddSideBarPictures. A key shared with an earlier list would stand twice in the result, as
  // nothing here looks for duplicates.
  const std::vector<TextKey> sideBar = {
      // The province window.
      {"KPVALUE", t, "Victory points"},
      {"PROV_ESE", t, "Supply efficiency here: %.0f\\%%"},
      {"BEACH_IRO", t, "A beach: troops can land here from the sea."},
      {"PROV_DEPOT", t, "Stockpile:\\n"},
      {"PARTISAN_EXPL", t, "Revolt risk %d\\%%, troops change it by %d."},
      {"HPROV_IRO_PARTISAN", t, "Partisans"},
      {"HPROV_IRO_AAR", t, "Anti-aircraft guns"},
      {"HPROV_IRO_FORT", t, "Land fort"},
      {"HPROV_IRO_CFORT", t, "Coastal fort"},
      {"HPROV_IRO_IC", t, "Industry"},
      {"HPROV_IRO_METAL", t, "Metal"},
      {"HPROV_IRO_OIL", t, "Oil"},
      {"HPROV_IRO_RARE_MATERIALS", t, "Rare materials"},
      {"HPROV_IRO_ENERGY", t, "Energy"},
      {"HPROV_IRO_MANPOWER", t, "Manpower the province gives"},
      {"HRPOV_CONTROLLER_IRO", t, "Held by %s"},
      {"HRPOV_OWNER_IRO", t, "Owned by %s"},
      {"HPROV_DRO_PARTISAN", t,
       "Partisans rise where the revolt risk is high, troops hold it down."},
      {"HPROV_DRO_INFRA", t, "Infrastructure speeds movement and supply."},
      {"HPROV_DRO_AAR", t, "Anti-aircraft guns fire at bombers over the province."},
      {"HPROV_DRO_FORT", t, "A land fort helps the defenders of the province."},
      {"HPROV_DRO_IC", t, "The industrial capacity the province adds to its country."},
      {"HPROV_DRO_CFORT", t, "A coastal fort helps against landings and fleets."},
      {"HPROV_DRO_METAL", t, "Metal mined here every day."},
      {"HPROV_DRO_OIL", t, "Oil drilled here every day."},
      {"HPROV_DRO_RARE_MATERIALS", t, "Rare materials won here every day."},
      {"HPROV_DRO_ENERGY", t, "Energy produced here every day."},
      {"HPROV_DRO_MANPOWER", t, "The men the province adds to the country's manpower."},
      {"NOT_IN_SUPPLY_NO_BUILD", t, "Out of supply: nothing can be built here."},
      {"ADJ_NORMAL", t, "%s: an open border"},
      {"ADJ_RIVER", t, "From %s to %s across a river"},
      {"ADJ_SEA", t, "From %s to %s across the sea by %s"},
      {"ADJ_CANAL", t, "From %s to %s through the canal of %s"},
      {"ADJ_IMPASS", t, "%s cannot be reached from %s"},
      {"OURLEATION", t, "Our relation: %.0f"},
      {"BELILIGINFO", t, "Belligerence: %.0f"},
      {"HP_ATWARWITHUS", t, "At war with us"},
      {"HP_ALLYTWITHUS", t, "Our ally"},
      {"DIP_PUPPET_SHORT", t, "Puppet of %s"},
      {"CAPITAL", t, "Capital: "},
      {"EYR_T_IC", t, "Industry"},
      // The province list.
      {"PROVLIST", t, "Provinces"},
      {"PRLI_NAME_IRO", t, "Sort by name"},
      {"PRLI_UNIT_IRO", t, "Sort by land divisions"},
      {"PRLI_FACT_IRO", t, "Sort by industry"},
      {"PRLI_COMB_IRO", t, "Battles first"},
      {"PRLI_RESO_IRO", t, "Sort by resources"},
      // The sea window.
      {"STRAIT_BLOCKED", t, "The strait is open to us, %s holds it.\\n"},
      {"STRAIT_NOT_BLOCKED", t, "The strait is closed to us by %s.\\n"},
      {"STRAIT_CONTROLLER", t, "Guarded from %s."},
      {"STRAIT_BOS", t, "\\nOnly friends of the guard may pass."},
      // The leader window.
      {"BACK", t, "Back"},
      {"LEADER_PROMOTE", t, "Promote"},
      {"LEADER_REMOVE", t, "Remove"},
      {"AVAIL_REPL", t, "Replacements"},
      {"AUTOPROMOT", t, "Auto-promote"},
      {"AUTOASSIGN", t, "Auto-assign"},
      {"TRAIT_LOGWIZ", t, "Logistics wizard"},
      {"TRAIT_DEFDOC", t, "Defensive doctrine"},
      {"TRAIT_OFFDOC", t, "Offensive doctrine"},
      {"TRAIT_WINSPE", t, "Winter specialist"},
      {"TRAIT_TRICKS", t, "Trickster"},
      {"TRAIT_ENGINE", t, "Engineer"},
      {"TRAIT_FORBUS", t, "Fortress buster"},
      {"TRAIT_PNZLED", t, "Armour leader"},
      {"TRAIT_COMMAN", t, "Commando"},
      {"TRAIT_OLDGRD", t, "Old guard"},
      {"TRAIT_SEAWOL", t, "Sea wolf"},
      {"TRAIT_BLKRUN", t, "Blockade runner"},
      {"TRAIT_SUPTAC", t, "Superior tactician"},
      {"TRAIT_SPOTTE", t, "Spotter"},
      {"TRAIT_TNKBUS", t, "Tank buster"},
      {"TRAIT_CRPBOM", t, "Carpet bomber"},
      {"TRAIT_NGHTFL", t, "Night flyer"},
      {"TRAIT_FLTDES", t, "Fleet destroyer"},
      {"LEADER_PROMOTE_IRO1", t, "Promote him one rank."},
      {"LEADER_PROMOTE_IRO2", t, "He holds the highest rank already."},
      {"LEADER_PROMOTE_IRO3", t, "Without skill he cannot be promoted."},
      {"LEADER_PROMOTE_IRO4", t, "He cannot be promoted now."},
      {"LEADER_PROMOTE_DRO", t, "A promotion raises his rank and lowers his skill by one."},
      {"LEADER_GIVE_COMMAND", t, "Give him the command"},
      {"LEAD_SORT_SKILL", t, "Sort by skill"},
      {"LEAD_SORT_RANK", t, "Sort by rank"},
      {"LEAD_SORT_NAME", t, "Sort by name"},
      // The force lists.
      {"MIL_ARMYLIST", t, "Armies"},
      {"MIL_NAVYLIST", t, "Fleets"},
      {"MIL_AIRLIST", t, "Air forces"},
      // The division window.
      {"CLOSE", t, "Close"},
      {"BINFO_STRENGTH", t, "Strength"},
      {"BINFO_ORG", t, "Organisation"},
      {"BINFO_MOR", t, "Morale"},
      {"BINFO_SO", t, "Softness"},
      {"BINFO_HA", t, "Hard attack"},
      {"BINFO_SA", t, "Soft attack"},
      {"BINFO_AA", t, "Air attack"},
      {"BINFO_DD", t, "Defensiveness"},
      {"BINFO_TD", t, "Toughness"},
      {"BINFO_AD", t, "Air defence"},
      {"BINFO_SP", t, "Suppression"},
      {"BINFO_MS", t, "Speed"},
      {"BINFO_SU", t, "Supply use"},
      {"BINFO_FU", t, "Fuel use"},
      {"BINFO_EXP", t, "Experience"},
      {"BINFO_SEA", t, "Sea attack"},
      {"BINFO_SHOR", t, "Shore bombardment"},
      {"BINFO_SD", t, "Sea defence"},
      {"BINFO_RANGE", t, "Range"},
      {"BINFO_SDC", t, "Surface detection"},
      {"BINFO_ADC", t, "Air detection"},
      {"BINFO_SUC", t, "Submarine detection"},
      {"BINFO_SUA", t, "Submarine attack"},
      {"BINFO_VIS", t, "Visibility"},
      {"BINFO_FD", t, "Firing distance"},
      {"BINFO_STR", t, "Strategic attack"},
      {"BINFO_NAV", t, "Naval attack"},
      {"BINFO_SUD", t, "Surface defence"},
      {"ESE_NAME", t, "Supply efficiency"},
      {"LOADNUKE", t, "Load a nuclear bomb"},
      {"NONUKES", t, "We have no nuclear bomb."},
      {"UNLOADNUKE", t, "Unload the nuclear bomb"},
      {"DISBAND_IRO", t, "Disband the division: %.1f manpower comes back."},
      {"VIEWSUNK_IRO", t, "The ships it sank"},
      {"NOSUNK_IRO", t, "It has sunk no ship."},
      {"DETACH_IRO", t, "Detach the brigade into the force pool"},
      {"ATTACH_IRO", t, "Attach a brigade from the force pool"},
      // The force pool and deployment.
      {"FORCEPOOL_TITLE", t, "Force pool"},
      {"DIV_REDEP", t, "On the way to %s"},
      {"DISBAND_BRIGADE", t, "Disband the brigade"},
      {"DEV_REDEPLOY_T_IRO", t, "On its way: it can be placed when it arrives."},
      {"DEV_DEPLOY_IRO", t, "Place it on the map"},
      {"DEPLOY_TITLE", t, "Deployment"},
      {"DEPLOY_TO_PROV", t, "Click a province on the map"},
      {"DEPLOY_TARGETS", t, "Units that can take it"},
      {"DEPLOY_TO", t, "Place %s with"},
  };
  keys.insert(keys.end(), sideBar.begin(), sideBar.end());
  // Comes last and appends in place, to the same text file as the rows above.
  AddKindWords(keys, t);
  return keys;
}

}  // namespace datagen
