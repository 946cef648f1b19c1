// The saved game as a whole: its order of blocks, and reading it back to the same bytes.
#include <sys/types.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "WindowsCompat/stubs.h"
#include "core/Point.h"
#include "tests/script/ScriptTestSupport.h"
#include "tests/script/TreeReader.h"

namespace {

// A small world that writes its blocks from trees and reads them back into trees.
struct World {
  bool multiPlayer = false;
  bool tutorial = false;
  bool player = true;
  // IDToTag turns 3 into GER, so the saves here carry "saved = GER" unless multiPlayer is set.
  int playerCountry = 3;
  std::map<std::string, CLScript*> blocks;  // header, globaldata, map, eyr history
  std::map<int, CLScript*> provinces;       // the block after "id"
  std::map<int, CLScript*> countries;       // the block after "tag"
  std::vector<CLScript*> combats;           // all in one province
  int combatProvince = 5;
  CList<CVXID> history, sleeping;
  std::vector<std::string> eventFiles;
  CPoint mouse{}, focus{};
  int mapMode = 0, zoom = 0, tutorialPart = 0;
  // The index is one behind the written name: groups[0] is saved as group1, groups[8] as group9,
  // and groups[9] as group0.
  CList<CVXID> groups[10];

  // Gives back the one reference that Keep took on each stored tree, then empties the containers.
  // The flags, player country, mouse, focus, map mode, zoom and tutorial part keep their values.
  void Clear() {
    for (auto& [key, tree] : blocks) CLScript::Release(tree);
    for (auto& [key, tree] : provinces) CLScript::Release(tree);
    for (auto& [key, tree] : countries) CLScript::Release(tree);
    for (CLScript* tree : combats) CLScript::Release(tree);
    blocks.clear();
    provinces.clear();
    countries.clear();
    combats.clear();
    history.RemoveAll();
    sleeping.RemoveAll();
    eventFiles.clear();
    for (auto& g : groups) g.RemoveAll();
  }
  // Takes the reference that Clear later releases. A tree stored in the world without passing
  // through here would be released once too often.
  static CLScript* Keep(CLScript* tree) {
    tree->AddRef();
    return tree;
  }
  // A block tree with the leading statement the top-level reader takes itself.
  static CLScript* WithFirst(CVXTokenType key, CLScript* first, CLScript* rest) {
    // The key goes into a new list, so the stored tree stays as it was and can be saved again.
    // Province 5 is stored as infra and ic and comes out as "{ id = 5 infra = 40 ic = 3 }".
    CLSList* list = new CLSList;
    list->Append(new CLSymbol(key, first));
    for (auto it = rest->GetSList()->Head(); !it.IsNone(); it = it.Next()) list->Append(*it);
    return list;
  }
};

// The links below capture nothing and reach the running test's world through this pointer, so it
// must be set before any of them is called.
World* gWorld = nullptr;

void LinkWorld() {
  CScriptLinks& l = gScriptLinks;
  // Tags match in any letter case. An unknown tag, "---" among them, gives 0, the id that IDToTag
  // writes as "---".
  l.TagToID = [](const char* tag) {
    if (Windows::stricmp(tag, "GER") == 0) return 3;
    if (Windows::stricmp(tag, "ENG") == 0) return 1;
    return 0;
  };
  l.IDToTag = [](int id) -> const char* {
    return id == 3 ? "GER" : id == 1 ? "ENG" : id == 0 ? "---" : "MIN";
  };
  l.IsMultiPlayer = [] { return gWorld->multiPlayer; };
  l.IsTutorial = [] { return gWorld->tutorial; };
  l.HasPlayer = [] { return gWorld->player; };
  l.PlayerCountry = [] { return gWorld->playerCountry; };
  auto block = [](const char* key) {
    // Looks before indexing, because indexing a std::map adds an empty entry for a missing key. A
    // missing block gives null, which the empty game's expected text shows written as "{ }".
    return gWorld->blocks.count(key) ? gWorld->blocks[key] : nullptr;
  };
  // Static, so that the lambdas below can use it without a capture.
  static decltype(block) blockOf = block;
  l.HeaderScript = [] { return blockOf("header"); };
  l.GlobalScript = [] { return blockOf("globaldata"); };
  l.MapScript = [] { return blockOf("map"); };
  l.EYRHistoryScript = [] { return blockOf("history"); };
  l.ReadHeader = [](CVXParser& p) {
    gWorld->blocks["header"] = World::Keep(ReadTreeBlock(p));
    return 0;
  };
  l.ReadGlobalData = [](CVXParser& p) {
    gWorld->blocks["globaldata"] = World::Keep(ReadTreeBlock(p));
    return 0;
  };
  l.ReadMap = [](CVXParser& p) {
    gWorld->blocks["map"] = World::Keep(ReadTreeBlock(p));
    return 0;
  };
  l.ReadEYRHistory = [](CVXParser& p) {
    gWorld->blocks["history"] = World::Keep(ReadTreeBlock(p));
    return 0;
  };
  l.ShouldSaveProvince = [](int id) { return gWorld->provinces.count(id) != 0; };
  // The id must be one that ShouldSaveProvince accepted: indexing a missing province would add a
  // null tree, and WithFirst would then read through it.
  l.ProvinceScript = [](int id) {
    return World::WithFirst(KW_ID, new CLInteger(id), gWorld->provinces[id]);
  };
  l.ReadProvince = [](CVXParser& p, int id) {
    gWorld->provinces[id] = World::Keep(ReadTreeBlock(p));
  };
  l.CountryScript = [](int id) -> CLScript* {
    // A country without a stored block gives null, and the expected texts have no country entry
    // for it.
    if (!gWorld->countries.count(id)) return nullptr;
    // The id is a CVXID of type 3 rather than a plain number, and it reaches the file as a tag:
    // country 1 is written "tag = ENG".
    return World::WithFirst(KW_TAG, new CLID(CVXID(3, static_cast<uint32_t>(id))),
                            gWorld->countries[id]);
  };
  l.ReadCountry = [](CVXParser& p, int id) {
    gWorld->countries[id] = World::Keep(ReadTreeBlock(p));
  };
  // All battles belong to combatProvince; every other province reports none, so each battle is
  // offered for saving under one province.
  l.CombatCount = [](int province) {
    return province == gWorld->combatProvince ? static_cast<int>(gWorld->combats.size()) : 0;
  };
  l.CombatScript = [](int, int index) {
    // Hands out a copy, so the tree in the vector keeps its own reference for the next save and
    // for Clear.
    return gWorld->combats[static_cast<size_t>(index)]->Copy();
  };
  l.ReadCombat = [](CVXParser& p) {
    gWorld->combats.push_back(World::Keep(ReadTreeBlock(p)));
    return 1;
  };
  l.EventList = [](bool sleep) { return sleep ? &gWorld->sleeping : &gWorld->history; };
  l.EventFileCount = [] { return static_cast<int>(gWorld->eventFiles.size()); };
  l.EventFile = [](int i) { return gWorld->eventFiles[static_cast<size_t>(i)].c_str(); };
  l.ReadEventFile = [](const char* file) { gWorld->eventFiles.push_back(file); };
  l.MousePosition = [] { return &gWorld->mouse; };
  l.GetMapFocus = [](int32_t* x, int32_t* y) { *x = gWorld->focus.x, *y = gWorld->focus.y; };
  l.SetMapFocus = [](int32_t x, int32_t y) { gWorld->focus.x = x, gWorld->focus.y = y; };
  l.GetMapMode = [] { return gWorld->mapMode; };
  l.SetColorCoding = [](int m) { gWorld->mapMode = m; };
  l.GetZoomLevel = [] { return gWorld->zoom; };
  l.SetZoomLevel = [](int z) { gWorld->zoom = z; };
  l.GetTutorialPart = [] { return gWorld->tutorialPart; };
  l.SetTutorialPart = [](int t) { gWorld->tutorialPart = t; };
  l.UnitGroup = [](int g) { return &gWorld->groups[g]; };
  // The group ids, such as type 4712 id 5, have no unit behind them in this world, so each is
  // reported as existing.
  l.ObjectExists = [](const CVXID&) { return true; };
}

// Builds a block of whole-number statements in the order given, which is also the order the
// expected texts rely on. The caller passes the list to Keep, adds a reference itself or hands it
// on.
CLSList* Statements(std::initializer_list<std::pair<CVXTokenType, int>> items) {
  CLSList* list = new CLSList;
  for (auto [key, value] : items) list->Append(new CLSymbol(key, new CLInteger(value)));
  return list;
}

CDate StartDate() {
  // The braces set every field to zero before the year is filled in, so no indeterminate value can
  // reach the saved bytes.
  CDate date{};
  date.year = 1936;
  return date;
}

class SavedGame : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // The world must be in place before the links can be used, and the links are set after the
    // base set-up so that they are the last ones written.
    gWorld = &_world;
    LinkWorld();
  }
  void TearDown() override {
    // The trees are released while the script set-up of the base class still stands.
    _world.Clear();
    gWorld = nullptr;
    ScriptTest::TearDown();
  }

  // A world with something in every block.
  void Fill() {
    World& w = _world;
    SetName("The \"long\" war");
    w.blocks["header"] = World::Keep(
        Statements({{KW_STARTYEAR, 1936}, {KW_ENDYEAR, 1948}, {KW_SAVED, 1}, {KW_FREE, 0}}));
    CLSList* global = Statements({{KW_X, 1}});
    global->Append(new CLSymbol(KW_STARTDATE, StartDate().GetScript()));
    w.blocks["globaldata"] = World::Keep(global);
    w.blocks["map"] = World::Keep(Statements({{KW_TOP, 0}, {KW_BOTTOM, 2607}}));
    w.blocks["history"] = World::Keep(Statements({{KW_YEAR, 1936}}));
    w.provinces[5] = World::Keep(Statements({{KW_INFRA, 40}, {KW_IC, 3}}));
    w.provinces[2607] = World::Keep(Statements({{KW_IC, 1}}));
    // With its tag this block has four statements, and the expected text spreads it over lines.
    // Country 3 has two with its tag and stays on one line, so both layouts are covered.
    w.countries[1] = World::Keep(Statements({{KW_MONEY, 10}, {KW_MANPOWER, 20}, {KW_CAPITAL, 5}}));
    w.countries[3] = World::Keep(Statements({{KW_MONEY, 30}}));
    w.combats.push_back(World::Keep(Statements({{KW_LOCATION, 5}, {KW_TYPE, 1}})));
    w.combats.push_back(World::Keep(Statements({{KW_LOCATION, 5}, {KW_TYPE, 2}})));
    // The file holds just the second number of each event id: these two are written "history = {
    // 1001 1002 }", without the 7.
    w.history.AddTail(CVXID(7, 1001));
    w.history.AddTail(CVXID(7, 1002));
    w.sleeping.AddTail(CVXID(7, 2001));
    w.eventFiles = {"db\\events.txt", "db\\events_b.txt"};
    w.mouse.x = 10;
    w.mouse.y = 20;
    w.focus.x = 3000;
    w.focus.y = 4000;
    w.mapMode = 2;
    w.zoom = 1;
    w.groups[0].AddTail(CVXID(4712, 5));
    w.groups[9].AddTail(CVXID(4712, 6));
  }

  static void SetName(const std::string& name) {
    std::snprintf(gGlobal.m_ScenarioName, sizeof gGlobal.m_ScenarioName, "%s", name.c_str());
  }

  static std::string Save() {
    WritingParser writer;
    EXPECT_EQ(writer.parser.Write(), 0);
    return writer.Written();
  }

  World _world;
};

}  // namespace

