// The lobby's call table: one handler per call number, for the client's and the server's side.
#include "multiplayer/lobby/ClientLobby.h"
#include "multiplayer/lobby/Handler.h"
#include "multiplayer/lobby/NetLobbyWrapper.h"
#include "multiplayer/lobby/rpc.h"

void CRPC::TotalInit() {
  TotalCleanup();
#define LOBBY_CALL(number, NAME, Receiver, handler, ...) \
  _RPCTable[number] = new CRPCHandler<Receiver __VA_OPT__(, ) __VA_ARGS__>(&Receiver::handler);
#include "multiplayer/lobby/LobbyCalls.def"
#undef LOBBY_CALL
}

void CRPC::TotalCleanup() {
  for (CHandler*& handler : _RPCTable) {
    delete handler;
    handler = nullptr;
  }
}
