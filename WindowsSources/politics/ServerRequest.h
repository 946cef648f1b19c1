#pragma once
// What the host's politics servers share in reading a request: its data block, only when the
// event holds one of that size, and the id of a country.
#include "core/VXID.h"
#include "session/event.h"

namespace ServerRequest {

template <class Data>
const Data* Block(CVXEvent* event) {
  if (event->pData == nullptr || event->GetDataSize() < static_cast<int>(sizeof(Data)))
    return nullptr;
  return reinterpret_cast<const Data*>(event->pData);
}

inline CVXID CountryID(int country) { return CVXID(ID_COUNTRY, static_cast<uint32_t>(country)); }

}  // namespace ServerRequest
