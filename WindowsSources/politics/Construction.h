#pragma once
// A construction on the map: the marker of something built or prepared in a province until a due
// date, a unit counter with a bar under it that fills from the start date to the due date; and
// the province's list of them.
#include <cstdint>

#include "core/Date.h"
#include "core/Identity.h"
#include "core/List.h"
#include "core/Point.h"
#include "core/VXObj.h"
#include "script/Script.h"

class CConstructionPicture;
class CProvince;

// The unit counters' actions (the map view defines them).
enum UnitAction : int;

class CVXConstruction : public CVXObj, public CVXDynamicObject, public CLScripter {
 public:
  static constexpr int kRolloverSize = 1024;

  // Counter with the action, and the level when it is not 0; start date today.
  CVXConstruction(UnitAction action, int flags, CDate due, int province, int owner, int level,
                  bool success);
  // An empty construction for reading a block: due date zero, start date today.
  CVXConstruction();
  ~CVXConstruction() override;

  // Counter to the world point, the bar under it.
  void MoveTo(int x, int y);
  // The screen point lies on the bar or on the counter.
  bool Within(int x, int y) const;
  // Counter and bar, when the flags share a bit with the current map mode's; 0.
  int Draw(int drawType);
  // The bar follows the timer's date; every event goes on to the counter, whose result it is.
  int Update(CVXEvent* event) override;
  int ParseFields(CVXParser& parser) override;
  const char* GetName() const override { return CVXObj::GetName(); }
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
  // The time left, appended to the shared roll-over text, when the point lies on the
  // construction; null otherwise.
  virtual const char* GetInstantRollover(int x, int y);

  // The percentage the bar shows on a day: 100 once the due date is reached and for a
  // construction due on its start date.
  int Percentage(const CDate& today) const;

  int GetAction() const { return m_Action; }
  int GetLevel() const { return m_Level; }
  bool GetSuccess() const { return m_bSuccess; }
  int GetFlags() const { return m_Flags; }
  int GetLastPercentage() const { return m_LastPercentage; }
  const CDate& GetStartDate() const { return m_StartDate; }
  const CDate& GetDueDate() const { return m_DueDate; }
  int GetOwner() const { return m_Owner; }
  int GetProvince() const { return m_Province; }
  CPoint GetPosition() const { return m_Position; }

  // The roll-over text the constructions append to; the reader of a roll-over empties it.
  static char _Rollover[kRolloverSize];

 private:
  void SetAction(int action);
  void SetLevel(int level);
  // Schedules the expiry event for the due date to the province read so far.
  void ScheduleExpiry() const;

  CConstructionPicture* m_pPicture = nullptr;
  int32_t m_Action = 0;
  int32_t m_Level = 0;
  bool m_bSuccess = false;
  int32_t m_Flags = 0;
  int32_t m_LastPercentage = -1;
  CDate m_StartDate{};
  CDate m_DueDate{};
  int32_t m_Owner = 0;
  int32_t m_Province = 0;
  CPoint m_Position;
};

// A province's constructions; like every list it does not delete them.
class CVXConstructionList : public CList<CVXConstruction*> {
 public:
  // The first roll-over text of a construction at the point, head to tail; null when none.
  virtual const char* GetInstantRollover(int x, int y);
  // Every construction takes the event; 0.
  int Update(CVXEvent* event);
  // Every construction draws itself when the map mode shows it; 0.
  int Draw(int drawType);
  // A new construction moved to the position and appended.
  CVXConstruction* Add(UnitAction action, CPoint position, int flags, CDate due, int province,
                       int owner, int level, bool success);
  // The construction with the id, or null.
  CVXConstruction* FindByID(const DynamicID& id) const;
};

// The province's list, made when first asked for.
CVXConstructionList& ConstructionsOf(CProvince& province);
// Removes every construction of the province and deletes them with the list.
void DeleteConstructions(CProvince& province);
// A province's handling of the tick loop, the animation tick and the expiry of a construction.
int ConstructionUpdate(CProvince& province, CVXEvent* event);
// The province block's "construction" statements: one read into a new construction appended to
// the province's list; all of them appended to the block, in list order; whether there is one.
void ReadConstruction(CProvince& province, CVXParser& parser);
void AppendConstructionScripts(const CProvince& province, CLSList* block);
bool HasConstruction(const CProvince& province);
