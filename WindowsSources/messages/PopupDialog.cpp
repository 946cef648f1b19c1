// The answer popups: the icon, the open box, expiry, the one answer, and the proposals answered
// with a country alone.
#include "messages/PopupDialog.h"

#include <algorithm>
#include <cstdio>

#include "core/TextFormat.h"
#include "country/Country.h"
#include "graphics/GenericButton.h"
#include "graphics/Interface.h"
#include "graphics/NewListBox.h"
#include "graphics/Palette.h"
#include "graphics/Sound.h"
#include "graphics/Sprite.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "map/Province.h"
#include "mapview/Player.h"
#include "messages/MessageFonts.h"
#include "messages/MessageProp.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/PeaceOffer.h"
#include "politics/TradeDeal.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Game.h"

using namespace MessageFonts;

namespace {

// The local player's country answers a proposal through its own commands, which pass the answer
// to the host.
CVXCountry* Answering() { return CVXCountry::Get(LocalPlayerCountry()); }

constexpr const char* kIcon = "gfx\\interface\\diplopup.bmp";
constexpr const char* kStrip = "gfx\\interface\\dipstrip.bmp";
constexpr int kStripFrames = 10;
constexpr int kFlagFrames = 25;
constexpr int kFlagDelay = 10;
constexpr int kShieldCountry = 8;
constexpr int kReturn = 13;
constexpr int kEscape = 14;
// Given to SetHotKey to take the key off an accept button, so that Return does not agree to the
// proposal.
constexpr int kNoKey = -1;
constexpr int kProposalSound = 31;

// Never returns null: an unknown country or a missing name becomes an empty text, so callers can
// pass the result straight on.
const char* CountryName(CVXCountryID id) {
  const CVXCountry* country = CVXCountry::Get(id);
  const char* name = country ? static_cast<const CVXObj*>(country)->GetName() : nullptr;
  return name ? name : "";
}

}  // namespace

// Only the type is used here; the other two arguments are unnamed. The derived constructors add
// their texts and then call Init and InitShield themselves.
CPopupDialog::CPopupDialog(MessageType type, int, CVXCountryID)
    : CNiceMsgBoxBasePause(type, kShieldCountry), _PopupType(type) {
  _pIcon = new CSprite(kIcon);
  _pStrip = new CSprite(kStrip);
  _pStrip->SetTotalFrames(kStripFrames);
  _pStrip->RLEEncond();
  _pAccept = new CVXGenericButton(TextStrings.GetString("INVACCEPT"), FontOf(k14Bold), 0);
  _pAccept->SetHotKey(kReturn);
  _pDecline = new CVXGenericButton(TextStrings.GetString("INVDECLINE"), FontOf(k14Bold), 0);
  _pDecline->SetHotKey(kEscape);
  _Expiry = CVXGame::GetCurrentDate();
  // The popup starts to expire only after this date has passed, that is when the game date is
  // later than the start date plus kExpiryDays.
  _Expiry.AddDays(kExpiryDays);
  _pFlag = new CSprite;
  if (gpPlayer) gpPlayer->AddPopup(this);
  // A new popup is only an icon.
  if (gpInterface) gpInterface->RemoveWindow(this);
}

CPopupDialog::~CPopupDialog() {
  // Leaves the player's list before its parts are deleted, so that the list holds no popup in the
  // middle of destruction.
  if (gpPlayer) gpPlayer->RemovePopup(this);
  delete _pIcon;
  delete _pStrip;
  delete _pAccept;
  delete _pDecline;
  delete _pFlag;
}

// The title goes in before the country's name, so the name itself is never searched for title
// marks.
std::string CPopupDialog::KeyWithName(const char* key, CVXCountryID country) {
  std::string text = TextStrings.GetString(key);
  CMessageHandler::InsertTitle(text);
  return InsertTexts(text, {CountryName(country)});
}

