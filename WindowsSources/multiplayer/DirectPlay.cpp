// The session object over the platform's DirectPlay: connections, hosting, joining, searching,
// the player table and its announcements, chat groups and guaranteed sends.
#include "multiplayer/DirectPlay.h"

#include <algorithm>
#include <cstring>

#include "DirectXCompat/dplay/IDirectPlayImp4.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/Threads.h"
#include "frontend/FrontEndConnection.h"
#include "multiplayer/Network.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/NetTraffic.h"
#include "session/event.h"

using namespace Windows;

// Hosting writes this id into the session description and a search asks for the same one, so the
// value must match on the machines that are to find each other.
const GUID APP_GUID = {
    0xE8DACC40, 0xCF21, 0x11D3, {0x9D, 0x65, 0x00, 0x20, 0xFE, 0x00, 0xA7, 0x7D}};

namespace {

// Constant-initialised, so it is ready before constructors of other globals run. SendFailed
// reports through it at the warning level it is opened with.
constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// The copy is made with new[], terminator included, and belongs to whoever stores it: ReleaseSlot
// and the session code free it with delete[]. A null name stays null, which AddPlayer later reads
// as a slot with nothing to announce.
char* CopyName(const char* text) {
  if (text == nullptr) return nullptr;
  const size_t length = std::strlen(text);
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  return copy;
}

// The position in the table below is the provider's kind: IPX 0, TCP/IP 1, serial 2, modem 3.
// AddServiceProvider and ConnectSP use the same numbers, so the order must not change. A provider
// outside the four is passed over, and returning 1 keeps the enumeration going.
BOOL EnumConnectionsCallback(const GUID* guid, void* connection, DWORD size, const DPNAME*, DWORD,
                             void* context) {
  auto* session = static_cast<CDirectPlay*>(context);
  const GUID* kinds[4] = {&DPSPGUID_IPX, &DPSPGUID_TCPIP, &DPSPGUID_SERIAL, &DPSPGUID_MODEM};
  for (int kind = 0; kind < 4; ++kind)
    if (guid != nullptr && SameGUID(*guid, *kinds[kind]))
      session->AddServiceProvider(kind, connection, size);
  return 1;
}

BOOL EnumPlayersCallback(DPID id, DWORD, const DPNAME* name, DWORD flags, void* context) {
  static_cast<CDirectPlay*>(context)->AppendEnumerated(id, name, flags);
  return 1;
}

// Returning 0 ends the enumeration, 1 asks for the next session. The search stops on its timeout
// or when the table is full; a session closed to new players is skipped without using up an entry.
BOOL EnumSessionsCallback2(const DPSESSIONDESC2* description, DWORD*, DWORD flags, void* context) {
  auto* session = static_cast<CDirectPlay*>(context);
  if ((flags & DPESC_TIMEDOUT) || description == nullptr) return 0;
  if (session->_sessionCount >= DP_MAX_SESSIONS) return 0;
  if (description->dwFlags & (DPSESSION_JOINDISABLED | DPSESSION_NEWPLAYERSDISABLED)) return 1;
  DPSESSIONDESC2& entry = session->_sessions[session->_sessionCount];
  // The entry may still own a name from an earlier search. It has to be freed before the
  // assignment overwrites the pointer, and the platform's own pointer is then replaced by a copy
  // that outlives this callback.
  delete[] entry.lpszSessionNameA;
  entry = *description;
  entry.lpszSessionNameA = CopyName(description->lpszSessionNameA);
  entry.lpszPasswordA = nullptr;
  // The local-network page lists it, joinable only when it runs this version.
  if (CFrontEndPageBase* page = gFrontEnd.GetPage(); page && page->GetThis() == PAGE_IPX) {
    // The page number tested above is what makes this downcast valid. The index handed over is
    // this entry's place in _sessions, the number Join expects, so the count is raised only
    // afterwards.
    auto* lan = static_cast<CFrontEndIpx*>(page);
    if (description->dwUser1 == CVXGame::_Version.checksum &&
        description->dwUser2 == CVXGame::_Version.build)
      lan->AddGame(entry.lpszSessionNameA, session->_sessionCount);
    else
      lan->AddDisabledGame(entry.lpszSessionNameA);
  }
  ++session->_sessionCount;
  return 1;
}

}  // namespace

