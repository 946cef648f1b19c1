// The DirectPlay session over real ENet connections on the loopback: joining, refusals, relays
// between joiners, removals, the receive queue, and what a peer's malformed or forged packets
// leave behind (nothing). Every test case uses ports of its own.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "../DirectXCompat/FreePorts.h"
#include "DirectXCompat/dplay/IDirectPlayImp4.h"
#include "WindowsCompat/Time.h"

using namespace Kestrel;
using namespace Windows;

namespace {

using Bytes = std::vector<uint8_t>;

// Ports of one test case, free ones: its ENet port and the discovery ports.
void UsePorts() {
  sessiontest::UseFreeSessionPorts();
  // A shared setting. A test that wants another wait must set it after calling UsePorts, which
  // would otherwise overwrite it.
  gAnswerWaitMs = 2000;
}

HRESULT OpenHost(IDirectPlayImp4& dp, DWORD maxPlayers, DWORD flags = 0) {
  DPSESSIONDESC2 description{};
  description.dwSize = 80;
  description.dwFlags = flags;
  description.dwMaxPlayers = maxPlayers;
  // The description takes a pointer to writable characters, so a string literal will not do.
  static char name[] = "test";
  description.lpszSessionNameA = name;
  return dp.Open(&description, DPOPEN_CREATE | DPOPEN_RETURNSTATUS);
}

HRESULT OpenJoiner(IDirectPlayImp4& dp, uint16_t port) {
  DPSESSIONDESC2 description{};
  description.dwSize = 80;
  // A joiner finds its host through the instance id: four bytes of address in network order, then
  // two bytes of port in the machine's own order. On a little-endian machine the bytes for port
  // 2300 (0x08FC) would be 7F 00 00 01 FC 08.
  const uint32_t loopback = htonl(0x7F000001);
  std::memcpy(&description.guidInstance, &loopback, 4);
  std::memcpy(reinterpret_cast<uint8_t*>(&description.guidInstance) + 4, &port, 2);
  return dp.Open(&description, DPOPEN_JOIN);
}

HRESULT AddPlayer(IDirectPlayImp4& dp, const char* name, DPID* id, HANDLE event = nullptr) {
  DPNAME player{16, 0, const_cast<char*>(name), nullptr};
  return dp.CreatePlayer(id, &player, event, nullptr, 0, 0);
}

// Runs work on a thread of its own while the served sessions are ticked here.
void WhileServing(const std::vector<IDirectPlayImp4*>& served, const std::function<void()>& work) {
  // Joining and creating a player wait for the host's answer, so they would time out if the host
  // were not ticked meanwhile. The session that work uses must stay out of served, or two threads
  // would use it at once.
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    // Set after work returns. A failed ASSERT inside work leaves just that lambda, so this line is
    // still reached and the loop above ends.
    done = true;
  });
  while (!done) {
    for (IDirectPlayImp4* dp : served) dp->Tick();
    giveOSTime(2);
  }
  // Results that work stored in plain variables may be read after this join.
  worker.join();
}

// Ticks the sessions for a while, so what is under way arrives.
void Settle(const std::vector<IDirectPlayImp4*>& sessions, int ms = 400) {
  const DWORD start = GetTickCount();
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
  // gives 32.
  while (GetTickCount() - start < static_cast<DWORD>(ms)) {
    for (IDirectPlayImp4* dp : sessions) dp->Tick();
    giveOSTime(2);
  }
}

int Players(const IDirectPlayImp4& dp) {
  int count = 0;
  for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot) count += dp.Player(slot) ? 1 : 0;
  return count;
}

// The application messages waiting for a player, in order (system messages skipped).
std::vector<Bytes> Messages(IDirectPlayImp4& dp, DPID to) {
  std::vector<Bytes> found;
  for (;;) {
    // Receive may write both ids and the size, so all three are set afresh on each pass. The
    // filter is on the recipient, which leaves messages for other players queued.
    DPID from = 0, recipient = to;
    uint8_t buffer[256];
    DWORD size = sizeof buffer;
    if (dp.Receive(&from, &recipient, DPRECEIVE_TOPLAYER, buffer, &size) != 0) break;
    // Sender 0 marks a system message. It is taken off the queue as well but not returned, so
    // tests also call this function just to empty a player's queue.
    if (from != 0) found.emplace_back(buffer, buffer + size);
  }
  return found;
}