// Derived constructors call this once their parts have their texts. The buttons take _pImage after
// the base Init has run. A tab message skips the icon stage: it opens at once and enters the
// interface's windows.
void CPopupDialog::Init() {
  _Parts[7]->AddText(TextStrings.GetString("POPRESP"));
  CNiceMsgBoxBase::Init();
  _pAccept->SetDestinationImage(_pImage);
  _pDecline->SetDestinationImage(_pImage);
  if (CMessageHandler::IsTab(_PopupType)) {
    _Small = false;
    if (gpInterface) gpInterface->AddWindow(this);
  }
}

void CPopupDialog::InitShield(CVXCountryID country) {
  CNiceMsgBoxBase::InitShield(country);
  // Country 0 and ids out of range keep the base shield but get no flag picture.
  if (country <= 0 || country >= COUNTRY_COUNT) return;
  _pFlag->SetBitmap(CVXCountry::GetFlagName(country));
  _pFlag->SetTotalFrames(kFlagFrames);
  _pFlag->SetFrameCounter(0);
  _pFlag->SetFrameDelay(kFlagDelay);
  if (CPalette* palette = CPalette::FindPalette("flag palette.bmp"))
    _pFlag->SetLocalPalette(palette);
}

void CPopupDialog::PrintDiplomatFromCountry(CVXCountryID country) {
  if (CVXCountry::Get(country) == nullptr) return;
  _Parts[0]->AddText(TextStrings.GetString("POPDIPLO"));
  _Parts[1]->AddText(CountryName(country));
}

// An open popup never counts as hit here; only the icon does.
bool CPopupDialog::WithinSmall(int x, int y) { return _Small && _pIcon->Within(x, y); }

void CPopupDialog::Answer(bool accept) {
  if (_Answered) return;
  // Set before OnOk or OnCancel runs, so a further call, even one made from inside them, returns
  // at once and the proposal gets a single answer.
  _Answered = true;
  if (accept)
    OnOk();
  else
    OnCancel();
}

// A triangle wave over 64 ticks that makes the strip pulse once the popup is overdue. No ticks
// give a steady 31; 20 ticks give 20, 40 give 24 and 64 give 0, where the next wave begins.
int CPopupDialog::StripAlpha() const {
  if (_PulseTicks == 0) return 31;
  const int v = _PulseTicks % 64;
  return v <= 31 ? v : 64 - v;
}

int CPopupDialog::Update(CVXEvent* event) {
  // Answered already: whichever list asks next lets it go.
  if (_Answered) return UPDATE_DELETE_ME;
  // A proposal that no longer holds is answered with a refusal instead of just vanishing. This
  // check comes before the null test, so a call without an event still clears out a dead popup.
  if (!IsValid()) {
    Answer(false);
    return UPDATE_DELETE_ME;
  }
  if (event == nullptr) return 0;
  const unsigned type = event->GetType();
  // Only an icon expires; an opened popup waits for the player. Once the date has passed,
  // animation ticks add up, and when they exceed kPulseTicks the proposal is declined.
  if (_Small && CVXGame::GetCurrentDate() > _Expiry) {
    if (type == _CVXEVT_TICK_ANIMATIONS_)
      _PulseTicks += static_cast<int>(static_cast<CVXAnimTickEvent*>(event)->GetBlock()->ticks);
    if (_PulseTicks > kPulseTicks) {
      Answer(false);
      return UPDATE_DELETE_ME;
    }
  }
  _pFlag->Update(event);
  const bool mouse = type == _CVXEVT_MOUSERBUP_ || type == _CVXEVT_MOUSELBUP_;
  // The block is read only for the two mouse events, because the cast holds for those alone. For
  // other events it stays null, so each use below tests the event type first.
  const CVXInputEventData* block = mouse ? static_cast<CVXInputEvent*>(event)->GetBlock() : nullptr;
  if (type == _CVXEVT_MOUSERBUP_ && !_Small && isWithin(block->x, block->y)) {
    CPoint at{block->x, block->y};
    // The pointer is not kept: the settings window enters the interface's windows in its own
    // constructor.
    new CMessageProp(_PopupType, &at);
    return UPDATE_HANDLED;
  }
  if (_Small) {
    if (type == _CVXEVT_MOUSELBUP_ && _pIcon->Within(block->x, block->y)) {
      _Small = false;
      if (gpInterface) gpInterface->AddWindow(this);
      return UPDATE_HANDLED;
    }
    // An icon lets go of all other events here, so the hot keys of the accept and decline buttons
    // work only while the popup is open.
    return 0;
  }
  // Screen places are worked out on each event, so the buttons follow a moved window. Their bottom
  // edge stays 16 above the window's: with a height of 300 and a button 24 high, y is 260 below
  // the top.
  const int y = _Y + _Height - _pAccept->GetHeight() - 16;
  _pAccept->MoveTo(_X + 254 - _pAccept->GetWidth() / 2, y);
  _pDecline->MoveTo(_X + 58 - _pDecline->GetWidth() / 2, y);
  const int accept = _pAccept->Update(event);
  // A press counts as much as a finished click, so the answer is given as soon as the button
  // reports either.
  if (_pAccept->IsPressed() || _pAccept->IsClicked()) {
    Answer(true);
    return UPDATE_DELETE_ME;
  }
  if (accept) return accept;
  const int decline = _pDecline->Update(event);
  if (_pDecline->IsPressed() || _pDecline->IsClicked()) {
    Answer(false);
    return UPDATE_DELETE_ME;
  }
  if (decline) return decline;
  return CWindow::Update(event);
}

