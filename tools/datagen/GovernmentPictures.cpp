// The government windows' pictures, painted like the other information windows' (panels with an
// edge, four-frame plates and buttons, icons), and the texts of the production, convoy,
// politics, diplomacy and technology windows.
#include "tools/datagen/GovernmentPictures.h"

#include <cstdio>

#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/TextTables.h"

namespace datagen {

namespace {

// Keeps one list of pictures and drives two things from it: the manifest that describes them and
// the BMP files on disk. Pictures() builds the list once; GovernmentPictureManifest() copies out
// the file, frame size and frame count of each entry, and WriteGovernmentPictures() paints each
// entry with its look and colour, so the sizes announced and the files written come from the same
// numbers. GovernmentKeys() shares nothing with the pictures and returns the window texts. No
// order of calls is needed, because both picture lists fill themselves on first use.
struct SPicture {
  InfoWindowPicture picture;
  PictureLook look;
  Rgb8 colour;
};

// Takes the size of a single frame, not of the whole sheet; the writer multiplies the width by the
// frame count later. The name is relative to gfx\interface and may carry a subfolder, so
// "tech\noimage.bmp" is stored as "gfx\interface\tech\noimage.bmp". The name is copied into a
// std::string, which lets callers pass a buffer they reuse. Nothing here checks for duplicates: a
// file added twice would appear twice in the manifest and be written twice.
void Add(std::vector<SPicture>& list, const char* name, int w, int h, int frames, PictureLook look,
         Rgb8 colour) {
  list.push_back({{std::string("gfx\\interface\\") + name, w, h, frames}, look, colour});
}

// The single source for names, sizes, looks and colours. Whoever adds or resizes a picture does it
// here, and the manifest and the written file both follow. The returned reference stays valid
// until the program ends its static objects, and the order of the Add calls is the order of the
// manifest and of the writing.
const std::vector<SPicture>& Pictures() {
  // The lambda runs only on the first call, and C++ guarantees that it runs once even when several
  // threads arrive together. Later calls return the finished list without rebuilding it.
  static const std::vector<SPicture> all = [] {
    using L = PictureLook;
    std::vector<SPicture> list;
    // Shared tints: changing one recolours each entry that names it. For example, dark covers the
    // convoy list, both negotiation dialogs, the peace dialog and the team selection, while panel
    // covers the backgrounds of the politics and the technology window. Entries with a colour in
    // braces are not affected.
    const Rgb8 panel{58, 62, 52}, parchment{214, 202, 170}, slate{70, 76, 84}, dark{44, 46, 40};
    // The production window.
    Add(list, "bg_production.bmp", 920, 600, 1, L::Panel, {112, 106, 86});
    // The overlay has the same 920 by 600 as the background before it; a new size for one has to
    // be given to the other as well if they are to keep covering the same area.
    Add(list, "bg_production_overlay.bmp", 920, 600, 1, L::Panel, {90, 90, 90});
    // In this list the plates and buttons have four frames each, so their files are four times as
    // wide as the number given: this one becomes 672 by 44 pixels, and the small plate below 192
    // by 24.
    Add(list, "plate_create_large.bmp", 168, 44, 4, L::Plate, parchment);
    Add(list, "plate_create_medium.bmp", 168, 28, 4, L::Plate, parchment);
    Add(list, "plate_create_small.bmp", 48, 24, 4, L::Plate, parchment);
    // The colours of these three buttons are repeated as the three entries of kKinds further down,
    // so land, air and naval illustrations match their button. They are separate literals; a
    // change here does not reach the illustrations.
    Add(list, "button area\\army_btn.bmp", 32, 24, 4, L::Button, {150, 140, 100});
    Add(list, "button area\\airwing_btn.bmp", 32, 24, 4, L::Button, {130, 150, 180});
    Add(list, "button area\\navy_btn.bmp", 32, 24, 4, L::Button, {90, 110, 150});
    // At 10 by 10 pixels a frame these are the smallest buttons of the list, and the plus and
    // minus files come out as strips of 40 by 10.
    Add(list, "button area\\btn_plus_small.bmp", 10, 10, 4, L::Button, {90, 140, 90});
    Add(list, "button area\\btn_minus_small.bmp", 10, 10, 4, L::Button, {150, 90, 80});
    Add(list, "icon_b_brigade.bmp", 20, 20, 1, L::Icon, {110, 130, 90});
    Add(list, "icon_b_airbase.bmp", 20, 20, 1, L::Icon, {130, 150, 190});
    Add(list, "icon_b_naval.bmp", 20, 20, 1, L::Icon, {80, 100, 160});
    // The two order form backgrounds share the width 528 and the slate tint and differ only in
    // height, 424 here against 256 for the second one.
    Add(list, "bg_unitproduction.bmp", 528, 424, 1, L::Panel, slate);
    Add(list, "bg_unitpreview.bmp", 56, 48, 1, L::Panel, {120, 120, 110});
    Add(list, "bg_unitproduction2.bmp", 528, 256, 1, L::Panel, slate);
    // This has the same 200 by 100 size as the division and brigade illustrations generated below,
    // so it can take their place without any change of layout.
    Add(list, "ill_div_noimage.bmp", 200, 100, 1, L::Panel, {140, 136, 120});
    // The illustrations of the order form: one for every division type and brigade kind, which
    // the newer models fall back to.
    static const Rgb8 kKinds[3] = {{150, 140, 100}, {130, 150, 180}, {90, 110, 150}};
    // Writes type numbers 0 to 29 without gaps. The bound has to grow with the number of division
    // types, because the files are named by number and a type beyond the bound would get no
    // picture from here.
    for (int type = 0; type < 30; ++type) {
      char name[64];
      // The longest result, "models\ill_div_29_0.bmp", has 23 characters, so 64 bytes leave ample
      // room, and snprintf would cut a longer name instead of writing past the buffer. The number
      // is not padded: type 3 gives "ill_div_3_0.bmp", not "ill_div_03_0.bmp".
      std::snprintf(name, sizeof name, "models\\ill_div_%d_0.bmp", type);
      // The type number picks the tint by range: 0 to 11 take the land colour, 12 to 21 the air
      // colour and 22 to 29 the naval one. Type 11 is therefore still land, type 12 already air,
      // and type 22 fails both tests and falls through to index 2. A type inserted in the middle
      // would shift these limits.
      Add(list, name, 200, 100, 1, L::Model, kKinds[type < 12 ? 0 : type < 22 ? 1 : 2]);
    }
    // Brigades follow the same naming scheme with their own prefix and their own count, kinds 0 to
    // 14. The two loops number independently, so division type 5 and brigade kind 5 are different
    // files.
    for (int kind = 0; kind < 15; ++kind) {
      char name[64];
      std::snprintf(name, sizeof name, "models\\ill_bri_%d_0.bmp", kind);
      // Only kind 14 gets the naval tint; kinds 0 to 13 take the land one. The air tint at index 1
      // is not used for brigades.
      Add(list, name, 200, 100, 1, L::Model, kKinds[kind == 14 ? 2 : 0]);
    }
    // These eight share one size and colour, so a list of names is enough. They are 120 pixels
    // high, 20 more than the division and brigade illustrations, and so are not interchangeable
    // with those.
    for (const char* name : {"ill_inst_navalbase.bmp", "ill_inst_airbase.bmp", "ill_inst_aa.bmp",
                             "ill_inst_radar.bmp", "ill_inst_nuclear.bmp", "ill_inst_rocket.bmp",
                             "ill_inst_escort.bmp", "ill_inst_convoy.bmp"})
      Add(list, name, 200, 120, 1, L::Panel, {150, 140, 110});
    // Each status exists in a small form of 8 by 8 and a large form of 6 by 44. The green, yellow
    // and red values are the same in both, so that a status has the same colour at either size;
    // change them in pairs.
    Add(list, "prodstatus_small_green.bmp", 8, 8, 1, L::Icon, {40, 180, 60});
    Add(list, "prodstatus_small_yellow.bmp", 8, 8, 1, L::Icon, {220, 200, 40});
    Add(list, "prodstatus_small_red.bmp", 8, 8, 1, L::Icon, {200, 40, 40});
    // The large forms are narrow upright bars and use the panel look, whereas the small ones are
    // painted as icons.
    Add(list, "prodstatus_large_green.bmp", 6, 44, 1, L::Panel, {40, 180, 60});
    Add(list, "prodstatus_large_yellow.bmp", 6, 44, 1, L::Panel, {220, 200, 40});
    Add(list, "prodstatus_large_red.bmp", 6, 44, 1, L::Panel, {200, 40, 40});
    // The five buttons that act on a production line share one frame size and differ only in name
    // and colour, so one layout can serve the whole row.
    Add(list, "btn_prio_top.bmp", 20, 20, 4, L::Button, {90, 150, 90});
    Add(list, "btn_prio_up.bmp", 20, 20, 4, L::Button, {120, 170, 110});
    Add(list, "btn_prio_down.bmp", 20, 20, 4, L::Button, {170, 150, 100});
    Add(list, "btn_prio_bottom.bmp", 20, 20, 4, L::Button, {150, 120, 80});
    Add(list, "btn_prio_cancel.bmp", 20, 20, 4, L::Button, {190, 60, 50});
    Add(list, "hl_production.bmp", 224, 16, 1, L::Panel, {90, 96, 110});
    // Takes the 168 pixel frame width and the parchment tint of the large and medium creation
    // plates, but is only 22 pixels high; its file is 672 by 22.
    Add(list, "button_convoys.bmp", 168, 22, 4, L::Plate, parchment);
    // The eight large icons from here to the industrial capacity one have the same size of 32 by
    // 28 and one frame. Their colours alone are chosen one by one in this list.
    Add(list, "icon_large_oil.bmp", 32, 28, 1, L::Icon, {40, 40, 40});
    Add(list, "icon_large_metal.bmp", 32, 28, 1, L::Icon, {150, 150, 170});
    Add(list, "icon_large_energy.bmp", 32, 28, 1, L::Icon, {90, 70, 50});
    Add(list, "icon_large_rubber.bmp", 32, 28, 1, L::Icon, {200, 120, 200});
    Add(list, "icon_large_supplies.bmp", 32, 28, 1, L::Icon, {160, 140, 80});
    Add(list, "icon_large_money.bmp", 32, 28, 1, L::Icon, {220, 190, 60});
    Add(list, "icon_large_manpower.bmp", 32, 28, 1, L::Icon, {190, 150, 120});
    Add(list, "icon_large_ic.bmp", 32, 28, 1, L::Icon, {120, 120, 140});
    Add(list, "dbl_arrow.bmp", 16, 14, 1, L::Icon, {230, 230, 200});
    Add(list, "kryss.bmp", 14, 14, 1, L::Icon, {200, 40, 40});
    // Ten frames of 14 by 4 stand side by side, which makes a file of 140 by 4 pixels. The frame
    // count belongs to the meter: with another number of frames, a reader that takes the count
    // from the manifest would divide the strip differently.
    Add(list, "bar_resource_count.bmp", 14, 4, 10, L::Meter, {80, 180, 80});
    // The convoy windows.
    Add(list, "bg_convoys.bmp", 352, 600, 1, L::Panel, dark);
    // As wide as the convoy list above, 352 pixels, but 360 high instead of 600, and with a tint
    // of its own instead of dark.
    Add(list, "bg_convoysedit.bmp", 352, 360, 1, L::Panel, {52, 58, 64});
    Add(list, "bg_provselect.bmp", 320, 320, 1, L::Panel, {60, 64, 56});
    // The escort and transport pictures have equal sizes and a single frame, so they cannot show a
    // pressed or disabled state as the four-frame buttons can.
    Add(list, "escort.bmp", 48, 16, 1, L::Panel, {120, 130, 150});
    Add(list, "transport.bmp", 48, 16, 1, L::Panel, {150, 140, 110});
    // The politics window and the diplomatic dialogs.
    Add(list, "bg_diplomacy.bmp", 832, 608, 1, L::Panel, panel);
    Add(list, "frame_diplomacy.bmp", 384, 300, 1, L::Panel, {66, 70, 62});
    Add(list, "frame_politics.bmp", 560, 296, 1, L::Panel, {66, 70, 62});
    // A four-frame plate like the creation plates, only flatter: the file is 256 by 16 pixels.
    Add(list, "tab_diplomacy.bmp", 64, 16, 4, L::Plate, {86, 90, 76});
    // The two highlights share the height 24 and the tint and differ in width, 224 for a country
    // row and 148 for a diplomatic action.
    Add(list, "hl_country.bmp", 224, 24, 1, L::Panel, {96, 100, 84});
    Add(list, "hl_diplomaticaction.bmp", 148, 24, 1, L::Panel, {96, 100, 84});
    Add(list, "bg_leader.bmp", 320, 256, 1, L::Panel, {52, 56, 50});
    // Eight icons lie in one strip of 144 by 14 pixels. The position of an icon in the strip is
    // its only identity, so the frame count and the frame width must stay in step with whatever
    // picks an icon by index.
    Add(list, "small_diplomatic_icons_24_bit.bmp", 18, 14, 8, L::Icon, {200, 170, 90});
    Add(list, "bg_action_negotiations.bmp", 368, 266, 1, L::Panel, dark);
    Add(list, "bg_action_big_negotiations.bmp", 552, 560, 1, L::Panel, dark);
    Add(list, "bg_peace.bmp", 544, 280, 1, L::Panel, dark);
    // The technology window.
    Add(list, "bg_technology.bmp", 928, 600, 1, L::Panel, panel);
    // Repeats the 928 by 600 of the technology background, just as the production overlay repeats
    // the size of its own background.
    Add(list, "bg_technology_overlay.bmp", 928, 600, 1, L::Panel, {90, 90, 90});
    Add(list, "bg_teamselect.bmp", 272, 576, 1, L::Panel, dark);
    // One background for each of the nine technology pages. The names do not follow the same
    // pattern as the nine detail pictures below: "armor" here is "tanks" there, and
    // "naval_doctrines" is "naval_doctrine". That is why both lists are spelled out instead of
    // being built from one set of words.
    for (const char* name : {"techtree_infantry.bmp", "techtree_armor.bmp", "techtree_naval.bmp",
                             "techtree_aircraft.bmp", "techtree_industry.bmp",
                             "techtree_land_doctrine.bmp", "techtree_secret_weapons.bmp",
                             "techtree_naval_doctrines.bmp", "techtree_air_doctrines.bmp"})
      Add(list, name, 560, 380, 1, L::Panel, {72, 78, 70});
    // The five states of a technology button are separate files with the same frame size, 112 by
    // 28, and each still holds four frames. One state can therefore replace another without moving
    // anything; only the colour tells them apart.
    Add(list, "button_tech_normal.bmp", 112, 28, 4, L::Plate, {214, 206, 176});
    Add(list, "button_tech_done.bmp", 112, 28, 4, L::Plate, {150, 200, 140});
    Add(list, "button_tech_disabled.bmp", 112, 28, 4, L::Plate, {130, 130, 130});
    Add(list, "button_tech_bad.bmp", 112, 28, 4, L::Plate, {210, 150, 130});
    Add(list, "button_tech_active.bmp", 112, 28, 4, L::Plate, {150, 180, 220});
    Add(list, "button_tech_secret.bmp", 20, 20, 4, L::Button, {170, 80, 160});
    // Four pixels wider and higher than a technology button frame, 116 by 32 against 112 by 28,
    // which leaves a rim of two pixels on each side when it is centred on the button. Resize both
    // together.
    Add(list, "techoutline.bmp", 116, 32, 1, L::Panel, {240, 220, 90});
    Add(list, "icon_blueprints.bmp", 16, 16, 1, L::Icon, {80, 120, 220});
    Add(list, "blueprints.bmp", 40, 24, 1, L::Panel, {80, 120, 220});
    // By far the longest strip of the list: 34 frames of 24 pixels give a file 816 pixels wide and
    // 24 high. As with the other strips, a frame is found by its index times the frame width, so
    // icon 10 starts at column 240.
    Add(list, "tc_icons.bmp", 24, 24, 34, L::Icon, {170, 150, 110});
    // Exactly one frame of the icon strip in size, so it fits over any single icon. It is the only
    // entry with the cap look.
    Add(list, "tc_icon_overlay.bmp", 24, 24, 1, L::Cap, {250, 230, 60});
    // The nine detail backgrounds stand in the same order of subjects as the nine page backgrounds
    // above. A new page needs an entry in both lists.
    for (const char* name :
         {"bg_techdetail_infantry.bmp", "bg_techdetail_tanks.bmp", "bg_techdetail_naval.bmp",
          "bg_techdetail_air.bmp", "bg_techdetail_industry.bmp", "bg_techdetail_land_doctrine.bmp",
          "bg_techdetail_secret.bmp", "bg_techdetail_naval_doctrine.bmp",
          "bg_techdetail_air_doctrine.bmp"})
      Add(list, name, 224, 336, 1, L::Panel, {84, 88, 78});
    Add(list, "tech\\noimage.bmp", 112, 120, 1, L::Panel, {120, 116, 104});
    // The portrait used without an image and the empty slot below have the same frame of 96 by
    // 108. This one is a single picture with the face look, while the empty slot is a four-frame
    // button and becomes 384 pixels wide.
    Add(list, "tech\\team_noimage.bmp", 96, 108, 1, L::Face, {150, 140, 120});
    Add(list, "tech\\team_noteam.bmp", 96, 108, 4, L::Button, {110, 110, 110});
    // Two frames, so the file is 40 by 20. Together with the diplomatic and technology icon strips
    // it is one of the three entries with the icon look that have more than one frame.
    Add(list, "dollar.bmp", 20, 20, 2, L::Icon, {80, 170, 80});
    return list;
  }();
  return all;
}

}  // namespace

// Gives the part of the list that code placing the pictures needs, without the look and colour,
// which matter only to the painter. The entries are in the same order as in Pictures().
const std::vector<InfoWindowPicture>& GovernmentPictureManifest() {
  // Built on the first call, which also triggers the building of Pictures() if nothing has asked
  // for it yet. The entries are copies, and the reference stays valid for later callers.
  static const std::vector<InfoWindowPicture> manifest = [] {
    std::vector<InfoWindowPicture> list;
    for (const SPicture& p : Pictures()) list.push_back(p.picture);
    return list;
  }();
  return manifest;
}

// Paints and writes the pictures one after another and stops at the first one that cannot be
// written. The files written before that stay on disk, so a false result can leave a partial set
// under root. The same error string is handed to each write, and the caller should look at it only
// when the result is false.
bool WriteGovernmentPictures(const std::filesystem::path& root, std::string& error) {
  for (const SPicture& p : Pictures()) {
    // The frames lie side by side in one row, so only the width grows. For the technology icons
    // this is 24 * 34 = 816, with the height left at 24; a single-frame picture keeps its own
    // width.
    const int w = p.picture.frameWidth * p.picture.frames;
    // Painting receives the frame size and count through p.picture, while encoding receives the
    // full sheet width. The two have to describe the same pixels: a painter that filled only one
    // frame would not match the width stated to the encoder.
    if (!WriteDataFile(
            root, p.picture.file,
            EncodeBmp24(w, p.picture.height, PaintInfoWindowPicture(p.picture, p.look, p.colour)),
            error))
      return false;
  }
  return true;
}

// Lists the texts with the key they are looked up by and the file they belong to. The table is
// built anew on each call and returned by value, unlike the picture lists, so a caller may extend
// or reorder its own copy freely. A number at the end of a key is part of its name and not a
// position: the TWIN_IRO group, for instance, runs 0, 1, 6, 4, 5.
std::vector<TextKey> GovernmentKeys() {
  // All entries go to the same file, so the path is written once. It points to a string literal,
  // which lives as long as the program and so outlasts the returned list.
  const char* t = "config\\text.csv";
  // The doubled backslashes put a backslash and an n into the text, not a real line break, and
  // "\\%%" becomes a backslash with two percent signs. Conversions such as %.1f, %d and %s are
  // part of an entry's contract: DEL_SLIDER_CONSUMER holds five numbers, COV_EDIT_RES alternates
  // number and string. Rewording must keep their count, order and type. Spaces at the ends count
  // too, since pieces such as "At war beside " and " against " are made to be joined with names.
  std::vector<TextKey> keys = {
      // The production window.
      {"PRODUCTION_CONSUMER", t, "Consumers"},
      {"PRODUCTION_PRODUCTION", t, "Production"},
      {"PRODUCTION_SUPPLY", t, "Supplies"},
      {"PRODUCTION_REINFORCEMENT", t, "Reinforcement"},
      {"PRODUCTION_UPGRADE", t, "Upgrades"},
      {"SLIDER_CONSUMER", t, "Consumer goods keep the people content and bring money."},
      {"SLIDER_PRODUCTION", t, "Production builds the lines of divisions, buildings and ships."},
      {"SLIDER_SUPPLIES", t, "Supplies feed the armed forces."},
      {"SLIDER_REINFORCEMENT", t, "Reinforcement brings divisions back to strength."},
      {"SLIDER_UPGRADE", t, "Upgrades bring divisions to their newest models."},
      {"DEL_SLIDER_CONSUMER", t,
       "Money a day: %.2f\\nConsumer goods: %.2f\\nResearch: %.2f\\nTrade: %.2f\\nDissent a day: "
       "%.2f"},
      {"DEL_SLIDER_PRODUCTION", t, "The production lines receive %.0f\\%% of their need."},
      {"DEL_SLIDER_SUPPLIES2", t,
       "Supplies made: %.1f\\nNeeded: %.1f\\nReceived by trade: %.1f\\nGiven by trade: %.1f"},
      {"DEL_SLIDER_REINFORCEMENT", t, "Reinforcement funded: %.0f\\%%\\nManpower needed: %.1f"},
      {"DEL_SLIDER_UPGRADE", t,
       "Upgrades funded: %.0f\\%%\\nDivisions waiting: %d\\nBrigades waiting: %d"},
      {"PROD_NEED", t, "Need: %.2f"},
      {"RODIW_TA1", t, "Trade partner"},
      {"RODIW_TA2", t, "Given"},
      {"RODIW_TA3", t, "Received"},
      {"PRODIW_CONVOY", t, "Convoys"},
      {"PRODIW_SUDEP", t, "Stockpiles"},
      {"CIW_TRANSPORTS", t, "Transports"},
      {"CIW_ESCORTS", t, "Escorts"},
      {"DEV_PRIO1", t, "Move to the top"},
      {"DEV_PRIO2", t, "Move up"},
      {"DEV_PRIO3", t, "Move down"},
      {"DEV_PRIO4", t, "Move to the bottom"},
      {"DEV_CANCEL", t, "Cancel the production line"},
      {"DEV_PROD_PERC", t, "Speed %.0f\\%%"},
      {"DEV_COST", t, "IC %.2f"},
      {"DEV_MANPOWER_LACK", t, "Waiting for manpower.\\n"},
      {"DEV_FULL_SPEED", t, "Built at full speed."},
      {"DEV_SPEED", t, "Built at %.0f\\%% speed."},
      {"DEV_NO_SPEED", t, "Halted: it receives no IC."},
      {"PRODIW_DIV", t, "Divisions"},
      {"PRODIW_AIR", t, "Air wings"},
      {"PRODIW_NAV", t, "Ships"},
      {"PRODIW_BRI", t, "Brigades"},
      {"PRODIW_AIB", t, "Air base"},
      {"PRODIW_NAB", t, "Naval base"},
      {"PRODIW_AA", t, "AA"},
      {"PRODIW_RA", t, "Radar"},
      {"PRODIW_NU", t, "Atom"},
      {"PRODIW_RO", t, "Rocket"},
      {"PRODIW_CO", t, "Convoy"},
      {"PRODIW_ES", t, "Escort"},
      {"PRODIW_START", t, "Start"},
      {"PRODIW_CLOSE", t, "Close"},
      {"PRODIW_COUNT", t, "Units per line"},
      {"PRODIW_RUNS", t, "Lines"},
      {"PRODIW_DATE", t, "Days: %d"},
      {"PRODIW_ICCOST", t, "IC a day: %.2f"},
      {"PRODIW_MPCOST", t, "Manpower: %.1f"},
      {"ALREADY_UNDERDEV", t, "Already under way: %d"},
      {"IWP_NOT_ALLOWED", t, "The country may not build this now."},
      {"RCDM_CANCEL_TRADE_AGREEMENT", t, "Cancel the trade agreement"},
      // The convoy windows.
      {"CONVOY_DAILYSHIPPING", t, "Shipped every day:\\n"},
      {"CONVOY_ENERGY", t, "Energy %.1f\\n"},
      {"CONVOY_RARE_MATERIALS", t, "Rare materials %.1f\\n"},
      {"CONVOY_OIL", t, "Oil %.1f\\n"},
      {"CONVOY_METAL", t, "Metal %.1f\\n"},
      {"CONVOY_SUPPLIES", t, "Supplies %.1f\\n"},
      {"CONVOY_NOTNEEDED", t, "Not needed now."},
      {"CONVOY_NOPATH", t, "No sea route."},
      {"CONVOY_TRANSPORTSNEEDED", t, "It needs %d transports."},
      {"CONVOY_CREATE_RES", t, "New resource convoy"},
      {"CONVOY_CREATE_SUP", t, "New supply convoy"},
      {"AUTORESCO", t, "Automatic resource convoys"},
      {"AUTOMAICO", t, "Automatic convoy upkeep"},
      {"AUTOSUPCO", t, "Automatic supply convoys"},
      {"CONVOYINFO1", t, "%d of %d convoys active"},
      {"CONVOYINFO2", t, "Pool: %d transports, %d escorts"},
      {"NUM_CONV", t, "%d in all, %d in convoys, %d in production"},
      {"C_CR_DIS_IRO", t, "Every area already sends its resources home."},
      {"C_CS_DIS_IRO", t, "Every area overseas is already supplied."},
      {"SEL_CONVOY_FR", t, "Choose the port it starts from"},
      {"SEL_CONVOY_TO", t, "Choose the port it goes to"},
      {"CON_PORT_LIST", t, "The area's provinces:"},
      {"CONVOY_DELETE", t, "Delete"},
      {"CONVOY_DELETE_IRO", t, "Delete the convoy: its ships go back to the pool."},
      {"CONVOY_THROUGH", t, "Through: "},
      {"COV_EDIT_RES", t, "Shipped %.0f %s of %.0f %s available"},
      // The politics window.
      {"CIF_ALL", t, "All"},
      {"CIF_AXIS", t, "Axis"},
      {"CIF_ALLIES", t, "Allies"},
      {"CIF_COMMIES", t, "Comint."},
      {"CIF_AFRICA", t, "Africa"},
      {"CIF_AMERICA", t, "America"},
      {"CIF_ASIA", t, "Asia"},
      {"CIF_EUROPE", t, "Europe"},
      {"DOMW_DELAY", t, "The next change is allowed on %s."},
      {"DOMW_CAP", t, "The government's ideology allows no further change."},
      {"DOMW_MODIFY", t, "Move toward %s:\\n"},
      {"NO_REPLACEMENTS", t, "No replacements"},
      {"DIP_PUPPET", t, "%s is a puppet of %s."},
      {"DIP_PURPUPPET", t, "%s holds %s as its puppet."},
      {"DIPEACETREATY", t, "Peace treaty with %s until %s."},
      {"DIP_NON_AGGRESSION", t, "Non-aggression pact of %s and %s."},
      {"DIMIL_LONE", t, "stands alone in the"},  // before the alliance's name of the report
      {"DIMIL", t, "Allied with "},
      {"DIWAR", t, "At war beside "},
      {"DIWARALONE", t, "At war alone"},
      {"DIAGAINST", t, " against "},
      {"DIACCESS", t, "Military access in "},
      {"DIACCESS2", t, "Grants military access to "},
      {"DIGUAR", t, "Guarantees "},
      {"DIGUAR2", t, "Guaranteed by "},
      {"WECLAIMSON", t, "Claims on "},
      {"CONTROLSBY", t, "Its forces are commanded by "},
      {"WECONTROLS", t, "Commands the forces of "},
      {"DIAND", t, " and "},
      // The diplomatic actions.
      {"DIP_DECLARE_WAR", t, "Declare war"},
      {"DIP_OFFER_ALLIANCE", t, "Offer an alliance"},
      {"DIP_BRING_TO_ALLIANCE", t, "Invite into alliance"},
      {"DIP_JOIN_ALLIANCE", t, "Join their alliance"},
      {"DIP_LEAVE_ALLIANCE", t, "Leave the alliance"},
      {"DIP_INFLUENCE_NATION", t, "Influence"},
      {"DIP_COUP_NATION", t, "Stage a coup"},
      {"DIP_ASK_FOR_MILITARY_ACCESS", t, "Ask for access"},
      {"DIP_CANCEL_MILITARY_ACCESS", t, "Give up access"},
      {"DIP_REVOKE_MILITARY_ACCESS", t, "Revoke access"},
      {"DIP_ASSUME_MILITARY_CONTROL", t, "Take command"},
      {"DIP_CANCEL_MILITARY_CONTROL", t, "Return command"},
      {"DIP_SEND_EXPEDITIONARY_FORCE", t, "Send a force"},
      {"DIP_GUARANTEE_INDEPENDENCE", t, "Guarantee"},
      {"DIP_ANNEX_NATION", t, "Annex"},
      {"DIP_PUPPET_REGIME", t, "Puppet regime"},
      {"DIP_DEMAND_TERRITORY", t, "Demand territory"},
      {"DIP_TRADE", t, "Trade"},
      {"DIP_OFFER_NON_AGGRESSION", t, "Offer a pact"},
      {"DIP_CANCEL_NA", t, "End the pact"},
      {"DIP_OFFER_TA", t, "Trade agreement"},
      {"DIP_CANCEL_TA", t, "Cancel trade"},
      {"DIP_CANCEL_PT", t, "End the peace treaty"},
      {"DIP_SUE_FOR_PEACE", t, "Sue for peace"},
      {"DIP_RELEASE_PUPPET", t, "Release the puppet"},
      {"LIBERATE_NATION", t, "Liberate a nation"},
      {"DIPROL_COST", t, "It costs %.0f money, more than we have."},
      {"DIPROL_NO_INSTANT", t, "Our diplomats can act again on"},
      {"DIPROL_WAR0", t, "Declare war."},
      {"DIPROL_WAR1", t, "We may declare war on %s from %s %d."},
      {"DIPROL_WAR2", t, "We are allied with %s."},
      {"DIPROL_WAR3", t, "Our troops stand in their country by their leave."},
      {"DIPROL_WAR4", t, "Our people will not accept a war on a peaceful country."},
      {"DIPROL_WAR5", t, "We have a non-aggression pact with %s."},
      {"DIPROL_WAR6", t, "%s is our puppet."},
      {"DIPROL_INV0", t, "Invite %s into our alliance."},
      {"DIPROL_INV1", t, "%s is allied with %s."},
      {"DIPROL_INV2", t, "Offer %s an alliance."},
      {"DIPROL_INV3", t, "We are at war with %s."},
      {"DIPROL_INV4", t, "Our people will not accept foreign alliances."},
      {"DIPROL_INV5", t, "%s wants no alliance."},
      {"DIPROL_INV99", t, "Only our alliance's leader invites new members."},
      {"DIPROL_INV77", t, "A puppet makes no alliances."},
      {"DIPROL_JOIN0", t, "Ask %s to let us join its alliance with %s."},
      {"DIPROL_JOIN1", t, "We are already in an alliance."},
      {"DIPROL_JOIN5", t, "Our people will not accept foreign alliances."},
      {"DIPROL_JOIN2", t, "We are at war with %s, one of its members."},
      {"DIPROL_JOIN3", t, "%s leads that alliance and %s decides who joins."},
      {"DIPROL_LA_0", t, "We are in no alliance."},
      {"DIPROL_LA_1", t, "We cannot leave our alliance now."},
      {"DIPROL_LA_2", t, "Leave our alliance with %s."},
      {"DIPROL_IN_0", t, "Improve our standing with %s."},
      {"DIPROL_CN_0", t, "Stage a coup in %s."},
      {"DIPROL_ASKACC", t, "Ask %s for military access."},
      {"DIPROL_CANACC", t, "Give up our military access in %s."},
      {"DIPROL_REVACC", t, "Revoke the military access of %s."},
      {"DIPROL_AMC_0", t, "Take command of the forces of %s."},
      {"DIPROL_CMC_0", t, "Give the forces of %s back their command."},
      {"DIPROL_SE_1", t, "We cannot send forces there."},
      {"DIPROL_SE_2", t, "Only our allies receive expeditionary forces."},
      {"DIPROL_SE_0", t, "Send a force to serve %s."},
      {"DIPROL_GUARANTEE_NOGO", t, "Our people will not accept guarantees abroad."},
      {"DIPROL_GUARANTEE", t, "Guarantee the independence of %s."},
      {"DIPROL_ANNEX1", t, "We hold too little of the country to annex it."},
      {"DIPROL_ANNEX0", t, "Annex the country."},
      {"DIPROL_PUP_0", t, "Make %s our puppet."},
      {"DIPROL_DEMT_0", t, "Demand our claims from %s."},
      {"DIPROL_SAT", t, "%s cannot trade on its own."},
      {"DIPROL_NEGOT", t, "Trade provinces, technologies and goods with %s."},
      {"DIPROL_NONAGG", t, "Offer %s a non-aggression pact."},
      {"DIPROL_TRADE", t, "Offer %s a trade agreement."},
      {"DIPROL_PEACE0", t, "Sue for peace."},
      {"DIPROL_PEACE1", t, "We may sue for peace from %s %d."},
      {"DIPROL_PEACE2", t, "Our peace offer still waits for an answer."},
      {"DIPROL_RPUP_0", t, "Release %s."},
      {"DIPROL_SUEING", t, "Only the side that demands sets terms."},
      {"DWCANTINVITE", t, "We cannot invite this country now."},
      {"DWCANTJOIN", t, "We cannot join this alliance now."},
      // The dialogs.
      {"DECLARE_WAR_TITLE", t, "War on %s"},
      {"NEW_ALLIANCE_TITLE", t, "Alliance with %s"},
      {"INVITE_ALLIANCE_TITLE", t, "Invite %s"},
      {"JOIN_ALLIANCE_TITLE", t, "Join %s"},
      {"LEAVE_ALLIANCE_TITLE", t, "Leave %s"},
      {"INFLUENCE_NATION_TITLE", t, "Influence %s"},
      {"COUP_NATION_TITLE", t, "Coup in %s"},
      {"ASK_MILACC_TITLE", t, "Access from %s"},
      {"CANCEL_MILACC_TITLE", t, "Leave %s"},
      {"REV_MILACC_TITLE", t, "Revoke the access of %s"},
      {"ASSUME_CONTROL_TITLE", t, "Command %s"},
      {"CANCEL_CONTROL_TITLE", t, "Return command to %s"},
      {"GUARANTEE_INDE_TITLE", t, "Guarantee %s"},
      {"ANNEX_NATION_TITLE", t, "Annex %s"},
      {"PUPPET_NATION_TITLE", t, "Puppet %s"},
      {"DEMAND_TERRITORY_TITLE", t, "Demands on %s"},
      {"OFFER_NAP_TITLE", t, "A pact with %s"},
      {"CANCEL_NAP_TITLE", t, "End the pact with %s"},
      {"RELEASE_PUPPET_TITLE", t, "Release %s"},
      {"DEAL_TITLE", t, "Trade with %s"},
      {"SUE_FOR_PEACE_TITLE", t, "Peace with %s"},
      {"OFFER_TA_TITLE", t, "Agreement with %s"},
      {"CANCEL_TA_TITLE", t, "Cancel trade with %s"},
      {"SEND_EXP_TITLE", t, "A force for %s"},
      {"LIB_NATION_TITLE", t, "Liberate a nation"},
      {"NEWALL_EXPL", t, "The members of an alliance fight each other's wars."},
      {"T_CHANCE", t, "Chance"},
      {"DW_HAVETREATY", t, "We have a peace treaty with them!"},
      {"DW_DISSENT", t, "Dissent at home: +%.1f"},
      {"DW_ALLIES", t, "Their allies will join them:"},
      {"NEG_PROV", t, "Land"},
      {"NEG_TECH", t, "Tech"},
      {"NEG_RES", t, "Goods"},
      {"NEG_GIV", t, "Give %s"},
      {"FINAL_DEAL", t, "On the table"},
      {"NEG_TA_INACTIVE", t, "The agreement was not carried out today."},
      {"NEG_TA", t, "Trade agreement: "},
      {"NEG_ONE", t, "Deal: "},
      {"NEG_FOR", t, " for "},
      {"NEG_NOTHING", t, "nothing"},
      {"PCIW_OFFER_TRIBUTE", t, "Offer tribute"},
      {"PCIW_NO_TRIBUTE", t, "White peace"},
      {"PCIW_DEMAND_TRIBUTE", t, "Demand tribute"},
      {"DIPPEACE", t, "Peace talks"},
      {"PODEMAND", t, "Our demands"},
      {"POOFFER", t, "Our offer"},
      {"WARSCORE", t, "War score:"},
      {"PO_SEPARATE", t, "Alone"},
      {"PO_ALLIANCE", t, "With the alliance"},
      {"PO_FORCED_DISARMAMENT", t, "Disarmament"},
      {"PO_MILITARY_ACCESS", t, "Military access"},
      {"PO_MAKE_PUPPET", t, "Puppet regime"},
      {"PCSELECTED", t, "Asked:"},
      {"POROLLDEMPROV", t, "Demand %s"},
      {"POROLLOFFPROV", t, "Offer %s"},
      {"POROLLPROV", t, "%s: "},
      {"POROLLDEMAND", t, "demanded from the enemy"},
      {"POROLLOFFER", t, "offered to the enemy"},
      {"PO_DISAR", t, "Worth %d\\%% of the war score"},
      {"PO_ACCES", t, "Worth %d\\%% of the war score"},
      {"PO_MAKSA", t, "Worth %d\\%% of the war score"},
      {"TRADE_SLIDE_LIMIT", t, "Ask at most %.1f, give at most %.1f"},
      {"LIBVAS_TITLE", t, "%s would receive "},
      {"VASSAL_CURRENT", t, "Chosen: %s"},
      {"EXP_SEND", t, "Send %s"},
      // The effects of the ministers' personalities the politics window lists.
      {"CG_NEED", t, "Consumer goods needed"},
      {"DEF_COMBAT_MODIFIER", t, "defence"},
      {"OFF_COMBAT_MODIFIER", t, "attack"},
      {"LAND_UNIT_SPEED", t, "Land unit speed"},
      {"MANPOWER_GROWTH", t, "Manpower growth"},
      {"NAVAL_DETECTION", t, "Naval detection"},
      {"ORG_REGAIN", t, "Organisation regained"},
      {"RESEARCH", t, "research"},
      {"RESEARCH_IRO", t, "Research speed"},
      {"SUPPLY_IRO", t, "Supply production"},
      {"TECH_AIRCRAFT_NAME", t, "Aircraft"},
      {"TECH_ARMOR_NAME", t, "Armour"},
      {"TECH_INDUSTRY_NAME", t, "Industry"},
      {"TECH_INFANTRY_NAME", t, "Infantry"},
      {"TECH_NAVAL_NAME", t, "Naval"},
      {"TECH_SW_NAME", t, "Secret weapons"},
      {"T_ARMY_INTELLIGENCE", t, "Army intelligence"},
      {"T_CONSTRUCTION", t, "building cost"},
      {"T_FOREIGN_IC_USE", t, "Use of foreign industry"},
      {"T_FOREIGN_MANPOWER_USE", t, "Use of foreign manpower"},
      {"T_INTELLIGENCE", t, "Intelligence"},
      {"T_LAND_FORT", t, "Land forts"},
      // The technology window.
      {"TECHOVERVIEW", t, "Overview"},
      {"STARTPROJECT", t, "Start research"},
      {"CANCELPROJECT", t, "Cancel research"},
      {"TWIN_IRO_0", t, "Research it with the selected team."},
      {"TWIN_IRO_1", t, "Already researched."},
      {"TWIN_IRO_6", t, "No longer available."},
      {"TWIN_IRO_4", t, "Its prerequisites are missing."},
      {"TWIN_IRO_5", t, "Already being researched."},
      {"CANCELPROJ_IRO", t, "Cancel the project: its progress is lost."},
      {"OVERVIEWBUTTON_IRO", t, "What research has given us"},
      {"NOTEAMSELECTED", t, "No team"},
      {"TECHSKILL", t, "Skill %.0f"},
      {"NOPROJFORTEAM", t, "No project"},
      {"REPLACETEAM", t, "Replace"},
      {"CLICK_FOR_NEW_TEAM", t, "Choose a team for this slot."},
      {"TT_BAD_SALARY", t, "Unpaid: %.1f money a day"},
      {"TT_OK_SALARY", t, "Salary: %.1f money a day"},
      {"PRIMARYYEAR", t, "Year %d"},
      {"BLUEPRINTS", t, "Blueprints: %s"},
      {"YES", t, "yes"},  // also the report's carrier-group cells
      {"NO", t, "no"},
      {"NOTECH", t, "none"},
      {"YESTECH", t, "yes"},
      {"TOVV_MISSIONS", t, "Missions"},
      {"TOVV_PROD", t, "Production"},
      {"TOVV_TCMOD", t, "Transport capacity"},
      {"TOVV_TCOMOD", t, "In occupied lands"},
      {"TOVV_TSE", t, "Supply distance"},
      {"TOVV_REPAIR", t, "Repairs"},
      {"TOVV_ETOCOAL", t, "Energy to oil"},
      {"TOVV_PRODEFF", t, "Industry"},
      {"TOVV_SPRODEFF", t, "Supply production"},
      {"TOVV_COMEVE", t, "Combat events"},
      {"TOVV_HQCOMCHA", t, "With headquarters"},
      {"TOVV_POSITIONING", t, "Positioning"},
      {"TOVV_INTEL", t, "Intelligence"},
      {"TOVV_FRINT", t, "Our intelligence"},
      {"TOVV_ENINT", t, "Counter-intelligence"},
      {"TOVV_RADAR", t, "Radar"},
      {"TOVV_RESMOD", t, "Research"},
      {"TOVV_UNITSB", t, "Brigades"},
      {"TOVV_UNITS", t, "Divisions"},
      {"TOVV_MISCMIL", t, "Other"},
      {"TOVV_DIGIN", t, "Dig in"},
      {"TOVV_MISNUKE", t, "Nuclear carriers"},
      {"TOVV_AAEFF", t, "Anti-air"},
      {"TOVV_ATTR", t, "Attrition"},
      {"TOVV_HQESE", t, "Headquarters supply"},
      {"TOVV_GDEF", t, "Ground defence"},
      {"TOVV_CDEF", t, "Convoy defence"},
      {"TOVV_LFEF", t, "Land forts"},
      {"TOVV_CFEF", t, "Coastal forts"},
  };
  // The local vector is handed to the caller without copying its entries.
  return keys;
}

}  // namespace datagen
