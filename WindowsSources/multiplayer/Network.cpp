// The network facade: forwarding to the one session object, lag accounting and player names.
#include "multiplayer/Network.h"

#include <cstring>

#include "multiplayer/DirectPlay.h"
#include "session/EventHooks.h"
#include "session/Global.h"
#include "session/Settings.h"

// Owns the single session object behind static functions, most of which pass their arguments
// straight to it. CreateDirectPlay makes the object and also registers it as gpEventNetwork;
// ShutDown undoes both. Functions that test pDP give a neutral answer without a session, while
// plain forwarders such as Host, Join and SendEvent need CreateDirectPlay to have run first.
// CheckLag adds up each player's silence in the session's table, the same counters the lag window
// reads and clears.
CDirectPlay* CNetwork::pDP = nullptr;
CNetwork* gpNetwork = nullptr;

CNetwork::CNetwork(NetworkMethod method) { Create(method); }

bool CNetwork::Create(NetworkMethod method) {
  if (method == NETWORK_DIRECT) CreateDirectPlay();
  return true;
}

bool CNetwork::CreateDirectPlay() {
  // Calling this again keeps the session that already exists, with its players and state.
  if (pDP == nullptr) {
    pDP = new CDirectPlay;
    gpEventNetwork = pDP;
  }
  return true;
}

void CNetwork::ShutDown() {
  if (pDP == nullptr) return;
  // The event hook is cleared before the delete so that it never points at a freed session, and
  // only if it still names this one.
  if (gpEventNetwork == pDP) gpEventNetwork = nullptr;
  delete pDP;
  pDP = nullptr;
}

bool CNetwork::AmITheHost() { return pDP->_host; }

bool CNetwork::SessionOpen() { return pDP != nullptr && pDP->_session; }
// 0 is also a valid slot, so a caller that must tell the two apart has to ask SessionOpen as well.
int CNetwork::LocalSlot() { return SessionOpen() ? pDP->_localSlot : 0; }
int CNetwork::PlayerCount() { return SessionOpen() ? pDP->_playerCount : 0; }
// This needs only the session object, not an open session. With 3 players, slots 0 to 2 give a
// country and slot 3 gives -1.
int CNetwork::SlotCountry(int slot) {
  if (pDP == nullptr || slot < 0 || slot >= DP_MAX_PLAYERS || slot >= pDP->_playerCount) return -1;
  return static_cast<int>(pDP->_players[slot].country);
}
bool CNetwork::Host(const char* sessionName, const char* second) {
  return pDP->Host(sessionName, second);
}
int CNetwork::Join(const char* playerName, unsigned long index) {
  return pDP->Join(playerName, index);
}
int CNetwork::GetSessions() { return pDP->GetSessions(); }
bool CNetwork::EnumPlayer(Windows::GUID* guid) { return pDP->EnumPlayer(guid); }
bool CNetwork::ConnectSP(short kind, unsigned long mode, const char* address) {
  return pDP ? pDP->ConnectSP(kind, mode, address) : false;
}
bool CNetwork::GetServiceProviders() { return pDP ? pDP->GetServiceProviders() : false; }
int CNetwork::AddServiceProvider(long kind, const void* data, uint32_t size) {
  return pDP->AddServiceProvider(static_cast<int>(kind), data, size);
}
bool CNetwork::CheckIfDPOK() { return pDP->_dp != nullptr; }
void CNetwork::ReceiveMessage() { pDP->ReceiveMessage(); }
void CNetwork::HandleSystemMessage(const void* message, unsigned long size, unsigned long from,
                                   unsigned long to) {
  pDP->HandleSystemMessage(message, size, from, to);
}
int CNetwork::CheckForPlayers(Windows::GUID* guid) { return pDP->CheckForPlayers(guid); }
void CNetwork::EnableCheckForPlayers() { pDP->_checkForPlayers = true; }
void CNetwork::DisableCheckForPlayers() { pDP->_checkForPlayers = false; }
void CNetwork::DisablePlayersToJoin() { pDP->DisablePlayersToJoin(); }
bool CNetwork::RemovePlayer(unsigned long id) { return pDP->RemovePlayer(id); }
void CNetwork::ClearPlayers() {
  if (pDP) pDP->ClearPlayers();
}
void CNetwork::ClearCountries() { pDP->ClearCountries(); }
void CNetwork::CountryControl() { pDP->CountryControl(); }
void CNetwork::SendCountry() { pDP->SendCountry(); }
void CNetwork::SendConfirmedCountry(unsigned long id) { pDP->SendConfirmedCountry(id); }
void CNetwork::SendStartGame() { pDP->SendStartGame(); }
void CNetwork::SendStartGameMessage() { pDP->SendStartGameMessage(); }
void CNetwork::SendScenarioFile(const char* name, uint32_t seed) {
  pDP->SendScenarioFile(name, seed);
}
int CNetwork::SendEvent(CVXNetEvent* event) { return pDP->SendEvent(event); }
int CNetwork::SendEvent(CVXNetEvent* event, unsigned long player) {
  return pDP->SendEvent(event, player);
}
// The first argument is ignored in both overloads, and the size comes before the data.
bool CNetwork::SendData(int, unsigned long size, void* data) { return pDP->SendData(size, data); }
bool CNetwork::SendData(int, unsigned long size, void* data, unsigned long player) {
  return pDP->SendData(size, data, player);
}
void CNetwork::PrintNames(void* font) { pDP->PrintNames(font); }
uint32_t CNetwork::GetSeqNum() { return pDP->_sequence; }
void CNetwork::AddSeqNum() { ++pDP->_sequence; }
bool CNetwork::CheckIfSequenceNumOk(unsigned long a, unsigned long b) {
  return pDP->CheckIfSequenceNumOk(a, b);
}
void CNetwork::SetNumOfSessions(int count) { pDP->_sessionCount = count; }
int CNetwork::GetNumOfSessions() { return pDP->_sessionCount; }
Windows::DPSESSIONDESC2 CNetwork::GetThisSession(int index) {
  // An index outside the table yields an empty description instead of reading past the array.
  if (index < 0 || index >= DP_MAX_SESSIONS) return Windows::DPSESSIONDESC2{};
  return pDP->_sessions[index];
}
char* CNetwork::GetMess(int slot) {
  return slot >= 0 && slot < 32 ? pDP->_messages[slot] : nullptr;
}
// Only the pointer is stored, so the text must outlive its stay in the slot. Slots outside 0 to 31
// are ignored.
void CNetwork::SetMess(int slot, char* text) {
  if (slot >= 0 && slot < 32) pDP->_messages[slot] = text;
}
uint16_t CNetwork::GetMessTime(int slot) {
  return slot >= 0 && slot < 32 ? pDP->_messageTimes[slot] : 0;
}
void CNetwork::SetMessTime(int slot, uint16_t time) {
  if (slot >= 0 && slot < 32) pDP->_messageTimes[slot] = time;
}

