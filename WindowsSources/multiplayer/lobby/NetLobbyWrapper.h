#pragma once
// The lobby server's handler of one client connection: it answers the client's calls against
// the shared registry under the registry's lock, replies with the registry's result code and
// tells every connection of each change, so that every client's copy stays in step.
#include <cstdint>
#include <string>

#include "multiplayer/lobby/GameProvider.h"
#include "multiplayer/lobby/Mutex.h"
#include "multiplayer/lobby/UInteger4.h"
#include "multiplayer/lobby/VNIdentity.h"
#include "multiplayer/lobby/rpc.h"

struct PThreadClient;
using LobbyClients = ThreadSafeMultiMap<int, PThreadClient*>;

class NetLobbyWrapper : public CVNIdentity {
 public:
  static constexpr uint32_t kCreator = 3334;

  // Greets the client: its id (call 14), then every user and every game.
  NetLobbyWrapper(GameProvider& gameProvider, LobbyClients& clients, CVNIdentity& peer,
                  const std::string& ip, CRPC& rpc);
  // Takes the connection's user out of its game and the lobby.
  ~NetLobbyWrapper() override;

  void host(const char* name, const char* info, UInteger4 maxPlayers, const char* extraInfo);
  void join(UInteger4 gameID);
  void leave();
  void remove();
  void launch();
  void login(const char* name);
  void receiveChatMesssage(const char* text);

  // The user logged in on this connection, or null; read under the registry's lock.
  const User* user() const { return _user; }

 private:
  template <class... A>
  void send(CRPC& rpc, RPCType type, A... args);
  void reply(RPCType type, uint32_t code);

  void _sendMessage(CRPC& rpc, RPCType type, uint32_t a, uint32_t b);
  void _userJoinGame(CRPC& rpc, const User& user);
  void _userLeaveGame(CRPC& rpc, const User& user);
  void _removeGame(CRPC& rpc, const User& user);
  void _insertGame(CRPC& rpc, const Game& game);
  void _userLogin(CRPC& rpc, const User& user);

  // Each on every connection, in key order, under the client map's lock.
  template <class Send>
  void _postToAll(Send send);
  void _postLoginToAll();
  void _postLogoutToAll();
  void _postInsertGameToAll(const Game& game);
  void _postRemoveGameToAll(const User* host);
  void _postJoinGameToAll(const User* user);
  void _postLeaveGameToAll(const User* user);
  void _postMessageToGroup(const Users& group, RPCType type, uint32_t a, uint32_t b);
  void _postLaunchToJoinedPlayers(const User* host);
  // To this connection alone, under the registry's lock held by the caller.
  void _postAllUsersToMe();
  void _postAllGamesToMe();

  std::string _ip;
  GameProvider& _gameProvider;
  CVNIdentity* _peer;
  LobbyClients& _clients;
  CRPC& _rpc;
  User* _user = nullptr;
};
