#pragma once
// One lobby game: its name, the info text that carries the host's version and password, the
// host's record, the users in it and its player limit.
#include <cstdint>
#include <string>

#include "multiplayer/lobby/User.h"

class Game {
 public:
  Game() = default;
  Game(const Game&) = default;
  Game& operator=(const Game&) = default;
  // The second text is not read.
  Game(uint32_t number, const std::string& unused, const std::string& name, const std::string& info,
       uint32_t playerLimit, std::string extra);
  virtual ~Game() = default;

  // Fills the record for its host, who joins it; 0.
  uint32_t host(uint32_t number, User* host, const std::string& name, const std::string& info,
                uint32_t playerLimit, std::string extra);
  uint32_t join(User* user);   // 0 joined, 2 full, 7 not added (a user of that name is in)
  uint32_t leave(User* user);  // 0 left, 4 nobody in the game, 8 not in it
  void removeAllJoinedUsers();

  // Whether the info text has characters after its "P:".
  bool NeedsPassword() const;
  // The info text without its password part, in a buffer of this thread's (1,023 characters at
  // most), valid until the next call.
  const char* getNonPasswordInfo() const;

  const std::string& getName() const { return _name; }
  const std::string& getInfo() const { return _info; }
  const std::string& getExtraInfo() const { return _extraInfo; }
  const User& getHost() const { return _host; }
  const Users& getJoined() const { return _joined; }
  Users& joined() { return _joined; }
  uint32_t getMaxPlayers() const { return _maxPlayers; }
  uint32_t getID() const { return _id; }

 private:
  std::string _name;
  std::string _info;
  std::string _extraInfo;
  User _host;
  Users _joined;             // the host included; the users are not owned
  uint32_t _maxPlayers = 0;  // 0: no limit
  uint32_t _id = 0;
};
