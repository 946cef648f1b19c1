// The report's pictures (its paper, page buttons, the lines of its tables and graphs, the graph's
// check box) and the texts of its pages, columns and rows.
#include "tools/datagen/ReportPictures.h"

#include <cstdlib>

#include "tools/datagen/BmpWriter.h"
#include "tools/datagen/ControlPictures.h"
#include "tools/datagen/TextTables.h"

namespace datagen {

namespace {

// How a picture is painted: a plain fill with an edge, a line tile, or a button of four frames
// (up, over, down, disabled) with an arrow or a box.
enum class Look { Page, Line, Back, Forward, Check };

// Joins the part that callers see through the manifest with the look, which only Paint reads. A
// new picture therefore needs just one row in Pictures.
struct ReportPicture {
  ControlPicture picture;
  Look look;
};

// The one table behind both the manifest and the writer, so the two cannot disagree on names or
// sizes. It is built on the first call and lives until the program ends, which keeps returned
// references valid. The first number of a row is the width of a single frame: a 20 by 20 button
// with 4 frames becomes a bitmap 80 wide.
const std::vector<ReportPicture>& Pictures() {
  // The frame tiles: lines two pixels thick; a side tile five long, so that the fifth meets the
  // rows under the title buttons.
  static const std::vector<ReportPicture> pictures = {
      {{"gfx\\interface\\eyr\\eyr.bmp", 1024, 688, 1, nullptr}, Look::Page},
      {{"gfx\\interface\\eyr\\eyr_btn_back.bmp", 20, 20, 4, nullptr}, Look::Back},
      {{"gfx\\interface\\eyr\\eyr_btn_forward.bmp", 20, 20, 4, nullptr}, Look::Forward},
      {{"gfx\\interface\\eyr\\eyr_tablet_uleft.bmp", 2, 2, 1, nullptr}, Look::Line},
      {{"gfx\\interface\\eyr\\eyr_tablet_ucent.bmp", 2, 2, 1, nullptr}, Look::Line},
      {{"gfx\\interface\\eyr\\eyr_tablet_uright.bmp", 2, 2, 1, nullptr}, Look::Line},
      {{"gfx\\interface\\eyr\\eyr_tablet_lleft.bmp", 2, 2, 1, nullptr}, Look::Line},
      {{"gfx\\interface\\eyr\\eyr_tablet_lcenter.bmp", 2, 2, 1, nullptr}, Look::Line},
      {{"gfx\\interface\\eyr\\eyr_tablet_lright.bmp", 2, 2, 1, nullptr}, Look::Line},
      {{"gfx\\interface\\eyr\\eyr_tablet_mleft.bmp", 2, 2, 1, nullptr}, Look::Line},
      {{"gfx\\interface\\eyr\\eyr_tablet_mright.bmp", 2, 2, 1, nullptr}, Look::Line},
      {{"gfx\\interface\\eyr\\eyr_tablet_linev.bmp", 2, 5, 1, nullptr}, Look::Line},
      {{"gfx\\interface\\eyr\\eyr_tablet_lineh.bmp", 4, 2, 1, nullptr}, Look::Line},
      {{"gfx\\interface\\eyr\\eyr_tablet_center.bmp", 2, 2, 1, nullptr}, Look::Line},
      {{"gfx\\interface\\eyr\\eyr_graph_vline.bmp", 4, 480, 1, nullptr}, Look::Line},
      {{"gfx\\interface\\eyr\\eyr_graph_hline.bmp", 880, 4, 1, nullptr}, Look::Line},
      {{"gfx\\interface\\eyr\\eyr_btn_check_false.bmp", 16, 16, 4, nullptr}, Look::Check},
  };
  return pictures;
}

// Fills the Page look alone; buttons and the check box take their fill from kFrames.
constexpr Rgb8 kPaper{214, 204, 168};
// Serves for edges, arrows, the box's mark and the whole of a line tile.
constexpr Rgb8 kInk{40, 30, 20};
// Button frames: up, over, down, disabled.
constexpr Rgb8 kFrames[4] = {{170, 153, 102}, {204, 190, 140}, {120, 104, 60}, {150, 150, 150}};

// Returns the pixels row by row from the top, with the frames side by side in each row. Every
// pixel is computed from its place inside its own frame, so no edge or arrow can spill into the
// next frame.
std::vector<Rgb8> Paint(const ReportPicture& p) {
  const ControlPicture& c = p.picture;
  // The width of the whole strip, which is also the row stride in the index below.
  const int width = c.frameWidth * c.frames, height = c.height;
  // Starting with ink everywhere means that a line tile needs no painting at all. The cast makes
  // the product a size_t rather than an int.
  std::vector<Rgb8> pixels(static_cast<size_t>(width) * height, kInk);
  for (int f = 0; f < c.frames; ++f) {
    // The frame number indexes kFrames only when there are four frames, which keeps it inside the
    // array; a single-frame picture other than the page would get the first colour.
    const Rgb8 fill = p.look == Look::Page ? kPaper : kFrames[c.frames == 4 ? f : 0];
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < c.frameWidth; ++x) {
        // Since x is counted within the frame, each button state gets its own border one pixel
        // thick, not one border around the strip.
        const bool edge = x == 0 || y == 0 || x == c.frameWidth - 1 || y == height - 1;
        // Row, then frame, then column: in an 80-wide strip, x = 3, y = 5 of frame 2 is 5 * 80 + 2
        // * 20 + 3 = 443.
        Rgb8& pixel = pixels[static_cast<size_t>(y) * width + f * c.frameWidth + x];
        if (p.look == Look::Line) continue;  // all ink
        // The ground comes first because the marks below overwrite it; setting it after them would
        // wipe them out.
        pixel = edge ? kInk : fill;
        // An arrow to the left or right, or the box's mark when it is down.
        const int cx = c.frameWidth / 2, cy = height / 2, dx = x - cx, dy = y - cy;
        // A quarter of the frame's width: 5 for the 20-pixel buttons, 4 for the 16-pixel check
        // box. The marks scale with it.
        const int reach = c.frameWidth / 4;
        // A triangle that widens to the right. With reach 5 and the centre at 10, 10, the tip is
        // the single pixel x = 5, y = 10, and at x = 15 the limit on dy is 10, which takes in the
        // full height of 20. The test dx <= reach cuts it off there.
        if (p.look == Look::Back && dx >= -reach && dx <= reach && std::abs(dy) <= dx + reach)
          pixel = kInk;
        // The mirror image: the limit on dy shrinks from 10 at x = 5 to 0 at x = 15, so the tip is
        // on the right.
        if (p.look == Look::Forward && dx >= -reach && dx <= reach && std::abs(dy) <= reach - dx)
          pixel = kInk;
        // Frame 2 is the down state. With reach 4 and the centre at 8, 8 the mark is a 9 by 9
        // square from 4 to 12 both ways, clear of the border; the other three frames stay empty
        // boxes.
        if (p.look == Look::Check && f == 2 && std::abs(dx) <= reach && std::abs(dy) <= reach)
          pixel = kInk;
      }
  }
  return pixels;
}

}  // namespace