// A bare ENet endpoint of the test's own, speaking bytes of its choosing.
struct RawPeer {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  std::vector<Bytes> received;
  bool disconnected = false;
  ~RawPeer() {
    // Destroying the host frees its peers too, so peer needs no release of its own.
    if (host) enet_host_destroy(host);
  }
  bool Connect(uint16_t port) {
    host = enet_host_create(nullptr, 1, 1, 0, 0);
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = port;
    // This only starts the connection. Both ends must be serviced before it is established and
    // data can pass.
    peer = enet_host_connect(host, &address, 1, 0);
    return peer != nullptr;
  }
  bool Listen(uint16_t port) {
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    // Room for four peers on one channel. peer stays null until Service sees a connection, so Send
    // must wait for that.
    host = enet_host_create(&address, 4, 1, 0, 0);
    return host != nullptr;
  }
  void Send(const Bytes& bytes) {
    // ENet copies the bytes into the packet and takes the packet over once it is queued, so
    // nothing is freed here.
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    enet_peer_send(peer, 0, packet);
    // Puts the packet on the wire now and does not leave it for the next Service call.
    enet_host_flush(host);
  }
  void Service(int ms) {
    ENetEvent event{};
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < static_cast<DWORD>(ms)) {
      while (enet_host_service(host, &event, 1) > 0) {
        // On the listening side this is where the remote end becomes known.
        if (event.type == ENET_EVENT_TYPE_CONNECT) peer = event.peer;
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) disconnected = true;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
          received.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
          // A received packet belongs to the receiver, so it is destroyed after its bytes are
          // copied.
          enet_packet_destroy(event.packet);
        }
      }
    }
  }
};

}  // namespace

TEST(DirectPlaySession, AFullHostRefusesTheNextPlayer) {
  UsePorts();
  IDirectPlayImp4 host, first, second;
  ASSERT_EQ(OpenHost(host, 2), 0);
  DPID own = 0;
  ASSERT_EQ(AddPlayer(host, "host", &own), 0);
  // -5 is a value the checks do not expect, so it shows up if the worker never stores a result.
  HRESULT joined = -5, created = -5;
  WhileServing({&host}, [&] {
    joined = OpenJoiner(first, gServerPort);
    DPID id = 0;
    created = AddPlayer(first, "first", &id);
  });
  EXPECT_EQ(joined, 0);
  EXPECT_EQ(created, 0);
  HRESULT secondJoined = -5, secondCreated = -5;
  // The session full of two players already exists here: the host's own and the first joiner's.
  WhileServing({&host, &first}, [&] {
    secondJoined = OpenJoiner(second, gServerPort);
    DPID id = 0;
    secondCreated = AddPlayer(second, "second", &id);
  });
  EXPECT_EQ(secondJoined, 0) << "the connection itself is accepted";
  // Connecting and creating a player are separate steps, and the player limit is applied in the
  // second.
  EXPECT_EQ(secondCreated, -1) << "the host answered with a refusal";
  EXPECT_EQ(Players(host), 2);
  EXPECT_EQ(host.Description().dwCurrentPlayers, 2u);
  EXPECT_EQ(Players(second), 2) << "the refused player is gone; the two announced ones stay";
}

TEST(DirectPlaySession, AClosedSessionDisconnectsJoiners) {
  UsePorts();
  IDirectPlayImp4 host, joiner;
  ASSERT_EQ(OpenHost(host, 8, DPSESSION_JOINDISABLED), 0);
  // Starts as success, so the check fails if the joiner's result is not stored.
  HRESULT joined = 0;
  WhileServing({&host}, [&] { joined = OpenJoiner(joiner, gServerPort); });
  EXPECT_EQ(joined, -1);
  EXPECT_FALSE(joiner.HasHostConnection());
}

