// The lobby's registry of users and games.
#include "multiplayer/lobby/GameProvider.h"

// Decides each lobby request by a row of checks, the first failure giving the result code. Users
// are owned by _users, while games only point to them, so a logout clears those pointers before
// the delete. A user's game id ties the two maps together: 0 means free to host or join, and
// leaving, removing and launching find the game through it.
GameProvider::GameProvider(uint32_t maxGames) : _maxGames(maxGames), _mutex("Gameprovider mutex") {}

GameProvider::~GameProvider() {
  // The users still logged in are the registry's own.
  for (auto& [id, user] : _users) delete user;
}

GameProvider::LoginResult GameProvider::login(const std::string& name, const std::string& ip) {
  return login(name, ip, _nextUserID++);
}

// For callers that bring their own id, as the client's copy does with the server's; the overload
// above counts up from 1000.
GameProvider::LoginResult GameProvider::login(const std::string& name, const std::string& ip,
                                              uint32_t id) {
  User* user = new User(ip, name, 0, id);
  // An id held already would leave the new record owned by nobody: refused like a name.
  if (_users.count(id) != 0 || _users.add(user) == nullptr) {
    delete user;
    return {12, nullptr};
  }
  return {0, user};
}

// Any user passed in is deleted even when the answer is false, so the pointer must not be used
// afterwards.
bool GameProvider::logout(User* user) {
  if (user == nullptr) return false;
  // No game may go on naming a deleted user (a mirror can be told of a logout first).
  for (auto& [id, game] : _games) {
    auto it = game.joined().find(user->getID());
    // The pointer is compared too, so another user registered under the same id keeps its place.
    if (it != game.joined().end() && it->second == user) game.joined().erase(it);
  }
  auto it = _users.find(user->getID());
  const bool registered = it != _users.end() && it->second == user;
  if (registered) _users.erase(it);
  delete user;
  return registered;
}

uint32_t GameProvider::host(User* user, const std::string& name, const std::string& info,
                            uint32_t maxPlayers, const std::string& extraInfo) {
  return host(user, name, info, maxPlayers, _nextGameID++, extraInfo);
}

uint32_t GameProvider::host(User* user, const std::string& name, const std::string& info,
                            uint32_t maxPlayers, uint32_t id, const std::string& extraInfo) {
  if (user == nullptr) return 14;
  if (_maxGames != 0 && _games.size() >= _maxGames) return 2;
  if (user->getGameID() != 0) return 7;
  if (_exist(name)) return 1;
  Game record;
  // Comes after all the checks because it already marks the user as in the game. Copying the
  // record into the map copies the user pointers, not the users.
  record.host(id, user, name, info, maxPlayers, extraInfo);
  _games[id] = record;
  return 0;
}

uint32_t GameProvider::join(uint32_t gameID, User* user) {
  if (gameID == 0 || user == nullptr) return 14;
  Game* found = game(gameID);
  if (found == nullptr) return 3;
  if (user->getGameID() != 0) return 7;
  // Can still answer 2 for a full game, or 7 for a name already in it.
  return found->join(user);
}

uint32_t GameProvider::leave(User* user) {
  if (user == nullptr) return 14;
  Game* found = game(user->getGameID());
  if (found == nullptr) return 3;
  // A host cannot simply leave; 5 lets the caller remove the game instead.
  if (found->getHost().getID() == user->getID()) return 5;
  return found->leave(user);
}

uint32_t GameProvider::remove(const User* user) {
  if (user == nullptr) return 14;
  // Copied first because removeAllJoinedUsers sets the host's game id to 0 too, and the erase
  // still needs the old number.
  const uint32_t key = user->getGameID();
  Game* found = game(key);
  if (found == nullptr) return 3;
  if (found->getHost().getID() != user->getID()) return 9;
  found->removeAllJoinedUsers();
  _games.erase(key);
  return 0;
}

uint32_t GameProvider::launch(const User* user) {
  if (user == nullptr) return 14;
  Game* found = game(user->getGameID());
  if (found == nullptr) return 3;
  if (found->getHost().getID() != user->getID()) return 9;
  return 0;
}

bool GameProvider::_exist(const std::string& name) const {
  for (const auto& [id, game] : _games)
    if (game.getName() == name) return true;
  return false;
}

User* GameProvider::user(uint32_t id) const {
  auto it = _users.find(id);
  return it != _users.end() ? it->second : nullptr;
}

Game* GameProvider::game(uint32_t id) {
  // The pointer returned stays valid until that game is erased, since a map does not move its
  // elements.
  auto it = _games.find(id);
  return it != _games.end() ? &it->second : nullptr;
}