int CPopupDialog::Draw(CVXDrawType type) {
  if (_Answered || !IsValid()) return 0;
  if (_Small) {
    // The step comes before the drawing: with _ColumnY at 100 the icon stands at 126, its strip
    // and flag at 129. The value is not put back, so the next icon drawn from the same column
    // lands below this one.
    _ColumnY += 26;
    _pIcon->MoveTo(_ColumnX, _ColumnY);
    _pIcon->Draw(type);
    _pStrip->SetAlpha(StripAlpha());
    _pStrip->MoveTo(_ColumnX + 32, _ColumnY + 3);
    _pStrip->Draw(type);
    _pFlag->MoveTo(_ColumnX + 4, _ColumnY + 3);
    _pFlag->Draw(type);
    return 0;
  }
  const int y = _Height - _pAccept->GetHeight() - 16;
  // Each button is moved to its place inside the image to be painted, then back to its screen
  // place so that mouse tests keep working. The centres must match those in Update.
  for (auto [button, centre] : {std::pair{_pAccept, 254}, std::pair{_pDecline, 58}}) {
    button->SetDestinationImage(_pImage);
    button->MoveTo(centre - button->GetWidth() / 2, y);
    button->Draw(type);
    button->MoveTo(_X + centre - button->GetWidth() / 2, _Y + y);
  }
  return CWindow::Draw(type);
}

// ---- Proposals answered with a country ----

namespace {

struct SKindRow {
  MessageType type;
  const char* first;     // part 2, with the country's name
  const char* parts[3];  // parts 3, 4 (military access: two lines of part 3)
  int strip;             // -1: never set
  bool acceptKey;
  const char* rollover;
};

// Indexed directly by Kind, so the rows must keep the order of that enumeration. A new kind also
// needs its cases in IsValid and Send.
const SKindRow kKinds[4] = {
    {MT_NAGGWE, "ANSWERNAP1", {"ANSWERNAP2", nullptr, nullptr}, 6, true, "NAP_ROLL"},
    {MT_ANNEXTOUS, "AOW_ANNEX", {"AOW_ANNEX2", "AOW_ANNEX3", nullptr}, 7, true, "ANNEX_ROLL"},
    {MT_ACCTOUS, "AOW_MILACC1", {"AOW_MILACC2", nullptr, "AOW_MILACC3"}, 9, true, "MILACC_ROLL"},
    {MT_DEMTERR,
     "ANSWERDEMAND1",
     {"ANSWERDEMAND2", "ANSWERDEMAND3", nullptr},
     -1,
     false,
     "INV_DEM"},
};

// Null means either no such country or no diplomacy object. The validity tests read it as no
// existing pact, access or alliance, which keeps the proposal open.
const CVXDiplomacy* DiplomacyOf(CVXCountryID id) {
  const CVXCountry* country = CVXCountry::Get(id);
  return country ? country->m_pDiplomacy : nullptr;
}

}  // namespace