// The list is filled once, by the lambda called on the spot, and later calls return the same
// vector, in the order of Pictures.
const std::vector<ControlPicture>& ReportPictureManifest() {
  static const std::vector<ControlPicture> manifest = [] {
    std::vector<ControlPicture> list;
    // Copies the picture part only; the look stays private to the drawing code.
    for (const ReportPicture& p : Pictures()) list.push_back(p.picture);
    return list;
  }();
  return manifest;
}

// Paints and writes one picture at a time and returns false at the first write that fails, leaving
// the remaining pictures unwritten.
bool WriteReportPictures(const std::filesystem::path& root, std::string& error) {
  for (const ReportPicture& p : Pictures()) {
    const ControlPicture& c = p.picture;
    // The pixel vector carries no dimensions, so the width given here has to be the same product
    // of frame width and frames that Paint uses; with another value the rows would shift.
    if (!WriteDataFile(root, c.name, EncodeBmp24(c.frameWidth * c.frames, c.height, Paint(p)),
                       error))
      return false;
  }
  return true;
}

// Builds a new vector on each call. Several keys share a text, such as EYR_T_ENERGY and
// EYR_C_ENERGY, so one table's heading can change without the other's. Some keys differ by an
// underscore alone: EYRSTR is "Str" among the unit values, while EYR_STR is "Strat" among the unit
// types.
std::vector<TextKey> ReportKeys() {
  // Every row below goes to this one table, so moving them all means changing this line only.
  const char* t = "config\\text.csv";
  return {
      // The pages' titles.
      {"EYR_VPCOUNTRY", t, "Victory points by country"},
      {"EYR_VPPROVS", t, "Victory-point provinces"},
      {"EYRPROVINCE", t, "Our provinces"},
      {"EYRRESOURCE", t, "Daily resources"},
      {"EYRCONVOY", t, "Our convoys"},
      {"EYRLANDVAL", t, "Land unit values"},
      {"EYRNAVYVAL", t, "Naval unit values"},
      {"EYRAIRVAL", t, "Air unit values"},
      {"EYRARMIES_ST", t, "Army statistics"},
      {"EYRFLEETS_ST", t, "Navy statistics"},
      {"EYRAIR_ST", t, "Air force statistics"},
      {"EYRARMYLEADERS", t, "Generals"},
      {"EYRNAVYLEADERS", t, "Admirals"},
      {"EYRAIRLEADERS", t, "Air commanders"},
      {"EYRARMIES", t, "Our divisions"},
      {"EYRFLEETS", t, "Our ships"},
      {"EYRAIR", t, "Our air wings"},
      {"EYRCOMARMIES", t, "Armies compared"},
      {"EYRCOMNAVIES", t, "Navies compared"},
      {"EYRCOMAIR", t, "Air forces compared"},
      {"EYRSUNKPAGE", t, "Ships sunk"},
      {"EYRHISTORY", t, "History"},
      // Totals, tool tips and the texts of cells.
      {"EYRTOTAL", t, "Total"},
      {"EYRSORTBY", t, "Sort by"},
      {"EYRBOMBERSFROM", t, "Bombers from"},
      {"EYR_REDPLOYING_TO", t, "Redeploying to"},
      // Victory points.
      {"EYR_WHO", t, "Country"},
      {"EYR_VP_HELD", t, "VP held"},
      {"EYR_VP_OFF", t, "Off map"},
      {"EYR_VP_TOTAL", t, "Total VP"},
      {"EYR_V_PROV", t, "Province"},
      {"EYR_V_VALUE", t, "Points"},
      {"EYR_AXIS", t, "Axis"},
      {"EYR_ALLIES", t, "Allies"},
      {"EYR_COM", t, "Comintern"},
      {"EYR_NEUTRAL", t, "Neutral"},
      // Provinces.
      {"EYR_T_PROVINCE", t, "Province"},
      {"EYR_T_ENERGY", t, "Energy"},
      {"EYR_T_METAL", t, "Metal"},
      {"EYR_T_RARE_MATERIALS", t, "Rare"},
      {"EYR_T_OIL", t, "Oil"},
      {"EYR_T_MANPOWER", t, "Manpower"},
      {"PRODIW_LF", t, "LF"},
      {"PRODIW_CF", t, "CF"},
      {"PRODIW_IN", t, "Infra"},
      // Resources.
      {"EYR_R_CATEGORY", t, "Account"},
      {"EYR_C_MONEY", t, "Money"},
      {"EYR_C_SUP", t, "Supplies"},
      {"EYR_RES_HP", t, "Home production"},
      {"EYR_RES_CH", t, "Brought by convoys"},
      {"EYR_RES_TA", t, "Traded away"},
      {"EYR_RES_TF", t, "Traded in"},
      {"EYR_RES_CO", t, "Converted"},
      {"EYR_RES_US", t, "Industry and research"},
      {"EYR_PUPPET", t, "From puppets"},
      {"EYR_OVERLORD", t, "To the overlord"},
      {"EYR_RES_UST", t, "Used by our troops"},
      {"EYR_RES_USTA", t, "Used by allied troops"},
      // Convoys.
      {"EYR_C_FROM", t, "From"},
      {"EYR_C_TO", t, "To"},
      {"EYR_C_TRA", t, "Transports"},
      {"EYR_C_ESC", t, "Escorts"},
      {"EYR_C_ENERGY", t, "Energy"},
      {"EYR_C_METAL", t, "Metal"},
      {"EYR_C_RARE_MATERIALS", t, "Rare"},
      {"EYR_C_OIL", t, "Oil"},
      // Divisions and their values.
      {"EYRANAME", t, "Name"},
      {"EYRTYPE", t, "Type"},
      {"EYRMODEL", t, "Model"},
      {"EYRBRIGADE", t, "Brigade"},
      {"EYRBRIGADESHORT", t, "Brig"},
      {"EYRCAG", t, "Air group"},
      {"EYRUNIT", t, "Unit"},
      {"EYRAPROV", t, "Location"},
      {"EYRASTR", t, "Strength"},
      {"EYRAORG", t, "Organisation"},
      {"EYRUPGRADE", t, "Upgrade"},
      {"EYRSOFT", t, "Soft"},
      {"EYRHA", t, "HA"},
      {"EYRSA", t, "SA"},
      {"EYRAA", t, "AA"},
      {"EYRDEF", t, "Def"},
      {"EYRTOU", t, "Tou"},
      {"EYRAIRD", t, "AD"},
      {"EYRSUPP", t, "Spr"},
      {"EYRSPEED", t, "Spd"},
      {"EYRSUPPLY", t, "Spl"},
      {"EYRFUEL", t, "Fl"},
      {"EYREXPS", t, "Exp"},
      {"EYRSEA", t, "SeA"},
      {"EYRSHO", t, "Sho"},
      {"EYRSEAD", t, "SeD"},
      {"EYRRANGE", t, "Rng"},
      {"EYRSDC", t, "SDC"},
      {"EYRADC", t, "ADC"},
      {"EYRSUBDC", t, "UDC"},
      {"EYRSUBA", t, "UA"},
      {"EYRVIS", t, "Vis"},
      {"EYRFD", t, "FD"},
      {"EYRSTR", t, "Str"},
      {"EYRNA", t, "NA"},
      {"EYRSD", t, "SD"},
      // Leaders.
      {"EYRLNAME", t, "Name"},
      {"EYRLRANK", t, "Rank"},
      {"EYRLSKILL", t, "Skill"},
      {"EYRLEXP", t, "Exp %"},
      {"EYRLCOMMISION", t, "Command"},
      {"EYRLTRAITS", t, "Traits"},
      // Comparisons and the sunk ships.
      {"EYRCOUNTRY", t, "Country"},
      {"EYRSUNKNAME", t, "Sunk by"},
      {"EYR_INF", t, "Inf"},
      {"EYR_CAV", t, "Cav"},
      {"EYR_MOT", t, "Mot"},
      {"EYR_MEC", t, "Mech"},
      {"EYR_LARM", t, "LArm"},
      {"EYR_ARM", t, "Arm"},
      {"EYR_PAR", t, "Para"},
      {"EYR_MAR", t, "Mar"},
      {"EYR_BER", t, "Mtn"},
      {"EYR_GAR", t, "Gar"},
      {"EYR_HQ", t, "HQ"},
      {"EYR_MIL", t, "Mil"},
      {"EYR_CAR", t, "CV"},
      {"EYR_BAT", t, "BB"},
      {"EYR_BCRU", t, "BC"},
      {"EYR_HCRU", t, "CA"},
      {"EYR_LCRU", t, "CL"},
      {"EYR_DES", t, "DD"},
      {"EYR_SUB", t, "SS"},
      {"EYR_TRA", t, "TP"},
      {"EYR_ESC", t, "Esc"},
      {"EYR_MUL", t, "Multi"},
      {"EYR_INT", t, "Int"},
      {"EYR_CAS", t, "CAS"},
      {"EYR_STR", t, "Strat"},
      {"EYR_TAC", t, "Tac"},
      {"EYR_NAV", t, "Nav"},
      {"EYR_TPL", t, "Trans"},
      {"EYR_FBO", t, "FBomb"},
      {"EYR_ROC", t, "Rocket"},
  };
}

}  // namespace datagen
