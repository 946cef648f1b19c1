#pragma once
// A treaty between two countries for a time: a trade agreement that moves goods every day, a
// non-aggression pact, or a peace. It ends by itself on the first frame after its expiry date.
#include <cstdint>

#include "core/Date.h"
#include "core/Identity.h"
#include "core/VXObj.h"
#include "politics/TradeDeal.h"
#include "script/Script.h"

class CVXParser;

// One treaty's terms, as the daily bookkeeping and the countries read them.
struct STreatyTerms {
  int32_t kind = 0;  // 0 trade agreement, 1 non-aggression pact, 2 peace
  int32_t first = 0;
  int32_t second = 0;
  float amounts[6] = {};  // negative: given by the first country
};

enum VLTTreatyType : int32_t {
  TREATY_TRADE = 0,
  TREATY_NON_AGGRESSION = 1,
  TREATY_PEACE = 2,
};

class CVXTreaty : public CVXObj, public CVXDynamicObject, public CLScripter {
 public:
  CVXTreaty() = default;
  CVXTreaty(const CVXTreaty&) = delete;
  CVXTreaty& operator=(const CVXTreaty&) = delete;

  // The kind of a keyword (trade, non_aggression, anything else a peace) and back.
  static VLTTreatyType FindType(const char* token);
  static const char* GetToken(int kind);
  // The display text of the kind; empty for any other kind.
  static const char* GetName(int kind);
  // The message type shown when a treaty of the kind expires.
  static int GetMessageType(int kind);

  // No countries; today's start, and the expiry the kind's duration later; no amounts,
  // efficiency 1, active and cancel set.
  virtual void Init(VLTTreatyType kind);
  // On the frame event: the end after the expiry date, else the agreement's efficiency.
  int Update(CVXEvent* event) override;
  int ParseFields(CVXParser& parser) override;
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
  // The agreement's goods as a trade deal.
  CTradeDeal GetTradeDeal() const;
  // What the world state's daily bookkeeping reads.
  void GetTerms(STreatyTerms& terms) const;

  int32_t m_First = 0;
  int32_t m_Second = 0;
  VLTTreatyType m_Kind = TREATY_TRADE;
  CDate m_ExpiryDate{};
  CDate m_StartDate{};
  // Per day, by resource (oil, energy, metal, rare materials, money, supplies): positive from
  // the second country to the first, negative from the first to the second.
  float m_Amounts[6] = {};
  float m_Efficiency = 1.0f;
  bool m_bActive = true;
  bool m_bCancel = true;
};

// A "treaty" block of the "globaldata" block: a new treaty, Init(0) first, read from it.
CVXObj* ReadTreaty(CVXParser& parser);
// The terms of an object of the world's treaty list; false for one that is no treaty.
bool TreatyTerms(const CVXObj* object, STreatyTerms* terms);
