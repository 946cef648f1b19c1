// Division and brigade models: reading a model block, writing a model back as a script list.
#include "military/DivisionTemplate.h"

#include <memory>

#include "WindowsCompat/Logging.h"
#include "core/Text.h"
#include "script/Keywords.h"
#include "script/Parser.h"
#include "session/Global.h"

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

template <class Kind>
struct SField {
  uint32_t key;
  float Kind::*member;
};

#define VX_COMMON(name, KEY) {KW_##KEY, &CDivisionTemplate::name},
#define VX_COST(name, KEY) {KW_##KEY, &CDivisionTemplate::name},
#define VX_NONE(name, KEY)

template <class Kind>
struct SKindTable;

template <>
struct SKindTable<CLandDivisionTemplate> {
  static constexpr SField<CLandDivisionTemplate> fields[] = {
#define VX_LAND(name, KEY) {KW_##KEY, &CLandDivisionTemplate::name},
#define VX_NAVAL VX_NONE
#define VX_AIR VX_NONE
#include "military/DivisionValues.def"
#undef VX_LAND
#undef VX_NAVAL
#undef VX_AIR
  };
  static constexpr uint32_t order[] = {KW_COST,
                                       KW_MANPOWER,
                                       KW_UPGRADE_TIME_FACTOR,
                                       KW_UPGRADE_COST_FACTOR,
                                       KW_MAXSPEED,
                                       KW_SUPPLYCONSUMPTION,
                                       KW_FUELCONSUMPTION,
                                       KW_DEFENSIVENESS,
                                       KW_TOUGHNESS,
                                       KW_SOFTNESS,
                                       KW_SUPPRESSION,
                                       KW_AIRDEFENCE,
                                       KW_AIRATTACK,
                                       KW_SOFTATTACK,
                                       KW_HARDATTACK,
                                       KW_TRANSPORTWEIGHT,
                                       KW_DEFAULTORGANISATION,
                                       KW_MORALE,
                                       KW_SPEED_CAP_ART,
                                       KW_SPEED_CAP_ENG,
                                       KW_SPEED_CAP_AA,
                                       KW_SPEED_CAP_AT};
};

template <>
struct SKindTable<CNavalDivisionTemplate> {
  static constexpr SField<CNavalDivisionTemplate> fields[] = {
#define VX_LAND VX_NONE
#define VX_NAVAL(name, KEY) {KW_##KEY, &CNavalDivisionTemplate::name},
#define VX_AIR VX_NONE
#include "military/DivisionValues.def"
#undef VX_LAND
#undef VX_NAVAL
#undef VX_AIR
  };
  static constexpr uint32_t order[] = {KW_COST,
                                       KW_MANPOWER,
                                       KW_UPGRADE_TIME_FACTOR,
                                       KW_UPGRADE_COST_FACTOR,
                                       KW_MAXSPEED,
                                       KW_SUPPLYCONSUMPTION,
                                       KW_FUELCONSUMPTION,
                                       KW_SURFACEDETECTIONCAPABILITY,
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
};

template <>
struct SKindTable<CAirDivisionTemplate> {
  static constexpr SField<CAirDivisionTemplate> fields[] = {
#define VX_LAND VX_NONE
#define VX_NAVAL VX_NONE
#define VX_AIR(name, KEY) {KW_##KEY, &CAirDivisionTemplate::name},
#include "military/DivisionValues.def"
#undef VX_LAND
#undef VX_NAVAL
#undef VX_AIR
  };
  static constexpr uint32_t order[] = {KW_COST,
                                       KW_MANPOWER,
                                       KW_UPGRADE_TIME_FACTOR,
                                       KW_UPGRADE_COST_FACTOR,
                                       KW_MAXSPEED,
                                       KW_SUPPLYCONSUMPTION,
                                       KW_FUELCONSUMPTION,
                                       KW_SURFACEDETECTIONCAPABILITY,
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
};

#undef VX_COMMON
#undef VX_COST
#undef VX_NONE

template <class Kind>
float Kind::*FindField(uint32_t key) {
  for (const auto& field : SKindTable<Kind>::fields)
    if (field.key == key) return field.member;
  return nullptr;
}

}  // namespace

int CDivisionTemplate::ParseFields(CVXParser&) { return 0; }

template <class Kind>
int CDivisionTemplate::ReadBlock(CVXParser& parser, const char* unknown) {
  Kind& self = static_cast<Kind&>(*this);
  while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
    const uint32_t key = parser.GetKey().type;
    const char* text = parser.GetValue().text;
    if (key == KW_BUILDTIME) {
      buildtime = ScriptAtoi(text);
      continue;
    }
    float Kind::*member = FindField<Kind>(key);
    if (member == nullptr) parser.ParseError(unknown);
    self.*member = qln_atof(text);
  }
  return 0;
}

template <class Kind>
CLScript* CDivisionTemplate::WriteList() const {
  const Kind& self = static_cast<const Kind&>(*this);
  CLSList* list = new CLSList;
  if (buildtime != 0)
    list->Append(new CLSymbol(static_cast<CVXTokenType>(KW_BUILDTIME), new CLInteger(buildtime)));
  for (uint32_t key : SKindTable<Kind>::order) {
    const float value = self.*FindField<Kind>(key);
    if (value != 0.0f)
      list->Append(new CLSymbol(static_cast<CVXTokenType>(key), new CLFloat(value)));
  }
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

CLScript* CLandDivisionTemplate::GetScript() const { return WriteList<CLandDivisionTemplate>(); }
CLScript* CNavalDivisionTemplate::GetScript() const { return WriteList<CNavalDivisionTemplate>(); }
CLScript* CAirDivisionTemplate::GetScript() const { return WriteList<CAirDivisionTemplate>(); }

CDivisionTemplate* NewDivisionTemplate(int type, bool brigade) {
  if (brigade) {
    if (type < 0 || type >= BRIGADE_TYPE_COUNT) return nullptr;
    if (type == EXTRA_CAG) return new CNavalDivisionTemplate;
    return new CLandDivisionTemplate;
  }
  if (type < 0 || type >= DIVISION_TYPE_COUNT) return nullptr;
  if (type <= DIV_MILITIA) return new CLandDivisionTemplate;
  if (type <= DIV_FLYING_ROCKET) return new CAirDivisionTemplate;
  return new CNavalDivisionTemplate;
}

CDivisionTemplate* ReadDivisionTemplate(CVXParser& parser, int type, bool brigade) {
  std::unique_ptr<CDivisionTemplate> model(NewDivisionTemplate(type, brigade));
  if (model == nullptr) {
    gLog.warn("%s %d is outside its table in %s: its model is skipped",
              brigade ? "brigade kind" : "division type", type, parser.GetName());
    parser.SkipBlock();
    return nullptr;
  }
  model->ParseFields(parser);
  if (!brigade) {
    model->type = static_cast<VLTDivisionType>(type);
    model->model = gGlobal.m_DivisionTemplates[type].GetSize();
  }
  return model.release();
}
