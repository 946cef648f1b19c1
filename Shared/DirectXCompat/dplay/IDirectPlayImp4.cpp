// The DirectPlay 4 session over ENet: players, the receive queue, the packets and their relay.
#include "DirectXCompat/dplay/IDirectPlayImp4.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/Threads.h"
#include "WindowsCompat/Time.h"

namespace Kestrel {

// Open starts from this port when it creates a session; a usable number in mPortText takes its
// place.
uint16_t gServerPort = 25712;
// The limit applies to each wait separately. A join can therefore hold its caller for up to 5 s
// connecting, then this long for the acceptance, and CreatePlayer can wait this long once more.
uint32_t gAnswerWaitMs = 10000;

namespace {

using namespace Windows;

// Tick services ENet at most once per gap, about 19 times a second, however often it is called.
constexpr uint32_t kServiceGapMs = 51;
// Session ids start at 1 and end with the slot table, so ids with the top bit set cannot meet one
// of them.
constexpr DPID kProvisionalIds = 0x80000000u;

// A player's id is the same on every machine: its slot on the host, plus one (0 is the system).
DPID SessionId(uint32_t serverIndex) { return serverIndex + 1; }

// The caller owns the result and must release it with delete[]. Null stays null, and the
// terminator is copied along with the text.
char* CopyText(const char* text) {
  if (text == nullptr) return nullptr;
  const size_t length = std::strlen(text);
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  return copy;
}

// A copy kept by a queued message, so that the name it hands out stays valid.
char* KeepText(PendingMessage& message, const char* text) {
  if (text == nullptr) return nullptr;
  // The characters sit in their own heap block, so the returned pointer survives both growth of
  // the vector and a move of the message's owner from mQueue to mCurrent.
  message.texts.emplace_back(CopyText(text));
  return message.texts.back().get();
}

}  // namespace

// Both names must come from CopyText or be null, because they are released with delete[].
PlayerData::~PlayerData() {
  delete[] name.lpszShortNameA;
  delete[] name.lpszLongNameA;
}

IDirectPlayImp4::IDirectPlayImp4() {
  // Slots are listed in ascending order, so the first player a new host creates gets slot 0 and id
  // 1.
  for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot) mFreeSlots.push_back(slot);
  mDescription.dwSize = 80;
  if (enet_initialize() != 0) std::fprintf(stderr, "Error initialising Enet\n");
}

IDirectPlayImp4::~IDirectPlayImp4() {
  // Close still talks to ENet and frees its host, so it has to run before the library is shut
  // down.
  Close();
  enet_deinitialize();
}

HRESULT IDirectPlayImp4::QueryInterface(REFIID, void**) { return 0; }
ULONG IDirectPlayImp4::AddRef() { return IUnknownImp::AddRef(); }
ULONG IDirectPlayImp4::Release() { return IUnknownImp::Release(); }

const PlayerData* IDirectPlayImp4::Player(int slot) const {
  return slot >= 0 && slot < ENET_MAX_PLAYERS ? mPlayers[slot].get() : nullptr;
}

uint16_t IDirectPlayImp4::EnetPort() const { return mOurHost ? mOurHost->address.port : 0; }

// Returns -1 for an id nobody holds, which includes 0, the system's id.
int IDirectPlayImp4::FindSlot(DPID id) const {
  for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot)
    if (mPlayers[slot] && mPlayers[slot]->id == id) return slot;
  return -1;
}

// Packets name players by the host's slot number. On the host that equals the local slot, but on a
// joiner the two can differ, so each index from the wire is translated here. Searching for
// kWaitingIndex finds a joiner's player that still awaits its answer.
int IDirectPlayImp4::FindServerIndex(uint32_t index) const {
  for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot)
    if (mPlayers[slot] && mPlayers[slot]->ServerIndex == index) return slot;
  return -1;
}

// Slots are taken from the front and given back at the end, so a freed slot is reused as late as
// possible: with 0, 1, 2 free, taking and freeing 0 leaves 1, 2, 0. The caller must fill the slot
// or hand it back through FreeSlot.
int IDirectPlayImp4::TakeSlot() {
  if (mFreeSlots.empty()) return -1;
  const int slot = mFreeSlots.front();
  mFreeSlots.erase(mFreeSlots.begin());
  KW_assert(!mPlayers[slot]);
  KW_assert(slot < ENET_MAX_PLAYERS);
  return slot;
}

// This destroys the PlayerData, so references to it are dead afterwards. Queued messages that name
// the slot are discarded by Receive while it stays empty.
void IDirectPlayImp4::FreeSlot(int slot) {
  mPlayers[slot].reset();
  mFreeSlots.push_back(slot);
}

// The description's count decides whether the host admits another player, and the reply's count
// goes into creation messages, so both must move together. A change of -1 works on the unsigned
// count through wraparound.
void IDirectPlayImp4::CountPlayer(int change) {
  mDescription.dwCurrentPlayers += change;
  mReply.currentPlayers += change;
}

