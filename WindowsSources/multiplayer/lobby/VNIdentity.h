#pragma once
// The ids of lobby objects and the process-wide registry that finds the object of an id: every
// object that lobby calls are addressed to derives from CVNIdentity, first among its bases.
#include <cstdint>

#include "core/HashTable.h"
#include "multiplayer/lobby/Mutex.h"

struct VNCID {
  uint32_t creator = 0;  // the machine or server that made the id
  uint32_t counter = 0;  // a running number within it

  bool operator==(const VNCID&) const = default;
  uint32_t GetHashValue(uint32_t buckets) const { return ((creator << 16) + counter) % buckets; }
};
static_assert(sizeof(VNCID) == 8);

inline constexpr VNCID VNNOID{0, 0};

class CVNIdentity {
 public:
  static constexpr uint32_t kBuckets = 8191;

  CVNIdentity() = default;
  virtual ~CVNIdentity();
  CVNIdentity(const CVNIdentity&) = delete;
  CVNIdentity& operator=(const CVNIdentity&) = delete;

  // Each gives the object its id and registers it (an earlier id is withdrawn first); true.
  virtual bool Create();  // a new id of this machine
  virtual bool Create(unsigned int creator, unsigned int counter);
  virtual bool Create(VNCID id);
  // Takes the object out of the registry; its id becomes the null id. Whether it was there.
  virtual bool Destroy();

  const VNCID& GetID() const { return _id; }
  bool IsCreated() const { return !(_id == VNNOID); }

  static void TotalInit(VNCID base);
  static void TotalCleanup();
  static CVNIdentity* GetObjectFromID(const VNCID& id);
  static VNCID GetUniqueID();
  static void UpdateCurrentID(const VNCID& id);
  // Objects registered now (0 without a registry).
  static uint32_t RegisteredCount();

 protected:
  // An identity that only names an object on the far side of a connection: it carries the id
  // and is never registered, so no call received here reaches it.
  explicit CVNIdentity(const VNCID& name) : _id(name) {}

 private:
  // The rule of Create: an id of this machine above the running counter moves the counter up.
  static void MoveCurrentPast(const VNCID& id);

  VNCID _id;

  static VNCID _CurrentID;
  static CHashTable<VNCID, CVNIdentity>* _pHashTable;
  static Mutex _mutex;
};
