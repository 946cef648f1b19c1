// The division object: construction, its values from a model, its country's upgrades and its
// brigade, and the events that change it.
#include "military/Division.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "country/Country.h"
#include "military/DivisionTemplate.h"
#include "savefiles/SaveBlocks.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

constexpr int kEngineer = 13;

float Floor0(float value) { return value < 0.0f ? 0.0f : value; }

}  // namespace

CDivision::CDivision() = default;

CDivision::~CDivision() {
  // The flag is asked and not the type, because the type field is public and may have been written
  // without SetType.
  if (m_bCountedHQ) --hqCount;
  for (auto it = m_BattleModifiers.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_BattleModifiers.RemoveAll();
  m_HitList.RemoveAll();
}

// The caller owns the result, which has no type, country or values until they are set. DIV_NONE is
// tested first because the range tests below would sort it by its number alone.
CDivision* NewDivision(VLTDivisionType type, VLTDivisionExtra kind) {
  if (type == DIV_NONE) {
    if (kind == EXTRA_CAG) return new CNavalDivision;
    return new CLandDivision;
  }
  if (CDivision::IsLand(type)) return new CLandDivision;
  if (CDivision::IsAir(type)) return new CAirDivision;
  return new CNavalDivision;
}

// Pointer and id are kept in step, with id 0 for no owner. The values are not worked again here,
// so the country has to be set before Init for its upgrades to count.
void CDivision::SetCountry(CVXCountry* owner) {
  m_pCountry = owner;
  country = owner ? owner->GetCountryID() : 0;
}

void CDivision::SetType(VLTDivisionType value) {
  const bool hq = value == DIV_HQ;
  // The count moves when the answer changes, so setting DIV_HQ twice still counts the division
  // once.
  if (hq != m_bCountedHQ) hqCount += hq ? 1 : -1;
  m_bCountedHQ = hq;
  type = value;
}

// ---- Values ----

int CDivision::CommonSlots(float** slots) {
  // The order is fixed: m_BrigadeChange is indexed by it, and morale must stay at index 4 to match
  // MORALE_SLOT. With a kind's own values added, the total must fit DIVISION_VALUE_SLOTS.
  int n = 0;
  slots[n++] = &maxspeed;
  slots[n++] = &supplyconsumption;
  slots[n++] = &fuelconsumption;
  slots[n++] = &defaultorganisation;
  slots[n++] = &morale;  // MORALE_SLOT
  slots[n++] = &airattack;
  slots[n++] = &airdefence;
  slots[n++] = &organisation;
  return n;
}

namespace {

// The slots of a kind's own values, after the common ones.
template <class Values>
int KindSlots(Values& d, float** slots, int n) {
  for (const auto& v : Values::Keys()) slots[n++] = &(d.*v.member);
  return n;
}

// Adds (sign 1) or takes away (sign -1) a record of the same kind, each value at least 0.
template <class Values>
void KindApply(Values& d, const Values& record, float sign) {
  // The floor means that adding and then taking away need not cancel: 2 with a record of -5
  // becomes 0, and taking the -5 away again gives 5. DetachBrigade therefore works from recorded
  // changes.
  for (const auto& v : Values::Keys()) d.*v.member = Floor0(d.*v.member + sign * record.*v.member);
}

// The model's value plus the upgrade's, at least 0.
template <class Values>
void KindDefaults(Values& d, const Values& model, const Values* upgrade) {
  // This overwrites the old values, so whatever a brigade had added to them is gone afterwards.
  for (const auto& v : Values::Keys())
    d.*v.member = Floor0(model.*v.member + (upgrade ? upgrade->*v.member : 0.0f));
}

}  // namespace

int CLandDivision::ValueSlots(float** slots) {
  return KindSlots<SLandValues>(*this, slots, CommonSlots(slots));
}
CNavalDivision* CNavalDivision::ReadSunk(CVXParser& parser) {
  if (parser.GetValue().type != TOK_LBRACE) return nullptr;
  // The smart pointer frees the ship should the reading throw; release then hands it to the
  // caller, who owns it.
  auto ship = std::make_unique<CNavalDivision>();
  ship->ParseFields(parser);
  return ship.release();
}

int CNavalDivision::ValueSlots(float** slots) {
  return KindSlots<SNavalValues>(*this, slots, CommonSlots(slots));
}
int CAirDivision::ValueSlots(float** slots) {
  return KindSlots<SAirValues>(*this, slots, CommonSlots(slots));
}

void CDivision::ApplyCommon(CDivisionTemplate* record, float sign) {
  if (record == nullptr) return;
  // The current organisation moves by the record's default organisation, so it rises and falls
  // along with the division's own default.
  organisation = Floor0(organisation + sign * record->defaultorganisation);
  // Morale alone has no floor.
  auto bound = [this](float* field, float value) {
    *field = field == &morale ? value : Floor0(value);
  };
// The .def file expands this once for each common value. The address passed as the first argument
// is how bound recognises morale.
#define VX_COMMON(name, KEY) bound(&name, name + sign * record->name);
#include "military/DivisionValues.def"
#undef VX_COMMON
}

void CLandDivision::ApplyDefinition(CDivisionTemplate* record, float sign) {
  if (record == nullptr) return;
  ApplyCommon(record, sign);
  // The kind test guards the cast. A record of another kind still changes the common values above,
  // but none of the land ones.
  if (record->IsLand())
    KindApply<SLandValues>(*this, *static_cast<CLandDivisionTemplate*>(record), sign);
}

void CNavalDivision::ApplyDefinition(CDivisionTemplate* record, float sign) {
  if (record == nullptr) return;
  ApplyCommon(record, sign);
  if (record->IsNaval())
    KindApply<SNavalValues>(*this, *static_cast<CNavalDivisionTemplate*>(record), sign);
}

void CAirDivision::ApplyDefinition(CDivisionTemplate* record, float sign) {
  if (record == nullptr) return;
  ApplyCommon(record, sign);
  if (record->IsAir())
    KindApply<SAirValues>(*this, *static_cast<CAirDivisionTemplate*>(record), sign);
}

void CLandDivision::AddLandDefinition(CLandDivisionTemplate* record) { ApplyDefinition(record, 1); }
void CLandDivision::SubtractLandDefinition(CLandDivisionTemplate* record) {
  ApplyDefinition(record, -1);
}
void CNavalDivision::AddNavalDefinition(CNavalDivisionTemplate* record) {
  ApplyDefinition(record, 1);
}
void CNavalDivision::SubtractNavalDefinition(CNavalDivisionTemplate* record) {
  ApplyDefinition(record, -1);
}
void CAirDivision::AddAirDefinition(CAirDivisionTemplate* record) { ApplyDefinition(record, 1); }
void CAirDivision::SubtractAirDefinition(CAirDivisionTemplate* record) {
  ApplyDefinition(record, -1);
}

// ---- Building from models ----

CDivisionTemplate* CDivision::UpgradeFor(CDivisionTemplate* model) const {
  if (m_pCountry == nullptr || model == nullptr) return nullptr;
  // A free brigade has no division type to look up, so its upgrade is found by brigade kind. This
  // reads type, extra and m_bFreeBrigade, which must be set before SetDefault is called.
  if (type == DIV_NONE && m_bFreeBrigade) return m_pCountry->FindUpgradeExtra(extra);
  return m_pCountry->FindUpgradeTemplate(model->type);
}

void CDivision::SetCommon(CDivisionTemplate* model, CDivisionTemplate* upgrade) {
  auto plus = [upgrade](float base, float CDivisionTemplate::*member) {
    return base + (upgrade ? upgrade->*member : 0.0f);
  };
  defaultorganisation =
      Floor0(plus(model->defaultorganisation, &CDivisionTemplate::defaultorganisation));
  supplyconsumption = Floor0(plus(model->supplyconsumption, &CDivisionTemplate::supplyconsumption));
  fuelconsumption = Floor0(plus(model->fuelconsumption, &CDivisionTemplate::fuelconsumption));
  maxspeed = Floor0(plus(model->maxspeed, &CDivisionTemplate::maxspeed));
}

void CDivision::Init(CDivisionTemplate* templ) {
  if (templ == nullptr) return;
  // Cleared before SetDefault, since the type changes last: a former free brigade is still
  // DIV_NONE at that point, and with the flag left on UpgradeFor would look up its brigade kind
  // instead of the model's type.
  m_bFreeBrigade = false;
  // The values start afresh: a brigade's share is no longer in them.
  for (float& change : m_BrigadeChange) change = 0.0f;
  model = templ->model;
  CDivisionTemplate* upgrade = m_pCountry ? m_pCountry->FindUpgradeTemplate(templ->type) : nullptr;
  const float upOrg = upgrade ? upgrade->defaultorganisation : 0.0f;
  organisation = Floor0(templ->defaultorganisation + upOrg);
  morale = templ->morale + (upgrade ? upgrade->morale : 0.0f);
  SetDefault(templ);
  SetCommon(templ, upgrade);
  SetType(templ->type);
}

void CDivision::Init(CDivisionTemplate* templ, VLTDivisionExtra kind, int brigadeModel,
                     bool freeBrigade) {
  if (templ == nullptr) return;
  model = templ->model;
  if (!freeBrigade) {
    // The brigade's values come with AddExtra below, which records what it adds.
    extra = EXTRA_NONE;
    brigade_model = 0;
    Init(templ);
    AddExtra(kind, brigadeModel);
    return;
  }
  // These four assignments come before SetDefault because UpgradeFor chooses the brigade's upgrade
  // from them.
  extra = kind;
  brigade_model = brigadeModel;
  SetType(DIV_NONE);
  m_bFreeBrigade = true;
  CDivisionTemplate* upgrade = m_pCountry ? m_pCountry->FindUpgradeExtra(kind) : nullptr;
  organisation =
      Floor0(templ->defaultorganisation + (upgrade ? upgrade->defaultorganisation : 0.0f));
  SetDefault(templ);
  SetCommon(templ, upgrade);
}

// Records the brigade without touching the values; AttachBrigade and DetachBrigade are what change
// those.
void CDivision::SetExtra(VLTDivisionExtra kind, int brigadeModel) {
  extra = kind;
  brigade_model = brigadeModel;
}

void CDivision::SetAirValues(CDivisionTemplate* model, CDivisionTemplate* upgrade) {
  airdefence = Floor0(model->airdefence + (upgrade ? upgrade->airdefence : 0.0f));
  airattack = Floor0(model->airattack + (upgrade ? upgrade->airattack : 0.0f));
}

void CLandDivision::SetDefault(CDivisionTemplate* templ) {
  if (templ == nullptr) return;
  CDivisionTemplate* upgrade = UpgradeFor(templ);
  SetAirValues(templ, upgrade);
  if (!templ->IsLand()) return;
  // An upgrade of another kind has already given its air values above, but is passed on as null
  // here because it has no land values to read.
  KindDefaults<SLandValues>(
      *this, *static_cast<CLandDivisionTemplate*>(templ),
      upgrade && upgrade->IsLand() ? static_cast<CLandDivisionTemplate*>(upgrade) : nullptr);
}

void CNavalDivision::SetDefault(CDivisionTemplate* templ) {
  if (templ == nullptr) return;
  CDivisionTemplate* upgrade = UpgradeFor(templ);
  SetAirValues(templ, upgrade);
  // Remaking the ship from a model starts this again from zero, even when the model turns out not
  // to be naval.
  travelled = 0.0f;
  if (!templ->IsNaval()) return;
  KindDefaults<SNavalValues>(
      *this, *static_cast<CNavalDivisionTemplate*>(templ),
      upgrade && upgrade->IsNaval() ? static_cast<CNavalDivisionTemplate*>(upgrade) : nullptr);
}

void CAirDivision::SetDefault(CDivisionTemplate* templ) {
  if (templ == nullptr) return;
  CDivisionTemplate* upgrade = UpgradeFor(templ);
  SetAirValues(templ, upgrade);
  if (!templ->IsAir()) return;
  KindDefaults<SAirValues>(
      *this, *static_cast<CAirDivisionTemplate*>(templ),
      upgrade && upgrade->IsAir() ? static_cast<CAirDivisionTemplate*>(upgrade) : nullptr);
}

// ---- Brigades ----

void CDivision::AttachBrigade(VLTDivisionExtra kind, int brigadeModel) {
  // A division carries one brigade: the one it has goes first, so its values go with it.
  if (extra != EXTRA_NONE && type != DIV_NONE) DetachBrigade();
  // A kind below EXTRA_NONE is stored as EXTRA_NONE with model 0, while EXTRA_NONE itself keeps
  // the model number given.
  if (kind <= EXTRA_NONE) {
    SetExtra(EXTRA_NONE, kind == EXTRA_NONE ? brigadeModel : 0);
    return;
  }
  // A word that names no brigade kind (15) is recorded; it finds no model and adds nothing.
  float* slots[DIVISION_VALUE_SLOTS];
  float before[DIVISION_VALUE_SLOTS];
  const int count = ValueSlots(slots);
  for (int i = 0; i < count; ++i) before[i] = *slots[i];
  ApplyDefinition(gGlobal.FindBrigadeTemplate(kind, brigadeModel), 1);
  if (m_pCountry) ApplyDefinition(m_pCountry->FindUpgradeExtra(kind), 1);
  // The difference is taken after the floors, so it holds what really changed. A value of 2 with a
  // brigade of -5 becomes 0 and records -2; detaching then gives 0 + 2 = 2, as before.
  for (int i = 0; i < count; ++i) m_BrigadeChange[i] = *slots[i] - before[i];
  SetExtra(kind, brigadeModel);
}

void CDivision::DetachBrigade() {
  if (extra != EXTRA_NONE) {
    float* slots[DIVISION_VALUE_SLOTS];
    const int count = ValueSlots(slots);
    for (int i = 0; i < count; ++i) {
      // The recorded change is taken away, not the brigade's present model and upgrade, which may
      // differ from those at attaching. The floor still matters if the value has dropped since: 3
      // less a change of 4 gives 0.
      const float value = *slots[i] - m_BrigadeChange[i];
      *slots[i] = i == MORALE_SLOT ? value : Floor0(value);
    }
  }
  // With the changes cleared, detaching a second time takes nothing more away.
  for (float& change : m_BrigadeChange) change = 0.0f;
  SetExtra(EXTRA_NONE, 0);
}

// The base versions record the brigade alone; the land, naval and air classes override them to
// change the values too.
void CDivision::AddExtra(VLTDivisionExtra kind, int brigadeModel) { SetExtra(kind, brigadeModel); }
void CDivision::RemoveExtra() { SetExtra(EXTRA_NONE, 0); }

// ---- State ----

void CDivision::AddExperience(float amount) {
  // Experience stays within 0 to 100: 95 plus 10 gives 100, and a negative amount cannot take it
  // below 0.
  experience = std::clamp(experience + amount, 0.0f, 100.0f);
}

void CDivision::SetRedepUnitName(const char* name) { redep_unit_name.SetName(name); }

CDivision* CDivision::GetLastTarget() const {
  // The cast gives null when the id leads to an object that is not a division, so callers must
  // test the result.
  return dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(DynamicID(target)));
}

