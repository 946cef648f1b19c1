// The messages' pictures, painted as the controls are, and the messages' texts.
#include "tools/datagen/MessagePictures.h"

#include <cctype>

#include "tools/datagen/ControlPictures.h"
#include "tools/datagen/TextTables.h"

namespace datagen {
namespace {

// The type keys, in type order.
const char* const kTypeKeys[150] = {
#define VX_MESSAGE(number, key, kind, mode) #key,
#include "messages/MessageTypes.def"
#undef VX_MESSAGE
};
// The list is expanded a second time, keeping the kind instead of the key, so one index into both
// arrays means the same type. Neither expansion uses the number argument: the order of the rows in
// MessageTypes.def alone decides the index. With more than 150 rows the arrays do not compile;
// with fewer, the last keys would be null and MessageKeys would build strings from them.
const int kTypeKinds[150] = {
#define VX_MESSAGE(number, key, kind, mode) kind,
#include "messages/MessageTypes.def"
#undef VX_MESSAGE
};

// The radio button, the check box and the ledgers are the front end's. Names are written in
// the one "gfx" folder: the game finds them in any case.
std::vector<ControlPicture> Manifest() {
  return {
      {"gfx\\settings\\msg_setting_log.bmp", 16, 12, 1, "L"},
      {"gfx\\settings\\msg_setting_box.bmp", 16, 12, 1, "B"},
      {"gfx\\settings\\msg_setting_pause.bmp", 16, 12, 1, "P"},
      // The settings' frame holds the list (254 high, 10 below its top) and the list's scroll bar.
      {"gfx\\settings\\bg_settings_listbox.bmp", 300, 276, 1, nullptr},
      {"gfx\\interface\\button_historylog_min.bmp", 24, 12, 4, "-"},
      {"gfx\\interface\\button_historylog_max.bmp", 24, 12, 4, "+"},
      {"gfx\\interface\\diplopup.bmp", 44, 24, 1, nullptr},
      {"gfx\\interface\\dipstrip.bmp", 8, 18, 10, nullptr},
      {"gfx\\interface\\btn_eventpage_right.bmp", 16, 16, 4, ">"},
      {"gfx\\interface\\btn_eventpage_left.bmp", 16, 16, 4, "<"},
      {"gfx\\interface\\btn_scroll.bmp", 60, 20, 4, "Read"},
      {"gfx\\interface\\bgbox_event.bmp", 360, 330, 1, nullptr},
      {"gfx\\interface\\scroll_open.bmp", 360, 290, 1, nullptr},
      {"gfx\\interface\\box_pagenumber.bmp", 28, 16, 1, nullptr},
  };
}

// A readable name of a type: its key in lower case after the first letter.
std::string Readable(const char* key) {
  std::string name = key;
  // Starts at 1 so that the first letter keeps its case; an empty key passes through unchanged.
  // Underscores stay too: a key such as SOME_EVENT would read "Some_event". The cast to unsigned
  // char is needed because tolower is undefined for negative char values.
  for (size_t i = 1; i < name.size(); ++i)
    name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  return name;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference. The header only forward-declares ControlPicture: code that looks into the elements
// must include ControlPictures.h itself.
const std::vector<ControlPicture>& MessagePictureManifest() {
  static const std::vector<ControlPicture> manifest = Manifest();
  return manifest;
}

// Paints from the same list that MessagePictureManifest hands out, so a picture added to Manifest
// is both announced and written.
bool WriteMessagePictures(const std::filesystem::path& root, std::string& error) {
  return WriteControlPictureList(root, MessagePictureManifest(), error);
}

// The count includes the box's own text, so the log line and the box parts get one less.
// MessageKeys relies on the result lying between 2 and 4: that keeps at least one part filled and
// leaves empty ones after it among its six.
int MessageTextCount(int type) {
  // The types whose callers are known give their own count; the rest take three texts.
  switch (type) {
    // Four texts leave three for the log line, as in the row of 143: "%s bombed %s: %s."
    case 2:
    case 41:
    case 143:
    case 144: return 4;
    // Two texts leave a single one for the log line, as in the row of 134: "Our fleet engages the
    // enemy at %s."
    case 134:
    case 136:
    case 138:
    case 145:
    case 147: return 2;
    default: return 3;
  }
}

namespace {

// The combat and bombing messages read as sentences: their title and log line. The box gives
// the title its callers' first (empty) text; the log line takes the others.
struct SReadable {
  // The type is the index into kTypeKeys, not a position in this table, so the rows may have gaps
  // (140 and 141 have none).
  int type;
  const char* header;
  // Must hold exactly MessageTextCount(type) - 1 placeholders, since the header takes the first
  // text. Type 142 has three texts, hence the two in "Our bombers struck %s: %s."
  const char* log;
};
// A row changes only the title and the log line; the parts, buttons and settings line of its type
// are still made from the key and kind. When a row's number of placeholders changes,
// MessageTextCount has to change with it.
constexpr SReadable kReadable[] = {
    {134, "Naval combat%s", "Our fleet engages the enemy at %s."},
    {135, "Naval combat%s", "%s attacks our fleet at %s."},
    {136, "Land combat%s", "Our army attacks the enemy at %s."},
    {137, "Land combat%s", "%s attacks our army at %s."},
    {138, "Air combat%s", "Our aircraft engage the enemy over %s."},
    {139, "Air combat%s", "%s attacks our aircraft over %s."},
    {142, "Strategic bombing%s", "Our bombers struck %s: %s."},
    {143, "Strategic bombing%s", "%s bombed %s: %s."},
    {144, "Strategic bombing%s", "%s bombed our province %s: %s."},
    {145, "Bombing%s", "Our bombers attack the enemy at %s."},
    {146, "Bombing%s", "At %s our troops are bombed by %s."},
    {147, "Naval bombing%s", "Our bombers attack enemy ships at %s."},
    {148, "Naval bombing%s", "At %s our ships are bombed by %s."},
};

// Returns null for a type without a row, which tells MessageKeys to use the wording made from the
// key. The pointer leads into the constant table and stays valid.
const SReadable* ReadableOf(int type) {
  for (const SReadable& row : kReadable)
    if (row.type == type) return &row;
  return nullptr;
}

}  // namespace

// Makes eleven entries for each type (log, header, six parts, two buttons, settings line), 1650 in
// all for the messages' table, then the forms of address and the box texts for the general one.
std::vector<TextKey> MessageKeys() {
  const std::string table = "config\\messages.csv";
  std::vector<TextKey> keys;
  for (int type = 0; type < 150; ++type) {
    const std::string key = kTypeKeys[type];
    const std::string name = Readable(kTypeKeys[type]);
    const int texts = MessageTextCount(type);
    // The box's own text heads the box; the others follow, one part each, then an empty part
    // that ends the box text.
    std::string log = name + ":";
    // Starts at 1 because text 0 belongs to the header. A type with four texts and no row in
    // kReadable gets its name followed by ": %s %s %s".
    for (int i = 1; i < texts; ++i) log += " %s";
    const SReadable* readable = ReadableOf(type);
    keys.push_back({key + "_LOG", table, readable ? readable->log : log});
    // No space stands before the placeholder, so an empty first text leaves the bare title with
    // nothing trailing.
    keys.push_back({key + "_HEADER", table, readable ? readable->header : name + "%s"});
    // All six part keys are written whatever the count, so a lookup of any of them finds an entry.
    // With three texts, _1 and _2 become "%s" and _3 to _6 stay empty; even the largest count,
    // four, leaves three empty parts to end the box text.
    for (int i = 1; i <= 6; ++i) {
      const bool filled = i < texts;
      keys.push_back({key + "_" + std::to_string(i), table, filled ? "%s" : ""});
    }
    keys.push_back({key + "_BTN1", table, "OK"});
    // Only kind 1 gets "Go to"; every other kind value falls to "Show".
    keys.push_back({key + "_BTN2", table, kTypeKinds[type] == 1 ? "Go to" : "Show"});
    keys.push_back({key + "_SETUP", table, "Messages of the kind " + name});
  }
  const std::string text = "config\\text.csv";
  const char* const forms[6] = {"Commander",  "General", "Marshal",
                                "Excellency", "Leader",  "Supreme Leader"};
  // The key suffix counts from 1 while the array counts from 0: "Commander" goes to
  // MESS_MASTERCALL1 and "Supreme Leader" to MESS_MASTERCALL6.
  for (int i = 0; i < 6; ++i)
    keys.push_back({"MESS_MASTERCALL" + std::to_string(i + 1), text, forms[i]});
  // Only key and English are listed here, since all of these go to the same table. Empty texts are
  // entries of their own and still produce a key.
  const std::vector<std::pair<const char*, const char*>> boxes = {
      {"BOX_BUTTON", "Begin"},
      {"END_BUTTON", "Leave the game"},
      {"RESUME_BUTTON", "Resume"},
      {"SCENARIO_STANDSUP_INFO1", "The game ends on %s."},
      {"STANDARDGAME_HEADER", "The campaign"},
      {"STANDARDGAME_1", "Lead your nation"},
      {"STANDARDGAME_2", "Build, trade and defend"},
      {"STANDARDGAME_3", ""},
      {"STANDARDGAME_4", ""},
      {"STANDARDGAME_INFO_HEADER", "The game"},
      {"STANDARDGAME_INFO_1", "Lead your nation"},
      {"STANDARDGAME_INFO_2", "Hold the most victory points"},
      {"STANDARDGAME_INFO_3", "until the last day"},
      {"STANDARDGAME_INFO_4", "of the game,"},
      {"STANDARDGAME_INFO_5", "which is %s."},
      {"SCENARIOMISS_INFO_HEADER", "A battle"},
      {"SCENARIOMISS_INFO_1", "Win the battle"},
      {"SCENARIOMISS_INFO_2", "The ways this battle can end"},
      {"SCENARIOMISS_INFO_3", ""},
      {"SCENARIOMISS_INFO_4", ""},
      {"SCENARIOMISS_INFO_5", ""},
      {"END_GOOD_HEADER", "Victory"},
      {"END_GOOD_1", "Well done, %t"},
      {"END_GOOD_2", "Your side has won the war"},
      {"END_BAD_HEADER", "Defeat"},
      {"END_BAD_1", "We have lost, %t"},
      {"END_BAD_2", "Another side has won the war"},
      {"AT_DATE", "On %s"},
      {"BETWEEN_DATE", "Between %s and %s"},
      {"NO_TRIGGERS_IN_GAME", "No conditions"},
      {"NO_END_POSSIBLE", "This game ends on its last day"},
      {"MESSAGE_HEADER", "Message settings"},
      {"MESSAGE_HEADER_PROPERTIES", "Message properties"},
      {"DO_NOT_DISPLAY", "Do not display"},
      {"DISPLAY_IN_LOG", "Display in the log"},
      {"DISPLAY_TAB", "Wait as a tab"},
      {"DISPLAY_IN_BOX", "Display in a box"},
      {"DISPLAY_PAUSE", "Display in a box and pause"},
      {"DEFAULT", "Default"},
      {"HEADER_MISSIONS_AND_MONARCHS", "Missions and leaders"},
      {"HEADER_ECONOMICAL", "Economy"},
      {"HEADER_DIPLOMATIC", "Diplomacy"},
      {"HEADER_BATTLES_AND_MILITARY", "Battles and the military"},
      {"HINT_1", "Press the go-to key and type a province to find it on the map."},
      {"HINT_2", "Right-click a message to choose how its kind is shown."},
      {"HINT_3", "Double-click a line of the history to go where it happened."},
      {"HINT_HEADER", "Hint %d"},
      {"HINT_SHOWHINTS", "Show hints when a game starts"},
      {"HINT_BTN_CLOSE", "Close"},
      {"HINT_BTN_NEXT", "Next"},
      {"HINT_BTN_PREVIOUS", "Previous"},
      {"GOTOBOX", "Type a province number, a province or a country"},
      {"GOTOBOX_FAIL", "Nothing of that name: try again"},
      {"INVACCEPT", "Accept"},
      {"SELECT_BLITZ", "Choose where the blitz goes"},
      {"EVENTWINDOW_CLOSE", "Close"},
      {"EVENTWINDOW_GOTO", "Go there"},
      {"INVDECLINE", "Decline"},
      {"POPRESP", "Your answer is awaited"},
      {"POPDIPLO", "A diplomat from"},
      {"ANSWERNAP1", "%s offers a pact of non-aggression"},
      {"ANSWERNAP2", "Neither side would attack the other"},
      {"AOW_ANNEX", "%s asks to become part of our nation"},
      {"AOW_ANNEX2", "Its provinces and forces would be ours"},
      {"AOW_ANNEX3", "Shall we take them in?"},
      {"AOW_MILACC1", "%s asks for military access"},
      {"AOW_MILACC2", "Its forces would pass through our land"},
      {"AOW_MILACC3", "They would not be hindered"},
      {"ANSWERDEMAND1", "%s demands territory from us"},
      {"ANSWERDEMAND2", "They claim provinces we hold"},
      {"ANSWERDEMAND3", "Refusing may mean war"},
      {"NAP_ROLL", "Non-aggression offered by %s"},
      {"ANNEX_ROLL", "Annexation offered by %s"},
      {"MILACC_ROLL", "Military access asked by %s"},
      {"INV_DEM", "Territory demanded by %s"},
      {"ANSWERJOIN1", "%s asks to join our alliance"},
      {"ANSWERJOIN2", "Shall they fight at our side?"},
      {"JOIN_ROLL", "%s asks to join us"},
      {"ANSWERINVITATION", "%s invites us into its alliance"},
      {"INVMIL", "We would fight at their side"},
      {"INVALONG", "Its members: "},
      {"INWARWITH", "It is at war with "},
      {"LEAVECURRENT", "We would leave our present alliance"},
      {"INV_M_ROLL", "Alliance offered by %s"},
      {"ANSWERPEACE1", "%s offers peace"},
      {"ANSWERPEACE2", "The war between us would end"},
      {"ANSWERPEACEOFF", "They offer these terms"},
      {"ANSWERPEACEDEM", "They demand these terms"},
      {"ANSWERPEACEWHI", "Each side keeps what it holds"},
      {"PEACETERM_PROV2", "%s goes to %s"},
      {"PEACE_ACCESS", "Military access is granted. "},
      {"PEACE_PUPPET", "A puppet government is set up. "},
      {"PEACE_DISARM", "The army is disarmed. "},
      {"PONATION", "%s alone"},
      {"POLEADER", "%s and its allies"},
      {"PEACE_ROLL", "Peace offered by %s"},
      {"AOW_DEAL", "%s offers a trade"},
      {"AOW_TA", "%s offers a trade agreement"},
      {"AOW_DEAL2", "in exchange for"},
      {"TA_EFF_EST", "Estimated efficiency %.0f\\%%"},
      {"CONVOY_NADA", "nothing"},
  };
  // Entries keep the order of the list and are not checked for duplicates: a key listed twice is
  // returned twice.
  for (const auto& [key, english] : boxes) keys.push_back({key, text, english});
  return keys;
}

}  // namespace datagen
