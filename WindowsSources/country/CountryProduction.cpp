// The country's production lines as the host's decisions move them: re-ordered and cancelled.
#include <algorithm>
#include <vector>

#include "country/Country.h"
#include "politics/Development.h"
#include "session/EventData.h"

namespace {

CDevelopment* FindLine(CList<CDevelopment*>& lines, const DynamicID& id) {
  for (auto it = lines.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetID() == id) return it.Get();
  return nullptr;
}

}  // namespace

int CVXCountry::handlePrioDevelopment(CVXPrioDevelopmentEvent* event) {
  const auto* block = event->GetBlock();
  CDevelopment* line = FindLine(m_Developments, block->development);
  if (line == nullptr) return 3;
  // The list as an array: the line moves, every other keeps its order.
  std::vector<CDevelopment*> order;
  for (auto it = m_Developments.Head(); !it.IsNone(); it = it.Next()) order.push_back(it.Get());
  const auto at = std::find(order.begin(), order.end(), line);
  const size_t index = static_cast<size_t>(at - order.begin());
  switch (block->priority) {
    case 999: std::rotate(order.begin(), at, at + 1); break;
    case -999: std::rotate(at, at + 1, order.end()); break;
    case 1:
      if (index > 0) std::swap(order[index], order[index - 1]);
      break;
    case -1:
      if (index + 1 < order.size()) std::swap(order[index], order[index + 1]);
      break;
    default: return 3;
  }
  m_Developments.RemoveAll();
  for (CDevelopment* each : order) m_Developments.AddTail(each);
  return 3;
}

int CVXCountry::handleCancelDevelopment(CVXIdentityEvent* event) {
  CDevelopment* line = FindLine(m_Developments, event->GetBlock()->object);
  if (line == nullptr) return 3;
  if (!line->m_bHalted) AddManPower(line->m_Manpower);
  m_Developments.Remove(line);
  delete line;
  return 3;
}