// The bytes are copied, so the caller's buffer or the ENet packet may go away at once. Slots are
// stored instead of ids, and Receive turns them into ids on delivery.
void IDirectPlayImp4::Queue(int recipientSlot, uint32_t senderSlot, const void* data, size_t size) {
  auto message = std::make_unique<PendingMessage>();
  const auto* bytes = static_cast<const uint8_t*>(data);
  message->data.assign(bytes, bytes + size);
  message->senderSlot = senderSlot;
  message->recipientSlot = static_cast<uint32_t>(recipientSlot);
  mQueue.push_back(std::move(message));
  // The event is set after the push, so whoever wakes on it finds the message in the queue.
  if (mPlayers[recipientSlot] && mPlayers[recipientSlot]->event)
    SetEvent(mPlayers[recipientSlot]->event);
}

void IDirectPlayImp4::QueueToLocals(uint32_t senderSlot, const void* data, size_t size) {
  for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot)
    if (mPlayers[slot] && mPlayers[slot]->IsLocal) Queue(slot, senderSlot, data, size);
}

// Each local player gets a message of its own, with its own name copies, and a new local player is
// told of itself too. The player count is read from mReply, so CountPlayer must run first. The
// sender stays at its default, the system.
void IDirectPlayImp4::QueueCreateMessage(const PlayerData& player) {
  for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot) {
    if (!mPlayers[slot] || !mPlayers[slot]->IsLocal) continue;
    auto message = std::make_unique<PendingMessage>();
    DPMSG_CREATEPLAYERORGROUP created{};
    created.dwType = DPSYS_CREATEPLAYERORGROUP;
    created.dwPlayerType = DPPLAYERTYPE_PLAYER;
    created.dpId = player.id;
    created.dwCurrentPlayers = mReply.currentPlayers;
    // The name pointers lead into this message's texts. They hold while the message is queued and,
    // once received, until mCurrent is replaced or cleared.
    created.dpnName = {16, 0, KeepText(*message, player.name.lpszShortNameA),
                       KeepText(*message, player.name.lpszLongNameA)};
    created.dwFlags = player.flags;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&created);
    message->data.assign(bytes, bytes + sizeof created);
    message->recipientSlot = static_cast<uint32_t>(slot);
    mQueue.push_back(std::move(message));
    if (mPlayers[slot]->event) SetEvent(mPlayers[slot]->event);
  }
}

// Must run before FreeSlot, since it reads the player's names and copies them into the messages. A
// local player being removed is also sent one, which Receive discards once its slot is empty.
void IDirectPlayImp4::QueueDestroyMessage(const PlayerData& player) {
  for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot) {
    if (!mPlayers[slot] || !mPlayers[slot]->IsLocal) continue;
    auto message = std::make_unique<PendingMessage>();
    DPMSG_DESTROYPLAYERORGROUP destroyed{};
    destroyed.dwType = DPSYS_DESTROYPLAYERORGROUP;
    destroyed.dwPlayerType = DPPLAYERTYPE_PLAYER;
    destroyed.dpId = player.id;
    destroyed.dpnName = {16, 0, KeepText(*message, player.name.lpszShortNameA),
                         KeepText(*message, player.name.lpszLongNameA)};
    destroyed.dwFlags = player.flags;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&destroyed);
    message->data.assign(bytes, bytes + sizeof destroyed);
    message->recipientSlot = static_cast<uint32_t>(slot);
    mQueue.push_back(std::move(message));
    if (mPlayers[slot]->event) SetEvent(mPlayers[slot]->event);
  }
}

void IDirectPlayImp4::QueueSessionLost() {
  const DPMSG_GENERIC lost{DPSYS_SESSIONLOST};
  // The sender value 0xFFFFFFFF stands for the system; Receive reports it as DPID_SYSMSG.
  QueueToLocals(0xFFFFFFFFu, &lost, sizeof lost);
}

// True means that ENet took the packet, not that it arrived. A null peer or host gives false, so
// callers may pass a connection that has been lost.
bool IDirectPlayImp4::SendTo(ENetPeer* peer, const std::vector<uint8_t>& bytes) {
  if (peer == nullptr || mOurHost == nullptr) return false;
  KW_assert(bytes.size() <= BIG_ENOUGH);
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (packet == nullptr) return false;
  if (enet_peer_send(peer, 0, packet) != 0) {
    // ENet takes over the packet only when the send succeeds; after a failure it still belongs to
    // this method.
    enet_packet_destroy(packet);
    return false;
  }
  // Without the flush the packet would wait for the next service, which Tick may put off by up to
  // 51 ms.
  enet_host_flush(mOurHost);
  return true;
}

