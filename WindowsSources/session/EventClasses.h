#pragma once
// The event classes. Most add nothing to their template instance but the two constructors every
// event class has: from a type and a receiver (a zeroed block), and from a received network
// event. They are generated from the class table; the others are written out below.
#include <cstring>

#include "core/List.h"
#include "session/event.h"

class CVXPath;
class CVXLeader;

#define VX_EVENT_CLASS(Class, Data, Size)                                                   \
  class Class : public CVXEventTemplate<Data> {                                             \
   public:                                                                                  \
    Class(unsigned type, const CVXID& receiver) : CVXEventTemplate<Data>(type, receiver) {} \
    explicit Class(const CVXNetEvent* net) : CVXEventTemplate<Data>(net) {}                 \
  };
#define VX_EVENT_OWN_CLASS(Class, Data, Size)
#include "session/EventClasses.def"
#undef VX_EVENT_CLASS
#undef VX_EVENT_OWN_CLASS

// ---- Classes that name their sender ----

class CVXPeaceOfferEvent : public CVXEventTemplate<CVXPeaceOfferEventData> {
 public:
  using CVXEventTemplate::CVXEventTemplate;
  CVXID GetSender() const override { return CVXID(ID_COUNTRY, GetBlock()->country); }
};

class CVXWarEvent : public CVXEventTemplate<CVXWarEventData> {
 public:
  using CVXEventTemplate::CVXEventTemplate;
  CVXID GetSender() const override { return CVXID(ID_COUNTRY, GetBlock()->fromCountry); }
};

class CVXAnnexationEvent : public CVXEventTemplate<CVXAnnexationEventData> {
 public:
  using CVXEventTemplate::CVXEventTemplate;
  CVXID GetSender() const override { return CVXID(ID_COUNTRY, GetBlock()->annexing); }
};

class CVXAllianceEvent : public CVXEventTemplate<CVXAllianceEventData> {
 public:
  using CVXEventTemplate::CVXEventTemplate;
  CVXID GetSender() const override { return CVXID(ID_COUNTRY, GetBlock()->country); }
};

// ---- Classes that replace the processing ----

// New animation ticks for the draw list.
class CVXAnimTickEvent : public CVXEventTemplate<CVXAnimTickEventData> {
 public:
  using CVXEventTemplate::CVXEventTemplate;
  explicit CVXAnimTickEvent(int ticks);
  int Process() override;
};

// Mouse and key input for the interface manager; local to this machine.
class CVXInputEvent : public CVXEventTemplate<CVXInputEventData> {
 public:
  using CVXEventTemplate::CVXEventTemplate;
  int Process() override;
};

// ---- Fixed-size classes with constructors of their own ----

class CVXSetScenarioEvent : public CVXEventTemplate<CVXSetScenarioEventData> {
 public:
  using CVXEventTemplate::CVXEventTemplate;
  // The file name is cut to 127 characters.
  CVXSetScenarioEvent(int start, const char* name, int size, int checksum);
};

class CVXCreateLeaderEvent : public CVXEventTemplate<CVXCreateLeaderEventData> {
 public:
  using CVXEventTemplate::CVXEventTemplate;
  // Takes the leader's rank, kind, id and name (cut to 63 characters). Written with the leaders.
  CVXCreateLeaderEvent(CVXEvtType type, const StaticID& receiver, CVXLeader* leader);
};

// ---- Variable-size classes: a counted list runs on past the structure ----

// Reads the 16-bit count at the offset of a received payload; 0 when the payload is too short.
int NetEventCount(const CVXNetEvent* net, size_t offset);

// The most entries a counted list may hold: its declared size (fixed part plus the entries) is a
// 16-bit quantity, and the network length word adds 2 to it, so the size stays at most 65,533.
constexpr int BoundedListCount(int count, int fixedBytes, int entryBytes) {
  const int most = (65533 - fixedBytes) / entryBytes;
  return count < 0 ? 0 : (count > most ? most : count);
}

class CVXChatEvent : public CVXEventTemplate<CVXChatEventData> {
 public:
  CVXChatEvent(unsigned type, const CVXID& receiver);
  explicit CVXChatEvent(const CVXNetEvent* net);
  // The text is cut where the event's declared size would no longer fit 16 bits.
  CVXChatEvent(const char* text, int from, int to, int chatType);
  int GetDataSize() const override;
  static size_t BlockSize(int count) { return 36 + count; }
};

class CVXSpeechEvent : public CVXEventTemplate<CVXSpeechEventData> {
 public:
  CVXSpeechEvent(unsigned type, const CVXID& receiver);
  explicit CVXSpeechEvent(const CVXNetEvent* net);
  CVXSpeechEvent(const unsigned char* bytes, int count, int value, const CVXID& receiver);
  int GetDataSize() const override;
  static size_t BlockSize(int count) { return 28 + count; }
};

class CVXOptionsEvent : public CVXEventTemplate<CVXOptionsEventData> {
 public:
  CVXOptionsEvent(unsigned type, const CVXID& receiver);
  explicit CVXOptionsEvent(const CVXNetEvent* net);
  // One on/off byte per option of the list, in list order.
  template <class Option>
  CVXOptionsEvent(const CVXID& receiver, CList<Option*>& options)
      : CVXEventTemplate(_CVXEVT_SET_OPTIONS_, receiver,
                         BlockSize(BoundedListCount(options.GetSize(), 22, 1))) {
    CVXOptionsEventData* block = GetBlock();
    block->count = static_cast<uint16_t>(BoundedListCount(options.GetSize(), 22, 1));
    uint8_t* on = Flags();
    int i = 0;
    for (auto it = options.Head(); !it.IsNone() && i < block->count; it = it.Next())
      on[i++] = it.Get()->on ? 1 : 0;
  }
  // The on/off bytes: they begin at the structure's two and run on into the block's tail, which
  // BlockSize leaves for them, so they are reached through the block's bytes.
  uint8_t* Flags() const {
    return reinterpret_cast<uint8_t*>(GetBlock()) + offsetof(CVXOptionsEventData, on);
  }
  int GetDataSize() const override;
  static size_t BlockSize(int count) { return 24 + count; }
};

