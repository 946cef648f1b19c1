// Division and brigade models: reading a model block, writing a model back as a script list.
#include "military/DivisionTemplate.h"

#include <memory>
#include <type_traits>

#include "WindowsCompat/Logging.h"
#include "core/Text.h"
#include "script/Keywords.h"
#include "script/Parser.h"
#include "session/Global.h"

namespace {

// Turns model blocks into objects and objects back into script lists through tables that pair a
// keyword with a member pointer. ReadDivisionTemplate picks the class by number, and that class's
// ParseFields runs ReadBlock with its own type, which looks up each keyword with FindField and
// stores the number there. GetScript goes the other way: WriteList walks a fixed order of keywords
// and reads the fields through the same lookup. The build time is a whole number, so both
// directions handle it outside the float tables.
constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// The values every model holds, with their keywords.
struct SCommonKey {
  uint32_t key;
  // A pointer to a member of the base class, so one table serves all three kinds.
  float CDivisionTemplate::*member;
};
// The costs and the common values land in one table because VX_COST is defined as VX_COMMON for
// this inclusion.
constexpr SCommonKey kCommonKeys[] = {
#define VX_COMMON(name, KEY) {KW_##KEY, &CDivisionTemplate::name},
#define VX_COST VX_COMMON
#include "military/DivisionValues.def"
#undef VX_COST
#undef VX_COMMON
};

// The order the model files give the costs and the values every kind shares; each kind's own
// values follow.
constexpr uint32_t kCommonOrder[] = {
    KW_COST,     KW_MANPOWER,          KW_UPGRADE_TIME_FACTOR, KW_UPGRADE_COST_FACTOR,
    KW_MAXSPEED, KW_SUPPLYCONSUMPTION, KW_FUELCONSUMPTION};

// The model's field of a keyword: a value every model holds or one of its kind's; null for any
// other keyword.
template <class Model>
auto FindField(Model& model, uint32_t key) -> decltype(&model.cost) {
  // The common table is searched first, so it would win if a keyword stood in both. WriteList
  // passes a const model and gets a pointer to const; the const is stripped below only to name the
  // class that holds Keys().
  for (const auto& field : kCommonKeys)
    if (field.key == key) return &(model.*field.member);
  for (const auto& field : std::remove_const_t<Model>::Keys())
    if (field.key == key) return &(model.*field.member);
  return nullptr;
}

}  // namespace

std::span<const SValueKey<SLandValues>> SLandValues::Keys() {
  static constexpr SValueKey<SLandValues> keys[] = {
#define VX_LAND(name, KEY) {KW_##KEY, &SLandValues::name},
#include "military/DivisionValues.def"
#undef VX_LAND
  };
  // The array is static, so the returned span stays valid after the call.
  return keys;
}

std::span<const SValueKey<SNavalValues>> SNavalValues::Keys() {
  static constexpr SValueKey<SNavalValues> keys[] = {
#define VX_NAVAL(name, KEY) {KW_##KEY, &SNavalValues::name},
#include "military/DivisionValues.def"
#undef VX_NAVAL
  };
  return keys;
}

std::span<const SValueKey<SAirValues>> SAirValues::Keys() {
  static constexpr SValueKey<SAirValues> keys[] = {
#define VX_AIR(name, KEY) {KW_##KEY, &SAirValues::name},
#include "military/DivisionValues.def"
#undef VX_AIR
  };
  return keys;
}

// The base class consumes nothing of the block; the three kinds override this.
int CDivisionTemplate::ParseFields(CVXParser&) { return 0; }

template <class Kind>
int CDivisionTemplate::ReadBlock(CVXParser& parser, const char* unknown) {
  // The cast holds because each override passes its own class as Kind.
  Kind& self = static_cast<Kind&>(*this);
  // The loop ends at the first result that is not a statement. A keyword given twice keeps its
  // last value.
  while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
    const uint32_t key = parser.GetKey().type;
    if (key == KW_BUILDTIME) {
      buildtime = parser.ValueInt(0, SCRIPT_MOST_WHOLE);
      continue;
    }
    float* field = FindField(self, key);
    if (field == nullptr) parser.ParseError(unknown);
    *field = parser.ValueFloat();
  }
  return 0;
}

template <class Kind, size_t N>
CLScript* CDivisionTemplate::WriteList(const uint32_t (&order)[N]) const {
  const Kind& self = static_cast<const Kind&>(*this);
  CLSList* list = new CLSList;
  // A new model starts with build time 0, so leaving out a 0 loses nothing when the list is read
  // into one.
  if (buildtime != 0)
    list->Append(new CLSymbol(static_cast<CVXTokenType>(KW_BUILDTIME), new CLInteger(buildtime)));
  auto write = [&](uint32_t key) {
    // The result is used unchecked: every keyword in an order must be in kCommonKeys or the kind's
    // Keys().
    const float value = *FindField(self, key);
    if (value != 0.0f)
      list->Append(new CLSymbol(static_cast<CVXTokenType>(key), new CLFloat(value)));
  };
  // With cost 10 and manpower 0 the list gets a cost entry and no manpower entry. The model's
  // type, number and year are never written.
  for (uint32_t key : kCommonOrder) write(key);
  for (uint32_t key : order) write(key);
  return list;
}