// Every remote player's connection once, except the one given.
void IDirectPlayImp4::Forward(ENetPeer* except, const std::vector<uint8_t>& packet) {
  std::vector<ENetPeer*> done;
  for (const auto& player : mPlayers) {
    if (!player || player->IsLocal || player->PlayerPeer == nullptr) continue;
    if (player->PlayerPeer == except) continue;
    // Two players on one machine share a connection. Without this check that machine would receive
    // the packet twice and, for a message to everyone, queue it twice.
    if (std::find(done.begin(), done.end(), player->PlayerPeer) != done.end()) continue;
    done.push_back(player->PlayerPeer);
    SendTo(player->PlayerPeer, packet);
  }
}

// Copies field by field and leaves dwSize alone. For the name and password only the pointers are
// kept, not the texts. A null description changes nothing and still returns 0.
HRESULT IDirectPlayImp4::SetSessionDesc(DPSESSIONDESC2* description, DWORD) {
  if (description == nullptr) return 0;
  mDescription.dwFlags = description->dwFlags;
  mDescription.guidInstance = description->guidInstance;
  mDescription.guidApplication = description->guidApplication;
  mDescription.dwMaxPlayers = description->dwMaxPlayers;
  mDescription.dwCurrentPlayers = description->dwCurrentPlayers;
  mDescription.lpszSessionNameA = description->lpszSessionNameA;
  mDescription.lpszPasswordA = description->lpszPasswordA;
  mDescription.dwReserved1 = description->dwReserved1;
  mDescription.dwReserved2 = description->dwReserved2;
  mDescription.dwUser1 = description->dwUser1;
  mDescription.dwUser2 = description->dwUser2;
  mDescription.dwUser3 = description->dwUser3;
  mDescription.dwUser4 = description->dwUser4;
  RefreshReplyNumbers();
  return 0;
}

// Only the numbers are mirrored here; the session name in the reply is set by Open when it creates
// a session.
void IDirectPlayImp4::RefreshReplyNumbers() {
  mReply.flags = mDescription.dwFlags;
  mReply.user[0] = mDescription.dwUser1;
  mReply.user[1] = mDescription.dwUser2;
  mReply.user[2] = mDescription.dwUser3;
  mReply.user[3] = mDescription.dwUser4;
  mReply.maxPlayers = mDescription.dwMaxPlayers;
  mReply.currentPlayers = mDescription.dwCurrentPlayers;
}