TEST_F(SavedGame, WritesTheBlocksInTheirOrderAndLayout) {
  Fill();
  const std::string bytes = Save();
  // name, saved and header share the first line; two line feeds before later entries, one
  // more after the provinces; event entries follow the sleepevent list on its line.
  const char* expected[] = {
      "name = \"The \"\"long\"\" war\" saved = GER header = { \n    startyear = 1936 \n",
      "    } \n\nglobaldata = { x = 1 startdate = { \n        year = 1936 \n",
      "\n\nprovince = { id = 5 infra = 40 ic = 3 } \n\nprovince = { id = 2607 ic = 1 } "
      "\n\n\ncountry = { \n    tag = ENG \n    money = 10 \n",
      "\n\ncountry = { tag = GER money = 30 } \n\neyr = { history = { year = 1936 } } \n\nmap = { "
      "top = 0 bottom = 2607 } ",
      "\n\nhistory = { 1001 1002 } \n\nsleepevent = { 2001 } event = \"db\\events.txt\" event = "
      "\"db\\events_b.txt\" ",
      "\n\ninterface = { \n    mouse = { x = 10 y = 20 } \n    map = { x = 3000 y = 4000 } \n    "
      "mapmode = 2 \n    zoom = 1 \n"
      "    group1 = { id = { type = 4712 id = 5 } } \n    group2 = { } \n",
      "    group0 = { id = { type = 4712 id = 6 } } \n    } ",
      "\n\ncombat = { location = 5 type = 1 } \n\ncombat = { location = 5 type = 2 } ",
  };
  // The end of the last part found. Searching from here makes the parts appear in order, while
  // text between two of them, such as the rest of the start date, may go unlisted.
  size_t at = 0;
  for (const char* part : expected) {
    size_t found = bytes.find(part, at);
    ASSERT_NE(found, std::string::npos) << "missing after " << at << ":\n"
                                        << part << "\nin\n"
                                        << bytes;
    at = found + std::strlen(part);
  }
  // The last part must also end the file, so anything written after the second combat fails here.
  EXPECT_EQ(at, bytes.size());  // no final line feed
  EXPECT_EQ(bytes.rfind("name = ", 0), 0u);
}

