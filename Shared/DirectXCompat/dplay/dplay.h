/*
 * Declares the DirectPlay 4 session and lobby interfaces as pure virtual classes, together with
 * the structures, flags and result codes that pass through them. In DirectPlay's usual flow, an
 * address built by the lobby goes to InitializeConnection, EnumSessions and Open find or create a
 * session, and CreatePlayer yields an id. Send and Receive then carry messages until Close and
 * Release. System messages come out of the same Receive as player data and are told apart by their
 * sender id.
 */
#pragma once
// The DirectPlay 4 interfaces, structures, identifiers and codes the game's session is written
// against, as published, for a 64-bit program: 32-bit values are fixed-width.
#include <cstdint>

#include "WindowsCompat/WindowsTypes.h"

namespace Windows {

using DPID = DWORD;
// Shares the value 0 with DPID_ALLPLAYERS, so the position decides the meaning: as the sender
// filled in by Receive it marks a system message, as the target of Send it addresses all players.
constexpr DPID DPID_SYSMSG = 0;
constexpr DPID DPID_ALLPLAYERS = 0;

// The 16 noted for dwSize is the size with 4-byte pointers. With 8-byte pointers the two DWORDs
// and two pointers take 8 + 16 = 24 bytes, so sizeof gives a different number.
struct DPNAME {
  DWORD dwSize;  // 16
  DWORD dwFlags;
  char* lpszShortNameA;
  char* lpszLongNameA;
};

// With 8-byte pointers this takes 88 bytes: 8 for the first two fields, 32 for the GUIDs, 8 for
// the player counts, 16 for the strings and 24 for the last six values. The 80 noted below belongs
// to 4-byte pointers.
struct DPSESSIONDESC2 {
  DWORD dwSize;  // 80
  DWORD dwFlags;
  GUID guidInstance;
  GUID guidApplication;
  DWORD dwMaxPlayers;
  DWORD dwCurrentPlayers;
  char* lpszSessionNameA;
  char* lpszPasswordA;
  DWORD dwReserved1;
  DWORD dwReserved2;
  DWORD dwUser1;
  DWORD dwUser2;
  DWORD dwUser3;
  DWORD dwUser4;
};

// One typed piece of a compound address: guidDataType tells how to read the dwDataSize bytes at
// lpData. In a 64-bit build 4 bytes of padding follow dwDataSize, which makes an element 32 bytes.
struct DPCOMPOUNDADDRESSELEMENT {
  GUID guidDataType;
  DWORD dwDataSize;
  void* lpData;
};

// Session flags.
constexpr DWORD DPSESSION_NEWPLAYERSDISABLED = 0x1;
// The session flags are single bits and combine with OR in the description's dwFlags: 0x4 | 0x40 =
// 0x44 asks for host migration and keep-alive together.
constexpr DWORD DPSESSION_MIGRATEHOST = 0x4;
constexpr DWORD DPSESSION_JOINDISABLED = 0x20;
constexpr DWORD DPSESSION_KEEPALIVE = 0x40;

// Open, send, receive, enumeration flags.
constexpr DWORD DPOPEN_JOIN = 0x1;
// Values repeat from one method to the next: 0x80 asks Open and EnumSessions to return a status,
// but means DPENUMPLAYERS_SESSION to EnumPlayers. Use a constant just with the method it is named
// for.
constexpr DWORD DPOPEN_CREATE = 0x2;
constexpr DWORD DPOPEN_RETURNSTATUS = 0x80;
constexpr DWORD DPSEND_GUARANTEED = 0x1;
constexpr DWORD DPRECEIVE_ALL = 0x1;
// Makes Receive read the id behind its to pointer as a filter, as DPRECEIVE_FROMPLAYER does for
// from. Those ids must therefore be set before the call, not just read after it.
constexpr DWORD DPRECEIVE_TOPLAYER = 0x2;
constexpr DWORD DPRECEIVE_FROMPLAYER = 0x4;
// Leaves the message in the queue, so a loop that only peeks meets the same message again.
constexpr DWORD DPRECEIVE_PEEK = 0x8;
constexpr DWORD DPENUMPLAYERS_LOCAL = 0x8;
constexpr DWORD DPENUMPLAYERS_REMOTE = 0x10;
constexpr DWORD DPENUMPLAYERS_SESSION = 0x80;
constexpr DWORD DPENUMSESSIONS_ASYNC = 0x10;
constexpr DWORD DPENUMSESSIONS_STOPASYNC = 0x20;
constexpr DWORD DPENUMSESSIONS_RETURNSTATUS = 0x80;
// Reaches the session callback in its flags when the wait has run out. The description pointer is
// then null by DirectPlay's contract, so test this bit before reading the session.
constexpr DWORD DPESC_TIMEDOUT = 0x1;
constexpr DWORD DPPLAYERTYPE_PLAYER = 0x1;

// System message types.
constexpr DWORD DPSYS_CREATEPLAYERORGROUP = 0x3;
// The message types are plain numbers, not bits: 0x3, 0x5 and 0x31 all contain bit 0x1, so compare
// them with == instead of masking.
constexpr DWORD DPSYS_DESTROYPLAYERORGROUP = 0x5;
constexpr DWORD DPSYS_SESSIONLOST = 0x31;

// Results.
constexpr HRESULT DP_OK = 0;
// DirectPlay's own errors carry 0x8877 in the upper half and a number in the lower, here 0x1E =
// 30. The literal is unsigned, hence the cast; as a signed 32-bit HRESULT the value is negative.
constexpr HRESULT DPERR_BUFFERTOOSMALL = static_cast<HRESULT>(0x8877001E);
// The normal end of a loop that drains Receive, not a failure of the session.
constexpr HRESULT DPERR_NOMESSAGES = static_cast<HRESULT>(0x887700BE);
constexpr HRESULT DPERR_BUSY = static_cast<HRESULT>(0x8877010E);
constexpr HRESULT DPERR_INVALIDFLAGS = static_cast<HRESULT>(0x88770078);
// Has the general Windows invalid-argument value, so a test for the 0x8877 prefix misses it.
constexpr HRESULT DPERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057);
constexpr HRESULT DPERR_UNAVAILABLE = static_cast<HRESULT>(0x887700FA);

