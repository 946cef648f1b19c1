// The commands of event actions: how each value token becomes a number, the reader's errors, the
// action lists, and the effect line each command builds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "HistoryFixture.h"
#include "history/Command.h"

namespace {

// Gives the tests two steps: Read turns the statements of a block into a command, and Effect
// renders a command as its line of text. Both work on plain strings, so a case is written as
// script and compared as numbers or words.
class CommandTest : public HistoryTest {
 protected:
  // A command read from the statements of its block.
  static CVXCommand Read(const std::string& statements) {
    CVXCommand command;
    // ParseFields starts inside the block and reads up to its closing brace, so the cases hold
    // statements without braces and the end is added here.
    MemoryParser parser(statements + " }");
    command.ParseFields(*parser);
    return command;
  }
  static std::string Effect(const CVXCommand& command) {
    // The buffer is local, so the line is copied into the returned string before the array goes
    // away.
    char line[512];
    command.BuildEffectString(line, sizeof line);
    return line;
  }
};

}  // namespace

TEST_F(CommandTest, ValueTokensBecomeNumbersByTheFirstRuleThatFits) {
  // Each row gives a block and the five numbers expected from it; a key missing from the block is
  // expected as 0. In the guarantee row GER, ENG and FRA become the country numbers 3, 1 and 2,
  // while when has no key and stays 0. The command type matters as much as the word: supplies is 5
  // for resource but 8 for money, and transports is 0 for convoy_prod_mod but DIV_TRANSPORT for
  // money.
  const struct {
    const char* block;
    int type, which;
    float value;
    int when, where;
  } cases[] = {
      // A tag wins over every other rule, in any key.
      {"type = war which = ENG", CMD_WAR, 1, 0, 0, 0},
      {"type = guarantee which = GER value = ENG where = FRA", CMD_GUARANTEE, 3, 1, 0, 2},
      // Reals stay whole in value and are cut toward zero elsewhere.
      {"type = money which = 2.7 value = 2.7", CMD_MONEY, 2, 2.7f, 0, 0},
      {"type = money which = -1.5", CMD_MONEY, -1, 0, 0, 0},
      // Policies, the named values and the types of the table.
      {"type = domestic which = democratic", CMD_DOMESTIC, 0, 0, 0, 0},
      {"type = dissent which = fascist value = communist", CMD_DISSENT, 9, 10, 0, 0},
      {"type = resource which = supplies", CMD_RESOURCE, 5, 0, 0, 0},
      {"type = money which = supplies", CMD_MONEY, 8, 0, 0, 0},
      {"type = money which = transports", CMD_MONEY, DIV_TRANSPORT, 0, 0, 0},
      {"type = convoy_prod_mod which = transports", CMD_CONVOY_PROD_MOD, 0, 0, 0, 0},
      {"type = convoy_prod_mod which = escorts", CMD_CONVOY_PROD_MOD, 1, 0, 0, 0},
      {"type = convoy_prod_mod which = sideways", CMD_CONVOY_PROD_MOD, 2, 0, 0, 0},
      {"type = soft_attack which = armor value = 3 when = on_upgrade", CMD_SOFT_ATTACK, DIV_ARMOR,
       3, 1, 0},
      {"type = construct which = naval_base value = 1 where = -1", CMD_CONSTRUCT, 7, 1, 0, -1},
      {"type = set_ground which = 5 value = muddy", CMD_SET_GROUND, 5, 6, 0, 0},
      {"type = industrial_multiplier which = oil_to_rare_materials", CMD_INDUSTRIAL_MULTIPLIER, 6,
       0, 0, 0},
      // Missions only, in any key, for enable_task: a number there is 0.
      {"type = enable_task which = 7 value = 3", CMD_ENABLE_TASK, 0, 0, 0, 0},
      // The text-taking types take the which token's text.
      {"type = remove_division which = 12", CMD_REMOVE_DIVISION, 12, 0, 0, 0},
      // A block without a type, and a which left as two bare tokens.
      {"which = 4", CMD_NONE, 4, 0, 0, 0},
      {"type = war which GER", CMD_WAR, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // A fresh command is read for each row, so nothing carries over from the row before; the block
    // is printed on failure to tell which row it was.
    const CVXCommand command = Read(c.block);
    EXPECT_EQ(command.type, c.type) << c.block;
    EXPECT_EQ(command.which, c.which) << c.block;
    // Right after reading, scriptWhich holds the same number as which.
    EXPECT_EQ(command.scriptWhich, c.which) << c.block;
    EXPECT_FLOAT_EQ(command.value, c.value) << c.block;
    EXPECT_EQ(command.when, c.when) << c.block;
    EXPECT_EQ(command.where, c.where) << c.block;
  }
}

TEST_F(CommandTest, TextsFlagsAndTokensAreKept) {
  const CVXCommand named = Read("type = remove_division which = \"Guards Corps\" value = GER");
  EXPECT_STREQ(named.text, "Guards Corps");
  // A text that is no number leaves which at 0, unlike the 12 in the table above, which fills it.
  EXPECT_EQ(named.which, 0);
  const CVXCommand flag = Read("type = setflag which = rearmament value = 3");
  EXPECT_STREQ(flag.text, "rearmament");
  // The token separates a key that was written from one that was left out, which the number cannot
  // do, since 0 is also a legal value.
  EXPECT_NE(flag.whichToken, 0);
  EXPECT_EQ(flag.whenToken, 0) << "no when key";
  EXPECT_TRUE(Read("type = soft_attack which = artillery").whichIsBrigade);
  EXPECT_TRUE(Read("type = soft_attack which = naval").whichIsCategory);
  EXPECT_TRUE(Read("type = money value = land").whichIsCategory) << "set by any key";
  // A text longer than the field is cut, never written past it.
  const std::string longName(300, 'x');
  const CVXCommand cut = Read("type = ai which = " + longName);
  // 300 characters go in and 255 are kept, followed by the terminator.
  EXPECT_EQ(std::strlen(cut.text), 255u);
}

TEST_F(CommandTest, CommandTypesFromKeywordsAndPositions) {
  // The keyword lookup accepts price and yields CMD_VP, yet a block with that type is refused when
  // read, as ReadingErrorsAreFatal shows.
  EXPECT_EQ(CVXCommand::GetCommandType(nullptr, CToken(KW_PRICE, "price")), CMD_VP);
  EXPECT_EQ(CVXCommand::GetCommandType(nullptr, CToken(KW_WAR, "war")), CMD_WAR);
  EXPECT_EQ(CVXCommand::GetCommandType(0), CMD_HEADOFSTATE);
  EXPECT_EQ(CVXCommand::GetCommandType(9), CMD_CHIEFOFAIR);
  // Positions past the last office, and negative ones, fall back to CMD_MINISTER.
  EXPECT_EQ(CVXCommand::GetCommandType(10), CMD_MINISTER);
  EXPECT_EQ(CVXCommand::GetCommandType(-1), CMD_MINISTER);
  EXPECT_STREQ(CVXCommand::GetWhichTypeName(12), "Unknown Which Type");
}

TEST_F(CommandTest, ReadingErrorsAreFatal) {
  const struct {
    const char* block;
    const char* message;
  } cases[] = {
      {"type = war colour = red", "(unknown lhs in command)"},
      {"type = price", "(Illegal Command Type)"},
      {"type = war which = sideways", "(Unrecognisable which or value)"},
  };
  // AssertionOf runs the read and returns the text of the assertion it raised. The message is
  // searched for inside that text, so whatever surrounds it does not matter.
  for (const auto& c : cases)
    EXPECT_NE(AssertionOf([&] { Read(c.block); }).find(c.message), std::string::npos) << c.block;
}

TEST_F(CommandTest, ActionsReadNamesChancesAndCommandsInOrder) {
  AddTexts({{"ACT_NAME", "Stand firm"}});
  CVXCommandList list;
  MemoryParser parser(
      "name = ACT_NAME ai_chance = 30 command = { type = dissent value = 2 } "
      "command = { type = money value = 5 } }");
  CVXGameEvent::ParseCommandList(*parser, &list);
  EXPECT_STREQ(list.GetName(), "Stand firm");
  EXPECT_EQ(list.ai_chance, 30);
  ASSERT_EQ(list.GetSize(), 2);
  // Commands are appended as they are read: the first in the block is at the head, the last at the
  // tail.
  EXPECT_EQ(list.Head().Get()->type, CMD_DISSENT);
  EXPECT_EQ(list.Tail().Get()->type, CMD_MONEY);
  MemoryParser literal("name = \"Just words\" }");
  CVXGameEvent::ParseCommandList(*literal, &list);
  EXPECT_STREQ(list.GetName(), "Just words") << "a name the texts do not know stands as written";
  list.DeleteCommands();
  // The failing read gets its own list and parser inside the lambda, so it leaves the list above
  // alone.
  EXPECT_NE(AssertionOf([] {
              CVXCommandList other;
              MemoryParser bad("colour = red }");
              CVXGameEvent::ParseCommandList(*bad, &other);
            }).find("(unknown lhs in command)"),
            std::string::npos);
}

TEST_F(CommandTest, EffectLinesFollowTheirRows) {
  // The texts are printf formats, so their conversions must agree in kind and order with the
  // arguments BuildEffectString passes.
  AddTexts({{"SNAME_INFANTRY", "Inf"},
            {"EE_SOFT_ATTACK", "soft attack"},
            {"EE_ON_UPGRADE", "on upgrade"},
            {"EE_NOW", "now"},
            {"EE_MANPOWER", "Manpower %s%d"},
            {"RESOURCE_OIL", "Oil"},
            {"RESOURCE_ENERGY", "Energy"},
            {"EE_N_CONVOY", "Convoy of %s"},
            {"EE_TRADE_RESOURCE_NEG", "Gives %d %s"},
            {"EE_TRADE_RESOURCE_POS", "Gets %d %s"},
            {"EE_ADD_PROV_RESOURCE", "%s in [%s] %.0f"},
            {"EE_SWITCH_ALLEGIANCE", "%s to %s"},
            {"EE_DAMAGE_DIVISION", "%s %s%d"},
            {"EE_NO_EFFECT", "Nothing"},
            {"DOMNAME_DEM_L", "Democratic"},
            {"DOMNAME_DEM_R", "Authoritarian"},
            {"EE_DOMESTIC", "%d to %s."},
            {"EE_DOMESTIC_CURRENT", " Now %d."},
            {"FRA", "Valmont"}});
  Make(2);
  const auto with = [](VXCommandType type, int which, float value) {
    return CVXCommand(type, which, value);
  };
  // The model line is put together from several texts: the type's name, the statistic, the signed
  // change and the moment, where when = 1 reads "on upgrade" and 0 reads "now".
  CVXCommand upgrade = with(CMD_SOFT_ATTACK, DIV_INFANTRY, 2.0f);
  upgrade.when = 1;
  EXPECT_EQ(Effect(upgrade), "Inf: soft attack +2 on upgrade");
  // -0.4 is cut to 0 and shown without a sign, whereas the manpower line below keeps the plus of
  // 0.3 in front of its 0.
  EXPECT_EQ(Effect(with(CMD_SOFT_ATTACK, DIV_INFANTRY, -0.4f)), "Inf: soft attack 0 now");
  EXPECT_EQ(Effect(with(CMD_MANPOWERPOOL, 0, 0.3f)), "Manpower +0");
  CVXCommand convoy = with(CMD_CONVOY, 5, 6.0f);
  convoy.when = 5;
  EXPECT_EQ(Effect(convoy), "") << "no such provinces";
  // The sign picks the text and is then dropped from the amount: -250 takes the NEG text and
  // prints 250. Here which is the resource, 0 for oil and 1 for energy.
  EXPECT_EQ(Effect(with(CMD_TRADE_RESOURCE, 0, -250.0f)), "Gives 250 Oil");
  EXPECT_EQ(Effect(with(CMD_TRADE_RESOURCE, 1, 80.0f)), "Gets 80 Energy");
  CVXCommand resource = with(CMD_ADD_PROV_RESOURCE, -1, 2.0f);
  EXPECT_EQ(Effect(resource), "Oil in [] 2") << "no province qualified";
  CVXCommand switched = with(CMD_SWITCH_ALLEGIANCE, -1, 4.0f);
  // The receiving country comes from where: 2 is FRA, whose text is Valmont. The value 4 does not
  // show in the line.
  switched.where = 2;
  EXPECT_EQ(Effect(switched), "-1 to Valmont");
  // A type with no description of its own gets this fixed sentence, while an empty command and a
  // flag use the EE_NO_EFFECT text.
  EXPECT_EQ(Effect(with(CMD_AI, 0, 0)), "A Not-yet described Event Command");
  EXPECT_EQ(Effect(CVXCommand()), "Nothing");
  EXPECT_EQ(Effect(with(CMD_SETFLAG, 0, 1)), "Nothing");
  // The domestic slider's right end for a negative change, then the local player's position.
  EXPECT_EQ(Effect(with(CMD_DOMESTIC, 0, -3.0f)), "3 to Authoritarian. Now 0.");
}

TEST_F(CommandTest, AnOverLongLineIsCutToTheBuffer) {
  AddTexts({{"EE_MONEY", "Money %.0f and a long tail of words"}});
  char line[8];
  std::memset(line, '#', sizeof line);
  // The size passed is 6 although the array has 8 bytes: five letters and the terminator fit, and
  // the '#' in the last byte must survive.
  CVXCommand(CMD_MONEY, 0, 5.0f).BuildEffectString(line, 6);
  EXPECT_STREQ(line, "Money");
  EXPECT_EQ(line[7], '#');
}
