// The console's commands: the session's chat groups and players, load, save and language for
// everybody, and the cheats and debugging views of a game alone at one machine.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "ai/AI.h"
#include "ai/AIGeneral.h"
#include "ai/AIKing.h"
#include "ai/AirAiPlotMap.h"
#include "core/File.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "history/GameEventServer.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/Console.h"
#include "mapview/Player.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/Network.h"
#include "script/NewText.h"
#include "session/Cheats.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/event.h"

namespace {

// A typed line is split into a command word and its arguments, then offered to three groups of
// handlers in turn: those for any game, those for a network session and those for a single player.
// A handler returns true once it knows the word, even if it only prints its usage, and that ends
// the search. Answers go into the console history through printf, while the work is done on the
// game, the session, the cheat flags or the country objects. Words and SameWord give the commands
// the same splitting and the same disregard for case.
constexpr int kAliens = 163;
constexpr int kLanguages = 9;
constexpr int kLastProvince = 2607;
constexpr const char* kNotNetwork = "%007Not A Network Game\n";

// Lengths are compared first, so a word that only begins like a command doesn't match. The casts
// matter because tolower is undefined for negative char values.
bool SameWord(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The words after the command word.
struct Words {
  std::vector<std::string> list;
  // Splits at white space alone; quotation marks don't hold words together.
  explicit Words(const char* text) {
    std::istringstream in(text);
    for (std::string word; in >> word;) list.push_back(word);
  }
  size_t Size() const { return list.size(); }
  const std::string& operator[](size_t i) const { return list[i]; }
  // The word as a whole number; false when it is none.
  bool Number(size_t i, int* value) const {
    // "12" and "-3" are numbers; "12a" is not, because strtol must stop at the closing zero. On
    // failure *value keeps what the caller put there, and a missing word fails like a bad one.
    if (i >= list.size()) return false;
    char* end = nullptr;
    const long n = std::strtol(list[i].c_str(), &end, 10);
    if (end == list[i].c_str() || *end != '\0') return false;
    *value = static_cast<int>(std::clamp(n, -2147483647L, 2147483647L));
    // Values too large for an int were held at its limits rather than wrapped, so the callers'
    // range tests still reject them.
    return true;
  }
};

// True also means that pDP is not null, which the session commands rely on when they use dp after
// this test.
bool SessionRunning() { return CNetwork::pDP != nullptr && CNetwork::pDP->IsSessionActive(); }

// Returns the first country under local control, or 0 when there is none.
int LocalCountry() {
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (gCountryControl[id] == CONTROL_LOCAL) return id;
  return 0;
}

CVXCountry* LocalCountryObject() { return CVXCountry::Get(LocalCountry()); }

// Every existing country whose tag is the word, without regard to case.
std::vector<CVXCountry*> CountriesTagged(const std::string& tag) {
  // Several countries can share a tag, so the callers loop over the result; an unknown tag gives
  // an empty list.
  std::vector<CVXCountry*> found;
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    CVXCountry* country = CVXCountry::Get(id);
    if (country != nullptr && SameWord(tag, country->GetTag())) found.push_back(country);
  }
  return found;
}

// Never returns null, so the result can go straight to a %s.
const char* NameOf(const CVXCountry* country) {
  const char* name = country ? CCountryDB::IDToName(country->GetCountryID()) : nullptr;
  return name ? name : "";
}

// The session id of the player who leads the country, -1 when no slot holds it.
long SessionIdOf(int country) {
  CDirectPlay* dp = CNetwork::pDP;
  for (int slot = 0; dp && slot < dp->_playerCount && slot < DP_MAX_PLAYERS; ++slot)
    if (dp->_players[slot].country == country) return static_cast<long>(dp->_players[slot].id);
  return -1;
}

}  // namespace

void CConsole::ParseInput() {
  // Stored before anything runs, so that the command stands above its own output in the history.
  // An empty line is stored as well.
  AddLine(_Input, LINE_COMMAND);
  std::istringstream in(_Input);
  std::string word;
  // A line of nothing but spaces ends here without an answer.
  if (!(in >> word)) return;
  std::string rest;
  // The rest keeps its leading space, which Words later drops.
  std::getline(in, rest);
  // Tells whether an empty line closes the answer. The first group decides for itself, session
  // commands go without, and single-player and unknown commands get one.
  bool blank = false;
  // The order of the tests is the rule of access: in a multiplayer game the last group is never
  // called, so a cheat word gets the same answer as an unknown one.
  if (RunAnyCommand(word.c_str(), rest.c_str(), &blank)) {
  } else if (RunSessionCommand(word.c_str(), rest.c_str())) {
  } else if (!CVXGame::IsMultiPlayer() && RunSingleCommand(word.c_str(), rest.c_str())) {
    blank = true;
  } else {
    printf("%%007?unknown %%006command %%005error\n");
    blank = true;
  }
  if (blank) printf("\n");
}