// Either creates the ENet host that others join, or connects to one and blocks until the join
// request is answered. Leftover messages and discovery results are dropped first in both cases.
HRESULT IDirectPlayImp4::Open(DPSESSIONDESC2* description, DWORD flags) {
  if (description == nullptr) return -1;
  KW_assert(!(description->dwFlags & DPSESSION_MIGRATEHOST));
  SetSessionDesc(description, 0);
  mCurrent.reset();
  mQueue.clear();
  ClearDiscovery();
  if (flags & DPOPEN_CREATE) {
    KW_assert(flags & DPOPEN_RETURNSTATUS);
    const char* name = description->lpszSessionNameA ? description->lpszSessionNameA : "";
    const char* password = description->lpszPasswordA ? description->lpszPasswordA : "";
    KW_assert(::strlen(name) < ENET_STRING_LEN);
    KW_assert(::strlen(password) < ENET_STRING_LEN);
    // The name is cut so that a terminator still fits in ENET_STRING_LEN.
    mReply.sessionName.assign(name, std::min(std::strlen(name), ENET_STRING_LEN - 1));
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    if (mNamedHost && mHostName[0] != '\0') enet_address_set_host(&address, mHostName);
    address.port = gServerPort;
    if (mNamedPort) {
      const long port = std::strtol(mPortText, nullptr, 10);
      // strtol gives 0 for text that is no number, so "abc" and "0" keep gServerPort, as does
      // "70000", which is beyond 16 bits; "26000" is taken.
      if (port > 0 && port <= 65535) address.port = static_cast<uint16_t>(port);
    }
    KW_assert(!mOurHost);
    // One peer for each possible player, a single channel, and 0 for no bandwidth limit in either
    // direction.
    if (mOurHost == nullptr) mOurHost = enet_host_create(&address, ENET_MAX_PLAYERS, 1, 0, 0);
    if (mOurHost == nullptr) {
      std::fprintf(stderr, "Error creating Enet host\n");
      return -1;
    }
    // These two limits bound what a peer can make this machine buffer: the size of one packet, and
    // the total a peer may have waiting for delivery.
    mOurHost->maximumPacketSize = BIG_ENOUGH;
    mOurHost->maximumWaitingData = 64 * BIG_ENOUGH;
    // Failing to open the discovery socket does not fail the session; the ENet host is already
    // running and can be reached by its address.
    if (!OpenEnumerationSocket(gEnumerationTargetPort))
      std::fprintf(stderr, "Failed to create server enumeration socket\n");
    mIsHost = true;
    return 0;
  }
  KW_assert(flags & DPOPEN_JOIN);
  // A joiner needs just one outgoing connection, so its host has no fixed address and room for one
  // peer. A host left by an earlier failed join is used again.
  if (mOurHost == nullptr) mOurHost = enet_host_create(nullptr, 1, 1, 0, 0);
  if (mOurHost == nullptr) {
    std::fprintf(stderr, "Error creating Enet client\n");
    return -1;
  }
  mOurHost->maximumPacketSize = BIG_ENOUGH;
  mOurHost->maximumWaitingData = 64 * BIG_ENOUGH;
  ENetAddress address{};
  // The instance GUID carries the address: bytes 0 to 3 are the ENet host address and bytes 4 and
  // 5 the port, both copied as they lie in memory.
  std::memcpy(&address.host, &description->guidInstance, 4);
  std::memcpy(&address.port, reinterpret_cast<const uint8_t*>(&description->guidInstance) + 4, 2);
  KW_assert(!mOurPeer);
  if (mOurPeer == nullptr) mOurPeer = enet_host_connect(mOurHost, &address, 1, 0);
  if (mOurPeer == nullptr) {
    std::fprintf(stderr, "Connection to server failed in Enet\n");
    return -1;
  }
  ENetEvent event{};
  const int served = enet_host_service(mOurHost, &event, 5000);
  if (served <= 0 || event.type != ENET_EVENT_TYPE_CONNECT) {
    if (served <= 0)
      std::fprintf(stderr, "Connection to server failed in Enet () - %d\n", served);
    else
      std::fprintf(stderr, "Connection to server failed in Enet () - unexpected event came: %d\n",
                   static_cast<int>(event.type));
    // A received packet belongs to the receiver, so it must be freed even though the join is given
    // up.
    if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    enet_peer_reset(mOurPeer);
    mOurPeer = nullptr;
    return -1;
  }
  mIsHost = false;
  // Cleared before the request goes out, because the loop below ends as soon as the flag is set.
  mAccepted = false;
  SendTo(mOurPeer, JoinRequestPacket());
  // A host that never answers would hold this machine for ever: the wait is bounded.
  const DWORD start = GetTickCount();
  // Tick reaches HandlePacket, which sets mAccepted, or HandleDisconnect, which clears mOurPeer. A
  // host that has joining disabled answers by disconnecting, so a refusal ends the wait early.
  while (!mAccepted && mOurPeer != nullptr) {
    Tick();
    if (mAccepted || mOurPeer == nullptr) break;
    if (GetTickCount() - start > gAnswerWaitMs) {
      std::fprintf(stderr, "The host did not answer the join request\n");
      enet_peer_reset(mOurPeer);
      mOurPeer = nullptr;
      break;
    }
    giveOSTime(5);
  }
  // The connection can be lost in the same Tick that brought the acceptance, so both are checked.
  return mAccepted && mOurPeer != nullptr ? 0 : -1;
}

// The host settles a new player alone and announces it. A joiner enters the player provisionally,
// asks the host for a slot and blocks until the answer, a lost connection or the time limit.
HRESULT IDirectPlayImp4::CreatePlayer(DPID* player, DPNAME* name, HANDLE event, void* data,
                                      DWORD size, DWORD flags) {
  KW_assert(!data);
  KW_assert(!size);
  KW_assert(!flags);
  // Only the host can judge the limits; a joiner's request meets the same test in HandlePacket.
  if (mIsHost && ((mDescription.dwFlags & DPSESSION_NEWPLAYERSDISABLED) ||
                  mDescription.dwCurrentPlayers >= mDescription.dwMaxPlayers))
    return -1;
  const int slot = TakeSlot();
  if (slot < 0) return -1;
  auto made = std::make_unique<PlayerData>();
  made->flags = flags;
  // Until the host has answered, a joiner's player has an id no slot gives.
  made->id = mIsHost ? SessionId(static_cast<uint32_t>(slot)) : kProvisionalIds + mNextId++;
  if (name != nullptr) {
    made->name.lpszShortNameA = CopyText(name->lpszShortNameA);
    made->name.lpszLongNameA = CopyText(name->lpszLongNameA);
  }
  made->event = event;
  // The waiting mark is what the creation answer looks for, so it has to be in the table before
  // the request is sent.
  made->ServerIndex = mIsHost ? static_cast<uint32_t>(slot) : kWaitingIndex;
  made->IsLocal = true;
  // Moving the unique_ptr does not move the object, so this reference stays good while the player
  // is in the table.
  PlayerData& created = *made;
  mPlayers[slot] = std::move(made);
  if (player != nullptr) *player = created.id;
  if (mIsHost) {
    const std::vector<uint8_t> announce = CreatePlayerPacket(
        created.name.lpszShortNameA, created.name.lpszLongNameA, created.flags, slot);
    for (const auto& other : mPlayers) {
      if (!other || other->IsLocal) continue;
      KW_assert(other->PlayerPeer);
      SendTo(other->PlayerPeer, announce);
    }
    // The count goes up before the message is queued, because the message reports the new total.
    CountPlayer(1);
    QueueCreateMessage(created);
    return 0;
  }
  SendTo(mOurPeer, CreatePlayerPacket(created.name.lpszShortNameA, created.name.lpszLongNameA,
                                      created.flags, kWaitingIndex));
  const DWORD start = GetTickCount();
  // The answer handler replaces the waiting mark with a slot or with kRefusedIndex, so a refusal
  // ends the loop without using up the time limit.
  while (mOurPeer != nullptr && created.ServerIndex == kWaitingIndex &&
         GetTickCount() - start <= gAnswerWaitMs) {
    Tick();
    if (created.ServerIndex == kWaitingIndex) giveOSTime(5);
  }
  // This one range test catches both the refusal and a time-out, since neither mark is a valid
  // slot.
  if (mOurPeer == nullptr || created.ServerIndex >= static_cast<uint32_t>(ENET_MAX_PLAYERS)) {
    // Never announced nor counted: it goes without a trace.
    FreeSlot(slot);
    return -1;
  }
  // The id given out provisionally is replaced by the one all machines share: host slot 3 gives id
  // 4.
  created.id = SessionId(created.ServerIndex);
  if (player != nullptr) *player = created.id;
  CountPlayer(1);
  QueueCreateMessage(created);
  return 0;
}