TEST_F(SavedGame, ReadingASaveAndWritingItAgainGivesTheSameBytes) {
  Fill();
  const std::string first = Save();
  // Empties the world so that the blocks compared below come from the parse. Without it the two
  // combats read would be appended to the two already there, making four.
  _world.Clear();
  SetName("nothing yet");
  // A value the save does not hold, so finding 3 afterwards shows that the "saved" statement was
  // read.
  gGlobal.m_SavedCountry = -1;
  {
    MemoryParser reader(first);
    EXPECT_EQ(reader->Parse(), 0);
  }
  EXPECT_STREQ(gGlobal.m_ScenarioName, "The \"long\" war");
  EXPECT_EQ(gGlobal.m_SavedCountry, 3);
  EXPECT_EQ(_world.combats.size(), 2u);
  EXPECT_EQ(Save(), first);
}

TEST_F(SavedGame, AGameWrittenIntoATextHasTheBytesOfTheFile) {
  Fill();
  const std::string file = Save();
  std::string text = "what the text held before";
  CVXParser parser;  // no stream: the bytes gather in the text
  EXPECT_EQ(parser.Write(text), 0);
  EXPECT_EQ(text, file);
  EXPECT_EQ(parser.Write(text), 0);  // written again, it replaces itself
  EXPECT_EQ(text, file);
}