bool CConsole::RunAnyCommand(const char* command, const char* rest, bool* blank) {
  const std::string word = command;
  const Words args(rest);
  if (SameWord(word, "language")) {
    int n = -1;
    // kLanguages is itself a valid number, so 0 to 9 are accepted. The starting value -1 is never
    // used, as a failed Number ends the test first.
    if (args.Number(0, &n) && n >= 0 && n <= kLanguages) {
      // The texts are loaded first, so the name printed next comes from the newly chosen language.
      TextStrings.Init(n);
      printf("%s", TextStrings.GetString("LANGUAGE"));
    } else {
      printf("%%007usage :  %%077language num should be between 0 - %d\n", kLanguages);
    }
    return true;
  }
  if (SameWord(word, "help")) {
    // Printed through "%s" because the lines hold '%' codes that printf would otherwise take as
    // formats.
    for (const char* line :
         {"%070     Help\n", "%070----------------\n", "%070creategroup %077name (0-9)\n",
          "%070closegroup %077(0-9)\n", "%070messall %077'text'\n", "%070messgroup %077'text'\n",
          "%070addplayer %077 Group(0-9) CountryTag\n", "%070removeplayer %077CountryTag\n",
          "%070listplayers\n", "%070load %077filename\n", "%070save %077filename\n",
          "%070----------------\n", "%070READY.\n"})
      printf("%s", line);
    return true;
  }
  if (SameWord(word, "load") || SameWord(word, "save")) {
    const bool load = SameWord(word, "load");
    *blank = true;
    if (args.Size() < 1) {
      printf("\n%%007Usage :  %%077%s%%077filename\n", load ? "load " : "save ");
      return true;
    }
    if (gpGame == nullptr) return true;
    char file[CVXGame::NAME_SIZE];
    // "save test" gives scenarios\test.vxg. Further words are ignored, and a name too long for the
    // buffer is cut.
    std::snprintf(file, sizeof file, "scenarios\\%s.vxg", args[0].c_str());
    if (load) {
      // The game's own load step tears the game down between frames, never inside this call,
      // and keeps the running game when the file cannot be read.
      gpGame->SetFileName(file);
      gpGame->m_LoadPending = true;
    } else {
      gpGame->SaveAs(file);
    }
    return true;
  }
  if (SameWord(word, "goto") || SameWord(word, "at")) {
    *blank = true;
    return true;
  }
  return false;
}

