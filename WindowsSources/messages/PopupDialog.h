#pragma once
// The answer popups to another country's proposal: an icon in a column at the top right of the
// map, opened by a click into a message box with accept and decline. A proposal that lapses is
// declined by the popup itself, and an icon left unopened for seven game days pulses and then
// declines. Every popup answers exactly once.
#include <string>

#include "core/Date.h"
#include "core/Identity.h"
#include "graphics/NiceMsgBoxBase.h"
#include "messages/MessageHandler.h"
#include "session/EventData.h"

class CSprite;
class CVXAlliance;
class CVXPeaceOffer;
class CVXGenericButton;

class CPopupDialog : public CNiceMsgBoxBasePause {
 public:
  static constexpr int kExpiryDays = 7;
  static constexpr int kPulseTicks = 320;

  CPopupDialog(MessageType type, int, CVXCountryID country);
  ~CPopupDialog() override;

  void Init() override;
  void InitShield(CVXCountryID country) override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

  virtual void OnOk() {}
  virtual void OnCancel() {}
  virtual const char* GetRollover() = 0;
  virtual bool IsValid() { return false; }

  void PrintDiplomatFromCountry(CVXCountryID country);
  bool WithinSmall(int x, int y);
  // The column of icons: the player's draw pass sets it before drawing its popups in order.
  static void SetColumn(int x, int y) {
    _ColumnX = x;
    _ColumnY = y;
  }
  static int GetColumnY() { return _ColumnY; }

  bool IsSmall() const { return _Small; }
  bool IsAnswered() const { return _Answered; }
  int GetPulseTicks() const { return _PulseTicks; }
  const CDate& GetExpiry() const { return _Expiry; }
  MessageType GetPopupType() const { return _PopupType; }
  CVXGenericButton* GetAccept() const { return _pAccept; }
  CVXGenericButton* GetDecline() const { return _pDecline; }
  CSprite* GetIcon() const { return _pIcon; }
  CSprite* GetStrip() const { return _pStrip; }

 protected:
  // A text key passed through InsertTitle and formatted with a country's name.
  static std::string KeyWithName(const char* key, CVXCountryID country);
  // Answers once: a second answer (the popup is in two lists) sends nothing.
  void Answer(bool accept);
  // The strip's alpha level: opaque until the pulse starts, then a triangle wave of 64 ticks.
  int StripAlpha() const;

  CSprite* _pIcon = nullptr;
  CSprite* _pStrip = nullptr;
  CVXGenericButton* _pAccept = nullptr;
  CVXGenericButton* _pDecline = nullptr;
  bool _Small = true;
  CDate _Expiry{};
  int32_t _PulseTicks = 0;
  CSprite* _pFlag = nullptr;
  MessageType _PopupType;
  bool _Answered = false;

  static inline int _ColumnX = 0;
  static inline int _ColumnY = 0;
};

// The proposals answered with a country alone.
class CVXAnswerCountryWindow : public CPopupDialog {
 public:
  enum Kind { NON_AGGRESSION, ANNEXATION, MILITARY_ACCESS, DEMAND_TERRITORY };
  CVXAnswerCountryWindow(Kind kind, CVXCountryID country);
  void OnOk() override { Send(true); }
  void OnCancel() override { Send(false); }
  const char* GetRollover() override;
  bool IsValid() override;
  Kind GetKind() const { return _Kind; }

 private:
  void Send(bool accept);

  Kind _Kind;
  CVXCountryID _Other;
};

class CVXAnswerNonAggressionWindow : public CVXAnswerCountryWindow {
 public:
  explicit CVXAnswerNonAggressionWindow(CVXCountryID country)
      : CVXAnswerCountryWindow(NON_AGGRESSION, country) {}
};
class CVXAnswerOfferAnnexationWindow : public CVXAnswerCountryWindow {
 public:
  explicit CVXAnswerOfferAnnexationWindow(CVXCountryID country)
      : CVXAnswerCountryWindow(ANNEXATION, country) {}
};
class CVXAnswerOfferMilitaryAccessWindow : public CVXAnswerCountryWindow {
 public:
  explicit CVXAnswerOfferMilitaryAccessWindow(CVXCountryID country)
      : CVXAnswerCountryWindow(MILITARY_ACCESS, country) {}
};
class CVXAnswerDemandTerritoryWindow : public CVXAnswerCountryWindow {
 public:
  explicit CVXAnswerDemandTerritoryWindow(CVXCountryID country)
      : CVXAnswerCountryWindow(DEMAND_TERRITORY, country) {}
};

// A country asks to join the player's alliance.
class CVXAnswerJoinWindow : public CPopupDialog {
 public:
  CVXAnswerJoinWindow(const DynamicID& alliance, CVXCountryID country);
  void OnOk() override { Send(true); }
  void OnCancel() override { Send(false); }
  const char* GetRollover() override;
  bool IsValid() override;

 private:
  // The answer goes only while the alliance exists.
  void Send(bool accept);

  DynamicID _Alliance;
  CVXCountryID _Asking;
};

// An invitation into an alliance, from its leader.
class CVXAnswerInvitationWindow : public CPopupDialog {
 public:
  explicit CVXAnswerInvitationWindow(const DynamicID& alliance);
  void OnOk() override { Send(true); }
  void OnCancel() override { Send(false); }
  const char* GetRollover() override;
  bool IsValid() override;

 private:
  // The answer goes only while the alliance exists and has a participant.
  void Send(bool accept);

  DynamicID _Alliance;
};

// A peace offer in a war with the player.
class CVXAnswerOfferPeaceWindow : public CPopupDialog {
 public:
  CVXAnswerOfferPeaceWindow(const DynamicID& offer, CVXCountryID proposer);
  void OnOk() override { Send(true); }
  void OnCancel() override { Send(false); }
  const char* GetRollover() override;
  bool IsValid() override;
  // The terms of an offer that is not a white peace, as the box shows them.
  static std::string Terms(const CVXPeaceOffer& offer, CVXCountryID proposer, CVXCountryID player);

 private:
  // The answer goes whenever the proposer still exists, also when the offer is gone.
  void Send(bool accept);

  DynamicID _Offer;
  CVXCountryID _Proposer;
};

// A trade deal or a trade agreement offered to the player.
class CVXAnswerTradeWindow : public CPopupDialog {
 public:
  CVXAnswerTradeWindow(CVXCountryID proposer, const CVXDiplomaticEventData& offer);
  void OnOk() override { Send(true); }
  void OnCancel() override { Send(false); }
  const char* GetRollover() override { return ""; }
  bool IsValid() override;
  // One side of the deal as one line: its provinces and technologies, then its amounts (the
  // positive ones for the first side, the negative ones for the second); "CONVOY_NADA" when
  // nothing.
  static std::string SideText(const CVXDiplomaticEventData& offer, bool first);

 private:
  void Send(bool accept);

  CVXCountryID _Proposer;
  CVXDiplomaticEventData _Offer;
};

// The alliance an id names; null when it is gone.
CVXAlliance* FindAlliance(const DynamicID& id);
