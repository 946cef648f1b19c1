#pragma once
// The three bases of objects that receive events by id, and the two registries that find them.
// CIdentity: registered when its type says so (leaders, historical events, technologies and
// objects of creator numbers). CVXStaticObject: fixed ids, never registered. CVXDynamicObject:
// always registered in the dynamic-object registry.
#include <array>
#include <cstdint>

#include "core/HashTable.h"
#include "core/IdIndex.h"
#include "core/VXID.h"

class CVXEvent;

// Both registries have 8,191 buckets (a prime, not 8,192).
constexpr uint32_t IDENTITY_BUCKETS = 8191;

class CIdentity {
 public:
  CIdentity() = default;
  explicit CIdentity(const CVXID& id);
  virtual ~CIdentity();
  CIdentity(const CIdentity&) = delete;
  CIdentity& operator=(const CIdentity&) = delete;

  // Create() takes a new id from the counter; the others take the id given (the type cut to
  // 16 bits) and register it when its type is a registered one.
  virtual bool Create();
  virtual bool Create(unsigned long type, unsigned long number);
  virtual bool Create(const CVXID& id);
  // Unregisters; the id keeps its number under the type ID_DESTROYED. False when there was
  // nothing live to destroy.
  virtual bool Destroy();
  // 0: not handled.
  virtual int Update(CVXEvent* event);
  // False for objects no saved game holds (a computer player's agents): the ids a saved game
  // records leave them out, so loading and saving again writes the same ids.
  virtual bool IsSaved() const { return true; }

  const CVXID& GetID() const { return _id; }

  // Leaders, historical events, technologies and every type of a creator number (which takes in
  // ID_DESTROYED and ID_ALL).
  static bool IsRegisteredType(uint16_t type) {
    return type == ID_LEADER || type == ID_GAMEEVENT || type == ID_TECHNOLOGY ||
           type > ID_CREATOR_BASE - 1;
  }

  // Prepares the registries and the counter. With NOID it starts afresh for the player index
  // (creator number 4712 + index, counter 0); with a stored counter of this machine's creator
  // number it continues from that counter.
  static void TotalInit(const CVXID& id, int playerIndex);
  // Frees both registries (not the objects) and resets the counter to NOID.
  static void TotalCleanup();
  // A new id of this machine's creator number; shares its counter with GetUniqueDynamicID.
  static CVXID GetRandomID();
  // A new id for an object that this machine alone makes (the host's computer players): a
  // creator number and counter of their own, so that the ids every machine of a session makes
  // alike stay alike.
  static CVXID GetOwnID();
  static constexpr uint16_t kOwnCreator = ID_CREATOR_BASE + 64;
  // Fills ids[i] with (4712 + i, the highest number in use under that creator number).
  static void GetMaxID(CVXID* ids, int count);

  // Registered types from the identity registry, provinces from the map's province slots;
  // null for every other type.
  static CIdentity* GetObjectFromID(const CVXID& id);

  // The province slots belong to the map, which installs this while its provinces exist.
  using ProvinceLookup = CIdentity* (*)(uint32_t slot);
  static void SetProvinceLookup(ProvinceLookup lookup) { _pProvinceLookup = lookup; }

  static CVXID CurrentID;
  static CVXID OwnID;
  static CHashTable<CVXID, CIdentity>* _pHashTable;
  static bool _bIsInited;
  // The registry's ids indexed for the look-ups, as the dynamic objects' are: entered and
  // removed with its nodes, cleared with it.
  static const CIdIndex<CIdentity>& GetRegistryIndex() { return _index; }

 protected:
  CVXID _id;

 private:
  void Unlink();
  static CIdIndex<CIdentity> _index;

  static ProvinceLookup _pProvinceLookup;
};

class CVXStaticObject {
 public:
  CVXStaticObject() = default;
  explicit CVXStaticObject(const StaticID& id) : _id(id) {}
  virtual ~CVXStaticObject();
  CVXStaticObject(const CVXStaticObject&) = delete;
  CVXStaticObject& operator=(const CVXStaticObject&) = delete;

  virtual bool Create(const StaticID& id);
  virtual bool Destroy();
  virtual int Update(CVXEvent* event);

  const StaticID& GetID() const { return _id; }

  // Servers (any number) give the host router; countries the country of that index; null for
  // every other type, and when the owner has nothing there.
  static CVXStaticObject* GetObjectFromID(const StaticID& id);

  // The router and the country array belong to the session and the countries, which install
  // these lookups.
  using ServerLookup = CVXStaticObject* (*)();
  using CountryLookup = CVXStaticObject* (*)(uint32_t index);
  static void SetServerLookup(ServerLookup lookup) { _pServerLookup = lookup; }
  static void SetCountryLookup(CountryLookup lookup) { _pCountryLookup = lookup; }

 protected:
  StaticID _id;

 private:
  static ServerLookup _pServerLookup;
  static CountryLookup _pCountryLookup;
};

class CVXDynamicObject {
 public:
  CVXDynamicObject() = default;
  explicit CVXDynamicObject(const DynamicID& id);
  virtual ~CVXDynamicObject();
  CVXDynamicObject(const CVXDynamicObject&) = delete;
  CVXDynamicObject& operator=(const CVXDynamicObject&) = delete;

  virtual bool Create();
  virtual bool Create(const DynamicID& id);
  // Unregisters and returns to NOID; false when there was nothing live to destroy.
  virtual bool Destroy();
  virtual int Update(CVXEvent* event);

  const DynamicID& GetID() const { return _id; }

  static DynamicID GetUniqueDynamicID();
  static CVXDynamicObject* GetObjectFromID(const DynamicID& id);
  // Changes whenever an object enters or leaves the registry, or the registry is made anew:
  // while it stays, a lookup by id finds what it found before. Never 0.
  static uint32_t GetRegistryEpoch() { return _registryEpoch; }

  // Changes whenever an object of an id of the id's group enters or leaves the registry, or the
  // registry is made anew: while it stays, a lookup of the id finds what it found before. The
  // ids are spread over many groups, so an object made or gone elsewhere seldom moves it. Never
  // 0.
  static uint32_t GetIdEpoch(const CVXID& id) { return _idEpochs[IdGroup(id)]; }

  static CHashTable<DynamicID, CVXDynamicObject>* _pHashTable;
  // The registry as a whole changed: every epoch moves.
  static void NewRegistryEpoch();
  // The registry's ids indexed for the look-ups: entered and removed with its nodes, cleared
  // with it. Its ids are unique, so both find the same object.
  static const CIdIndex<CVXDynamicObject>& GetRegistryIndex() { return _index; }
  static void ClearRegistryIndex() { _index.Clear(); }

 protected:
  DynamicID _id;

 private:
  void Unlink();
  // An object of the id entered or left: the registry's epoch and the id's group's move.
  static void NewIdEpoch(const CVXID& id);
  static uint32_t _registryEpoch;
  static CIdIndex<CVXDynamicObject> _index;

  static constexpr uint32_t kIdGroups = 256;
  static uint32_t IdGroup(const CVXID& id) {
    return (id.number ^ (uint32_t{id.type} * 0x9E37u)) & (kIdGroups - 1);
  }
  static std::array<uint32_t, kIdGroups> _idEpochs;
};
