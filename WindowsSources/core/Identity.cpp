// The bases of objects found by id, and their registries.
#include "core/Identity.h"

#include "core/Debug.h"

namespace {

// Slots of the arrays that static and province lookups index; numbers beyond them name nothing.
constexpr uint32_t kProvinceSlots = 2612;
constexpr uint32_t kCountrySlots = 186;

bool IsLive(const CVXID& id) { return id != NOID && id.type != ID_DESTROYED; }

// The dynamic objects entered under the computer players' own creator number. Their agents are
// identities of that number and take an event each several times an hour: while no dynamic
// object holds such an id, the dynamic registry is not searched for one.
uint32_t gOwnCreatorDynamics = 0;

// A registered id given twice would leave two objects answering to one name.
void CheckUnused(bool taken, const CVXID& id) {
  if (taken) {
    _AssertRelease("Database Mismatch (type = %d / id %d ) already used!", id.type,
                   static_cast<int>(id.number));
  }
}

void CheckRegistry(const void* registry, const CVXID& id) {
  if (!registry) {
    _AssertRelease("No id registry for (type = %d / id %d )", id.type, static_cast<int>(id.number));
  }
}

}  // namespace

CVXID CIdentity::CurrentID;
CVXID CIdentity::OwnID;
CHashTable<CVXID, CIdentity>* CIdentity::_pHashTable = nullptr;
CIdIndex<CIdentity> CIdentity::_index;
bool CIdentity::_bIsInited = false;
CIdentity::ProvinceLookup CIdentity::_pProvinceLookup = nullptr;
CHashTable<DynamicID, CVXDynamicObject>* CVXDynamicObject::_pHashTable = nullptr;
uint32_t CVXDynamicObject::_registryEpoch = 1;
constinit std::array<uint32_t, CVXDynamicObject::kIdGroups> CVXDynamicObject::_idEpochs = [] {
  std::array<uint32_t, kIdGroups> epochs{};
  epochs.fill(1);
  return epochs;
}();
CIdIndex<CVXDynamicObject> CVXDynamicObject::_index;
CVXStaticObject::ServerLookup CVXStaticObject::_pServerLookup = nullptr;
CVXStaticObject::CountryLookup CVXStaticObject::_pCountryLookup = nullptr;

// ---- registries and the counter

void CIdentity::TotalInit(const CVXID& id, int playerIndex) {
  if (id == NOID) {
    if (_pHashTable) TotalCleanup();
    CurrentID = CVXID(static_cast<uint16_t>(ID_CREATOR_BASE + playerIndex), 0);
    OwnID = CVXID(kOwnCreator, 0);
  }
  if (!_pHashTable) {
    _pHashTable = new CHashTable<CVXID, CIdentity>(IDENTITY_BUCKETS);
    _index.Clear();
    CVXDynamicObject::_pHashTable = new CHashTable<DynamicID, CVXDynamicObject>(IDENTITY_BUCKETS);
    CVXDynamicObject::ClearRegistryIndex();
    gOwnCreatorDynamics = 0;
    CVXDynamicObject::NewRegistryEpoch();
    _bIsInited = true;
  }
  if (CurrentID.type == id.type) CurrentID.number = id.number;
}

void CIdentity::TotalCleanup() {
  delete _pHashTable;
  _pHashTable = nullptr;
  _index.Clear();
  delete CVXDynamicObject::_pHashTable;
  CVXDynamicObject::_pHashTable = nullptr;
  CVXDynamicObject::ClearRegistryIndex();
  gOwnCreatorDynamics = 0;
  CVXDynamicObject::NewRegistryEpoch();
  CurrentID = NOID;
  _bIsInited = false;
}

CVXID CIdentity::GetRandomID() {
  ++CurrentID.number;
  return CurrentID;
}

CVXID CIdentity::GetOwnID() {
  // Without the registries (no game) ids are the plain counter's, as every object's are then.
  if (_pHashTable == nullptr) return GetRandomID();
  if (OwnID.type != kOwnCreator) OwnID = CVXID(kOwnCreator, 0);
  ++OwnID.number;
  return OwnID;
}

DynamicID CVXDynamicObject::GetUniqueDynamicID() { return CIdentity::GetRandomID(); }

void CIdentity::GetMaxID(CVXID* ids, int count) {
  if (count <= 0) return;
  for (int i = 0; i < count; ++i) ids[i] = CVXID(static_cast<uint16_t>(ID_CREATOR_BASE + i), 0);
  const uint32_t first = ids[0].type;
  auto raise = [ids, count, first](const CVXID& id) {
    if (first <= id.type && id.type - first < static_cast<uint32_t>(count)) {
      CVXID& entry = ids[id.type - first];
      if (id.number > entry.number) entry.number = id.number;
    }
  };
  if (_pHashTable)
    _pHashTable->ForEach([&raise](const CIdentity* o) {
      if (o->IsSaved()) raise(o->GetID());
    });
  if (CVXDynamicObject::_pHashTable) {
    CVXDynamicObject::_pHashTable->ForEach(
        [&raise](const CVXDynamicObject* o) { raise(o->GetID()); });
  }
}

