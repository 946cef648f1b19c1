// Lobby users and the set of users by id.
#include "multiplayer/lobby/User.h"

User* Users::add(User* user) {
  if (exist(user)) return nullptr;
  emplace(user->getID(), user);
  return user;
}

bool Users::remove(const User* user) { return erase(user->getID()) != 0; }

bool Users::exist(const User* user) const {
  for (const auto& [id, present] : *this)
    if (present->getName() == user->getName()) return true;
  return false;
}