TEST(DirectPlaySession, MessagesToAllAreRelayedOnceAndNotToTheSender) {
  UsePorts();
  IDirectPlayImp4 host, a, b;
  ASSERT_EQ(OpenHost(host, 8), 0);
  DPID hostId = 0, aId = 0, bId = 0;
  ASSERT_EQ(AddPlayer(host, "host", &hostId), 0);
  WhileServing({&host}, [&] {
    ASSERT_EQ(OpenJoiner(a, gServerPort), 0);
    ASSERT_EQ(AddPlayer(a, "a", &aId), 0);
  });
  // The joiners come one after the other, which fixes their slots: host 0, a 1, b 2. a is served
  // too, so it can take in the news of b.
  WhileServing({&host, &a}, [&] {
    ASSERT_EQ(OpenJoiner(b, gServerPort), 0);
    ASSERT_EQ(AddPlayer(b, "b", &bId), 0);
  });
  Settle({&host, &a, &b});
  ASSERT_EQ(Players(a), 3) << "a heard of b";
  uint8_t hello[5] = {'h', 'e', 'l', 'l', 'o'};
  // Recipient 0 addresses all players. a is connected to the host alone, so b can get the message
  // only if the host passes it on.
  ASSERT_EQ(a.Send(aId, 0, DPSEND_GUARANTEED, hello, 5), 0);
  Settle({&host, &a, &b});
  const Bytes expected(hello, hello + 5);
  // One element in each list also rules out a second delivery.
  EXPECT_EQ(Messages(host, hostId), std::vector<Bytes>{expected});
  EXPECT_EQ(Messages(b, bId), std::vector<Bytes>{expected});
  EXPECT_TRUE(Messages(a, aId).empty());
}

TEST(DirectPlaySession, AJoinerDestroyedOnTheHostLeavesTheOthers) {
  UsePorts();
  IDirectPlayImp4 host, a, b;
  ASSERT_EQ(OpenHost(host, 8), 0);
  DPID hostId = 0, aId = 0, bId = 0;
  ASSERT_EQ(AddPlayer(host, "host", &hostId), 0);
  WhileServing({&host}, [&] {
    ASSERT_EQ(OpenJoiner(a, gServerPort), 0);
    ASSERT_EQ(AddPlayer(a, "a", &aId), 0);
  });
  WhileServing({&host, &a}, [&] {
    ASSERT_EQ(OpenJoiner(b, gServerPort), 0);
    ASSERT_EQ(AddPlayer(b, "b", &bId), 0);
  });
  Settle({&host, &a, &b});
  // a's player is slot 1 on the host; the host's id for it is the second it made.
  ASSERT_NE(host.Player(1), nullptr);
  // Player ids are made by each session for itself, so the player is looked up in the host's own
  // table; aId belongs to a's session.
  ASSERT_EQ(host.DestroyPlayer(host.Player(1)->id), 0);
  Settle({&host, &a, &b});
  EXPECT_EQ(Players(host), 2);
  EXPECT_EQ(Players(b), 2) << "b removed the player of server index 1";
  for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot) {
    if (const PlayerData* player = b.Player(slot)) {
      // The server index is the number the sessions share, which makes it the way to recognise a's
      // player in b's table.
      EXPECT_NE(player->ServerIndex, 1u);
    }
  }
}

TEST(DirectPlaySession, ASmallBufferIsToldTheSizeAndTheMessageStays) {
  UsePorts();
  IDirectPlayImp4 host;
  ASSERT_EQ(OpenHost(host, 8), 0);
  DPID one = 0, two = 0;
  ASSERT_EQ(AddPlayer(host, "one", &one), 0);
  ASSERT_EQ(AddPlayer(host, "two", &two), 0);
  // The creation messages first.
  uint8_t sink[256];
  DWORD size = sizeof sink;
  DPID from = 0, to = 0;
  while (host.Receive(&from, &to, DPRECEIVE_ALL, sink, &size) == 0) size = sizeof sink;
  uint8_t twenty[20];
  for (int i = 0; i < 20; ++i) twenty[i] = static_cast<uint8_t>(i);
  // Both players live in this one session, so the message goes straight to its queue and no
  // waiting is needed.
  ASSERT_EQ(host.Send(one, two, DPSEND_GUARANTEED, twenty, 20), 0);
  uint8_t small[10];
  size = sizeof small;
  EXPECT_EQ(host.Receive(&from, &to, DPRECEIVE_ALL, small, &size), DPERR_BUFFERTOOSMALL);
  // size went in as 10 and comes back as the 20 bytes needed. The message stays queued, and the
  // second Receive gets it whole.
  EXPECT_EQ(size, 20u);
  uint8_t large[32];
  // size must be set to the buffer's room again, since the failed call overwrote it.
  size = sizeof large;
  ASSERT_EQ(host.Receive(&from, &to, DPRECEIVE_ALL, large, &size), 0);
  EXPECT_EQ(size, 20u);
  EXPECT_EQ(from, one);
  EXPECT_EQ(to, two);
  EXPECT_EQ(std::memcmp(large, twenty, 20), 0);
  EXPECT_EQ(host.Receive(&from, &to, DPRECEIVE_ALL, large, &size), DPERR_NOMESSAGES);
  EXPECT_EQ(host.Send(one, two, DPSEND_GUARANTEED, sink, kMaxMessageData + 1), -1)
      << "more than a packet carries";
}

