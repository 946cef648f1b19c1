// The country's convoys as every machine forms and dissolves them.
#include "WindowsCompat/Logging.h"
#include "country/Country.h"
#include "map/Province.h"
#include "politics/Convoy.h"
#include "session/EventData.h"

namespace {

// Two event handlers share the country's convoy list and its escort and transport pools: one
// builds a CConvoy under the id the event carries, the other dissolves it and puts its ships back
// into the pools.
constinit Kestrel::Logging gLog("country", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

bool IsProvince(uint32_t id) { return id > 0 && id < static_cast<uint32_t>(PROVINCE_SLOTS); }

}  // namespace

int CVXCountry::handleCreateConvoy(CVXCreateConvoyEvent* event) {
  const CVXCreateConvoyEventData* block = event->GetBlock();
  // An id that already names an object, or an end outside 1 to PROVINCE_SLOTS - 1, leaves the
  // country unchanged; the handler then logs a warning and still returns 3.
  if (CVXDynamicObject::GetObjectFromID(block->convoy) != nullptr ||
      !IsProvince(block->startProvince) || !IsProvince(block->endProvince)) {
    gLog.warn("convoy %u:%u of country %d not formed", block->convoy.type, block->convoy.number,
              GetCountryID());
    return 3;
  }
  auto* convoy = new CConvoy(this);
  convoy->CVXDynamicObject::Create(block->convoy);
  m_Convoys.AddTail(convoy);
  convoy->m_Start = static_cast<int32_t>(block->startProvince);
  convoy->m_End = static_cast<int32_t>(block->endProvince);
  // The ships come from the pools through the convoy's own add events.
  convoy->m_Escorts = block->number1;
  convoy->m_Transports = block->number2;
  if (block->supply != 0) convoy->SetAsSupplyConvoy();
  return 3;
}

int CVXCountry::handleCancelConvoy(CVXConvoyEvent* event) {
  auto* convoy =
      dynamic_cast<CConvoy*>(CVXDynamicObject::GetObjectFromID(event->GetBlock()->convoy));
  // Remove doubles as the ownership test: a convoy that is not in this country's list fails it, so
  // neither the pools nor the object are touched.
  if (convoy == nullptr || !m_Convoys.Remove(convoy)) return 3;
  m_Escorts += static_cast<float>(convoy->m_Escorts);
  m_Transports += static_cast<float>(convoy->m_Transports);
  delete convoy;
  return 3;
}
