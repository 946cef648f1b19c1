// The country's event dispatch: each type to its handler slot, the three types applied here, and
// the default path to the units and the diplomacy.
#include <cstring>

#include "country/Country.h"
#include "country/CountryLinks.h"
#include "politics/Diplomacy.h"

namespace {

constexpr unsigned kFirstHandled = 23;
constexpr unsigned kLastHandled = 428;

// The event's block holds at least the structure the handler reads; a block built by another
// class for the type (a fault of the sender) would be read beyond its end.
template <class Class>
Class* AsClass(CVXEvent* event) {
  using Data = std::remove_pointer_t<decltype(static_cast<Class*>(event)->GetBlock())>;
  if (event->GetDataSize() < static_cast<int>(sizeof(Data))) return nullptr;
  return static_cast<Class*>(event);
}

}  // namespace

int CVXCountry::Update(CVXEvent* event) {
  if (event == nullptr || event->pData == nullptr) return 0;
  const unsigned type = event->GetType();
  if (type >= kFirstHandled && type <= kLastHandled) {
    switch (type) {
#define VX_DISPATCH(number, handler, Class)         \
  case number: {                                    \
    Class* typed = AsClass<Class>(event);           \
    if (typed == nullptr) return 0;                 \
    return handler(typed);                          \
  }
#define VX_DISPATCH_FLAG(number, handler, value) \
  case number:                                   \
    return handler(value);
#include "country/CountryDispatch.def"
#undef VX_DISPATCH
#undef VX_DISPATCH_FLAG
      case _CVXEVT_CHANGE_SONGS_:
        if (IsLocal()) CountryNotBuilt("CSong::LoadPlayList (a country's own music)");
        break;
      case _CVXEVT_CHANGE_OFFMAP_PRODUCTION_: {
        auto* typed = AsClass<CVXAddProvResourceEvent>(event);
        if (typed == nullptr) break;
        const auto* block = typed->GetBlock();
        const float amount = static_cast<float>(block->amount);
        switch (block->kind) {
          case -4: m_FreeProduction.m_Amounts[CTradeDeal::MANPOWER] += amount; break;
          case -3: m_FreeProduction.m_Amounts[CTradeDeal::IC] += amount; break;
          case -2: m_FreeProduction.m_Amounts[CTradeDeal::ESCORTS] += amount; break;
          case -1: m_FreeProduction.m_Amounts[CTradeDeal::TRANSPORTS] += amount; break;
          case RESOURCE_OIL: m_FreeProduction.m_Amounts[CTradeDeal::OIL] += amount; break;
          case RESOURCE_ENERGY: m_FreeProduction.m_Amounts[CTradeDeal::ENERGY] += amount; break;
          case RESOURCE_METAL: m_FreeProduction.m_Amounts[CTradeDeal::METAL] += amount; break;
          case RESOURCE_RARE_MATERIALS: m_FreeProduction.m_Amounts[CTradeDeal::RARE_MATERIALS] += amount; break;
          case RESOURCE_MONEY: m_FreeProduction.m_Amounts[CTradeDeal::MONEY] += amount; break;
          case RESOURCE_SUPPLIES: m_FreeProduction.m_Amounts[CTradeDeal::SUPPLIES] += amount; break;
          default: break;
        }
        break;
      }
      case _CVXEVT_ADD_VP_: {
        auto* typed = AsClass<CVXVpEvent>(event);
        if (typed == nullptr) return 0;
        m_BaseVP.Add(static_cast<int>(typed->GetBlock()->source), typed->GetBlock()->points);
        return 3;
      }
      default:
        break;
    }
  }
  UpdateSubObjects(event);
  return 0;
}

int CVXCountry::UpdateSubObjects(CVXEvent* event) {
  const unsigned type = event->GetType();
  if (type == _CVXEVT_REFRESHWINDOWS_) return 0;
  if (type != _CVXEVT_TIMER_MONTH_ && type != _CVXEVT_TIMER_YEAR_ && type != _CVXEVT_GAME_STARTED_) {
    if (!m_Units.IsEmpty()) {
      if (gCountryLinks.UpdateUnit) {
        for (auto it = m_Units.Head(); !it.IsNone();) {
          auto next = it.Next();
          if (gCountryLinks.UpdateUnit(it.Get(), event) != 0) break;
          it = next;
        }
      } else {
        CountryNotBuilt("CVXUnit::Update");
      }
    }
  }
  return m_pDiplomacy ? m_pDiplomacy->Update(event) : 0;
}

// ---- The handler slots ----

namespace {
const char* const kBuilt = nullptr;
}  // namespace

#define VX_HANDLER(name, Class, state) VX_HANDLER_##state(name, Class)
#define VX_HANDLER_built(name, Class)
#define VX_HANDLER_later(name, Class)                    \
  int CVXCountry::name(VXHandlerArg<Class>) {            \
    CountryNotBuilt("CVXCountry::" #name);               \
    return 0;                                            \
  }
#include "country/CountryHandlers.def"
#undef VX_HANDLER
#undef VX_HANDLER_built
#undef VX_HANDLER_later

// No event type leads here.
int CVXCountry::handleCityControlChange(CVXEvent*) {
  (void)kBuilt;
  return 3;
}