// The order matters: the packet and the messages need the player's data, which FreeSlot destroys.
// The host tells every remote machine, a joiner tells only the host. A negative or empty slot
// returns -1, so a failed FindSlot can be passed straight in.
int IDirectPlayImp4::DestroyPlayerAt(int slot, bool announce) {
  if (slot < 0 || !mPlayers[slot]) return -1;
  PlayerData& player = *mPlayers[slot];
  if (announce) {
    const std::vector<uint8_t> packet = DestroyPlayerPacket(player.ServerIndex);
    if (mIsHost)
      Forward(nullptr, packet);
    else
      SendTo(mOurPeer, packet);
  }
  QueueDestroyMessage(player);
  FreeSlot(slot);
  CountPlayer(-1);
  return 0;
}

HRESULT IDirectPlayImp4::DestroyPlayer(DPID player) {
  return DestroyPlayerAt(FindSlot(player), true);
}

HRESULT IDirectPlayImp4::EnumPlayers(GUID* instance, LPDPENUMPLAYERSCALLBACK2 callback,
                                     void* context, DWORD flags) {
  KW_assert((flags & DPENUMPLAYERS_SESSION) == 0);
  KW_assert(!instance);
  if (callback == nullptr) return 0;
  const bool local = flags & DPENUMPLAYERS_LOCAL;
  const bool remote = flags & DPENUMPLAYERS_REMOTE;
  // No player is both local and remote, so asking for both finds nobody; with neither flag
  // everyone is listed.
  if (local && remote) return 0;
  for (const auto& player : mPlayers) {
    if (!player) continue;
    if (local && !player->IsLocal) continue;
    if (remote && player->IsLocal) continue;
    // The callback gets the player's own name record, not a copy, and its result does not stop the
    // listing.
    callback(player->id, DPPLAYERTYPE_PLAYER, &player->name, player->flags, context);
  }
  return 0;
}

// Recipient 0 means everyone but the sender. Local recipients are served straight from the queue,
// and remote ones get packets that carry host slot numbers, since local slots can differ between
// machines.
HRESULT IDirectPlayImp4::Send(DPID from, DPID to, DWORD flags, void* data, DWORD size) {
  KW_assert(flags & DPSEND_GUARANTEED);
  if (size > kMaxMessageData) {
    std::fprintf(stderr, "Message of %u bytes is larger than a packet\n", size);
    return -1;
  }
  const int fromSlot = FindSlot(from);
  if (to != 0) {
    const int toSlot = FindSlot(to);
    // An unknown sender or recipient is not reported as an error: the message is dropped and the
    // call returns 0.
    if (fromSlot < 0 || toSlot < 0) return 0;
    PlayerData& recipient = *mPlayers[toSlot];
    if (recipient.IsLocal) {
      Queue(toSlot, static_cast<uint32_t>(fromSlot), data, size);
      return 0;
    }
    const std::vector<uint8_t> packet =
        MessagePacket(mPlayers[fromSlot]->ServerIndex, recipient.ServerIndex, data, size);
    // A joiner is connected to the host alone, so a message for another joiner goes there and is
    // relayed by HandlePacket.
    if (!mIsHost) return SendTo(mOurPeer, packet) ? 0 : -1;
    KW_assert(recipient.PlayerPeer);
    SendTo(recipient.PlayerPeer, packet);
    return 0;
  }
  if (fromSlot < 0) return 0;
  bool tellHost = false;
  for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot) {
    if (slot == fromSlot || !mPlayers[slot]) continue;
    PlayerData& other = *mPlayers[slot];
    if (other.IsLocal) {
      Queue(slot, static_cast<uint32_t>(fromSlot), data, size);
    } else if (mIsHost) {
      SendTo(other.PlayerPeer,
             MessagePacket(mPlayers[fromSlot]->ServerIndex, other.ServerIndex, data, size));
    } else {
      // However many remote players there are, a joiner sends one packet to everyone after the
      // loop. The host spreads it, so sending inside the loop would deliver duplicates.
      tellHost = true;
    }
  }
  if (tellHost && !SendTo(mOurPeer, MessagePacket(mPlayers[fromSlot]->ServerIndex, kAllPlayersIndex,
                                                  data, size)))
    return -1;
  return 0;
}