// The table row supplies the message type, texts, strip frame and keys. Entry 0 of parts goes to
// _Parts[3] and entry 1 to _Parts[4], while entry 2 is added to _Parts[3] as a second text.
CVXAnswerCountryWindow::CVXAnswerCountryWindow(Kind kind, CVXCountryID country)
    : CPopupDialog(kKinds[kind].type, 0, country), _Kind(kind), _Other(country) {
  const SKindRow& row = kKinds[kind];
  PlayInterfaceSound(kProposalSound);
  if (!row.acceptKey) _pAccept->SetHotKey(kNoKey);
  _Parts[2]->AddText(KeyWithName(row.first, country).c_str());
  if (row.parts[0]) _Parts[3]->AddText(TextStrings.GetString(row.parts[0]));
  if (row.parts[2]) _Parts[3]->AddText(TextStrings.GetString(row.parts[2]));
  if (row.parts[1]) _Parts[4]->AddText(TextStrings.GetString(row.parts[1]));
  if (kind == DEMAND_TERRITORY) {
    // The demanding country's claim on the local player, as its texts name it.
    const CVXCountry* demanding = CVXCountry::Get(country);
    _Parts[5]->AddText(demanding ? demanding->GetNameOfClaim(CVXCountryID(LocalPlayerCountry()))
                                 : "");
  }
  PrintDiplomatFromCountry(country);
  Init();
  InitShield(country);
  // A territory demand has strip -1 and keeps the frame the strip started with.
  if (row.strip >= 0) _pStrip->SetFrame(row.strip);
}

// Asked on every Update and Draw, so a proposal overtaken by events goes away by itself. A pact or
// access already in force ends it, as does a claim that is gone; an annexation needs only the
// other country to exist.
bool CVXAnswerCountryWindow::IsValid() {
  const CVXCountry* other = CVXCountry::Get(_Other);
  if (other == nullptr) return false;
  const int player = LocalPlayerCountry();
  switch (_Kind) {
    case NON_AGGRESSION: {
      const CVXDiplomacy* mine = DiplomacyOf(player);
      return mine == nullptr || !mine->HaveNonAggressionPact(_Other);
    }
    case ANNEXATION: return true;
    case MILITARY_ACCESS: {
      const CVXDiplomacy* theirs = DiplomacyOf(_Other);
      return theirs == nullptr || !theirs->HasAccessWith(player);
    }
    // The range test must stay in front, since the player's id is used as an index into m_Claims.
    case DEMAND_TERRITORY: return player >= 0 && player < COUNTRY_COUNT && other->m_Claims[player];
  }
  return false;
}

void CVXAnswerCountryWindow::Send(bool accept) {
  CVXCountry* self = Answering();
  if (self == nullptr) return;
  switch (_Kind) {
    case NON_AGGRESSION:
      accept ? self->AcceptNonAggressionPact(_Other) : self->DeclineNonAggressionPact(_Other);
      break;
    case ANNEXATION:
      accept ? self->AcceptAnnexation(_Other) : self->DeclineAnnexation(_Other);
      break;
    case MILITARY_ACCESS:
      accept ? self->AcceptMilitaryAccess(_Other) : self->DeclineMilitaryAccess(_Other);
      break;
    case DEMAND_TERRITORY:
      // The claim commands take the country itself, not its id, so it is looked up again and
      // nothing is sent if it is gone.
      if (const CVXCountry* other = CVXCountry::Get(_Other))
        accept ? self->AcceptClaims(other) : self->DeclineClaims(other);
      break;
  }
}