TEST_F(SavedGame, MultiplayerAndTutorialForms) {
  Fill();
  // Multiplayer wins over the player country, which is still 3: the save says "saved = ---" and
  // leaves out the interface block.
  _world.multiPlayer = true;
  std::string bytes = Save();
  EXPECT_NE(bytes.find("saved = --- header"), std::string::npos);
  EXPECT_EQ(bytes.find("interface"), std::string::npos);

  // Must be off again before the tutorial check, since the tutorial line sits inside the interface
  // block that a multiplayer save lacks.
  _world.multiPlayer = false;
  _world.tutorial = true;
  _world.tutorialPart = 4;
  EXPECT_NE(Save().find("zoom = 1 \n    tutorial = 4 \n    group1"), std::string::npos);
}

TEST_F(SavedGame, ProvinceZeroIsSavedButHasNoBattles) {
  SetName("zero");
  // Leaves the interface block out, so the whole text can be compared in a few lines.
  _world.multiPlayer = true;
  _world.provinces[0] = World::Keep(Statements({{KW_IC, 2}}));
  // CombatCount now answers 1 for province 0, yet the expected text holds no combat entry: the
  // writer passes over that province's battles while still saving its block.
  _world.combatProvince = 0;
  _world.combats.push_back(World::Keep(Statements({{KW_LOCATION, 0}})));
  EXPECT_EQ(Save(),
            "name = \"zero\" saved = --- header = { } \n\nglobaldata = { } \n\nprovince = { id = 0 "
            "ic = 2 } \n\n\n"
            "eyr = { history = { } } \n\nmap = { } \n\nhistory = { } \n\nsleepevent = { } ");
}