// The object starts with one player counted and no session, the same count ClearPlayers gives
// outside a session. The first description refuses new players until Host fills in another.
CDirectPlay::CDirectPlay() {
  _dp = new Kestrel::IDirectPlayImp4;
  _lobby = new Kestrel::IDirectPlayLobbyImp3;
  EmptySlots();
  _playerCount = 1;
  _description.dwSize = 80;
  _description.dwFlags = DPSESSION_KEEPALIVE | DPSESSION_NEWPLAYERSDISABLED;
  _dp->SetSessionDesc(&_description, 0);
  // An auto-reset event, initially unsignalled. Host and Join pass it to CreatePlayer, and the
  // platform signals it when a message for the local player arrives.
  _playerEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (_playerEvent == nullptr) KW_assert_failed("status == noErr", __FILE__, __LINE__);
}

CDirectPlay::~CDirectPlay() {
  if (_session && _dp != nullptr && _localSlot >= 0 && _localSlot < DP_MAX_PLAYERS)
    _dp->DestroyPlayer(_players[_localSlot].id);
  if (_dp != nullptr) {
    _dp->Close();
    _dp->Release();
  }
  if (_lobby != nullptr) _lobby->Release();
  for (int n = 0; n < DP_MAX_GROUPS; ++n) CloseGroup(n);
  for (auto& session : _sessions) delete[] session.lpszSessionNameA;
  for (auto& player : _players) ReleaseSlot(player);
  for (uint8_t* connection : _connections) delete[] connection;
  for (char* message : _messages) delete[] message;
  delete[] _receiveBuffer;
  if (_playerEvent != nullptr) CloseHandle(_playerEvent);
  // The global is cleared only if it still points here, so a session object that has since taken
  // its place keeps working.
  if (gpEventNetwork == this) gpEventNetwork = nullptr;
}

// The slot owns its name, so this must run before a slot is overwritten or the name leaks. Setting
// the pointer to null lets it be called twice on one slot.
void CDirectPlay::ReleaseSlot(DPPLAYER& player) {
  delete[] player.name.lpszShortNameA;
  player.name.lpszShortNameA = nullptr;
}

// Resets the slots completely but leaves _playerCount as it was; callers that need another count
// set it themselves.
void CDirectPlay::EmptySlots() {
  for (DPPLAYER& player : _players) {
    ReleaseSlot(player);
    player = DPPLAYER{};
  }
}

// Afterwards _dp is null, which the methods that talk to the platform test before using it. A
// second call therefore only clears the flags again.
void CDirectPlay::ShutdownConnection() {
  if (_dp != nullptr) {
    _dp->Close();
    _dp->Release();
    _dp = nullptr;
  }
  _session = false;
  _host = false;
  _playersChanged = false;
}

// The mask is emptied first, then the callback sets one bit for each known provider found, so a
// provider that has gone away does not stay marked.
bool CDirectPlay::GetServiceProviders() {
  if (_dp == nullptr) return false;
  _providers = 0;
  return _dp->EnumConnections(&APP_GUID, &EnumConnectionsCallback, this, 1) == 0;
}

// Keeps its own copy of the connection data, replacing an earlier one of the same kind. At least
// one byte is allocated even for empty data. The kind becomes a bit in _providers: kind 1 sets 1
// << 1 = 2, the bit ConnectSP tests for TCP/IP.
int CDirectPlay::AddServiceProvider(int kind, const void* data, uint32_t size) {
  if (kind < 0 || kind > 3) return 0;
  delete[] _connections[kind];
  _connections[kind] = new uint8_t[size > 0 ? size : 1];
  if (size > 0 && data != nullptr) std::memcpy(_connections[kind], data, size);
  _connectionSizes[kind] = size;
  _providers |= 1u << kind;
  return 1;
}

