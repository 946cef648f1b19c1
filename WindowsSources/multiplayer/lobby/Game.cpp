// A lobby game's record: hosting, joining, leaving and its info text.
#include "multiplayer/lobby/Game.h"

#include <cstring>

// Keeps one game's texts, player limit and joined users. Joining and leaving change the list and
// the user's own game id together, so the two agree. The list holds plain pointers, so a user must
// be taken out before being deleted.
Game::Game(uint32_t number, const std::string&, const std::string& name, const std::string& info,
           uint32_t playerLimit, std::string extra)
    : _name(name),
      _info(info),
      _extraInfo(std::move(extra)),
      _maxPlayers(playerLimit),
      _id(number) {}

uint32_t Game::host(uint32_t number, User* host, const std::string& name, const std::string& info,
                    uint32_t playerLimit, std::string extra) {
  _id = number;
  _name = name;
  _info = info;
  _maxPlayers = playerLimit;
  _extraInfo = std::move(extra);
  // Follows the fields above because join reads _id and _maxPlayers. The copy below comes after
  // it, so _host carries the new game id.
  join(host);
  _host = User(host->getIP(), host->getName(), host->getGameID(), host->getID());
  return 0;
}

uint32_t Game::join(User* user) {
  if (_maxPlayers != 0 && _joined.size() >= _maxPlayers) return 2;
  user->setGameID(_id);
  if (_joined.add(user) == nullptr) {
    // Undoes the mark set before the add, leaving a refused user in no game.
    user->setGameID(0);
    return 7;
  }
  return 0;
}

uint32_t Game::leave(User* user) {
  if (_joined.empty()) return 4;
  if (!_joined.remove(user)) return 8;
  user->setGameID(0);
  return 0;
}

void Game::removeAllJoinedUsers() {
  for (auto& [id, user] : _joined) user->setGameID(0);
  _joined.clear();
}

bool Game::NeedsPassword() const {
  // "N:1P:x" needs a password; "N:1P:" does not.
  const size_t at = _info.find("P:");
  return at != std::string::npos && at + 2 < _info.size();
}

const char* Game::getNonPasswordInfo() const {
  static thread_local char buffer[1024];
  size_t out = 0;
  const std::string& text = _info;
  if (text.size() > 2) {
    size_t i = 0;
    // "N:1.0P:abc" gives "1.0".
    if (text.compare(0, 2, "N:") == 0) {
      i = 2;
    } else {
      buffer[out++] = text[0];
      i = 1;
    }
    for (; i < text.size() && out < sizeof buffer - 1; ++i) {
      if (text[i] == 'P' && i + 1 < text.size() && text[i + 1] == ':') break;
      buffer[out++] = text[i];
    }
  }
  buffer[out] = '\0';
  return buffer;
}