CDivision* CDivision::GetSunkBy() const {
  return dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(DynamicID(sunk)));
}

CVXCountry* CDivision::GetSunkByCountry() const {
  // The same field can hold a country's id instead of a division's, and its type tells which. For
  // other types this returns null.
  return sunk.type == ID_COUNTRY ? CVXCountry::Get(static_cast<int>(sunk.number)) : nullptr;
}

// The comparison is strict: once the current date equals the stored one, the offensive is over.
bool CDivision::HasOffensive() const { return offensive > CVXGame::GetCurrentDate(); }

float CDivision::GetDamageDealingFactor() const {
  // Strength counts in whole tens: 87 gives 8 tens and a factor of 0.8, 100 gives 1. Anything
  // below 20 gives 0.1, the least a division can have here.
  const float tens = static_cast<float>(static_cast<int>(strength / 10.0f));
  return std::max(0.1f, tens * 0.1f);
}

float CLandDivision::GetSpeed() const {
  float cap = 0.0f;
  switch (static_cast<int>(extra)) {
    case EXTRA_ARTILLERY: cap = speed_cap_art; break;
    case kEngineer: cap = speed_cap_eng; break;
    case EXTRA_ANTI_AIR: cap = speed_cap_aa; break;
    case EXTRA_ANTI_TANK: cap = speed_cap_at; break;
    default: break;
  }
  // A cap of 0 or less means no limit. With a maxspeed of 8 a cap of 5 gives 5, a cap of 10 gives
  // 8, and the result is never below 1.
  if (cap > 0.0f) return std::max(1.0f, std::min(maxspeed, cap));
  return std::max(1.0f, maxspeed);
}