// Mode 0x10000 only answers whether the provider was found; 0x10001 builds an address and
// initialises the connection; other modes are refused. The player table is cleared before any of
// these tests, so even a refused call empties the names.
bool CDirectPlay::ConnectSP(short kind, unsigned long mode, const char* address) {
  ClearPlayers();
  if (_dp == nullptr) return false;
  if (mode == 0x10000) return kind >= 0 && kind < 4 && (_providers & (1u << kind));
  if (mode != 0x10001) return false;
  DWORD size = 0;
  DPCOMPOUNDADDRESSELEMENT elements[2] = {};
  DWORD count = 0;
  static char localhost[1] = {0};
  const char* text = address != nullptr ? address : localhost;
  if (kind == 0 && (_providers & 1u)) {
    elements[count++] = {DPAID_ServiceProvider, sizeof(GUID), const_cast<GUID*>(&DPSPGUID_IPX)};
  } else if (kind == 1 && (_providers & 2u)) {
    elements[count++] = {DPAID_ServiceProvider, sizeof(GUID), const_cast<GUID*>(&DPSPGUID_TCPIP)};
    elements[count++] = {DPAID_INet, static_cast<DWORD>(std::strlen(text) + 1),
                         const_cast<char*>(text)};
  }
  // The address is built in two passes: the first, without a buffer, only yields the size needed,
  // and the second writes into a buffer of that size. With no elements the second pass is skipped
  // and the buffer stays zeroed.
  _lobby->CreateCompoundAddress(elements, count, nullptr, &size);
  std::unique_ptr<char[]> buffer(new char[size > 0 ? size : 1]());
  if (count > 0) _lobby->CreateCompoundAddress(elements, count, buffer.get(), &size);
  _lastResult = _dp->InitializeConnection(buffer.get(), 0);
  // Just these three codes count as failure. Another result is accepted, and stays in _lastResult
  // for whoever wants to look at it.
  return _lastResult != DPERR_INVALIDFLAGS && _lastResult != DPERR_INVALIDPARAM &&
         _lastResult != DPERR_UNAVAILABLE;
}

// Describes a session open to new players. The name is stored as a pointer, not copied, so it must
// stay valid while the description is used. The two user fields carry the version that
// EnumSessionsCallback2 compares on the searching machine.
void CDirectPlay::FillDescription(const char* name) {
  _description = DPSESSIONDESC2{};
  _description.dwSize = 80;
  _description.dwFlags = DPSESSION_KEEPALIVE;
  _description.guidApplication = APP_GUID;
  _description.dwMaxPlayers = DP_MAX_PLAYERS;
  _description.lpszSessionNameA = const_cast<char*>(name);
  _description.dwUser1 = CVXGame::_Version.checksum;
  _description.dwUser2 = CVXGame::_Version.build;
}

// Opens the session, then creates the local player in it, under the session's name. If the player
// cannot be created the session is closed again, and _host and _session are set only once both
// steps have succeeded.
bool CDirectPlay::Host(const char* sessionName, const char*) {
  if (_dp == nullptr) return false;
  // Static because _description keeps the pointer after this function returns.
  static char defaultName[] = "VLT2";
  const char* name = sessionName != nullptr ? sessionName : defaultName;
  FillDescription(name);
  _lastResult = _dp->Open(&_description, DPOPEN_CREATE | DPOPEN_RETURNSTATUS);
  if (_lastResult != 0) return false;
  DPNAME player{16, 0, const_cast<char*>(name), nullptr};
  DPID id = 0;
  if (_dp->CreatePlayer(&id, &player, _playerEvent, nullptr, 0, 0) != 0) {
    _dp->Close();
    return false;
  }
  _localId = id;
  EmptySlots();
  _host = true;
  _session = true;
  return true;
}

// Returns 0 on success. The index is one from the last search or from AddSessionAt, and is checked
// against both the table's size and the filled entries. The chosen session is identified to the
// platform by its instance GUID alone.
int CDirectPlay::Join(const char* playerName, unsigned long sessionIndex) {
  if (_dp == nullptr) return DP_JOIN_FAILED;
  _host = false;
  if (sessionIndex >= static_cast<unsigned long>(DP_MAX_SESSIONS) ||
      static_cast<int>(sessionIndex) >= _sessionCount)
    return DP_JOIN_FAILED;
  _description = DPSESSIONDESC2{};
  _description.dwSize = 80;
  _description.guidInstance = _sessions[sessionIndex].guidInstance;
  _description.dwUser1 = CVXGame::_Version.checksum;
  _description.dwUser2 = CVXGame::_Version.build;
  _lastResult = _dp->Open(&_description, DPOPEN_JOIN);
  if (_lastResult != 0) return DP_JOIN_FAILED;
  DPNAME player{16, 0, const_cast<char*>(playerName), nullptr};
  DPID id = 0;
  if (_dp->CreatePlayer(&id, &player, _playerEvent, nullptr, 0, 0) != 0) {
    _dp->Close();
    return DP_JOIN_FAILED;
  }
  _localId = id;
  // A joining machine starts with empty slots; StorePlayerData fills them from announcements.
  EmptySlots();
  _session = true;
  _playersChanged = false;
  return 0;
}

