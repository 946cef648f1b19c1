// The lobby objects' registry.
#include "multiplayer/lobby/VNIdentity.h"

#include <mutex>

// Hands out ids and keeps one process-wide table from id to object. TotalInit makes the table and
// sets where the counter starts; Create then enters an object, and Destroy, which the destructor
// also runs, takes it out. One mutex guards both the table and the counter.
VNCID CVNIdentity::_CurrentID;
CHashTable<VNCID, CVNIdentity>* CVNIdentity::_pHashTable = nullptr;
Mutex CVNIdentity::_mutex("CVNIdentity Mutex");

CVNIdentity::~CVNIdentity() { Destroy(); }

bool CVNIdentity::Create() { return Create(GetUniqueID()); }

bool CVNIdentity::Create(unsigned int creator, unsigned int counter) {
  return Create(VNCID{creator, counter});
}

bool CVNIdentity::Create(VNCID id) {
  if (IsCreated()) Destroy();
  _id = id;
  // Locked only now, because Destroy above takes the same mutex itself.
  std::lock_guard<Mutex> lock(_mutex);
  if (_pHashTable != nullptr && IsCreated()) _pHashTable->Add(this);
  MoveCurrentPast(id);
  return true;
}

bool CVNIdentity::Destroy() {
  bool found = false;
  {
    std::lock_guard<Mutex> lock(_mutex);
    // This very object's node: clients of one process may share an id.
    if (_pHashTable != nullptr && IsCreated()) found = _pHashTable->RemoveItem(this);
  }
  _id = VNNOID;
  return found;
}

void CVNIdentity::TotalInit(VNCID base) {
  std::lock_guard<Mutex> lock(_mutex);
  _CurrentID = base;
  delete _pHashTable;  // a registry made before frees its chains; the objects stay
  _pHashTable = new CHashTable<VNCID, CVNIdentity>(kBuckets);
}

void CVNIdentity::TotalCleanup() {
  std::lock_guard<Mutex> lock(_mutex);
  delete _pHashTable;
  _pHashTable = nullptr;
}

CVNIdentity* CVNIdentity::GetObjectFromID(const VNCID& id) {
  std::lock_guard<Mutex> lock(_mutex);
  return _pHashTable != nullptr ? _pHashTable->Find(id) : nullptr;
}

VNCID CVNIdentity::GetUniqueID() {
  std::lock_guard<Mutex> lock(_mutex);
  // Raised before it is handed out: after TotalInit with {5, 0} the first id is {5, 1}.
  ++_CurrentID.counter;
  return _CurrentID;
}

void CVNIdentity::UpdateCurrentID(const VNCID& id) {
  std::lock_guard<Mutex> lock(_mutex);
  MoveCurrentPast(id);
}

uint32_t CVNIdentity::RegisteredCount() {
  std::lock_guard<Mutex> lock(_mutex);
  return _pHashTable != nullptr ? static_cast<uint32_t>(_pHashTable->GetCount()) : 0;
}

void CVNIdentity::MoveCurrentPast(const VNCID& id) {
  // With the counter at {5, 10}, id {5, 12} moves it to 12, so the next new id is {5, 13}; {6, 40}
  // changes nothing.
  if (id.creator == _CurrentID.creator && id.counter > _CurrentID.counter)
    _CurrentID.counter = id.counter;
}