TEST(DirectPlaySession, AFreedSlotIsReusedAfterTheOtherFreeOnes) {
  UsePorts();
  IDirectPlayImp4 host;
  ASSERT_EQ(OpenHost(host, 32), 0);
  DPID first = 0, next = 0;
  ASSERT_EQ(AddPlayer(host, "first", &first), 0);
  ASSERT_EQ(host.Player(0)->id, first);
  ASSERT_EQ(host.DestroyPlayer(first), 0);
  EXPECT_EQ(host.DestroyPlayer(first), -1) << "no player has that id any more";
  ASSERT_EQ(host.FreeSlots().size(), 32u);
  // Slots are taken from the front and given back at the back. With 0 taken the list ran from 1 to
  // 31; freeing 0 puts it behind 31.
  EXPECT_EQ(host.FreeSlots().front(), 1);
  EXPECT_EQ(host.FreeSlots().back(), 0);
  ASSERT_EQ(AddPlayer(host, "next", &next), 0);
  EXPECT_EQ(host.Player(0), nullptr);
  ASSERT_NE(host.Player(1), nullptr);
  EXPECT_EQ(host.Player(1)->ServerIndex, 1u);
  // Ids count on while slots are reused, so an old id does not come to mean a new player.
  EXPECT_EQ(next, first + 1);
}

TEST(DirectPlaySession, TwoTicksWithinTheGapServiceEnetOnce) {
  UsePorts();
  IDirectPlayImp4 host;
  ASSERT_EQ(OpenHost(host, 8), 0);
  host.Tick();
  host.Tick();
  // The second Tick follows at once and falls inside the gap, so it must not service ENet again. A
  // pause of 60 ms is long enough to get past the gap.
  EXPECT_EQ(host.EnetServices(), 1);
  giveOSTime(60);
  host.Tick();
  EXPECT_EQ(host.EnetServices(), 2);
}

// Bytes a joiner's machine sends to the host that must change nothing there.
TEST(DirectPlaySession, TheHostDropsMalformedAndForgedPackets) {
  UsePorts();
  IDirectPlayImp4 host;
  ASSERT_EQ(OpenHost(host, 8), 0);
  DPID hostId = 0;
  ASSERT_EQ(AddPlayer(host, "host", &hostId), 0);
  // Empties the queue of messages about the host's own player.
  Messages(host, hostId);
  RawPeer raw;
  ASSERT_TRUE(raw.Connect(gServerPort));
  // Neither end runs on a thread of its own here, so the two take turns until the connection
  // stands.
  for (int i = 0; i < 20; ++i) {
    raw.Service(5);
    host.Tick();
    giveOSTime(5);
  }
  // A proper join of the raw peer's own player first: it gets a slot of its own.
  raw.Send(JoinRequestPacket());
  raw.Send(CreatePlayerPacket("raw", nullptr, 0, kWaitingIndex));
  for (int i = 0; i < 40; ++i) {
    raw.Service(5);
    host.Tick();
  }
  ASSERT_EQ(Players(host), 2);
  ASSERT_NE(host.Player(1), nullptr);
  Messages(host, hostId);  // the creation message
  // From here the host's player has index 0 and the raw peer's has index 1. Some cases are broken
  // in form; others are well formed but speak for a player the peer does not own, or name one that
  // does not exist.
  const uint8_t data[4] = {1, 2, 3, 4};
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"kind 1", {1}},
      {"kind 9", {9, 1, 2, 3}},
      {"message cut short", {0, 1, 0, 0}},
      {"message length past the packet", {0, 1, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0}},
      {"message in the host player's name", MessagePacket(0, 0xFFFFFFFF, data, 4)},
      {"message from nobody", MessagePacket(17, 0xFFFFFFFF, data, 4)},
      {"message to nobody", MessagePacket(1, 23, data, 4)},
      {"create-player unterminated", {4, 'x', 'y'}},
      {"creation answer to the host", CreationAnswerPacket(true, 3)},
      {"destroy of the host's player", DestroyPlayerPacket(0)},
      {"destroy of an index past the table", DestroyPlayerPacket(99)},
      {"destroy cut short", {6, 0}},
  };
  for (const auto& [name, bytes] : cases) {
    // All cases go over the same connection, and the valid message after the loop needs it, so the
    // host must drop the packet and keep the peer.
    raw.Send(bytes);
    for (int i = 0; i < 10; ++i) {
      raw.Service(3);
      host.Tick();
    }
    EXPECT_EQ(Players(host), 2) << name;
    ASSERT_NE(host.Player(0), nullptr) << name;
    // The unchanged id shows that slot 0 still holds the same player and was not emptied and
    // filled again.
    EXPECT_EQ(host.Player(0)->id, hostId) << name;
    EXPECT_TRUE(Messages(host, hostId).empty()) << name;
  }
  // The raw peer's own player may still speak for itself.
  raw.Send(MessagePacket(1, 0xFFFFFFFF, data, 4));
  for (int i = 0; i < 20; ++i) {
    raw.Service(3);
    host.Tick();
  }
  EXPECT_EQ(Messages(host, hostId).size(), 1u);
  // A proper joiner still gets in.
  IDirectPlayImp4 joiner;
  HRESULT created = -5;
  WhileServing({&host}, [&] {
    ASSERT_EQ(OpenJoiner(joiner, gServerPort), 0);
    DPID id = 0;
    created = AddPlayer(joiner, "late", &id);
  });
  EXPECT_EQ(created, 0);
  EXPECT_EQ(Players(host), 3);
}

