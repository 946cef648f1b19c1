#pragma once
// A lobby user and the set of users by user id (which never owns the users it names).
#include <cstdint>
#include <map>
#include <string>

class User {
 public:
  User() = default;
  User(const std::string& ip, const std::string& name, uint32_t gameID, uint32_t id)
      : _ip(ip), _name(name), _gameID(gameID), _id(id) {}
  virtual ~User() = default;

  const std::string& getIP() const { return _ip; }
  const std::string& getName() const { return _name; }
  uint32_t getGameID() const { return _gameID; }
  void setGameID(uint32_t gameID) { _gameID = gameID; }
  uint32_t getID() const { return _id; }

 private:
  std::string _ip = "Invalid ip";
  std::string _name = "Invalid user";
  uint32_t _gameID = 0;  // 0: in no game
  uint32_t _id = 0;
};

class Users : public std::map<uint32_t, User*> {
 public:
  virtual ~Users() = default;

  // The user when entered (an entry already under its id stays); null when a user of the same
  // name is present.
  User* add(User* user);
  // Drops the entry under the user's id; whether there was one.
  bool remove(const User* user);
  // Whether a user of the same name is present.
  bool exist(const User* user) const;
};
