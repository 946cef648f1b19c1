#pragma once
// Division and brigade models: the values of one generation of a division type or brigade kind,
// read from the unit model files, and the same layout used as a country's upgrade records.
#include <cstddef>
#include <cstdint>

#include "country/CountryTypes.h"
#include "military/DivisionValues.h"
#include "savefiles/Script.h"

class CVXParser;
class CDivision;

class CDivisionTemplate : public CLScripter {
 public:
  CDivisionTemplate() = default;
  CDivisionTemplate(const CDivisionTemplate&) = default;
  CDivisionTemplate& operator=(const CDivisionTemplate&) = default;
  ~CDivisionTemplate() override = default;

  CLScript* GetScript() const override = 0;
  void SetScript(CLScript*) override {}
  // Reads one model block whose "{" was read; 0.
  virtual int ParseFields(CVXParser& parser);
  virtual bool IsLand() const { return false; }
  virtual bool IsNaval() const { return false; }
  virtual bool IsAir() const { return false; }
  // A copy of the same kind, owned by the caller.
  virtual CDivisionTemplate* Clone() const = 0;

  VLTDivisionType type = DIV_INFANTRY;  // set by the loader for division models only
  float cost = 0.0f;
  int32_t buildtime = 0;
  float manpower = 0.0f;
  float maxspeed = 0.0f;
  float supplyconsumption = 0.0f;
  float fuelconsumption = 0.0f;
  float defaultorganisation = 0.0f;
  float morale = 0.0f;
  float airattack = 0.0f;
  float airdefence = 0.0f;
  float upgrade_time_factor = 0.0f;
  float upgrade_cost_factor = 0.0f;
  int32_t model = 0;  // the model's number within its type, in file order
  int32_t year = 1936;

 protected:
  // Reads the block through the kind's keyword table; unknown keywords stop with the reason.
  template <class Kind>
  int ReadBlock(CVXParser& parser, const char* unknown);
  // The build time, the costs and common values, then the kind's values in the order given;
  // values of 0 are left out.
  template <class Kind, size_t N>
  CLScript* WriteList(const uint32_t (&order)[N]) const;
};

class CLandDivisionTemplate : public CDivisionTemplate, public SLandValues {
 public:
  CLScript* GetScript() const override;
  int ParseFields(CVXParser& parser) override;
  bool IsLand() const override { return true; }
  CDivisionTemplate* Clone() const override { return new CLandDivisionTemplate(*this); }
};

class CNavalDivisionTemplate : public CDivisionTemplate, public SNavalValues {
 public:
  CLScript* GetScript() const override;
  int ParseFields(CVXParser& parser) override;
  bool IsNaval() const override { return true; }
  CDivisionTemplate* Clone() const override { return new CNavalDivisionTemplate(*this); }
};

class CAirDivisionTemplate : public CDivisionTemplate, public SAirValues {
 public:
  CLScript* GetScript() const override;
  int ParseFields(CVXParser& parser) override;
  bool IsAir() const override { return true; }
  CDivisionTemplate* Clone() const override { return new CAirDivisionTemplate(*this); }
};

// The model of a kind for a division type (0-11 land, 12-21 air, 22-29 naval) or, with brigade
// set, a brigade kind (0-13 land, 14 naval); null for a number outside its table.
CDivisionTemplate* NewDivisionTemplate(int type, bool brigade);

// The loader's entry: one "model" block of a division (brigade false) or brigade file, whose
// "{" was read. A type or kind outside its table is skipped with a warning.
CDivisionTemplate* ReadDivisionTemplate(CVXParser& parser, int type, bool brigade);