// Lists a session by address without a search. The address goes into bytes 0 to 3 of the instance
// GUID and the port into bytes 4 and 5, both in the byte order given; Join later passes that GUID
// to Open.
bool CDirectPlay::AddSessionAt(uint32_t address, uint16_t port) {
  if (_sessionCount >= DP_MAX_SESSIONS) return false;
  DPSESSIONDESC2& entry = _sessions[_sessionCount++];
  delete[] entry.lpszSessionNameA;
  entry = DPSESSIONDESC2{};
  entry.dwSize = 80;
  std::memcpy(&entry.guidInstance, &address, 4);
  std::memcpy(reinterpret_cast<uint8_t*>(&entry.guidInstance) + 4, &port, 2);
  entry.guidApplication = APP_GUID;
  return true;
}

// Returns 0 once the search is started and 2 when the platform refuses it. The search is
// asynchronous, so sessions arrive through the callback. _sessionCount is not reset here: they are
// added after entries already listed.
int CDirectPlay::GetSessions() {
  if (_dp == nullptr) return 0;
  _description = DPSESSIONDESC2{};
  _description.dwSize = 80;
  _description.guidApplication = APP_GUID;
  _lastResult = _dp->EnumSessions(&_description, 0, &EnumSessionsCallback2, this,
                                  DPENUMSESSIONS_ASYNC | DPENUMSESSIONS_RETURNSTATUS);
  return _lastResult == 0 ? 0 : 2;
}

// Only the host may close its session. SetSessionDesc takes a whole description, so the player
// counts are read back from the platform first. Searching machines then leave the session out, as
// their callback skips either of the two flags.
void CDirectPlay::DisablePlayersToJoin() {
  if (!_host || !_session || _dp == nullptr) return;
  _dp->GetSessionDesc(&_description, nullptr);
  _description.dwFlags =
      DPSESSION_KEEPALIVE | DPSESSION_JOINDISABLED | DPSESSION_NEWPLAYERSDISABLED;
  _description.dwCurrentPlayers = _dp->Description().dwCurrentPlayers;
  _description.dwMaxPlayers = _dp->Description().dwMaxPlayers;
  _dp->SetSessionDesc(&_description, 0);
  _description.dwFlags = DPSESSION_JOINDISABLED;
}

void CDirectPlay::ClearPlayers() {
  for (DPPLAYER& player : _players) {
    ReleaseSlot(player);
    player.country = -1;
    player.dropped = 0;
    player.ready = 0;
    player.reported = 0;
    player.started = 0;
  }
  // Within a session the count drops to 0, so the next enumeration fills the table from slot 0.
  _playerCount = _session ? 0 : 1;
}

void CDirectPlay::ClearCountries() {
  for (DPPLAYER& player : _players) player.country = -1;
}

// Only the host builds the table from the platform. A joined machine just looks for its own slot
// and returns false.
bool CDirectPlay::EnumPlayer(GUID*) {
  if (!_host) {
    InitLocalPlayer();
    return false;
  }
  if (!_session || _dp == nullptr) return false;
  // Local players are asked for first, so in an empty table the host's own player takes slot 0.
  _lastResult = _dp->EnumPlayers(nullptr, &EnumPlayersCallback, this, DPENUMPLAYERS_LOCAL);
  if (_lastResult != 0) return false;
  _lastResult = _dp->EnumPlayers(nullptr, &EnumPlayersCallback, this, DPENUMPLAYERS_REMOTE);
  if (_lastResult != 0) return false;
  InitLocalPlayer();
  return true;
}

void CDirectPlay::AppendEnumerated(uint32_t id, const DPNAME* name, uint32_t flags) {
  const char* shortName = name ? name->lpszShortNameA : nullptr;
  // A player counts as known only when both id and name match; two missing names are equal.
  for (int slot = 0; slot < _playerCount; ++slot) {
    const char* known = _players[slot].name.lpszShortNameA;
    if (_players[slot].id == id && ((known == nullptr && shortName == nullptr) ||
                                    (known && shortName && std::strcmp(known, shortName) == 0)))
      return;
  }
  if (_playerCount >= DP_MAX_PLAYERS) return;
  DPPLAYER& player = _players[_playerCount];
  ReleaseSlot(player);
  player = DPPLAYER{};
  player.id = id;
  player.name.lpszShortNameA = CopyName(shortName);
  player.flags = flags;
  player.present = 1;
  // The count goes up before the announcement because AddPlayer sends it along: the third player
  // takes slot 2 and is announced with a count of 3.
  ++_playerCount;
  AddPlayer(_playerCount - 1);
  _playersChanged = true;
}