// The ticks between the two times are added to each other player who is not dropped. A player at
// 9950 with 60 more reaches 10010 and is reported, while 9999 exactly is not. The lag window lists
// players from 1000 ticks, so one report here can bring up several names.
bool CNetwork::CheckLag(int from, int to) {
  if (pDP == nullptr || pDP->_playerCount < 1) return false;
  bool lagging = false;
  for (int slot = 0; slot < pDP->_playerCount && slot < DP_MAX_PLAYERS; ++slot) {
    DPPLAYER& player = pDP->_players[slot];
    // This machine is never silent to itself, and a dropped player must not bring the window back.
    if (slot == pDP->_localSlot || player.dropped) continue;
    player.lag += to - from;
    // The loop goes on after a hit so that the remaining players get their ticks too.
    if (player.lag > 9999) lagging = true;
  }
  return lagging;
}

void CNetwork::HandlePing(int slot) {
  if (pDP != nullptr) pDP->HandlePing(slot);
}

char* CNetwork::GetPlayerName(int country) {
  // One static buffer serves all calls, so a caller who needs two names must copy the first before
  // asking for the second. Names are cut at 63 characters.
  static char name[64];
  name[0] = '\0';
  if (pDP == nullptr || !pDP->_session) {
    // With no session open, only a country whose control value is 1 gets a name, taken from the
    // settings; others get an empty string.
    if (country >= 0 && country < COUNTRY_COUNT && gCountryControl[country] == 1 && gpSettings)
      std::strncpy(name, gpSettings->Record().playerName, sizeof name - 1);
    return name;
  }
  for (int slot = 0; slot < pDP->_playerCount && slot < DP_MAX_PLAYERS; ++slot) {
    const DPPLAYER& player = pDP->_players[slot];
    // The search does not stop at a match, so if two slots hold the same country the later one
    // gives the name.
    if (player.country == country && player.name.lpszShortNameA != nullptr) {
      std::strncpy(name, player.name.lpszShortNameA, sizeof name - 1);
      name[sizeof name - 1] = '\0';
    }
  }
  return name;
}