TEST_F(SavedGame, AnEmptyGameStillHasEveryFixedEntry) {
  SetName("empty");
  _world.player = true;
  // Without provinces one line feed follows globaldata; without countries eyr comes next.
  EXPECT_EQ(Save(),
            "name = \"empty\" saved = GER header = { } \n\nglobaldata = { } \n\n\neyr = { history "
            "= { } } "
            "\n\nmap = { } \n\nhistory = { } \n\nsleepevent = { } \n\ninterface = { \n    mouse = "
            "{ x = 0 y = 0 } \n"
            "    map = { x = 0 y = 0 } \n    mapmode = 0 \n    zoom = 0 \n    group1 = { } \n    "
            "group2 = { } \n"
            "    group3 = { } \n    group4 = { } \n    group5 = { } \n    group6 = { } \n    "
            "group7 = { } \n"
            "    group8 = { } \n    group9 = { } \n    group0 = { } \n    } ");
}

// A keyword, number or word brings its own space after it, but a text between quotes does not. The
// space after the closing quote comes from the TOK_BLANK written on its own.
TEST_F(SavedGame, TokenWriterSpacing) {
  WritingParser w;
  CVXParser& p = w.parser;
  EXPECT_EQ(p.Write(CToken(KW_COUNTRY, "country")), 0);
  EXPECT_EQ(p.Write(CToken(TOK_QUOTE, "\"")), 0);
  EXPECT_EQ(p.Write(CToken("text")), 0);
  EXPECT_EQ(p.Write(CToken(TOK_QUOTE, "\"")), 0);
  EXPECT_EQ(p.Write(CToken(TOK_BLANK, " ")), 0);
  EXPECT_EQ(p.WriteMany(CToken(TOK_NEWLINE, "\n"), 2), 0);
  // A count of zero succeeds and writes nothing, so "3" follows the two line feeds directly.
  EXPECT_EQ(p.WriteMany(CToken(TOK_INDENT, "    "), 0), 0);
  EXPECT_EQ(p.Write(CToken(3)), 0);
  const char word[256] = "word";
  EXPECT_EQ(p.Write(word), 0);
  EXPECT_EQ(w.Written(), "country \"text\" \n\n3 word ");
  // A parser without a stream answers -2 to each form of write.
  CVXParser none;
  EXPECT_EQ(none.Write(CToken(3)), -2);
  EXPECT_EQ(none.WriteMany(CToken(3), 2), -2);
  EXPECT_EQ(none.Write(word), -2);
}

TEST_F(SavedGame, PlayerUnitsFile) {
  // Static, so that the link can reach it without a capture. The test holds its own reference
  // until the release below, and the writer is given copies.
  static CLScript* flags;
  flags = Statements({{KW_X, 1}});
  flags->AddRef();
  gScriptLinks.GlobalFlagsScript = [] { return flags->Copy(); };
  gScriptLinks.PlayerAIFlagsScript = [] { return static_cast<CLScript*>(new CLSList); };
  gScriptLinks.PlayerUnitCount = [] { return 4; };
  // The kinds 0, 1 and 2 are written as airunit, navalunit and landunit. Unit 3 would be an
  // airunit by its remainder, but it is marked aboard, so the expected text stops at id 2.
  gScriptLinks.PlayerUnitKind = [](int i, bool* aboard) {
    *aboard = i == 3;  // a unit on a fleet is written inside it
    return i % 3;
  };
  gScriptLinks.PlayerUnitScript = [](int i) {
    return static_cast<CLScript*>(Statements({{KW_ID, i}}));
  };
  WritingParser w;
  EXPECT_EQ(w.parser.WritePlayerUnits(), 0);
  EXPECT_EQ(
      w.Written(),
      "globaldata = {\r\nflags = { x = 1 } \n}\r\n\r\ncountry = {\r\n   tag = GER\r\n   ai = {\r\n"
      "flags = { } \n}\r\nairunit = { id = 0 } \nnavalunit = { id = 1 } \nlandunit = { id = 2 } "
      "\n}\r\n");
  CLScript::Release(flags);

  // The top-level reader takes the file back: the world's block and the player's country.
  MemoryParser reader(w.Written());
  EXPECT_EQ(reader->Parse(), 0);
  ASSERT_EQ(_world.blocks.count("globaldata"), 1u);
  ASSERT_EQ(_world.countries.count(3), 1u);
  EXPECT_EQ(WrittenBytes(_world.blocks["globaldata"]), "{ flags = { x = 1 } } ");
  EXPECT_EQ(
      WrittenBytes(_world.countries[3]),
      "{ \n    ai = { flags = { } } \n    airunit = { id = 0 } \n    navalunit = { id = 1 } \n"
      "    landunit = { id = 2 } \n    } ");
}