// Takes one announced player into the slot the sender chose. A slot beyond the table is dropped,
// since it is used as an index.
void CDirectPlay::StorePlayerData(const DPPLAYERSend* announcement) {
  if (announcement == nullptr || announcement->slot >= static_cast<uint32_t>(DP_MAX_PLAYERS))
    return;
  DPPLAYER& player = _players[announcement->slot];
  ReleaseSlot(player);
  player.id = announcement->id;
  player.spare = announcement->spare;
  // The incoming name may fill its 64 bytes without a terminator, so it is cut to 63 characters
  // here before CopyName measures it.
  char name[64];
  std::memcpy(name, announcement->name, sizeof name);
  name[63] = '\0';
  player.name.lpszShortNameA = CopyName(name);
  player.flags = announcement->flags;
  player.country = announcement->country;
  player.dropped = 0;
  player.ready = 0;
  player.started = 0;
  player.present = 1;
  // The count a host announces is bounded by the table.
  const int count = static_cast<int>(std::min<uint32_t>(announcement->count, DP_MAX_PLAYERS));
  // The count only grows here and always covers the stored slot: slot 5 arriving while 3 are
  // counted makes it at least 6.
  if (count > _playerCount) _playerCount = count;
  if (static_cast<int>(announcement->slot) >= _playerCount)
    _playerCount = static_cast<int>(announcement->slot) + 1;
  // This announcement may be the local player's own, so the local slot is looked up again.
  InitLocalPlayer();
}

// When the local id is not in the table, _localSlot keeps its previous value.
void CDirectPlay::InitLocalPlayer() {
  for (int slot = 0; slot < _playerCount; ++slot)
    if (_players[slot].id == _localId) {
      _localSlot = slot;
      return;
    }
}

int CDirectPlay::GetPlayerNum(unsigned long id) const {
  for (int slot = 0; slot < _playerCount; ++slot)
    if (_players[slot].id == id) return slot;
  return -1;
}

// Adds nothing to the table: it announces a filled slot as an event addressed to ALLID. A nameless
// slot is not announced. A country of -1 travels as 0xFFFFFFFF in the unsigned field.
void CDirectPlay::AddPlayer(int slot) {
  if (slot < 0 || slot >= DP_MAX_PLAYERS || _players[slot].name.lpszShortNameA == nullptr) return;
  const DPPLAYER& player = _players[slot];
  auto* event = new CVXSendPlayerEvent(_CVXEVT_PLAYER_DATA_, ALLID);
  CVXSendPlayerEventData* block = event->GetBlock();
  block->slot = static_cast<uint32_t>(slot);
  block->player = player.id;
  block->slotValue = player.spare;
  std::strncpy(block->name, player.name.lpszShortNameA, sizeof block->name - 1);
  block->slotValue2 = player.flags;
  block->slotValue3 = static_cast<uint32_t>(player.country);
  block->playerCount = static_cast<uint32_t>(_playerCount);
  PostExternalEvent(event);
}

// Closes the gap by moving later slots down: with four players, removing slot 1 moves 2 to 1 and 3
// to 2 and leaves three. Slot numbers change, which is why the remaining players can be announced
// again.
void CDirectPlay::RemovePlayerData(int slot, bool reannounce) {
  if (slot < 0 || slot >= DP_MAX_PLAYERS) return;
  ReleaseSlot(_players[slot]);
  if (_playerCount > 0) --_playerCount;
  for (int later = slot; later + 1 < DP_MAX_PLAYERS; ++later) _players[later] = _players[later + 1];
  // After the shift the last two slots hold the same name pointer. The last one is overwritten
  // without ReleaseSlot, which would free the name its neighbour now owns.
  _players[DP_MAX_PLAYERS - 1] = DPPLAYER{};
  if (reannounce)
    for (int remaining = 0; remaining < _playerCount; ++remaining) AddPlayer(remaining);
}

// Removes the player from the platform only; the table is RemovePlayerData's work. Without a
// session there is nothing to remove, and that counts as success.
bool CDirectPlay::RemovePlayer(unsigned long id) {
  _lastResult = 0;
  if (!_session || _dp == nullptr) return true;
  _lastResult = _dp->DestroyPlayer(static_cast<DPID>(id));
  return _lastResult == 0;
}