// Discovery runs on every call, ENet only when the gap has passed. The waiting loops in Open and
// CreatePlayer depend on this method to bring their answers in.
void IDirectPlayImp4::Tick() {
  if (mOurHost == nullptr) {
    ServiceDiscovery();
    return;
  }
  const DWORD now = GetTickCount();
  // mServiced lets the first service through whatever the clock shows. The unsigned difference
  // survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms, still within the gap.
  if (mServiced && now - mLastService < kServiceGapMs) {
    ServiceDiscovery();
    return;
  }
  mServiced = true;
  mLastService = now;
  ++mServices;
  ServiceEnet();
  ServiceDiscovery();
}

// Handles events without waiting until ENet has none left, so one call can deal with many packets.
void IDirectPlayImp4::ServiceEnet() {
  ENetEvent event{};
  for (;;) {
    if (mOurHost == nullptr) return;
    const int served = enet_host_service(mOurHost, &event, 0);
    if (served < 0) {
      std::fprintf(stderr, "Error %d in enet_host_service()\n", served);
      return;
    }
    if (served == 0) return;
    switch (event.type) {
      case ENET_EVENT_TYPE_RECEIVE:
        if (event.channelID != 0)
          std::fprintf(stderr, "Dropped a packet on channel %u\n", event.channelID);
        else
          HandlePacket(event.peer, event.packet->data, event.packet->dataLength);
        // The packet's bytes end here, so HandlePacket must copy whatever it keeps, as Queue does.
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT: HandleDisconnect(event.peer); break;
      default: break;  // a connection: its join request follows
    }
  }
}

void IDirectPlayImp4::HandleDisconnect(ENetPeer* peer) {
  if (!mIsHost) {
    if (peer != mOurPeer) return;
    // Cleared first, so that the waiting loops stop and later sends fail cleanly in SendTo.
    mOurPeer = nullptr;
    // Remote players can no longer be reached and are removed without an announcement. Local ones
    // stay, as they are the recipients of the removal messages and of the session-lost message
    // that follows.
    for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot)
      if (mPlayers[slot] && !mPlayers[slot]->IsLocal) DestroyPlayerAt(slot, false);
    QueueSessionLost();
    return;
  }
  // One connection may carry several players, so the search goes on after the first match.
  for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot) {
    if (!mPlayers[slot] || mPlayers[slot]->IsLocal || mPlayers[slot]->PlayerPeer != peer) continue;
    // With the peer cleared, Forward passes over this entry when the removal is announced.
    mPlayers[slot]->PlayerPeer = nullptr;
    DestroyPlayerAt(slot, true);
  }
}

