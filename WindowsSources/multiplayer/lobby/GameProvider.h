#pragma once
// The lobby's registry of logged-in users and open games, with the rules of logging in,
// hosting, joining, leaving, removing and launching; each answer is a result code. The
// registry takes no lock itself: every caller holds mutex() around each call and each walk.
#include <cstdint>
#include <map>
#include <string>

#include "multiplayer/lobby/Game.h"
#include "multiplayer/lobby/Mutex.h"
#include "multiplayer/lobby/User.h"

class GameProvider {
 public:
  struct LoginResult {
    uint32_t code;
    User* user;  // the new user on 0, else null
  };

  explicit GameProvider(uint32_t maxGames);  // 0: no limit on the number of games
  virtual ~GameProvider();
  GameProvider(const GameProvider&) = delete;
  GameProvider& operator=(const GameProvider&) = delete;

  // The next user id (used up even when refused); 0, or 12 for a name logged in already.
  LoginResult login(const std::string& name, const std::string& ip);
  LoginResult login(const std::string& name, const std::string& ip, uint32_t id);
  // Deletes the user; whether it was registered. False for none.
  bool logout(User* user);
  // The next game id (used up even when refused).
  uint32_t host(User* user, const std::string& name, const std::string& info, uint32_t maxPlayers,
                const std::string& extraInfo);
  uint32_t host(User* user, const std::string& name, const std::string& info, uint32_t maxPlayers,
                uint32_t id, const std::string& extraInfo);
  uint32_t join(uint32_t gameID, User* user);
  uint32_t leave(User* user);
  uint32_t remove(const User* user);
  uint32_t launch(const User* user);  // a check only
  bool _exist(const std::string& name) const;

  Mutex& mutex() { return _mutex; }
  std::map<uint32_t, Game>& games() { return _games; }
  Users& users() { return _users; }
  // The user of an id, or null.
  User* user(uint32_t id) const;
  // The game of an id, or null.
  Game* game(uint32_t id);

 private:
  std::map<uint32_t, Game> _games;
  uint32_t _maxGames;
  uint32_t _nextGameID = 1000;
  uint32_t _nextUserID = 1000;
  Mutex _mutex;
  Users _users;  // owned: login creates them, logout deletes them
};
