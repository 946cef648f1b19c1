// The lobby's registry of users and games: every result code of logging in, hosting, joining,
// leaving, removing and launching as a table over one small lobby, the state each success
// leaves, and a game record's player limit and info text.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "multiplayer/lobby/Game.h"
#include "multiplayer/lobby/GameProvider.h"

namespace {

// alice (1000) hosts "g" (game 1000, limit 3) and bob (1001) has joined it; carol (1002) is in
// no game.
struct SmallLobby {
  // Declared before the users because members are initialised in this order and their logins need
  // it. The 0 sets no limit on open games. The order of the logins gives the ids 1000, 1001 and
  // 1002.
  GameProvider registry{0};
  User* alice = registry.login("alice", "10.0.0.1").user;
  User* bob = registry.login("bob", "10.0.0.2").user;
  User* carol = registry.login("carol", "10.0.0.3").user;
  SmallLobby() {
    // Must come before the join, which names the game by its id. Users and games are counted
    // apart, so alice and her game both have 1000.
    registry.host(alice, "g", "N:1.0 P:", 3, "N:1.0 P:");
    registry.join(1000, bob);
  }
};

// One row of the code table: a single call on a fresh small lobby and the result code it must
// give. The name also becomes the name of the test.
struct CodeCase {
  const char* name;
  std::function<uint32_t(SmallLobby&)> act;
  uint32_t code;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of CodeCase.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

// The rows are grouped by call. Those of host, join, leave, remove and launch run from the
// refusals to the success with 0. A code can have several causes: 3 answers both a join to a game
// that is not open and a leave by a user who is in no game. The last two rows show that names
// differing only in case are different names.
const CodeCase kCodes[] = {
    {"HostWithoutUser", [](SmallLobby& l) { return l.registry.host(nullptr, "h", "", 0, ""); }, 14},
    {"HostWhileInAGame", [](SmallLobby& l) { return l.registry.host(l.bob, "h", "", 0, ""); }, 7},
    {"HostUnderAnOpenName", [](SmallLobby& l) { return l.registry.host(l.carol, "g", "", 0, ""); },
     1},
    {"HostANewGame", [](SmallLobby& l) { return l.registry.host(l.carol, "h", "", 0, ""); }, 0},
    {"JoinGameZero", [](SmallLobby& l) { return l.registry.join(0, l.carol); }, 14},
    {"JoinWithoutUser", [](SmallLobby& l) { return l.registry.join(1000, nullptr); }, 14},
    {"JoinAGameNotOpen", [](SmallLobby& l) { return l.registry.join(4711, l.carol); }, 3},
    {"JoinWhileInAGame", [](SmallLobby& l) { return l.registry.join(1000, l.bob); }, 7},
    {"JoinAnOpenGame", [](SmallLobby& l) { return l.registry.join(1000, l.carol); }, 0},
    {"LeaveWithoutUser", [](SmallLobby& l) { return l.registry.leave(nullptr); }, 14},
    {"LeaveInNoGame", [](SmallLobby& l) { return l.registry.leave(l.carol); }, 3},
    {"LeaveAsHost", [](SmallLobby& l) { return l.registry.leave(l.alice); }, 5},
    {"LeaveAsPlayer", [](SmallLobby& l) { return l.registry.leave(l.bob); }, 0},
    {"RemoveWithoutUser", [](SmallLobby& l) { return l.registry.remove(nullptr); }, 14},
    {"RemoveInNoGame", [](SmallLobby& l) { return l.registry.remove(l.carol); }, 3},
    {"RemoveAsPlayer", [](SmallLobby& l) { return l.registry.remove(l.bob); }, 9},
    {"RemoveAsHost", [](SmallLobby& l) { return l.registry.remove(l.alice); }, 0},
    {"LaunchWithoutUser", [](SmallLobby& l) { return l.registry.launch(nullptr); }, 14},
    {"LaunchInNoGame", [](SmallLobby& l) { return l.registry.launch(l.carol); }, 3},
    {"LaunchAsPlayer", [](SmallLobby& l) { return l.registry.launch(l.bob); }, 9},
    {"LaunchAsHost", [](SmallLobby& l) { return l.registry.launch(l.alice); }, 0},
    {"LoginUnderANameInUse", [](SmallLobby& l) { return l.registry.login("alice", "x").code; }, 12},
    {"LoginUnderANameOfOtherCase",
     [](SmallLobby& l) { return l.registry.login("Alice", "x").code; }, 0},
};

class RegistryCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(RegistryCodes, AnswerAsTheRulesSay) {
  // Built anew for each row, so a row that succeeds, such as RemoveAsHost, can't change what
  // another row finds.
  SmallLobby lobby;
  EXPECT_EQ(GetParam().act(lobby), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Lobby, RegistryCodes, testing::ValuesIn(kCodes),
                         [](const testing::TestParamInfo<CodeCase>& info) {
                           // GoogleTest accepts only unique names of letters, digits and
                           // underscores here, which binds the names in the table.
                           return std::string(info.param.name);
                         });

TEST(LobbyRegistry, IdsCountFromOneThousandAndRefusalsUseThemUp) {
  GameProvider registry(0);
  EXPECT_EQ(registry.login("a", "").user->getID(), 1000u);
  EXPECT_EQ(registry.login("b", "").user->getID(), 1001u);
  EXPECT_EQ(registry.login("a", "").code, 12u) << "refused, but id 1002 is gone";
  User* c = registry.login("c", "").user;
  EXPECT_EQ(c->getID(), 1003u);
  // The refused login used up an id but added no user: a, b and c remain.
  EXPECT_EQ(registry.users().size(), 3u);
  EXPECT_EQ(registry.host(nullptr, "x", "", 0, ""), 14u) << "refused, but game 1000 is gone";
  EXPECT_EQ(registry.host(c, "y", "", 0, ""), 0u);
  // Game ids have a count of their own, also starting at 1000; the refused call took that one, so
  // this game is 1001.
  EXPECT_EQ(c->getGameID(), 1001u);
  ASSERT_NE(registry.game(1001), nullptr);
  EXPECT_EQ(registry.game(1001)->getName(), "y");
}

TEST(LobbyRegistry, AHostBecomesItsGamesFirstPlayer) {
  SmallLobby lobby;
  const Game* game = lobby.registry.game(1000);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->getHost().getName(), "alice");
  EXPECT_EQ(game->getHost().getIP(), "10.0.0.1");
  EXPECT_EQ(game->getHost().getGameID(), 1000u) << "the copy is taken after the host joined";
  // Alice as the host and bob as the joined player.
  EXPECT_EQ(game->getJoined().size(), 2u);
  EXPECT_EQ(lobby.alice->getGameID(), 1000u);
  EXPECT_EQ(lobby.bob->getGameID(), 1000u);
}

TEST(LobbyRegistry, ANameCanBeUsedAgainAfterItsLogout) {
  GameProvider registry(0);
  User* first = registry.login("anna", "").user;
  EXPECT_EQ(registry.login("anna", "").code, 12u);
  EXPECT_EQ(registry.users().size(), 1u);
  // The logout frees the name; before it, the same login was answered 12. The pointer first must
  // not be used after this, because logout deletes the record.
  EXPECT_TRUE(registry.logout(first));
  EXPECT_EQ(registry.login("anna", "").code, 0u);
}

TEST(LobbyRegistry, LogoutOfAnUnregisteredUserIsFalseAndStillDeletesIt) {
  GameProvider registry(0);
  EXPECT_FALSE(registry.logout(nullptr));
  // Left alive, the record would be named by the leak check.
  EXPECT_FALSE(registry.logout(new User("ip", "ghost", 0, 77)));
}

TEST(LobbyRegistry, TheGameLimitCountsOpenGamesAndComesBeforeTheUsersOwnGame) {
  // At most two games may be open at a time.
  GameProvider registry(2);
  User* a = registry.login("a", "").user;
  User* b = registry.login("b", "").user;
  User* c = registry.login("c", "").user;
  EXPECT_EQ(registry.host(a, "1", "", 0, ""), 0u);
  EXPECT_EQ(registry.host(b, "2", "", 0, ""), 0u);
  // c is in no game and the name is free, so the 2 can come only from the limit.
  EXPECT_EQ(registry.host(c, "3", "", 0, ""), 2u);
  EXPECT_EQ(registry.host(a, "4", "", 0, ""), 2u) << "a hosts already, but the limit is first";
  // A limit of 0 means no limit, so the sixth and later games would be accepted like these five.
  GameProvider unlimited(0);
  for (int i = 0; i < 5; ++i) {
    User* user = unlimited.login("u" + std::to_string(i), "").user;
    EXPECT_EQ(unlimited.host(user, "game" + std::to_string(i), "", 0, ""), 0u);
  }
  EXPECT_EQ(unlimited.games().size(), 5u);
}

TEST(LobbyRegistry, AFullGameRefusesAndTheHostCounts) {
  GameProvider registry(0);
  User* host = registry.login("h", "").user;
  User* one = registry.login("one", "").user;
  User* two = registry.login("two", "").user;
  // The limit of 2 includes the host: h and one fill the game, and two is refused with 2.
  registry.host(host, "g", "", 2, "");
  EXPECT_EQ(registry.join(1000, one), 0u);
  EXPECT_EQ(registry.join(1000, two), 2u);
  // A refused join must leave the user in no game, or a later host or join would answer 7.
  EXPECT_EQ(two->getGameID(), 0u);
  EXPECT_EQ(registry.game(1000)->getJoined().size(), 2u);
}

TEST(LobbyRegistry, TheHostsLeaveChangesNothingAndAPlayersLeaveFreesThePlayer) {
  SmallLobby lobby;
  // The registry only reports with 5 that the user is the host. Closing the game is a separate
  // step, done by remove.
  EXPECT_EQ(lobby.registry.leave(lobby.alice), 5u);
  EXPECT_EQ(lobby.registry.game(1000)->getJoined().size(), 2u);
  EXPECT_EQ(lobby.alice->getGameID(), 1000u);
  EXPECT_EQ(lobby.registry.leave(lobby.bob), 0u);
  EXPECT_EQ(lobby.bob->getGameID(), 0u);
  EXPECT_EQ(lobby.registry.game(1000)->getJoined().count(1001), 0u);
}

TEST(LobbyRegistry, LaunchIsACheckAndRemoveFreesEveryPlayer) {
  SmallLobby lobby;
  // A success here changes nothing in the registry; whoever calls launch has to remove the game
  // afterwards if it is to leave the lobby.
  EXPECT_EQ(lobby.registry.launch(lobby.alice), 0u);
  EXPECT_NE(lobby.registry.game(1000), nullptr) << "a launch leaves the game open";
  EXPECT_EQ(lobby.registry.remove(lobby.alice), 0u);
  EXPECT_EQ(lobby.registry.game(1000), nullptr);
  // Remove resets the game id of each player, not just the host's, so both can host or join again.
  EXPECT_EQ(lobby.alice->getGameID(), 0u);
  EXPECT_EQ(lobby.bob->getGameID(), 0u);
  EXPECT_EQ(lobby.registry.users().size(), 3u) << "the users stay logged in";
}

TEST(LobbyRegistry, ALogoutLeavesNoGameNamingTheDeletedUser) {
  SmallLobby lobby;
  // Bob is still in the game here. An entry left under 1001 would refer to a record that the
  // logout deletes.
  EXPECT_TRUE(lobby.registry.logout(lobby.bob));
  EXPECT_EQ(lobby.registry.game(1000)->getJoined().count(1001), 0u);
  EXPECT_EQ(lobby.registry.game(1000)->getJoined().size(), 1u);
}

TEST(LobbyRegistry, ALoginUnderAnIdHeldAlreadyIsRefused) {
  GameProvider mirror(0);
  // The third argument asks for a given id instead of the next one counted. The two names differ,
  // so the refusal below comes from the id.
  EXPECT_EQ(mirror.login("a", "", 1005).code, 0u);
  EXPECT_EQ(mirror.login("b", "", 1005).code, 12u);
  EXPECT_EQ(mirror.user(1005)->getName(), "a");
}

TEST(LobbyGame, JoinAndLeaveAnswerFullNotAddedEmptyAndNotIn) {
  // c and sameName carry the same name and differ only in their last number.
  User a("", "a", 0, 1), b("", "b", 0, 2), c("", "c", 0, 3), sameName("", "c", 0, 4);
  Game limited;
  // These games are used without a GameProvider. The host counts as a player, so b fills the game
  // of limit 2 and c is turned away with 2.
  limited.host(50, &a, "g", "", 2, "");
  EXPECT_EQ(limited.join(&b), 0u);
  EXPECT_EQ(limited.join(&c), 2u);
  EXPECT_EQ(c.getGameID(), 0u);
  Game open;
  open.host(60, &c, "o", "", 0, "");
  // The game has no limit, so this isn't the answer for a full game: a player named "c" is in it
  // already, and the name alone decides.
  EXPECT_EQ(open.join(&sameName), 7u);
  EXPECT_EQ(sameName.getGameID(), 0u);
  Game empty;
  // A game without players answers 4, whoever asks; a game with players answers 8 to a user who is
  // not among them, as c gets below.
  EXPECT_EQ(empty.leave(&a), 4u);
  EXPECT_EQ(limited.leave(&c), 8u);
  EXPECT_EQ(limited.leave(&b), 0u);
  EXPECT_EQ(b.getGameID(), 0u);
}

TEST(LobbyGame, ADefaultRecordHasNoHost) {
  const Game game;
  // The host of an empty record is a placeholder user and can be read like any other.
  EXPECT_EQ(game.getHost().getIP(), "Invalid ip");
  EXPECT_EQ(game.getHost().getName(), "Invalid user");
  EXPECT_EQ(game.getID(), 0u);
  EXPECT_TRUE(game.getName().empty());
  EXPECT_TRUE(game.getJoined().empty());
}

// An info text, the text getNonPasswordInfo() must make of it, and whether the info text holds a
// password.
struct InfoCase {
  const char* info;
  const char* withoutPassword;
  bool needsPassword;
};

TEST(LobbyGame, TheInfoTextWithoutItsPassword) {
  // In the first row N: is dropped and the copy stops before P:, so "1.0 " keeps its blank. In the
  // second nothing follows P:, which gives the same text but no password.
  const InfoCase cases[] = {
      {"N:1.0 P:secret", "1.0 ", true},
      {"N:1.0 P:", "1.0 ", false},
      {"N:1.0", "1.0", false},
      {"ab", "", false},
      {"", "", false},
      {"xP:abc", "x", true},
      {"P:abc", "P:abc", true},  // without N: the first character stays, P or not
      {"N:1P", "1P", false},     // a P at the end is copied
  };
  for (const InfoCase& c : cases) {
    Game game(1, "", "g", c.info, 0, "");
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(game.getNonPasswordInfo(), c.withoutPassword) << c.info;
    EXPECT_EQ(game.NeedsPassword(), c.needsPassword) << c.info;
  }
}

TEST(LobbyGame, ALongInfoTextIsCutToItsBuffer) {
  // Of the 3000 characters after N:, 1023 come back, which with the closing NUL makes 1024.
  Game game(1, "", "g", "N:" + std::string(3000, 'v'), 0, "");
  EXPECT_EQ(std::string(game.getNonPasswordInfo()), std::string(1023, 'v'));
}

}  // namespace