// ReadPacket returns null on success and otherwise the reason, which is logged before the packet
// is dropped. The same packet kind can mean different things on the two sides: a player creation
// is a request to the host but an announcement to a joiner.
void IDirectPlayImp4::HandlePacket(ENetPeer* from, const uint8_t* bytes, size_t size) {
  Packet packet;
  if (const char* why = ReadPacket(bytes, size, packet)) {
    std::fprintf(stderr, "%s\n", why);
    return;
  }
  // A joiner hears only its host; the host checks that a joiner speaks for its own players.
  const bool fromHost = !mIsHost && from == mOurPeer;
  if (!mIsHost && !fromHost) return;
  switch (packet.kind) {
    case PacketKind::kMessage: {
      const int sender = FindServerIndex(packet.from);
      if (sender < 0) return;
      // The host's own players have no peer, so a packet claiming to come from one of them is
      // dropped here as well.
      if (mIsHost && mPlayers[sender]->PlayerPeer != from) {
        std::fprintf(stderr, "Dropped a message sent in another machine's name\n");
        return;
      }
      const uint32_t senderSlot = static_cast<uint32_t>(sender);
      if (packet.to == kAllPlayersIndex) {
        QueueToLocals(senderSlot, packet.data, packet.length);
        // The machine that sent it is left out, because Send has already queued the message for
        // its other local players.
        if (mIsHost)
          Forward(from, MessagePacket(packet.from, kAllPlayersIndex, packet.data, packet.length));
        return;
      }
      const int recipient = FindServerIndex(packet.to);
      if (recipient < 0) return;
      if (mPlayers[recipient]->IsLocal) {
        Queue(recipient, senderSlot, packet.data, packet.length);
      } else if (mIsHost) {
        KW_assert(mPlayers[recipient]->PlayerPeer);
        // The received bytes can go on unchanged, since host slot numbers mean the same on every
        // machine.
        SendTo(mPlayers[recipient]->PlayerPeer, std::vector<uint8_t>(bytes, bytes + size));
      }
      return;
    }
    case PacketKind::kJoinRequest:
      if (!mIsHost) return;
      if (mDescription.dwFlags & DPSESSION_JOINDISABLED) {
        enet_peer_disconnect(from, 0);
        return;
      }
      // The newcomer gets its acceptance first and then one announcement for each player already
      // present, the host's own included.
      SendTo(from, JoinAcceptedPacket());
      for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot) {
        if (!mPlayers[slot]) continue;
        const PlayerData& player = *mPlayers[slot];
        SendTo(from, CreatePlayerPacket(player.name.lpszShortNameA, player.name.lpszLongNameA,
                                        player.flags, player.ServerIndex));
      }
      return;
    case PacketKind::kJoinAccepted:
      if (!mIsHost) mAccepted = true;
      return;
    case PacketKind::kCreatePlayer: {
      if (mIsHost && ((mDescription.dwFlags & DPSESSION_NEWPLAYERSDISABLED) ||
                      mDescription.dwCurrentPlayers >= mDescription.dwMaxPlayers)) {
        SendTo(from, CreationAnswerPacket(false, kWaitingIndex));
        return;
      }
      // A joiner takes announcements of slots that exist on the host and are new here.
      if (!mIsHost && (packet.serverIndex >= static_cast<uint32_t>(ENET_MAX_PLAYERS) ||
                       FindServerIndex(packet.serverIndex) >= 0)) {
        std::fprintf(stderr, "Dropped an announcement of player slot %u\n", packet.serverIndex);
        return;
      }
      // On a joiner this local slot may differ from the announced one; ServerIndex keeps the
      // host's number and the id is derived from that.
      const int slot = TakeSlot();
      if (slot < 0) {
        if (mIsHost) SendTo(from, CreationAnswerPacket(false, kWaitingIndex));
        return;
      }
      auto made = std::make_unique<PlayerData>();
      made->id = SessionId(mIsHost ? static_cast<uint32_t>(slot) : packet.serverIndex);
      made->name.lpszShortNameA =
          packet.shortName.empty() ? nullptr : CopyText(packet.shortName.c_str());
      made->name.lpszLongNameA =
          packet.longName.empty() ? nullptr : CopyText(packet.longName.c_str());
      made->flags = packet.flags;
      made->ServerIndex = packet.serverIndex;
      made->IsLocal = false;
      PlayerData& created = *made;
      mPlayers[slot] = std::move(made);
      if (mIsHost) {
        created.PlayerPeer = from;
        // The request carried only the waiting mark, so the host puts in the slot it has just
        // chosen.
        created.ServerIndex = static_cast<uint32_t>(slot);
        // The answer must go out before the announcements. If the asking machine already has a
        // player, the loop below reaches it too; knowing its slot by then, it drops the
        // announcement. The other way round it would enter its own player as a remote one, and the
        // answer would then count as a refusal.
        SendTo(from, CreationAnswerPacket(true, static_cast<uint32_t>(slot)));
        const std::vector<uint8_t> announce = CreatePlayerPacket(
            created.name.lpszShortNameA, created.name.lpszLongNameA, created.flags, slot);
        for (int other = 0; other < ENET_MAX_PLAYERS; ++other) {
          if (other == slot || !mPlayers[other] || mPlayers[other]->IsLocal) continue;
          SendTo(mPlayers[other]->PlayerPeer, announce);
        }
      }
      CountPlayer(1);
      QueueCreateMessage(created);
      return;
    }
    case PacketKind::kCreationAnswer: {
      if (mIsHost) return;
      // CreatePlayer blocks until its player is settled, and the waiting mark leads back to that
      // player.
      const int waiting = FindServerIndex(kWaitingIndex);
      KW_assert(waiting >= 0);
      if (waiting < 0) return;
      // An answer naming no slot of the host's table is taken as a refusal.
      const bool usable = packet.accepted &&
                          packet.serverIndex < static_cast<uint32_t>(ENET_MAX_PLAYERS) &&
                          FindServerIndex(packet.serverIndex) < 0;
      // CreatePlayer watches this field, so the write is what ends its wait.
      mPlayers[waiting]->ServerIndex = usable ? packet.serverIndex : kRefusedIndex;
      return;
    }
    case PacketKind::kDestroyPlayer: {
      const int slot = FindServerIndex(packet.serverIndex);
      // The range test keeps a packet that carries the waiting mark from removing a local player
      // still awaiting its slot.
      if (slot < 0 || packet.serverIndex >= static_cast<uint32_t>(ENET_MAX_PLAYERS)) return;
      if (mIsHost && mPlayers[slot]->PlayerPeer != from) {
        std::fprintf(stderr, "Dropped a removal of another machine's player\n");
        return;
      }
      // The host passes the removal on to every remote machine; the one that asked has already
      // removed the player and ignores it. A joiner only updates its own table, or the news would
      // go back to the host.
      DestroyPlayerAt(slot, mIsHost);
      return;
    }
  }
}