const char* CVXAnswerCountryWindow::GetRollover() {
  // Static because the caller receives a bare pointer into it; a local string would be gone on
  // return. The text lasts until the next call overwrites it, even when another window of this
  // class makes that call.
  static std::string text;
  text = KeyWithName(kKinds[_Kind].rollover, _Other);
  return text.c_str();
}

// The popups store an id and look the alliance up on each use, so they never hold a pointer to a
// deleted one. An id that belongs to another kind of object also gives null, through the cast.
CVXAlliance* FindAlliance(const DynamicID& id) {
  return dynamic_cast<CVXAlliance*>(CVXDynamicObject::GetObjectFromID(id));
}

namespace {

constexpr int kJoinStrip = 3;
constexpr int kInvitationStrip = 0;

// The names of a list of countries after a key, as one line.
std::string KeyAndCountries(const char* key, CVXCountryList& list) {
  std::string line = TextStrings.GetString(key);
  CNiceMsgBoxBase::AddCountryList(line, &list, CVXCountryID(-1), CVXCountryID(-1));
  return line;
}

}  // namespace

CVXAnswerJoinWindow::CVXAnswerJoinWindow(const DynamicID& alliance, CVXCountryID country)
    : CPopupDialog(MT_MILALLJOINPROP, 0, country), _Alliance(alliance), _Asking(country) {
  PlayInterfaceSound(kProposalSound);
  // Without the alliance the window stays without texts and Init is not run. IsValid then fails,
  // so Draw shows nothing and the next Update declines and removes the popup.
  if (FindAlliance(alliance) == nullptr) return;
  _Parts[2]->AddText(KeyWithName("ANSWERJOIN1", country).c_str());
  _Parts[3]->AddText(TextStrings.GetString("ANSWERJOIN2"));
  PrintDiplomatFromCountry(country);
  Init();
  InitShield(country);
  _pStrip->SetFrame(kJoinStrip);
}

bool CVXAnswerJoinWindow::IsValid() {
  const CVXCountry* asking = CVXCountry::Get(_Asking);
  const CVXDiplomacy* diplomacy = DiplomacyOf(_Asking);
  // The request lapses when the alliance or the asking country is gone, or when that country has
  // joined a military alliance in the meantime.
  return FindAlliance(_Alliance) != nullptr && asking != nullptr &&
         (diplomacy == nullptr || !diplomacy->DoWeHaveAMilitaryAlliance());
}

void CVXAnswerJoinWindow::Send(bool accept) {
  if (FindAlliance(_Alliance) == nullptr) return;
  if (CVXCountry* self = Answering())
    accept ? self->AllowToJoinAlliance(_Alliance, _Asking)
           : self->DeclineToJoinAlliance(_Alliance, _Asking);
}

const char* CVXAnswerJoinWindow::GetRollover() {
  static std::string text;
  text.clear();
  if (FindAlliance(_Alliance) != nullptr && CVXCountry::Get(_Asking) != nullptr)
    text = KeyWithName("JOIN_ROLL", _Asking);
  return text.c_str();
}