// The system messages as the session hands them to the game.
struct DPMSG_GENERIC {
  // The system message structures here all begin with dwType, so a received buffer can be read as
  // this one first and cast by type afterwards: 0x3 leads to DPMSG_CREATEPLAYERORGROUP, 0x5 to
  // DPMSG_DESTROYPLAYERORGROUP.
  DWORD dwType;
};
// dwPlayerType tells a player from a group, so check it against DPPLAYERTYPE_PLAYER before using
// dpId as a player.
struct DPMSG_CREATEPLAYERORGROUP {
  DWORD dwType;
  DWORD dwPlayerType;
  DPID dpId;
  DWORD dwCurrentPlayers;
  void* lpData;
  DWORD dwDataSize;
  DPNAME dpnName;
  DPID dpIdParent;
  DWORD dwFlags;
};
// Matches the creation message only through dpId. The name, for example, lies at offset 48 here
// and at 32 there in a 64-bit build, so the two casts can't be swapped.
struct DPMSG_DESTROYPLAYERORGROUP {
  DWORD dwType;
  DWORD dwPlayerType;
  DPID dpId;
  void* lpLocalData;
  DWORD dwLocalDataSize;
  void* lpRemoteData;
  DWORD dwRemoteDataSize;
  DPNAME dpnName;
  DPID dpIdParent;
  DWORD dwFlags;
};

// Service providers and address element kinds.
extern const GUID DPSPGUID_IPX;
extern const GUID DPSPGUID_TCPIP;
extern const GUID DPSPGUID_SERIAL;
extern const GUID DPSPGUID_MODEM;
extern const GUID DPAID_ServiceProvider;
extern const GUID DPAID_INet;
bool SameGUID(const GUID& a, const GUID& b);  // the DirectDraw emulation's

using LPDPENUMSESSIONSCALLBACK2 = BOOL (*)(const DPSESSIONDESC2* session, DWORD* timeOut,
                                           DWORD flags, void* context);
using LPDPENUMPLAYERSCALLBACK2 = BOOL (*)(DPID id, DWORD playerType, const DPNAME* name,
                                          DWORD flags, void* context);
using LPDPENUMCONNECTIONSCALLBACK = BOOL (*)(const GUID* serviceProvider, void* connection,
                                             DWORD size, const DPNAME* name, DWORD flags,
                                             void* context);