bool CConsole::RunSessionCommand(const char* command, const char* rest) {
  const std::string word = command;
  const Words args(rest);
  CDirectPlay* dp = CNetwork::pDP;
  const bool session = SessionRunning();
  // The name comes before the number here, as in "creategroup west 3"; the other group commands
  // take the number first.
  if (SameWord(word, "creategroup")) {
    int n = -1;
    if (args.Size() < 2 || !args.Number(1, &n))
      printf("%%007Usage: %%077creategroup name 0-9\n");
    else if (!session || n < 0 || n > 9)
      printf("%s", kNotNetwork);
    else {
      dp->CreateGroup(args[0].c_str(), n);
      printf("%%770Group Created\n");
    }
    return true;
  }
  if (SameWord(word, "closegroup")) {
    int n = -1;
    if (!args.Number(0, &n))
      printf("%%007Usage: %%077closegroup 0-9\n");
    else if (!session || n < 0 || n > 9)
      printf("%s", kNotNetwork);
    else {
      dp->CloseGroup(n);
      printf("%%770Group %%007Closed\n");
    }
    return true;
  }
  if (SameWord(word, "messall")) {
    if (args.Size() < 1) {
      printf("%%007Usage: %%077messall message\n");
    } else if (!session) {
      printf("%s", kNotNetwork);
    } else {
      // A text argument is one word.
      PostGlobalEvent(new CVXChatEvent(args[0].c_str(), static_cast<int>(dp->_localId), -1, 0));
      printf("%%070 Message sent to all players\n");
    }
    return true;
  }
  if (SameWord(word, "messgroup")) {
    int n = -1;
    const bool number = args.Number(0, &n);
    if (number && args.Size() == 1) {
      printf("%s", kNotNetwork);
    } else if (!number || args.Size() < 2 || !session || n < 0 || n > 9) {
      printf("%%007Usage: %%077messgroup num mess\n");
    } else {
      // A copy, since args is const and the call wants text it could write to.
      std::string text = args[1];
      dp->SendMessageToGroup(text.data(), n);
      printf("%%070Message sent to all players in group %%550#%d\n", n);
    }
    return true;
  }
  // Adding and removing share their parsing and tests and part only at the call. Both want the
  // group first and the tag second, as in "addplayer 3 ABC".
  const bool add = SameWord(word, "addplayer");
  if (add || SameWord(word, "removeplayer")) {
    int n = -1;
    if (args.Size() < 2 || !args.Number(0, &n)) {
      printf(add ? "%%007Usage: %%077addplayer group COUNTRYTAG\n"
                 : "%%007Usage: %%077removeplayer group COUNTRYTAG\n");
      return true;
    }
    if (!session || n < 0 || n > 9) {
      printf("%s", kNotNetwork);
      return true;
    }
    const int country = CCountryDB::TagToID(args[1].c_str());
    // Keeps the index into gCountryControl within the array, and turns away country 0.
    if (country <= 0 || country >= COUNTRY_COUNT) {
      printf("%%007 Wrong CountryTAG\n");
      return true;
    }
    // Only a country controlled from another machine can be in a group, so control values below
    // CONTROL_REMOTE are refused.
    if (gCountryControl[country] < CONTROL_REMOTE) {
      printf(add ? "%%007 Can't add ai or local player in group\n"
                 : "%%007 Can't remove ai or local player from group\n");
      return true;
    }
    const long id = SessionIdOf(country);
    if (add) {
      dp->AddPlayerToGroup(static_cast<unsigned long>(id), n);
      printf("%%070player added to group %%550#%d\n", n);
    } else {
      dp->RemovePlayerFromGroup(static_cast<unsigned long>(id), n);
      printf("%%070player has been removed from group %%550#%d\n", n);
    }
    return true;
  }
  if (SameWord(word, "listplayers")) {
    if (!session) {
      printf("%s", kNotNetwork);
      return true;
    }
    printf("%%070Name        %%770Tag       %%707Country");
    // Bounded by the player count and by the size of the array, whichever is smaller.
    for (int slot = 0; slot < dp->_playerCount && slot < DP_MAX_PLAYERS; ++slot) {
      const DPPLAYER& player = dp->_players[slot];
      const int country = player.country;
      // A player without a country is still listed, with tag and name left empty.
      const char* tag = country > 0 ? CCountryDB::IDToTag(country) : nullptr;
      const char* name = country > 0 ? CCountryDB::IDToName(country) : nullptr;
      printf("%%070%s        %%770%s       %%707%s",
             player.name.lpszShortNameA ? player.name.lpszShortNameA : "", tag ? tag : "",
             name ? name : "");
    }
    return true;
  }
  return false;
}