// A file that takes the first `limit` bytes and then refuses every write; it counts the writes
// tried after the first refusal.
struct FailingFile {
  size_t limit;
  std::string taken;
  bool failed = false;
  int triedAfter = 0;

  std::FILE* Open() {
    // The callback gets this object back as its cookie, so the FailingFile must outlive the stream
    // opened on it.
    static const cookie_io_functions_t io = {nullptr, &FailingFile::WriteBytes, nullptr, nullptr};
    std::FILE* file = fopencookie(this, "w", io);
    // With a buffer, a refusal would surface at a later flush instead of at the token that caused
    // it, and the writer could not stop at the right entry.
    std::setvbuf(file, nullptr, _IONBF, 0);  // every token reaches the file on its own
    return file;
  }
  static ssize_t WriteBytes(void* cookie, const char* bytes, size_t size) {
    FailingFile& f = *static_cast<FailingFile*>(cookie);
    // The C library itself follows a refused write with writes of at most its one-byte buffer.
    if (f.failed && size > 1) ++f.triedAfter;
    // A write that would cross the limit is refused whole, so taken never ends in part of one.
    // After the first refusal even a write that would fit is turned down.
    if (f.failed || f.taken.size() + size > f.limit) {
      f.failed = true;
      return -1;
    }
    f.taken.append(bytes, size);
    return static_cast<ssize_t>(size);
  }
};

TEST_F(SavedGame, AFailingFileStopsTheWriterAtTheFirstFailedEntry) {
  Fill();
  const std::string whole = Save();
  // The write fails at the key of the entry that starts at the marker (or within the name).
  for (const char* marker :
       {"", "long", "saved", "header", "globaldata", "province", "country = { tag = GER", "eyr = {",
        "history = { 1001", "event = \"db", "interface", "combat = { location = 5 type = 2"}) {
    const size_t at = whole.find(marker);
    ASSERT_NE(at, std::string::npos) << marker;
    // The marker's offset becomes the limit. "saved" starts at byte 26, so the 26 bytes of the
    // name statement are taken and the write of "saved" is refused.
    FailingFile file{at, {}, false, 0};
    {
      CVXParser parser(new CLexer(file.Open(), "failing"));
      EXPECT_EQ(parser.Write(), -2) << marker;
    }
    EXPECT_EQ(file.triedAfter, 0) << marker;  // nothing more after the first failure
    // Compared over its own length, because a write refused whole can leave fewer bytes than the
    // limit allows.
    EXPECT_EQ(file.taken, whole.substr(0, file.taken.size())) << marker;
  }
  CVXParser none;
  EXPECT_EQ(none.Write(), -2);
}

TEST_F(SavedGame, LongNamesAreCutToWhatTheReaderTakes) {
  // A name as long as a token can hold: written whole, read back into the 256-character fields.
  WritingParser writer;
  // The 600 letters are cut twice: to 511 when written, then to 255 when read into the
  // 256-character name, whose last place holds the terminating zero.
  writer.parser.WriteQuoted(std::string(600, 'n').c_str());
  const std::string written = writer.Written();
  EXPECT_EQ(written, "\"" + std::string(511, 'n') + "\" ");
  MemoryParser reader("name = " + written);
  EXPECT_EQ(reader->Parse(), 0);
  EXPECT_EQ(std::string(gGlobal.m_ScenarioName), std::string(255, 'n'));
}

TEST_F(SavedGame, TheFrontEndReadsOnlyTheFirstThreeStatements) {
  Fill();
  const std::string bytes = Save();
  // Without this the header from Fill would still be there, and so would globaldata, whose absence
  // shows that reading stopped after name, saved and header.
  _world.Clear();
  MemoryParser reader(bytes);
  EXPECT_EQ(reader->ParseOnlyHeader(), 0);
  EXPECT_EQ(gGlobal.m_SavedCountry, 3);
  EXPECT_EQ(_world.blocks.count("header"), 1u);
  EXPECT_EQ(_world.blocks.count("globaldata"), 0u);
}