// ---- lookups

CIdentity* CIdentity::GetObjectFromID(const CVXID& id) {
  if (IsRegisteredType(id.type)) return _pHashTable ? _index.Find(id) : nullptr;
  if (id.type == ID_PROVINCE && _pProvinceLookup && id.number < kProvinceSlots) {
    return _pProvinceLookup(id.number);
  }
  return nullptr;
}

CVXStaticObject* CVXStaticObject::GetObjectFromID(const StaticID& id) {
  if (id.type == ID_SERVER) return _pServerLookup ? _pServerLookup() : nullptr;
  if (id.type == ID_COUNTRY && _pCountryLookup && id.number < kCountrySlots) {
    return _pCountryLookup(id.number);
  }
  return nullptr;
}

CVXDynamicObject* CVXDynamicObject::GetObjectFromID(const DynamicID& id) {
  if (id.type == CIdentity::kOwnCreator && gOwnCreatorDynamics == 0) return nullptr;
  return _pHashTable ? _index.Find(id) : nullptr;
}

// ---- CIdentity

CIdentity::CIdentity(const CVXID& id) { CIdentity::Create(id); }

CIdentity::~CIdentity() { CIdentity::Destroy(); }

bool CIdentity::Create() { return Create(GetRandomID()); }

bool CIdentity::Create(unsigned long type, unsigned long number) {
  return Create(CVXID(static_cast<uint16_t>(type), static_cast<uint32_t>(number)));
}

bool CIdentity::Create(const CVXID& id) {
  if (!IsRegisteredType(id.type)) {
    // Only the id changes; but an object that leaves a registered id for an unregistered one
    // must not stay behind in the registry.
    Unlink();
    _id = id;
    return true;
  }
  CheckUnused(GetObjectFromID(id) != nullptr, id);
  CheckRegistry(_pHashTable, id);
  if (IsLive(_id)) Destroy();
  Unlink();
  _id = id;
  _pHashTable->Add(this);
  _index.Insert(_id, this);
  return true;
}

bool CIdentity::Destroy() {
  if (!IsRegisteredType(_id.type)) {
    _id.type = ID_DESTROYED;
    return true;
  }
  if (!_pHashTable) return false;
  Unlink();
  if (!IsLive(_id)) return false;
  _id.type = ID_DESTROYED;
  return true;
}

// Removes this object's own node, if any: by pointer, since after a cleanup another object may
// hold the same id, and even for an object registered under the destroyed type (an id read from
// a file may carry it), whose node must not outlive it.
void CIdentity::Unlink() {
  if (_pHashTable && IsRegisteredType(_id.type) && _pHashTable->RemoveItem(this))
    _index.Erase(_id, this);
}

int CIdentity::Update(CVXEvent*) { return 0; }

// ---- CVXStaticObject

CVXStaticObject::~CVXStaticObject() { _id = NOID; }

bool CVXStaticObject::Create(const StaticID& id) {
  _id = id;
  return true;
}

bool CVXStaticObject::Destroy() {
  _id = NOID;
  return true;
}

int CVXStaticObject::Update(CVXEvent*) { return 0; }

// ---- CVXDynamicObject

namespace {

void NextEpoch(uint32_t& epoch) {
  if (++epoch == 0) epoch = 1;
}

}  // namespace

void CVXDynamicObject::NewRegistryEpoch() {
  NextEpoch(_registryEpoch);
  for (uint32_t& epoch : _idEpochs) NextEpoch(epoch);
}

void CVXDynamicObject::NewIdEpoch(const CVXID& id) {
  NextEpoch(_registryEpoch);
  NextEpoch(_idEpochs[IdGroup(id)]);
}

CVXDynamicObject::CVXDynamicObject(const DynamicID& id) { CVXDynamicObject::Create(id); }

CVXDynamicObject::~CVXDynamicObject() { CVXDynamicObject::Destroy(); }

bool CVXDynamicObject::Create() { return Create(GetUniqueDynamicID()); }

bool CVXDynamicObject::Create(const DynamicID& id) {
  CheckUnused(_pHashTable && _pHashTable->Find(id), id);
  CheckRegistry(_pHashTable, id);
  if (IsLive(_id)) Destroy();
  Unlink();
  _id = id;
  _pHashTable->Add(this);
  _index.Insert(_id, this);
  if (_id.type == CIdentity::kOwnCreator) ++gOwnCreatorDynamics;
  NewIdEpoch(_id);
  return true;
}

bool CVXDynamicObject::Destroy() {
  if (!_pHashTable) return false;
  Unlink();
  if (!IsLive(_id)) return false;
  _id = NOID;
  return true;
}

// As for identities: an object registered under NOID or the destroyed type still leaves.
void CVXDynamicObject::Unlink() {
  if (_pHashTable && _pHashTable->RemoveItem(this)) {
    if (_index.Erase(_id, this) && _id.type == CIdentity::kOwnCreator) --gOwnCreatorDynamics;
    NewIdEpoch(_id);
  }
}

int CVXDynamicObject::Update(CVXEvent*) { return 0; }