bool CConsole::RunSingleCommand(const char* command, const char* rest) {
  const std::string word = command;
  const Words args(rest);
  // May be null. Commands above the null test further down check it themselves or don't use it;
  // those below it use it freely.
  CVXCountry* me = LocalCountryObject();
  // Takes the flag by reference, so the cheat itself is switched; the message is chosen by the new
  // value.
  auto toggle = [this](bool& flag, const char* on, const char* off) {
    flag = !flag;
    printf("%s", flag ? on : off);
  };
  if (SameWord(word, "teleport")) {
    int p = 0;
    if (!args.Number(0, &p) || p < 1 || p > kLastProvince) {
      printf("\n%%007Usage :  %%077teleport %%077prov\n");
      return true;
    }
    // Only the first unit of the selection is moved, and only to a province that exists.
    CVXSelectedUnitList* selection = gpPlayer ? gpPlayer->GetSelection() : nullptr;
    if (selection && !selection->IsEmpty() && CProvince::GetProvince(p) != nullptr)
      selection->Head().Get()->SetInProvince(p);
    printf("\n%%777Ok\n");
    return true;
  }
  const bool isEvent = SameWord(word, "event");
  // Both commands take a number and an optional tag, so they share the choice of countries; they
  // differ in what is sent to each.
  if (isEvent || SameWord(word, "tech")) {
    int id = 0;
    if (!args.Number(0, &id)) {
      printf(isEvent ? "\n%%007Usage :  %%077event eid (cid)\n"
                     : "\n%%007Usage :  %%077tech eid (cid)\n");
      return true;
    }
    std::vector<CVXCountry*> targets;
    if (args.Size() >= 2) targets = CountriesTagged(args[1]);
    // Without a tag, or with one that no country has, the local country is the target.
    if (targets.empty() && me) targets.push_back(me);
    // EventFeedBack drops its lines while this is false. It is on just for this loop, so events of
    // normal play don't fill the history.
    _Feedback = true;
    for (CVXCountry* target : targets) {
      if (isEvent) {
        if (gGlobal.m_pEventServer)
          gGlobal.m_pEventServer->GoRandomEvent(target->GetCountryID(), id);
      } else {
        // The event is addressed to the country that gains the technology, and its value is the
        // technology's number.
        auto* steal = new CVXIntEvent(
            _CVXEVT_STEAL_TECH_, CVXID(ID_COUNTRY, static_cast<uint32_t>(target->GetCountryID())));
        steal->GetBlock()->value = id;
        ProcessGlobalEvent(steal);
      }
    }
    _Feedback = false;
    return true;
  }
  if (SameWord(word, "alienattack")) {
    int p = 0;
    if (!args.Number(0, &p)) return true;
    const CProvince* province = CProvince::GetProvince(p);
    // Missing provinces, ocean, river and the local player's own capital are passed over without a
    // message.
    if (province == nullptr || province->GetTerrain() == TERRAIN_OCEAN ||
        province->GetTerrain() == TERRAIN_RIVER || (me && me->GetCapital() == p))
      return true;
    // The country can be created once only; while it exists, a second call stops here.
    if (CVXCountry::Get(kAliens) != nullptr) {
      printf("\n%%007But they are already here!\n");
      return true;
    }
    // The victim is whoever controls the province now, who need not be its owner.
    CVXCountry* controller = province->GetController();
    if (controller == nullptr) return true;
    const int victim = controller->GetCountryID();
    auto* create = new CVXCreateCountryEvent(_CVXEVT_CREATE_COUNTRY_,
                                             CVXID(ID_COUNTRY, static_cast<uint32_t>(victim)), 1);
    CVXCreateCountryEventData* data = create->GetBlock();
    data->country = kAliens;
    data->country2 = static_cast<uint32_t>(victim);
    data->flag1 = data->flag2 = data->flag3 = 0;
    data->provinces[0] = static_cast<uint32_t>(p);
    // Processed at once rather than posted, because the next line looks up the new country to
    // declare its war. The lookup is tested in case none was made.
    ProcessGlobalEvent(create);
    if (CVXCountry* aliens = CVXCountry::Get(kAliens)) aliens->DeclareWar(victim);
    return true;
  }
  if (SameWord(word, "revolt")) {
    int p = 0;
    // The province number must be from 1 to 2607, and here it is the owner, not the controller,
    // who gets the revolt.
    if (args.Number(0, &p) && p >= 1 && p <= kLastProvince)
      if (const CProvince* province = CProvince::GetProvince(p); province && province->GetOwner())
        province->GetOwner()->CreateRevolt(p);
    return true;
  }
  if (SameWord(word, "acceptall")) {
    toggle(CVXCheats::_isAcceptDiplo, "[CHEAT] AI now folds to all demands and suggestions!\n",
           "[CHEAT] AI no longer folds to all demands and suggestions!\n");
    return true;
  }
  if (SameWord(word, "fullcontrol")) {
    toggle(CVXCheats::_isTotalControl, "[CHEAT ON] You have now total control!\n",
           "[CHEAT OFF] You have lost total control!\n");
    return true;
  }
  if (SameWord(word, "showid")) {
    toggle(CVXCheats::_isShowID, "[CHEAT ON] Province ID's now shown!\n",
           "[CHEAT ON] Province ID's off!\n");
    return true;
  }
  if (SameWord(word, "showxy")) {
    toggle(CVXCheats::_isShowXY, "[CHEAT ON] Coordinates now shown!\n",
           "[CHEAT ON] Coordinates off!\n");
    return true;
  }
  if (SameWord(word, "handsoff")) {
    toggle(CVXCheats::_isHandsOff, "[CHEAT ON] Hand Offs!\n", "[CHEAT OFF] Hands Off!\n");
    return true;
  }
  if (SameWord(word, "jstart")) {
    AirAiStartProfile();
    return true;
  }
  if (SameWord(word, "jstop")) {
    AirAiDumpProfile();
    return true;
  }
  if (SameWord(word, "nofog")) {
    toggle(CVXCheats::_isNoFOW, "[CHEAT ON] The fog of war is now gone!\n",
           "[CHEAT OFF] A misty fog of war suddenly appears!\n");
    // The fog is refreshed whichever way the flag went.
    if (gpPlayer) gpPlayer->RefreshFogOfWar();
    return true;
  }
  if (SameWord(word, "nolimit")) {
    // Set rather than switched: typing it again doesn't bring the limits back.
    CVXCheats::_isNoLimits = true;
    printf("[CHEAT] No troop limits!\n");
    return true;
  }
  if (SameWord(word, "norevolts")) {
    toggle(CVXCheats::_isNoRevolts, "[CHEAT ON] All rebels have been defeated!\n",
           "[CHEAT OFF] Rebels are hiding in the closet again!\n");
    return true;
  }
  if (SameWord(word, "nowar")) {
    toggle(CVXCheats::_isNoWar, "[CHEAT ON] The AI is a chicken and won't declare war!\n",
           "[CHEAT OFF] The AI gets courageous and may declare war again!\n");
    return true;
  }
  if (SameWord(word, "freedom")) {
    toggle(CVXCheats::_isFreePolicy, "[CHEAT ON] You can now do any reform you like!\n",
           "[CHEAT OFF] You can no longer change your country freely!\n");
    return true;
  }
  if (SameWord(word, "viewtech")) {
    toggle(CVXCheats::_isViewTech, "[CHEAT ON] You can now see all other nations techresearch!\n",
           "[CHEAT OFF] You can no longer see other nations techresearch!\n");
    return true;
  }
  if (SameWord(word, "info")) {
    if (args.Size() < 1) {
      printf("\n%%007Usage :  %%077info cid\n");
      return true;
    }
    const std::vector<CVXCountry*> found = CountriesTagged(args[0]);
    if (found.empty()) printf("%%007Unknown country!\n");
    for (CVXCountry* country : found) {
      printf("%%777Country: %s\n", NameOf(country));
      // The cast gives null for a country that isn't an AI object. Such a country, or any country
      // on a machine that isn't the host, shows its name line and no more.
      auto* ai = dynamic_cast<CVXAI*>(country);
      CAIKing* king = ai && CVXGame::IsHost() ? ai->GetKing() : nullptr;
      if (king == nullptr) continue;
      printf("%%777AI King: %d ducats\n", static_cast<int>(king->GetMoney()));
      CList<CAIPlan*>& owners = king->GetOwners(AI_MONEY);
      printf("%%777AI Money Owners: %d agents\n", owners.GetSize());
      CAIRequestList& requests = king->GetRequests(AI_MONEY);
      printf("%%777AI Money Requests: %d plans\n", requests.GetSize());
      // Summed over the generals: two of them with 2 and 3 sub-agents print as "2 generals with 5
      // plans".
      int plans = 0;
      for (auto it = king->GetGenerals().Head(); !it.IsNone(); it = it.Next())
        plans += it.Get()->GetSubAgents().GetSize();
      printf("%%666%d generals with %d plans\n", king->GetGenerals().GetSize(), plans);
    }
    return true;
  }
  if (SameWord(word, "dump")) {
    if (args.Size() < 1) printf("\n%%007Usage :  %%077dump cid\n");
    // Its lines go to the debug log, whose sink keeps nothing.
    return true;
  }
  if (SameWord(word, "ai")) {
    if (me && args.Size() >= 1) {
      // The folder is added only for the test; SetAIPrefs gets the name as typed.
      const std::string file = "ai\\" + args[0];
      // A name typed for a file that is not there loads nothing.
      if (CFile::Exists(file.c_str())) me->SetAIPrefs(args[0].c_str());
    }
    return true;
  }
  if (SameWord(word, "savestats")) {
    printf(SaveStatistics("statistics.csv") ? "\n%%077Stats saved to statistics.csv\n"
                                            : "\n%%007ERROR! File already open.\n");
    return true;
  }
  // From here on a local country is needed. Returning false makes ParseInput answer that the
  // command is unknown.
  if (me == nullptr) return false;
  if (SameWord(word, "difrules")) {
    const bool on = !me->m_bGodMode;
    me->SetGodMode(on);
    if (gpPlayer) gpPlayer->SetShield();
    printf(on ? "[CHEAT ON] Playing like a god (Brannoch#22)!\n"
              : "[CHEAT OFF] Playing like everybody else...\n");
    return true;
  }
  // Each row ties a word to the member function that adds the resource, so "oil" calls
  // AddOil(5000) on the local country. A further gift needs only a row, as long as its function
  // takes one float.
  struct Gift {
    const char* word;
    void (CVXCountry::*add)(float);
    float amount;
    const char* answer;
  };
  static const Gift kGifts[] = {
      {"oil", &CVXCountry::AddOil, 5000, "[CHEAT] Thanks for the oil!\n"},
      {"money", &CVXCountry::AddMoney, 500, "[CHEAT] Thanks for the dough!\n"},
      {"rare", &CVXCountry::AddRareMaterials, 5000, "[CHEAT] Thanks for the rare materials!\n"},
      {"metal", &CVXCountry::AddMetal, 5000, "[CHEAT] Thanks for the metal!\n"},
      {"energy", &CVXCountry::AddEnergy, 5000, "[CHEAT] Thanks for the energy!\n"},
      {"supplies", &CVXCountry::AddSupplies, 5000, "[CHEAT] Thanks for the supplies!\n"},
  };
  for (const Gift& gift : kGifts)
    if (SameWord(word, gift.word)) {
      (me->*gift.add)(gift.amount);
      printf("%s", gift.answer);
      return true;
    }
  if (SameWord(word, "manpower")) {
    me->AddManPower(5000);
    printf("[CHEAT] Yeah, gimme those men!\n");
    return true;
  }
  // Without a tag the local country gets the bomb. With one, every country of that tag gets one
  // and is named in its own line.
  if (SameWord(word, "nuke")) {
    if (args.Size() < 1) {
      ++me->m_Nukes;
      printf("[CHEAT] Thanks for the nuclear bomb!\n");
    } else {
      for (CVXCountry* country : CountriesTagged(args[0])) {
        ++country->m_Nukes;
        printf("[CHEAT] %s is happy with the nuclear bomb!\n", NameOf(country));
      }
    }
    return true;
  }
  if (SameWord(word, "escorts")) {
    me->m_Escorts += 100;
    printf("[CHEAT] Thanks for the escorts!\n");
    return true;
  }
  if (SameWord(word, "transports")) {
    me->m_Transports += 100;
    printf("[CHEAT] Thanks for the transports!\n");
    return true;
  }
  if (SameWord(word, "dissent")) {
    // Kept between 0 and 100: 90 + 25 gives 100, not 115.
    me->m_Dissent = std::clamp(me->m_Dissent + 25.0f, 0.0f, 100.0f);
    printf("[CHEAT] Thanks for the dissent!\n");
    return true;
  }
  return false;
}

bool SaveStatistics(const char* name) {
  // Binary mode keeps the \r\n written below as it is; text mode on Windows would add a second \r.
  FILE* file = fopen_fixed(name, "wb");
  if (file == nullptr) return false;
  std::fputs("Tag;Country;TotalIC;Coal;Oil;Steel;RareMaterials;\r\n", file);
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    const CVXCountry* country = CVXCountry::Get(id);
    if (country == nullptr) continue;
    // The fields must follow the order of the heading, where Coal stands for the energy income and
    // Steel for metal. The casts cut fractions, so 12.9 is written as 12, and each row ends in a
    // semicolon like the heading.
    std::fprintf(file, "%s;%s;%d;%d;%d;%d;%d;\r\n", country->GetTag(), NameOf(country),
                 country->GetTotalIC(), static_cast<int>(country->GetDailyIncome(RESOURCE_ENERGY)),
                 static_cast<int>(country->GetDailyIncome(RESOURCE_OIL)),
                 static_cast<int>(country->GetDailyIncome(RESOURCE_METAL)),
                 static_cast<int>(country->GetDailyIncome(RESOURCE_RARE_MATERIALS)));
  }
  std::fclose(file);
  return true;
}
