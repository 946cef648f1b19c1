#pragma once
// The game's side of the online lobby: the channel list and the lookup at the channel
// directory, the lasting connection to a channel's lobby server with its call transport, the
// calls the player makes, the server's answers and notices (run on the transport's reader
// thread) and a local copy of the lobby's users and games. What the lobby page must react to
// waits in a guarded queue; the last chat line waits in a field with a flag.
#include <cstdint>
#include <string>
#include <vector>

#include "multiplayer/lobby/Bsocket.h"
#include "multiplayer/lobby/GameProvider.h"
#include "multiplayer/lobby/Mutex.h"
#include "multiplayer/lobby/PSemaphore.h"
#include "multiplayer/lobby/UInteger4.h"
#include "multiplayer/lobby/VNIdentity.h"
#include "multiplayer/lobby/rpc.h"

struct ChannelInfo {
  std::string ip;
  uint32_t port = 0;
  uint32_t status = 1;
  const std::string& getIP() const { return ip; }
  uint32_t getPort() const { return port; }
};

class ClientLobby : public CVNIdentity {
 public:
  // type: a call number (the answers, 19, 20 and 21; 1, 3 and 7 also for the notices of games
  // announced, joined and removed); all bits set for an empty queue.
  struct ClientLobbyMessage {
    uint32_t type;
    uint32_t value;
  };
  static constexpr uint32_t kNoMessage = 0xFFFFFFFFu;
  static constexpr uint32_t kClientCreator = 3333;
  static constexpr uint32_t kClientCounter = 666;
  static constexpr uint32_t kWrapperCreator = 3334;
  // The most channel names taken from one list, whatever count the directory sends.
  static constexpr uint32_t kMostChannels = 1000;

  explicit ClientLobby(unsigned int capacity);
  ~ClientLobby() override;

  int getChannelList(const char* host, unsigned int port, const char* gameName);
  std::vector<std::string> returnChannelList() const { return channels; }
  int connect(const char* host, unsigned int port, const char* gameName, const char* channel);
  int reconnect(const char* host, unsigned int port, const char* gameName, const char* channel);
  void waitForID();
  void login(const char* name);
  void host(const char* name, const char* info, unsigned int playerLimit, const char* extra);
  void join(unsigned int gameNumber);
  void leave();
  void remove();
  void launch();
  int sendChatMessage(std::string& line, unsigned int, std::string, std::string);
  ClientLobbyMessage popMessage();

  // The server's calls.
  void hostReturn(UInteger4 result);
  void joinReturn(UInteger4 result);
  void leaveReturn(UInteger4 result);
  void removeReturn(UInteger4 result);
  void launchReturn(UInteger4 result);
  void loginReturn(UInteger4 result);
  void setNetLobbyWrapperID(UInteger4 number);
  void insertGame(UInteger4 hostUserID, UInteger4 gameID, const char* hostAddress, const char* name,
                  const char* info, UInteger4 maxPlayers, const char* extraInfo);
  void removeGame(UInteger4 userID);
  void userJoinGame(UInteger4 gameID, UInteger4 userID);
  void userLeaveGame(UInteger4 userID);
  void userLogout(UInteger4 userID);
  void userLogin(const char* address, const char* name, UInteger4 userID);
  void messageGame(UInteger4 kind, UInteger4 gameID);
  void receiveChatMessage(char* line);

  bool chatWaiting = false;  // under the lock of gameProvider, with chatText
  CVNIdentity lobbyIdentity;
  Bsocket socket;
  ThreadSafeList<ClientLobbyMessage> messages;
  CRPC rpc;
  PSemaphore answerCounter;
  GameProvider gameProvider;
  std::string launchedHostAddress;
  std::vector<std::string> channels;
  std::string userName;
  std::string chatText;
  bool connected = false;
  ChannelInfo channelInfo;

 private:
  void queue(uint32_t type, uint32_t value);
  // A call without arguments: the bare header, from and to the wrapper's id (null or not).
  void sendBare(RPCType type);
};