// The session interface, in its published order.
class IDirectPlay4 {
 public:
  // The class has no base and declares the three IUnknown methods itself, so its pointer does not
  // convert to IUnknown*. An implementation must override every method below before it can be
  // instantiated.
  virtual HRESULT QueryInterface(REFIID id, void** out) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  virtual HRESULT AddPlayerToGroup(DPID group, DPID player) = 0;
  virtual HRESULT Close() = 0;
  virtual HRESULT CreateGroup(DPID* group, DPNAME* name, void* data, DWORD size, DWORD flags) = 0;
  virtual HRESULT CreatePlayer(DPID* player, DPNAME* name, HANDLE event, void* data, DWORD size,
                               DWORD flags) = 0;
  virtual HRESULT DeletePlayerFromGroup(DPID group, DPID player) = 0;
  virtual HRESULT DestroyGroup(DPID group) = 0;
  virtual HRESULT DestroyPlayer(DPID player) = 0;
  virtual HRESULT EnumGroupPlayers(DPID group, GUID* instance, LPDPENUMPLAYERSCALLBACK2 callback,
                                   void* context, DWORD flags) = 0;
  virtual HRESULT EnumGroups(GUID* instance, LPDPENUMPLAYERSCALLBACK2 callback, void* context,
                             DWORD flags) = 0;
  virtual HRESULT EnumPlayers(GUID* instance, LPDPENUMPLAYERSCALLBACK2 callback, void* context,
                              DWORD flags) = 0;
  // The callback's BOOL result steers the enumeration: by DirectPlay's convention FALSE stops it.
  virtual HRESULT EnumSessions(DPSESSIONDESC2* description, DWORD timeOut,
                               LPDPENUMSESSIONSCALLBACK2 callback, void* context, DWORD flags) = 0;
  virtual HRESULT GetCaps(void* caps, DWORD flags) = 0;
  virtual HRESULT GetGroupData(DPID group, void* data, DWORD* size, DWORD flags) = 0;
  virtual HRESULT GetGroupName(DPID group, void* data, DWORD* size) = 0;
  virtual HRESULT GetMessageCount(DPID player, DWORD* count) = 0;
  virtual HRESULT GetPlayerAddress(DPID player, void* data, DWORD* size) = 0;
  virtual HRESULT GetPlayerCaps(DPID player, void* caps, DWORD flags) = 0;
  virtual HRESULT GetPlayerData(DPID player, void* data, DWORD* size, DWORD flags) = 0;
  virtual HRESULT GetPlayerName(DPID player, void* data, DWORD* size) = 0;
  virtual HRESULT GetSessionDesc(void* data, DWORD* size) = 0;
  virtual HRESULT Initialize(GUID* guid) = 0;
  virtual HRESULT Open(DPSESSIONDESC2* description, DWORD flags) = 0;
  // On entry size holds the buffer's capacity, on return the message's length. After
  // DPERR_BUFFERTOOSMALL the message stays queued, so the caller can grow the buffer and call
  // again.
  virtual HRESULT Receive(DPID* from, DPID* to, DWORD flags, void* data, DWORD* size) = 0;
  virtual HRESULT Send(DPID from, DPID to, DWORD flags, void* data, DWORD size) = 0;
  virtual HRESULT SetGroupData(DPID group, void* data, DWORD size, DWORD flags) = 0;
  virtual HRESULT SetGroupName(DPID group, DPNAME* name, DWORD flags) = 0;
  virtual HRESULT SetPlayerData(DPID player, void* data, DWORD size, DWORD flags) = 0;
  virtual HRESULT SetPlayerName(DPID player, DPNAME* name, DWORD flags) = 0;
  virtual HRESULT SetSessionDesc(DPSESSIONDESC2* description, DWORD flags) = 0;
  virtual HRESULT AddGroupToGroup(DPID parent, DPID group) = 0;
  virtual HRESULT CreateGroupInGroup(DPID parent, DPID* group, DPNAME* name, void* data, DWORD size,
                                     DWORD flags) = 0;
  virtual HRESULT DeleteGroupFromGroup(DPID parent, DPID group) = 0;
  // Each connection offered to the callback is a candidate for InitializeConnection. It is valid
  // during the callback, so copy its size bytes to use it later.
  virtual HRESULT EnumConnections(const GUID* application, LPDPENUMCONNECTIONSCALLBACK callback,
                                  void* context, DWORD flags) = 0;
  virtual HRESULT EnumGroupsInGroup(DPID group, GUID* instance, LPDPENUMPLAYERSCALLBACK2 callback,
                                    void* context, DWORD flags) = 0;
  virtual HRESULT GetGroupConnectionSettings(DWORD flags, DPID group, void* data, DWORD* size) = 0;
  virtual HRESULT InitializeConnection(void* connection, DWORD flags) = 0;
  virtual HRESULT SecureOpen(DPSESSIONDESC2* description, DWORD flags, void* security,
                             void* credentials) = 0;
  virtual HRESULT SendChatMessage(DPID from, DPID to, DWORD flags, void* message) = 0;
  virtual HRESULT SetGroupConnectionSettings(DWORD flags, DPID group, void* connection) = 0;
  virtual HRESULT StartSession(DWORD flags, DPID group) = 0;
  virtual HRESULT GetGroupFlags(DPID group, DWORD* flags) = 0;
  virtual HRESULT GetGroupParent(DPID group, DPID* parent) = 0;
  virtual HRESULT GetPlayerAccount(DPID player, DWORD flags, void* data, DWORD* size) = 0;
  virtual HRESULT GetPlayerFlags(DPID player, DWORD* flags) = 0;
  virtual HRESULT GetGroupOwner(DPID group, DPID* owner) = 0;
  virtual HRESULT SetGroupOwner(DPID group, DPID owner) = 0;
  // The id written to messageId is what CancelMessage takes, while CancelPriority works on a range
  // of the priorities given here.
  virtual HRESULT SendEx(DPID from, DPID to, DWORD flags, void* data, DWORD size, DWORD priority,
                         DWORD timeOut, void* context, DWORD* messageId) = 0;
  virtual HRESULT GetMessageQueue(DPID from, DPID to, DWORD flags, DWORD* messages,
                                  DWORD* bytes) = 0;
  virtual HRESULT CancelMessage(DWORD messageId, DWORD flags) = 0;
  virtual HRESULT CancelPriority(DWORD low, DWORD high, DWORD flags) = 0;