// ---- Events ----

int CDivision::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  switch (event->GetType()) {
    case _CVXEVT_RENAME_OBJECT_: {
      auto* block = static_cast<CVXRenameObjectEvent*>(event)->GetBlock();
      // The name in the event may fill its field without a terminating zero, so the copy has one
      // byte more and starts zeroed.
      char name[sizeof block->name + 1] = {};
      std::memcpy(name, block->name, sizeof block->name);
      SetName(name);
      return 0;
    }
    case _CVXEVT_ACTIVATE_DIVISION_:
      dormant = false;
      location = static_cast<CVXIntEvent*>(event)->GetBlock()->value;
      return 0;
    case _CVXEVT_DIVISION_LOSSES_:
      // The size is checked before the data is read as a losses block; a shorter event changes
      // nothing but returns the same 3.
      if (event->GetDataSize() >= static_cast<int>(sizeof(CVXDivisionLossesEventData))) {
        const auto* block = reinterpret_cast<const CVXDivisionLossesEventData*>(event->pData);
        ApplyLosses(block->strength, block->organisation);
      }
      return 3;
    // This event toggles, so sending it twice leaves the division as it was.
    case _CVXEVT_LOCK_DIVISION_: locked = !locked; return 0;
    case _CVXEVT_SET_LAST_TARGET_:
      target = static_cast<CVXIdentityEvent*>(event)->GetBlock()->object;
      return 0;
    default: return 0;
  }
}

int CAirDivision::Update(CVXEvent* event) {
  if (event != nullptr && m_pCountry != nullptr) {
    if (event->GetType() == _CVXEVT_LOAD_NUKE_) {
      // With no nuke left in the country's stock the event is used up without effect. Loading
      // moves one from that stock to the wing, so the count must fall together with setting the
      // flag.
      if (m_pCountry->m_Nukes > 0) {
        --m_pCountry->m_Nukes;
        nuke = 1;
      }
      return 0;
    }
    if (event->GetType() == _CVXEVT_UNLOAD_NUKE_) {
      ++m_pCountry->m_Nukes;
      nuke = 0;
      return 0;
    }
  }
  // Other events go to the common handler, as do the nuke events of a wing without a country,
  // which it ignores.
  return CDivision::Update(event);
}

// ---- Saved-game block ----

int CDivision::ParseFields(CVXParser& parser) { return ReadDivisionBlock(*this, parser); }

CLScript* CDivision::GetScript() const { return DivisionScript(*this); }