// The unit path and the convoy path: a flag and one province id per step.
template <class Data, unsigned kType>
class CVXPathEvent : public CVXEventTemplate<Data> {
 public:
  CVXPathEvent(unsigned type, const CVXID& receiver)
      : CVXEventTemplate<Data>(type, receiver, BlockSize(0)) {}
  explicit CVXPathEvent(const CVXNetEvent* net)
      : CVXEventTemplate<Data>(net, BlockSize(NetEventCount(net, offsetof(Data, count)))) {}
  // The event goes to the object that follows the path.
  CVXPathEvent(const DynamicID& object, bool flag, const uint16_t* steps, int count)
      : CVXEventTemplate<Data>(kType, object, BlockSize(BoundedListCount(count, 34, 2))) {
    Data* block = this->GetBlock();
    block->flag = flag ? 1 : 0;
    block->count = static_cast<uint16_t>(BoundedListCount(count, 34, 2));
    if (block->count > 0) std::memcpy(block->steps, steps, 2 * static_cast<size_t>(block->count));
  }
  int GetDataSize() const override {
    return static_cast<uint16_t>(34 + 2 * this->GetBlock()->count);
  }
  static size_t BlockSize(int count) { return 36 + 2 * static_cast<size_t>(count); }
};

class CVXUnitMovePathEvent : public CVXPathEvent<CVXUnitMovePathEventData, _CVXEVT_UNITMOVEPATH_> {
 public:
  using CVXPathEvent::CVXPathEvent;
  // Takes the steps of the path. Written with the paths.
  CVXUnitMovePathEvent(const DynamicID& unit, bool flag, const CVXPath& path);
  CVXID GetSender() const override { return UNIT_SERVER; }
};

class CVXConvoyPathEvent : public CVXPathEvent<CVXConvoyPathEventData, _CVXEVT_CONVOY_PATH_> {
 public:
  using CVXPathEvent::CVXPathEvent;
  // Takes the steps of the path. Written with the paths.
  CVXConvoyPathEvent(DynamicID& convoy, bool flag, CVXPath& path);
};

class CVXCreatePeaceOfferEvent : public CVXEventTemplate<CVXCreatePeaceOfferEventData> {
 public:
  CVXCreatePeaceOfferEvent(unsigned type, const CVXID& receiver);
  explicit CVXCreatePeaceOfferEvent(const CVXNetEvent* net);
  // The i-th province goes to the i-th country; both lists have the same length.
  template <class CountryList>
  CVXCreatePeaceOfferEvent(CVXEvtType type, const CVXID& receiver, const DynamicID& offer,
                           const DynamicID& war, int from, int to, const CList<int>& provinces,
                           const CountryList& countries)
      : CVXEventTemplate(type, receiver, BlockSize(countries.GetSize())) {
    CVXCreatePeaceOfferEventData* block = GetBlock();
    block->offer = offer;
    block->war = war;
    block->fromCountry = static_cast<uint32_t>(from);
    block->toCountry = static_cast<uint32_t>(to);
    const int pairs = BoundedListCount(
        countries.GetSize() < provinces.GetSize() ? countries.GetSize() : provinces.GetSize(), 86,
        8);
    block->count = static_cast<uint16_t>(pairs);
    auto p = provinces.Head();
    auto c = countries.Head();
    for (int i = 0; i < pairs; ++i, p = p.Next(), c = c.Next()) {
      block->pairs[2 * i] = static_cast<uint32_t>(p.Get());
      block->pairs[2 * i + 1] = static_cast<uint32_t>(c.Get());
    }
  }
  int GetDataSize() const override;
  static size_t BlockSize(int count) { return 88 + 8 * static_cast<size_t>(count); }
};

class CVXCreateCountryEvent : public CVXEventTemplate<CVXCreateCountryEventData> {
 public:
  CVXCreateCountryEvent(unsigned type, const CVXID& receiver);
  explicit CVXCreateCountryEvent(const CVXNetEvent* net);
  // Room for the given number of provinces; the count is written, the builder fills the list.
  CVXCreateCountryEvent(unsigned type, const CVXID& receiver, int provinces);
  int GetDataSize() const override;
  static size_t BlockSize(int count) { return 40 + 4 * static_cast<size_t>(count); }
};

class CVXBattleWonEvent : public CVXEventTemplate<CVXBattleWonEventData> {
 public:
  CVXBattleWonEvent(unsigned type, const CVXID& receiver);
  explicit CVXBattleWonEvent(const CVXNetEvent* net);
  // Room for the given number of losing countries; the count is written, the builder fills them.
  CVXBattleWonEvent(unsigned type, const CVXID& receiver, int losers);
  int GetDataSize() const override;
  static size_t BlockSize(int count) { return 48 + 4 * static_cast<size_t>(count); }
};

// Copies text into a fixed field, cut so the field's last byte stays zero.
void CopyEventText(char* field, size_t fieldSize, const char* text);

// Sets or adds to a named flag of the world state; the name travels with the event.
class CVXFlagEvent : public CVXEventTemplate<CVXFlagEventData> {
 public:
  using CVXEventTemplate::CVXEventTemplate;
  // The name is cut to 63 characters.
  CVXFlagEvent(CVXEvtType type, const CVXID& receiver, const char* name, int16_t value);
};
