// Reading input events' fields without trusting their class.
#include "graphics/InputData.h"

#include "session/event.h"

CInputInfo ReadInput(const CVXEvent* event) {
  CInputInfo info;
  if (event == nullptr || event->pData == nullptr) return info;
  info.type = event->GetType();
  // Mouse and key events, 12 to 22, carry the input block.
  if (info.type >= 12 && info.type <= 22 &&
      event->GetDataSize() >= static_cast<int>(sizeof(CVXInputEventData))) {
    const auto* block = reinterpret_cast<const CVXInputEventData*>(event->pData);
    info.key = static_cast<int32_t>(block->key);
    info.param = static_cast<int32_t>(block->param);
    info.x = block->x;
    info.y = block->y;
    info.hasInput = true;
  }
  return info;
}