// A group already at this index is closed first, even when no session is open. If the platform
// refuses the new group, the object is still kept with _ok false, and adding, removing and sending
// then do nothing.
void CDirectPlay::CreateGroup(const char* name, int n) {
  if (n < 0 || n >= DP_MAX_GROUPS) return;
  CloseGroup(n);
  if (!_session || _dp == nullptr) return;
  auto* group = new CNetWorkGroup;
  group->_session = _dp;
  DPNAME groupName{16, 0, const_cast<char*>(name), nullptr};
  DPID id = 0;
  group->_ok = _dp->CreateGroup(&id, &groupName, nullptr, 0, 0) == 0;
  group->_id = id;
  _groups[n] = group;
}

// The object is freed even when ShutdownConnection has already dropped the platform.
void CDirectPlay::CloseGroup(int n) {
  if (n < 0 || n >= DP_MAX_GROUPS || _groups[n] == nullptr) return;
  if (_dp != nullptr) _dp->DestroyGroup(_groups[n]->_id);
  delete _groups[n];
  _groups[n] = nullptr;
}

void CDirectPlay::AddPlayerToGroup(unsigned long id, int n) {
  if (n < 0 || n >= DP_MAX_GROUPS || !_groups[n] || !_groups[n]->_ok || !_dp) return;
  _dp->AddPlayerToGroup(_groups[n]->_id, static_cast<DPID>(id));
}

void CDirectPlay::RemovePlayerFromGroup(unsigned long id, int n) {
  if (n < 0 || n >= DP_MAX_GROUPS || !_groups[n] || !_groups[n]->_ok || !_dp) return;
  _dp->DeletePlayerFromGroup(_groups[n]->_id, static_cast<DPID>(id));
}

void CDirectPlay::SendMessageToGroup(char* text, int n) {
  if (n < 0 || n >= DP_MAX_GROUPS || _groups[n] == nullptr) return;
  _groups[n]->SendMessageA(text);
}

bool CDirectPlay::SendData(unsigned long size, void* data) {
  return SendData(size, data, DPID_ALLPLAYERS);
}

// The size is rounded up to a multiple of four (5 becomes 8, 8 stays 8), so the buffer must be
// readable up to the rounded size. The call blocks while the platform reports that it is busy.
bool CDirectPlay::SendData(unsigned long size, void* data, unsigned long player) {
  if (_dp == nullptr) return false;
  const DWORD rounded = static_cast<DWORD>((size + 3) & ~3ul);
  HRESULT result;
  do {
    result = _dp->Send(_localId, static_cast<DPID>(player), DPSEND_GUARANTEED, data, rounded);
  } while (result == DPERR_BUSY);
  return result == 0;
}

int CDirectPlay::SendEvent(CVXNetEvent* event) { return SendNetEvent(*this, event); }

int CDirectPlay::SendEvent(CVXNetEvent* event, unsigned long player) {
  return SendNetEvent(*this, event, player);
}

void CDirectPlay::SendFailed(int type, unsigned long player) {
  // The platform lost the player; its system message marks it dropped.
  gLog.warn("event %d could not be sent to player %lu", type, player);
}

// Id 0 is DirectPlay's system sender, not a player. The host recognises only its own id.
bool CDirectPlay::IsHostPlayer(unsigned long player) const {
  if (player == 0 || _dp == nullptr) return false;
  if (_host) return player == _localId;
  // The platform knows the host's player before any announcement: the first slot of the host.
  for (int slot = 0; slot < Kestrel::ENET_MAX_PLAYERS; ++slot)
    if (const Kestrel::PlayerData* known = _dp->Player(slot))
      if (known->id == player) return !known->IsLocal && known->ServerIndex == 0;
  return false;
}

// -1 covers an unknown id, an absent or dropped player, and one without a country.
int CDirectPlay::GetPlayerCountry(unsigned long player) const {
  const int slot = GetPlayerNum(player);
  if (slot < 0 || !_players[slot].present || _players[slot].dropped) return -1;
  return _players[slot].country;
}

void CDirectPlay::HandlePing(int slot) {
  if (slot >= 0 && slot < _playerCount) _players[slot].lag = 0;
}

void CDirectPlay::ReceiveTick() {
  if (_dp != nullptr) _dp->Tick();
}

// The text goes out as a global chat event under the local player's slot, or slot 0 when there is
// no session object, rather than through the platform's group.
void CNetWorkGroup::SendMessageA(char* text) {
  if (!_ok) return;
  const int slot = CNetwork::pDP ? CNetwork::pDP->_localSlot : 0;
  PostGlobalEvent(new CVXChatEvent(text, slot, slot, 0));
}