 protected:
  ~IDirectPlay4() = default;  // released, never deleted through the interface
};

// The lobby interface, in its published order; the game uses it to build addresses only.
class IDirectPlayLobby3 {
 public:
  virtual HRESULT QueryInterface(REFIID id, void** out) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  virtual HRESULT Connect(DWORD flags, IDirectPlay4** session, void* outer) = 0;
  virtual HRESULT CreateAddress(REFGUID provider, REFGUID kind, const void* data, DWORD size,
                                void* address, DWORD* addressSize) = 0;
  virtual HRESULT EnumAddress(void* callback, const void* address, DWORD size, void* context) = 0;
  virtual HRESULT EnumAddressTypes(void* callback, REFGUID provider, void* context,
                                   DWORD flags) = 0;
  virtual HRESULT EnumLocalApplications(void* callback, void* context, DWORD flags) = 0;
  virtual HRESULT GetConnectionSettings(DWORD application, void* data, DWORD* size) = 0;
  virtual HRESULT ReceiveLobbyMessage(DWORD flags, DWORD application, DWORD* messageFlags,
                                      void* data, DWORD* size) = 0;
  virtual HRESULT RunApplication(DWORD flags, DWORD* application, void* connection,
                                 HANDLE event) = 0;
  virtual HRESULT SendLobbyMessage(DWORD flags, DWORD application, void* data, DWORD size) = 0;
  virtual HRESULT SetConnectionSettings(DWORD flags, DWORD application, void* connection) = 0;
  virtual HRESULT SetLobbyMessageEvent(DWORD flags, DWORD application, HANDLE event) = 0;
  // Joins several elements into one address, such as a DPAID_ServiceProvider element holding the
  // 16 bytes of DPSPGUID_TCPIP and a DPAID_INet element holding a host string with its terminator.
  // Calling with a null address first reports the needed size through size.
  virtual HRESULT CreateCompoundAddress(const DPCOMPOUNDADDRESSELEMENT* elements, DWORD count,
                                        void* address, DWORD* size) = 0;
  virtual HRESULT ConnectEx(DWORD flags, REFIID id, void** session, void* outer) = 0;
  virtual HRESULT RegisterApplication(DWORD flags, void* description) = 0;
  virtual HRESULT UnregisterApplication(DWORD flags, REFGUID application) = 0;
  virtual HRESULT WaitForConnectionSettings(DWORD flags) = 0;

 protected:
  // Protected and non-virtual: delete on an interface pointer doesn't compile from outside, and
  // the destructor takes no slot in the virtual table.
  ~IDirectPlayLobby3() = default;
};

}  // namespace Windows
