// The country's event dispatch: each type to its handler slot, the three types applied here, and
// the default path to the units and the diplomacy.
#include <cstring>

#include "country/Country.h"
#include "military/Unit.h"
#include "politics/Diplomacy.h"
#include "session/WorldLinks.h"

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
#define VX_DISPATCH(number, handler, Class) \
  case number: {                            \
    Class* typed = AsClass<Class>(event);   \
    if (typed == nullptr) return 0;         \
    return handler(typed);                  \
  }
#define VX_DISPATCH_FLAG(number, handler, value) \
  case number:                                   \
    return handler(value);
#include "country/CountryDispatch.def"
#undef VX_DISPATCH
#undef VX_DISPATCH_FLAG
      case _CVXEVT_CHANGE_SONGS_: {
        auto* typed = AsClass<CVXRenameObjectEvent>(event);
        if (typed == nullptr || !IsLocal()) break;
        // The name travels from a peer: it is cut at its field's end, and the music handler
        // takes only a plain name inside the music folder.
        char file[sizeof typed->GetBlock()->name + 1] = {};
        std::memcpy(file, typed->GetBlock()->name, sizeof typed->GetBlock()->name);
        WORLD_SHOW(ChangeSongs, file);
        break;
      }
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
          case RESOURCE_RARE_MATERIALS:
            m_FreeProduction.m_Amounts[CTradeDeal::RARE_MATERIALS] += amount;
            break;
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
      default: break;
    }
  }
  UpdateSubObjects(event);
  return 0;
}

int CVXCountry::UpdateSubObjects(CVXEvent* event) {
  const unsigned type = event->GetType();
  if (type == _CVXEVT_REFRESHWINDOWS_) return 0;
  if (type != _CVXEVT_TIMER_MONTH_ && type != _CVXEVT_TIMER_YEAR_ &&
      type != _CVXEVT_GAME_STARTED_) {
    for (auto it = m_Units.Head(); !it.IsNone();) {
      auto next = it.Next();
      if (it.Get()->Update(event) != 0) break;
      it = next;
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
#define VX_HANDLER_later(name, Class)         \
  int CVXCountry::name(VXHandlerArg<Class>) { \
    ReportNotBuilt("CVXCountry::" #name);     \
    return 0;                                 \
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

// ---- Re-addressing on a change of tag ----

namespace CountryRedirect {
CVXID _FromCountry;
CVXID _ToCountry;
}  // namespace CountryRedirect

namespace {

// The payload words (from 1, the first after the header) that hold a country number, by type.
struct RedirectRule {
  int first, last;  // the types
  int words[3];     // 0 ends the list
};
constexpr RedirectRule kRedirect[] = {
    {21, 21, {1, 2}},      {160, 160, {1, 2}},    {192, 194, {1, 2}}, {207, 210, {1, 2}},
    {223, 223, {1, 2}},    {246, 262, {1, 2}},    {79, 79, {1}},      {137, 137, {1}},
    {142, 143, {1}},       {153, 154, {1}},       {166, 166, {1}},    {180, 182, {1}},
    {191, 191, {1}},       {203, 204, {1}},       {219, 220, {1}},    {263, 263, {1}},
    {265, 265, {1}},       {295, 295, {1}},       {351, 351, {1}},    {95, 96, {3}},
    {135, 135, {3}},       {151, 152, {3}},       {334, 334, {3}},    {136, 136, {3, 4}},
    {185, 185, {3, 4}},    {287, 288, {3, 4}},    {323, 323, {3, 4}}, {183, 184, {1, 4}},
    {195, 202, {1, 4}},    {211, 218, {1, 4}},    {131, 131, {4}},    {159, 159, {4}},
    {186, 186, {15, 16}},  {188, 190, {7, 8}},    {206, 206, {7, 8}}, {222, 222, {7, 8}},
    {205, 205, {1, 6, 7}}, {221, 221, {1, 6, 7}}, {225, 225, {2}},    {383, 383, {2}},
};

constexpr size_t kHeader = sizeof(CVXEventData);

void Replace(uint8_t* block, size_t size, size_t offset, uint32_t from, uint32_t to) {
  if (offset + sizeof(uint32_t) > size) return;
  uint32_t value;
  std::memcpy(&value, block + offset, sizeof(value));
  if (value == from) std::memcpy(block + offset, &to, sizeof(to));
}

}  // namespace

void ReDirectEvents2(CVXEvent* event) {
  using namespace CountryRedirect;
  if (event == nullptr || event->pData == nullptr) return;
  if (event->GetReceiver() == _FromCountry) event->SetReceiver(_ToCountry);
  auto* block = reinterpret_cast<uint8_t*>(event->pData);
  const int dataSize = event->GetDataSize();
  if (dataSize <= static_cast<int>(kHeader)) return;
  const size_t size = static_cast<size_t>(dataSize);
  const unsigned type = event->GetType();
  const uint32_t from = _FromCountry.number;
  const uint32_t to = _ToCountry.number;
  if (type == _CVXEVT_PROVBATTLEWON_ || type == _CVXEVT_PROVSIEGEWON_) {
    // A counted list: its u16 count opens word 6, the countries follow from word 7.
    const size_t countAt = kHeader + 5 * 4;
    if (countAt + sizeof(uint16_t) > size) return;
    uint16_t count;
    std::memcpy(&count, block + countAt, sizeof(count));
    for (size_t i = 0; i < count; ++i) Replace(block, size, kHeader + 6 * 4 + i * 4, from, to);
    return;
  }
  for (const RedirectRule& rule : kRedirect) {
    if (type < static_cast<unsigned>(rule.first) || type > static_cast<unsigned>(rule.last))
      continue;
    for (int word : rule.words)
      if (word > 0) Replace(block, size, kHeader + static_cast<size_t>(word - 1) * 4, from, to);
    return;
  }
}