CVXAnswerInvitationWindow::CVXAnswerInvitationWindow(const DynamicID& alliance)
    : CPopupDialog(MT_MILALLPROP, 0, 0), _Alliance(alliance) {
  PlayInterfaceSound(kProposalSound);
  CVXAlliance* found = FindAlliance(alliance);
  // The leader is asked for only after the alliance is known to have participants; Send keeps the
  // same order.
  if (found == nullptr || found->Participants().IsEmpty()) return;
  const int leader = found->GetLeader();
  _Parts[2]->AddText(KeyWithName("ANSWERINVITATION", leader).c_str());
  _Parts[3]->AddText(TextStrings.GetString("INVMIL"));
  _pStrip->SetFrame(kInvitationStrip);
  // The list of members is left out when there is just one, as the leader's name already stands in
  // _Parts[2].
  if (found->Participants().GetSize() > 1)
    _Parts[4]->AddText(KeyAndCountries("INVALONG", found->Participants()).c_str());
  const CVXCountry* head = CVXCountry::Get(leader);
  if (head != nullptr && head->AmIAtWar()) {
    CVXCountryList enemies;
    // Goes through every country id to collect those at war with the leader. Both this line and
    // the member list go into _Parts[4], members first.
    for (int id = 0; id < COUNTRY_COUNT; ++id)
      if (CVXCountry::Get(id) != nullptr && head->AmIAtWarWith(id)) enemies.AddTail(id);
    _Parts[4]->AddText(KeyAndCountries("INWARWITH", enemies).c_str());
  }
  const CVXCountry* player = CVXCountry::Get(LocalPlayerCountry());
  // Shown only to a player already in an alliance.
  if (player != nullptr && player->m_pAlliance != nullptr)
    _Parts[5]->AddText(TextStrings.GetString("LEAVECURRENT"));
  PrintDiplomatFromCountry(leader);
  Init();
  InitShield(leader);
}

bool CVXAnswerInvitationWindow::IsValid() {
  const CVXAlliance* found = FindAlliance(_Alliance);
  if (found == nullptr) return false;
  const int playerId = LocalPlayerCountry();
  const CVXCountry* player = CVXCountry::Get(playerId);
  // Belonging to a faction or to this same alliance ends the invitation. Membership of some other
  // alliance that is not a faction does not.
  if (player != nullptr && player->m_pAlliance != nullptr &&
      (player->m_pAlliance->IsFaction() || player->m_pAlliance == found))
    return false;
  for (auto it = found->Participants().Head(); !it.IsNone(); it = it.Next()) {
    const CVXCountry* member = CVXCountry::Get(it.Get());
    // War with any one member is enough, not just with the leader.
    if (member != nullptr && member->AmIAtWarWith(playerId)) return false;
  }
  return true;
}

void CVXAnswerInvitationWindow::Send(bool accept) {
  const CVXAlliance* found = FindAlliance(_Alliance);
  if (found == nullptr || found->Participants().IsEmpty()) return;
  if (CVXCountry* self = Answering())
    accept ? self->JoinAlliance(_Alliance, found->GetLeader())
           : self->DeclineAlliance(_Alliance, found->GetLeader());
}

const char* CVXAnswerInvitationWindow::GetRollover() {
  static std::string text;
  const CVXAlliance* found = FindAlliance(_Alliance);
  // When the alliance is gone, -1 is passed as the country in place of a leader.
  text = KeyWithName("INV_M_ROLL", found ? found->GetLeader() : -1);
  return text.c_str();
}

namespace {

constexpr int kPeaceStrip = 7;
constexpr int kTradeStrip = 8;
constexpr int kTradeSound = 24;
constexpr int kTermsWidth = 288;

// A key's text formatted with the texts given; the key's own text when they do not fit it.
std::string Formatted(const char* key, std::initializer_list<const char*> texts) {
  return InsertTexts(TextStrings.GetString(key), texts);
}

const char* ProvinceName(int id) {
  const CProvince* p = CProvince::GetProvince(id);
  const char* name = p ? p->GetName() : nullptr;
  return name ? name : "";
}

}  // namespace