// Bytes a host sends to a joiner: announcements of impossible slots, and answers naming them.
TEST(DirectPlaySession, AJoinerTakesNoImpossibleSlotFromItsHost) {
  UsePorts();
  // Has to follow UsePorts, which sets 2000.
  gAnswerWaitMs = 3000;
  RawPeer fake;
  ASSERT_TRUE(fake.Listen(gServerPort));
  IDirectPlayImp4 joiner;
  std::atomic<HRESULT> joined{-5}, created{-5};
  std::atomic<bool> done{false};
  // The joiner blocks while it waits for answers, so it runs on this thread and the fake host is
  // worked by the main one.
  std::thread worker([&] {
    joined = OpenJoiner(joiner, gServerPort);
    if (joined == 0) {
      DPID id = 0;
      created = AddPlayer(joiner, "me", &id);
    }
    done = true;
  });
  // Each answer is sent once, even if the same request is seen again.
  bool answered = false, created_answered = false;
  while (!done) {
    fake.Service(5);
    for (const Bytes& bytes : fake.received) {
      if (bytes == JoinRequestPacket() && !answered) {
        fake.Send(JoinAcceptedPacket());
        // The acceptance is sent first and these announcements follow it, so they reach a joiner
        // that has already been let in.
        fake.Send(CreatePlayerPacket("far", nullptr, 0, 40));  // past the table
        fake.Send(CreatePlayerPacket("host", nullptr, 0, 0));
        fake.Send(CreatePlayerPacket("again", nullptr, 0, 0));  // a slot taken already
        answered = true;
      } else if (!bytes.empty() && bytes[0] == 4 && !created_answered) {
        // The answer says yes but names slot 40, so the joiner has to check the index and not just
        // the result.
        fake.Send(CreationAnswerPacket(true, 40));  // a slot no table has
        created_answered = true;
      }
    }
    // Without this the next pass would go through the same packets again.
    fake.received.clear();
  }
  worker.join();
  EXPECT_EQ(joined.load(), 0);
  EXPECT_EQ(created.load(), -1) << "an answer naming slot 40 is a refusal";
  // The joiner's own player is gone after the refusal, which leaves the host's in slot 0.
  EXPECT_EQ(Players(joiner), 1) << "only the announcement of slot 0 was taken";
}

TEST(DirectPlaySession, AHostThatNeverAnswersDoesNotHoldTheJoiner) {
  UsePorts();
  // A short wait keeps the test quick. The joiner must give up by itself, because the loop below
  // runs until it does.
  gAnswerWaitMs = 300;
  RawPeer silent;
  ASSERT_TRUE(silent.Listen(gServerPort));
  IDirectPlayImp4 joiner;
  std::atomic<HRESULT> joined{-5};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    joined = OpenJoiner(joiner, gServerPort);
    done = true;
  });
  while (!done) silent.Service(5);
  worker.join();
  EXPECT_EQ(joined.load(), -1);
  // The silent end is serviced, so ENet can connect, but it sends no acceptance. Giving up must
  // also drop that connection.
  EXPECT_FALSE(joiner.HasHostConnection());
}