// Delivers the oldest message that fits the filters. Messages that do not match stay in place,
// while those whose sender or recipient has gone are erased on the way.
HRESULT IDirectPlayImp4::Receive(DPID* from, DPID* to, DWORD flags, void* data, DWORD* size) {
  Tick();
  // Ends the life of the previous message, and with it the name pointers that message handed out.
  mCurrent.reset();
  const auto live = [this](const PendingMessage& message) {
    const bool sender = message.senderSlot == 0xFFFFFFFFu ||
                        (message.senderSlot < static_cast<uint32_t>(ENET_MAX_PLAYERS) &&
                         mPlayers[message.senderSlot]);
    return sender && message.recipientSlot < static_cast<uint32_t>(ENET_MAX_PLAYERS) &&
           mPlayers[message.recipientSlot];
  };
  const bool all = flags & DPRECEIVE_ALL;
  auto it = mQueue.begin();
  while (it != mQueue.end()) {
    PendingMessage& message = **it;
    if (!live(message)) {
      it = mQueue.erase(it);
      continue;
    }
    bool matches = true;
    if (!all && (flags & DPRECEIVE_TOPLAYER) && to != nullptr)
      matches = mPlayers[message.recipientSlot]->id == *to;
    // A system message has no sending player, so it never passes this filter.
    if (matches && !all && (flags & DPRECEIVE_FROMPLAYER) && from != nullptr)
      matches = message.senderSlot != 0xFFFFFFFFu && mPlayers[message.senderSlot]->id == *from;
    if (matches) break;
    ++it;
  }
  if (it == mQueue.end()) return DPERR_NOMESSAGES;
  PendingMessage& message = **it;
  if (size == nullptr) return DPERR_INVALIDPARAM;
  // The message stays queued, so a caller may first ask for the size: a 20-byte message with room
  // for 8 sets *size to 20, and a second call with enough room gets it.
  if (*size < message.data.size() || data == nullptr) {
    *size = static_cast<DWORD>(message.data.size());
    return DPERR_BUFFERTOOSMALL;
  }
  if (from != nullptr)
    *from = message.senderSlot == 0xFFFFFFFFu ? DPID_SYSMSG : mPlayers[message.senderSlot]->id;
  if (to != nullptr) *to = mPlayers[message.recipientSlot]->id;
  *size = static_cast<DWORD>(message.data.size());
  if (!message.data.empty()) std::memcpy(data, message.data.data(), message.data.size());
  if (!(flags & DPRECEIVE_PEEK)) {
    // The copied bytes of a system message may hold pointers into its texts, so the message is
    // kept alive until the next Receive, Open or Close. A peeked message stays in the queue
    // instead.
    mCurrent = std::move(*it);
    mQueue.erase(it);
  }
  return 0;
}

// Empties the session without queueing or announcing any removals, and leaves the object ready for
// another Open.
HRESULT IDirectPlayImp4::Close() {
  mCurrent.reset();
  mQueue.clear();
  ClearDiscovery();
  // Only occupied slots are given back; returning the others as well would list them twice and
  // hand one slot to two players.
  for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot)
    if (mPlayers[slot]) {
      mPlayers[slot].reset();
      mFreeSlots.push_back(slot);
    }
  mDescription.dwCurrentPlayers = 0;
  mReply.currentPlayers = 0;
  // Only a joiner has mOurPeer. It serves ENet for up to 3 s so that the disconnect can reach the
  // host and be confirmed, freeing any packets that still arrive.
  if (mOurHost != nullptr && mOurPeer != nullptr) {
    enet_peer_disconnect(mOurPeer, 0);
    bool confirmed = false;
    const DWORD start = GetTickCount();
    ENetEvent event{};
    while (!confirmed && GetTickCount() - start < 3000) {
      const int served = enet_host_service(mOurHost, &event, 20);
      if (served < 0) break;
      if (served == 0) continue;
      if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) confirmed = true;
    }
    if (!confirmed) enet_peer_reset(mOurPeer);
  }
  // The peer lives in memory owned by the ENet host, so the pointer must not outlast the
  // destruction that follows.
  mOurPeer = nullptr;
  if (mOurHost != nullptr) enet_host_destroy(mOurHost);
  mOurHost = nullptr;
  mIsHost = false;
  mAccepted = false;
  return 0;
}

}  // namespace Kestrel