CVXAnswerOfferPeaceWindow::CVXAnswerOfferPeaceWindow(const DynamicID& offer, CVXCountryID proposer)
    : CPopupDialog(MT_PEACEPROP, 0, proposer), _Offer(offer), _Proposer(proposer) {
  PlayInterfaceSound(kProposalSound);
  // Return is taken off the accept button, so peace has to be accepted with the mouse; decline
  // keeps its key.
  _pAccept->SetHotKey(kNoKey);
  const auto* found = dynamic_cast<CVXPeaceOffer*>(CVXDynamicObject::GetObjectFromID(offer));
  if (found == nullptr) return;
  _Parts[2]->AddText(KeyWithName("ANSWERPEACE1", proposer).c_str());
  _Parts[3]->AddText(TextStrings.GetString("ANSWERPEACE2"));
  if (found->IsWhitePeace()) {
    _Parts[4]->AddText(TextStrings.GetString("ANSWERPEACEOFF"));
    _Parts[5]->AddText(TextStrings.GetString("ANSWERPEACEWHI"));
  } else {
    _Parts[4]->AddText(
        TextStrings.GetString(found->m_bDemanding ? "ANSWERPEACEDEM" : "ANSWERPEACEOFF"));
    // Part 5 is set up with its own font and width before the terms are added, so that the text
    // goes into the new part.
    SetNewPart(5, FontOf(k14Bold), CVideo::TrueToHigh(255, 255, 255), kTermsWidth);
    _Parts[5]->AddText(Terms(*found, proposer, LocalPlayerCountry()).c_str());
  }
  PrintDiplomatFromCountry(proposer);
  _pStrip->SetFrame(kPeaceStrip);
  Init();
  InitShield(proposer);
}

std::string CVXAnswerOfferPeaceWindow::Terms(const CVXPeaceOffer& offer, CVXCountryID proposer,
                                             CVXCountryID player) {
  std::string text;
  // The count comes with the offer and is limited to the size of the array: -3 becomes 0 and too
  // large a number stops at the last element, so the loop never reads outside it.
  const int count = std::clamp(offer.m_ProvinceCount, 0, int(std::size(offer.m_Provinces)));
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += TextStrings.GetString("INVAND");
    text += Formatted("PEACETERM_PROV2",
                      {ProvinceName(offer.m_Provinces[i]), CountryName(offer.m_NewOwners[i])});
  }
  if (count > 0) text += ". ";
  if (offer.m_bAccess) text += TextStrings.GetString("PEACE_ACCESS");
  if (offer.m_bPuppet) text += TextStrings.GetString("PEACE_PUPPET");
  if (offer.m_bDisarm) text += TextStrings.GetString("PEACE_DISARM");
  text += "\n(";
  // Each side is named separately, as a nation when its separate flag is set and otherwise as a
  // leader. The proposer comes first, then the player.
  text += Formatted(offer.m_bSeparateFrom ? "PONATION" : "POLEADER", {CountryName(proposer)});
  text += " / ";
  text += Formatted(offer.m_bSeparateTo ? "PONATION" : "POLEADER", {CountryName(player)});
  text += ")";
  return text;
}

bool CVXAnswerOfferPeaceWindow::IsValid() {
  const CVXCountry* player = CVXCountry::Get(LocalPlayerCountry());
  // Peace makes sense only during a war, so the offer lapses once the two countries are no longer
  // fighting, or when the offer or either country is gone.
  return CVXDynamicObject::GetObjectFromID(_Offer) != nullptr &&
         CVXCountry::Get(_Proposer) != nullptr && player != nullptr &&
         player->AmIAtWarWith(_Proposer);
}

void CVXAnswerOfferPeaceWindow::Send(bool accept) {
  if (CVXCountry::Get(_Proposer) == nullptr) return;
  if (CVXCountry* self = Answering())
    accept ? self->AcceptPeace(_Proposer, _Offer) : self->DeclinePeace(_Proposer, _Offer);
}

const char* CVXAnswerOfferPeaceWindow::GetRollover() {
  static std::string text;
  text = KeyWithName("PEACE_ROLL", _Proposer);
  return text.c_str();
}