int CLandDivisionTemplate::ParseFields(CVXParser& parser) {
  return ReadBlock<CLandDivisionTemplate>(parser, "Unknown Type in LandDivision");
}
int CNavalDivisionTemplate::ParseFields(CVXParser& parser) {
  return ReadBlock<CNavalDivisionTemplate>(parser, "Unknown Type in NavalDivision");
}
int CAirDivisionTemplate::ParseFields(CVXParser& parser) {
  return ReadBlock<CAirDivisionTemplate>(parser, "Unknown Type in AirDivision");
}

CLScript* CLandDivisionTemplate::GetScript() const {
  // Organisation and morale are fields of the base class, yet each kind lists them itself because
  // they come at a different place: here the speed caps follow them.
  static constexpr uint32_t kOrder[] = {KW_DEFENSIVENESS,       KW_TOUGHNESS,    KW_SOFTNESS,
                                        KW_SUPPRESSION,         KW_AIRDEFENCE,   KW_AIRATTACK,
                                        KW_SOFTATTACK,          KW_HARDATTACK,   KW_TRANSPORTWEIGHT,
                                        KW_DEFAULTORGANISATION, KW_MORALE,       KW_SPEED_CAP_ART,
                                        KW_SPEED_CAP_ENG,       KW_SPEED_CAP_AA, KW_SPEED_CAP_AT};
  return WriteList<CLandDivisionTemplate>(kOrder);
}
CLScript* CNavalDivisionTemplate::GetScript() const {
  static constexpr uint32_t kOrder[] = {KW_SURFACEDETECTIONCAPABILITY,
                                        KW_AIRDETECTIONCAPABILITY,
                                        KW_SUBDETECTIONCAPABILITY,
                                        KW_VISIBILITY,
                                        KW_SEADEFENCE,
                                        KW_AIRDEFENCE,
                                        KW_SEAATTACK,
                                        KW_SUBATTACK,
                                        KW_SHOREBOMBARDMENT,
                                        KW_AIRATTACK,
                                        KW_TRANSPORTCAPABILITY,
                                        KW_RANGE,
                                        KW_DISTANCE,
                                        KW_DEFAULTORGANISATION,
                                        KW_MORALE};
  return WriteList<CNavalDivisionTemplate>(kOrder);
}
CLScript* CAirDivisionTemplate::GetScript() const {
  static constexpr uint32_t kOrder[] = {KW_SURFACEDETECTIONCAPABILITY,
                                        KW_AIRDETECTIONCAPABILITY,
                                        KW_SURFACEDEFENCE,
                                        KW_AIRDEFENCE,
                                        KW_AIRATTACK,
                                        KW_STRATEGICATTACK,
                                        KW_SOFTATTACK,
                                        KW_HARDATTACK,
                                        KW_NAVALATTACK,
                                        KW_TRANSPORTCAPABILITY,
                                        KW_RANGE,
                                        KW_DEFAULTORGANISATION,
                                        KW_MORALE};
  return WriteList<CAirDivisionTemplate>(kOrder);
}

CDivisionTemplate* NewDivisionTemplate(int type, bool brigade) {
  if (brigade) {
    if (type < 0 || type >= BRIGADE_TYPE_COUNT) return nullptr;
    // This is the one brigade kind that belongs to ships; the rest use the land values.
    if (type == EXTRA_CAG) return new CNavalDivisionTemplate;
    return new CLandDivisionTemplate;
  }
  if (type < 0 || type >= DIVISION_TYPE_COUNT) return nullptr;
  // The tests rely on the enum's order, land before air before naval: type 11 stops here, 12 to 21
  // at the next line, and the rest are ships.
  if (type <= DIV_MILITIA) return new CLandDivisionTemplate;
  if (type <= DIV_FLYING_ROCKET) return new CAirDivisionTemplate;
  return new CNavalDivisionTemplate;
}

CDivisionTemplate* ReadDivisionTemplate(CVXParser& parser, int type, bool brigade) {
  // The pointer owns the model until release, so it is freed if reading throws.
  std::unique_ptr<CDivisionTemplate> model(NewDivisionTemplate(type, brigade));
  if (model == nullptr) {
    gLog.warn("%s %d is outside its table in %s: its model is skipped",
              brigade ? "brigade kind" : "division type", type, parser.GetName());
    // The block's opening brace is already read, so its contents must be passed over for the
    // parser to go on behind it.
    parser.SkipBlock();
    return nullptr;
  }
  model->ParseFields(parser);
  if (!brigade) {
    model->type = static_cast<VLTDivisionType>(type);
    // The number is the count of models already stored for the type: with two stored, this one is
    // 2. The caller therefore has to store each model before reading the next of its type. The
    // index is in range, since a null model has returned above.
    model->model = gGlobal.m_DivisionTemplates[type].GetSize();
  }
  return model.release();
}
