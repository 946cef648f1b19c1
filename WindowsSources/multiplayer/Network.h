#pragma once
// The one door to the multiplayer session: the facade that forwards to the session object,
// keeps the host's lag accounting and names the player of a country.
#include <cstdint>

#include "DirectXCompat/dplay/dplay.h"

class CDirectPlay;
class CVXNetEvent;

enum NetworkMethod { NETWORK_DIRECT = 0 };

class CNetwork {
 public:
  explicit CNetwork(NetworkMethod method);
  virtual ~CNetwork() = default;

  static bool Create(NetworkMethod method);
  static bool CreateDirectPlay();
  static void ShutDown();

  static bool AmITheHost();
  static bool Host(const char* sessionName, const char* second);
  static int Join(const char* playerName, unsigned long sessionIndex);
  static int GetSessions();
  static bool EnumPlayer(Windows::GUID* guid);
  static bool ConnectSP(short kind, unsigned long mode, const char* address);
  static bool GetServiceProviders();
  static int AddServiceProvider(long kind, const void* data, uint32_t size);
  static bool CheckIfDPOK();
  static void ReceiveMessage();
  static void HandleSystemMessage(const void* message, unsigned long size, unsigned long from,
                                  unsigned long to);
  static int CheckForPlayers(Windows::GUID* guid);
  static void EnableCheckForPlayers();
  static void DisableCheckForPlayers();
  static void DisablePlayersToJoin();
  static bool RemovePlayer(unsigned long id);
  static void ClearPlayers();
  static void ClearCountries();
  static void CountryControl();
  static void SendCountry();
  static void SendConfirmedCountry(unsigned long id);
  static void SendStartGame();
  static void SendStartGameMessage();
  static void SendScenarioFile(const char* name, uint32_t seed);
  static int SendEvent(CVXNetEvent* event);
  static int SendEvent(CVXNetEvent* event, unsigned long player);
  static bool SendData(int, unsigned long size, void* data);
  static bool SendData(int, unsigned long size, void* data, unsigned long player);
  static void PrintNames(void* font);
  static uint32_t GetSeqNum();
  static void AddSeqNum();
  static bool CheckIfSequenceNumOk(unsigned long a, unsigned long b);
  static void SetNumOfSessions(int count);
  static int GetNumOfSessions();
  static Windows::DPSESSIONDESC2 GetThisSession(int index);
  static char* GetMess(int slot);
  static void SetMess(int slot, char* text);
  static uint16_t GetMessTime(int slot);
  static void SetMessTime(int slot, uint16_t time);

  // The host's lag accounting: true when another player has been silent above 9999 ticks.
  static bool CheckLag(int from, int to);
  static void HandlePing(int slot);
  // The name of the player who leads the country; the same buffer every call.
  static char* GetPlayerName(int country);

  // The session's player table as the rest of the game reads it: whether a session is open, this
  // machine's slot and the number of players (0 while none is open), and the country of a slot
  // (-1 for a slot without a player).
  static bool SessionOpen();
  static int LocalSlot();
  static int PlayerCount();
  static int SlotCountry(int slot);

  static CDirectPlay* pDP;
};

extern CNetwork* gpNetwork;