CVXAnswerTradeWindow::CVXAnswerTradeWindow(CVXCountryID proposer,
                                           const CVXDiplomaticEventData& offer)
    : CPopupDialog(MT_DEALWE, 0, proposer), _Proposer(proposer), _Offer(offer) {
  PlayInterfaceSound(kTradeSound);
  // A standing value on either side makes the text speak of an agreement instead of a single deal.
  // The efficiency estimate below depends on standing1 alone.
  const bool agreement = offer.standing1 != 0 || offer.standing2 != 0;
  _Parts[2]->AddText(KeyWithName(agreement ? "AOW_TA" : "AOW_DEAL", proposer).c_str());
  _Parts[3]->AddText(SideText(offer, true).c_str());
  if (offer.standing1 != 0) {
    const CVXCountry* player = CVXCountry::Get(LocalPlayerCountry());
    const CVXCountry* other = CVXCountry::Get(proposer);
    const double mine = player ? player->m_TradeEfficiency[proposer] : 0.0;
    const double theirs = other && player ? other->m_TradeEfficiency[player->GetCountryID()] : 0.0;
    char line[256];
    // The mean of both countries' efficiencies as a percentage: 0.2 and 0.3 give 25. A country
    // that cannot be found counts as 0.
    FormatText(line, sizeof line, TextStrings.GetString("TA_EFF_EST"),
               (mine + theirs) * 0.5 * 100.0);
    _Parts[6]->AddText(line);
  }
  _Parts[4]->AddText(TextStrings.GetString("AOW_DEAL2"));
  _Parts[5]->AddText(SideText(offer, false).c_str());
  PrintDiplomatFromCountry(proposer);
  Init();
  InitShield(proposer);
  _pStrip->SetFrame(kTradeStrip);
}

// Lists one side of the deal: provinces from lists 0 or 1, technologies from lists 2 or 3, then
// the resources. Provinces and technologies are parted by commas, and each resource after earlier
// text is joined with the INVAND text.
std::string CVXAnswerTradeWindow::SideText(const CVXDiplomaticEventData& offer, bool first) {
  std::string line;
  const int side = first ? 0 : 1;
  auto name = [&](const char* text) {
    if (!line.empty()) line += ", ";
    line += text;
  };
  for (uint32_t id : offer.lists[side])
    if (int32_t(id) > 0) name(ProvinceName(int32_t(id)));
  for (uint32_t id : offer.lists[2 + side]) {
    if (int32_t(id) <= 0) continue;
    const auto* tech =
        dynamic_cast<const CVXObj*>(CIdentity::GetObjectFromID(CVXID(ID_TECHNOLOGY, int32_t(id))));
    if (tech != nullptr && tech->GetName() != nullptr) name(tech->GetName());
  }
  const struct {
    float amount;
    const char* key;
  } amounts[] = {
      {offer.metal, "RESOURCE_METAL"},     {offer.energy, "RESOURCE_ENERGY"},
      {offer.oil, "RESOURCE_OIL"},         {offer.rareMaterials, "RESOURCE_RARE_MATERIALS"},
      {offer.supplies, "RESOURCE_SUPPLY"}, {offer.money, "RESOURCE_MONEY"}};
  for (const auto& a : amounts) {
    // One signed amount serves both sides: 50 appears as 50.0 on the first side and not at all on
    // the second, while -20 appears only on the second, as 20.0.
    const float amount = first ? a.amount : -a.amount;
    if (!(amount > 0.0f)) continue;
    if (!line.empty()) line += TextStrings.GetString("INVAND");
    char piece[128];
    std::snprintf(piece, sizeof piece, "%.1f %s", double(amount), TextStrings.GetString(a.key));
    line += piece;
  }
  // A side that gives nothing still gets a text, so the part is never blank.
  return line.empty() ? std::string(TextStrings.GetString("CONVOY_NADA")) : line;
}

// Only the proposer's existence is checked; whether the goods can still be delivered is not tested
// here.
bool CVXAnswerTradeWindow::IsValid() { return CVXCountry::Get(_Proposer) != nullptr; }

void CVXAnswerTradeWindow::Send(bool accept) {
  CTradeDeal deal;
  // The deal is built from the stored offer at the moment of answering, so acceptance and refusal
  // both carry the terms that were shown.
  deal.Init(_Offer);
  if (CVXCountry* self = Answering())
    accept ? self->AcceptTrade(_Proposer, deal) : self->DeclineTrade(_Proposer, deal);
}
