#pragma once
// The air plans that send one air unit from its base to fly one kind of mission against, or
// over, one target province, valued by the country's evaluation of sampled combat pictures.
#include <bitset>
#include <optional>

#include "ai/AirAiPlotMap.h"
#include "ai/AirPlan.h"
#include "military/Mission.h"
#include "session/Global.h"

class CProvince;
class CVXPort;

// What a search asks of a target that changes only with the map itself: the province's number,
// whether it is water and whether a port stands there, kept side by side for every province slot
// and remade when the map's survey count moved (it counts each change of terrain and ports).
struct SAirTargetFacts {
  int32_t number = 0;
  bool water = false;
  bool port = false;
};
// The facts of the slot as the map stands, or null for a number that is no slot or no province.
const SAirTargetFacts* AirTargetFacts(int slot);
// The facts of every slot (MAP_PROVINCE_SLOTS of them, by slot) as the map stands, or null while
// there are no provinces: a search over many targets asks once, and reads the table while the
// map stays as it is.
const SAirTargetFacts* AirTargetFactsTable();
// The country id of each slot's controller as the map stands (MAP_PROVINCE_SLOTS of them, by
// slot), or null while there are no provinces: remade when a controller or an owner changed
// since (their counts tell). A search asks many targets' hostility, each of which would read the
// province's last line and its controller's first.
constexpr uint8_t AIR_TARGET_NO_CONTROLLER = 255;
// A controller whose id is no country's index: its province is asked.
constexpr uint8_t AIR_TARGET_ASK_CONTROLLER = 254;
const uint8_t* AirTargetControllersTable();

// What a search over many targets for one unit asks once of each target and shares among the
// candidates: the unit's sample, the target's picture when its plot holds no queued sample (then
// it draws nothing), that picture with the unit's sample added, and whether enemies stand there.
// It lives for one target of one search, while nothing on the map moves.
class CAirTargetView {
 public:
  // quiet: the target's picture when it draws nothing, else null (each value draws its own).
  CAirTargetView(CVXCountry& country, const CAirAiSample& own, CProvince& target,
                 const CAirAiCombat* quiet)
      : m_Country(country), m_Own(own), m_Target(target), m_pQuiet(quiet) {}
  // quietPlot: the target's plot when it holds no queued sample, else null; its picture is drawn
  // at the first asking (it draws nothing) and its brief answers whether the enemy side is empty.
  CAirTargetView(CVXCountry& country, const CAirAiSample& own, CProvince& target,
                 const CAirAiProvincePlot* quietPlot, const CAirAiPlotMap::SBrief& brief)
      : m_Country(country),
        m_Own(own),
        m_Target(target),
        m_pQuiet(nullptr),
        m_pQuietPlot(quietPlot),
        m_pBrief(&brief) {}

  const CAirAiSample& GetOwn() const { return m_Own; }
  // The enemies of the unit's country (the country of its sample), read once for a search's
  // many targets: the hostility and port tests then ask the set instead of the country.
  void SetOwnEnemies(const std::bitset<COUNTRY_COUNT>* enemies) { m_pOwnEnemies = enemies; }
  // The target's facts from the map's table: its water and port are then not read from it.
  void SetFacts(const SAirTargetFacts* facts) { m_pFacts = facts; }
  // What a search worked out of the quiet target before it made the view (IsQuietEnemyEmpty
  // and IsHostile, each 1, 0 or -1 where not worked out): the view does not work it out again.
  void SetQuietAnswers(int8_t enemyEmpty, int8_t hostile) {
    if (enemyEmpty >= 0) m_QuietEnemyEmpty = enemyEmpty;
    if (hostile >= 0) m_Hostile = hostile;
  }
  // The pictures of a quiet target whose plot holds nothing, the same for every such target of a
  // search: the viewer's empty picture, and that with the unit's sample added. Given, the view
  // takes them instead of drawing the plot's picture and adding the sample to it.
  void SetNothingPictures(const CAirAiCombat* empty, const CAirAiCombat* withOwn) {
    m_pNothing = empty;
    m_pNothingWithOwn = withOwn;
  }
  // Whether the province is water (ocean or river), and its port: the target's from its facts.
  bool IsWaterAt(const CProvince& province) const;
  CVXPort* PortOf(const CProvince& province) const;
  // The target draws nothing: GetQuiet gives its picture.
  bool IsQuiet() const { return m_pQuiet != nullptr || m_pQuietPlot != nullptr; }
  const CAirAiCombat* GetQuiet();
  // The quiet picture with the unit's sample added, as air superiority sees it; only when quiet.
  const CAirAiCombat& GetQuietWithOwn();
  // The ground attacks' test: enemy units there of more than 0.1 in size.
  bool HasEnemyPower();
  // The installation strikes' test: the unit's country is at war with the target's controller.
  bool IsHostile();
  // The port strike's test: a ship of a country the unit's is at war with lies in the port.
  bool HasEnemyShipsIn(CVXPort& port) const;
  // The same for the unit's country (null when there is none) given its enemies as a set (or
  // null), without a view.
  static bool HasEnemyShipsOf(CVXPort& port, const CVXCountry* own,
                              const std::bitset<COUNTRY_COUNT>* enemies);
  // The quiet picture's enemy side holds nothing: every total is 0.
  bool IsQuietEnemyEmpty();
  // The same of a quiet target told by its brief, its picture not drawn yet, for the viewer;
  // given the viewer's enemies as a set (EnemiesOf), those are asked instead of the viewer.
  static bool IsBriefEnemyEmpty(const CVXCountry& viewer, const CAirAiPlotMap::SBrief& brief,
                                const std::bitset<COUNTRY_COUNT>* viewerEnemies = nullptr);
  // IsHostile of a target for the unit's country (null when there is none), given its enemies
  // as a set (or null).
  static bool IsHostileTo(const CProvince& target, const CVXCountry* own,
                          const std::bitset<COUNTRY_COUNT>* enemies);
  // The same, the target's controller told by its entry in the controllers' table.
  static bool IsHostileTo(const CProvince& target, uint8_t controller, const CVXCountry* own,
                          const std::bitset<COUNTRY_COUNT>* enemies);

 private:
  CVXCountry& m_Country;
  const CAirAiSample& m_Own;
  CProvince& m_Target;
  const CAirAiCombat* m_pQuiet;
  const CAirAiProvincePlot* m_pQuietPlot = nullptr;
  const CAirAiPlotMap::SBrief* m_pBrief = nullptr;
  const std::bitset<COUNTRY_COUNT>* m_pOwnEnemies = nullptr;
  const SAirTargetFacts* m_pFacts = nullptr;
  const CAirAiCombat* m_pNothing = nullptr;
  const CAirAiCombat* m_pNothingWithOwn = nullptr;
  std::optional<CAirAiCombat> m_QuietDrawn;
  std::optional<CAirAiCombat> m_QuietWithOwn;
  // Each answer kept from the first asking: -1, not asked yet.
  int8_t m_EnemyPower = -1;
  int8_t m_Hostile = -1;
  int8_t m_QuietEnemyEmpty = -1;
};

class CAIAirProvinceTargetPlan : public CAIAirPlan {
 public:
  using CAIAirPlan::CAIAirPlan;
  using CAIAirPlan::SetOperationalParams;
  virtual void SetOperationalParams(const CActualAirTaskForce& force, CAirBase* base,
                                    CProvince* target);
  // The country's score of the kind's mission for the two sides over the target.
  virtual float EvaluateCombat(CAirAiSample& friendly, CAirAiSample& enemy, CProvince& target) = 0;
  // The unit's mission of the kind against the province, by day, for ten years.
  virtual void SetMainMission(CVXAirUnit* unit, int province);
  virtual VLTMissionType GetMissionType() const = 0;

  void Start() override;
  // The mean score of one picture of the target (ten for air superiority), weighed by the base's
  // use and the distance to it.
  float GetValue() override;
  // The same value over the view's target (the plan's) with the base's and the distance's
  // factors given.
  float GetValueAt(CAirTargetView& view, float baseFactor, float distanceFactor);
  // False only when the value over a quiet target is surely not above 0, known without asking
  // it: a ground attack where no enemy stands or nothing of the enemy's was seen, a strike on an
  // installation of a country not at war with nothing to fight over it, a naval strike over land, a
  // supply flight of a unit that lifts nothing, a convoy bombing, a port strike where no port is
  // or where neither the picture nor the port holds anything of the enemy's.
  bool MayBeWorthSomething(CAirTargetView& view);
  // False when the unit's sample alone tells that the value over any quiet target is surely not
  // above 0: an air supply of a unit that lifts nothing, a convoy bombing. MayBeWorthSomething is
  // false then too.
  bool MayBeWorthSomethingAnywhere(const CAirAiSample& own);
  // MayBeWorthSomething is true over every target: the kind has no test of its own.
  bool IsValuedOverAnyQuietTarget();
  // What MayBeWorthSomething over a quiet target needs at the least, as QUIET_* flags: a search
  // passes a target over where no candidate's need is met, unasked.
  enum : unsigned {
    QUIET_ENEMY = 1,             // the quiet enemy side is not empty
    QUIET_ENEMY_OR_HOSTILE = 2,  // that, or the target is hostile
    QUIET_WATER = 4,             // the target is water
    QUIET_PORT = 8,              // a port stands there
    QUIET_ALWAYS = 16,           // the kind's test may pass wherever
  };
  unsigned QuietNeeds();
  // The needs among those given (QuietNeeds of some candidates together) that a quiet target
  // meets: a candidate none of whose needs is met is surely worth nothing there.
  static unsigned MetQuietNeeds(unsigned needs, CAirTargetView& view, CProvince& target);
  // The same without a view, as a view of the quiet target would answer it: told by the target's
  // facts and brief, its picture not drawn yet, for the viewer and the unit's country (null when
  // there is none) with that country's enemies as a set (or null), and the viewer's enemies as
  // a set (or null). Into answers, when given, go the view's answers it worked out on the way
  // (see SetQuietAnswers; -1 for the others). Given the target's entry in the controllers'
  // table, its hostility is told by that.
  struct SQuietAnswers {
    int8_t enemyEmpty = -1;
    int8_t hostile = -1;
  };
  static unsigned MetQuietNeeds(unsigned needs, const CVXCountry& viewer,
                                const CAirAiPlotMap::SBrief& brief, const SAirTargetFacts& facts,
                                CProvince& target, const CVXCountry* own,
                                const std::bitset<COUNTRY_COUNT>* enemies,
                                SQuietAnswers* answers = nullptr,
                                const std::bitset<COUNTRY_COUNT>* viewerEnemies = nullptr,
                                const uint8_t* controller = nullptr);
  // Does what asking GetValue does but for working the value out: the same numbers drawn in the
  // same order, and the unit's sample kept for the hour. False, with nothing done, for a kind
  // whose value reads what is kept from its first reading in the hour beyond the unit's sample
  // (a port's ships' samples, an area's supply need): the value must be asked then.
  bool PassOverValue();
  // The target alone changed; the task force and the base stay.
  void SetTarget(CProvince* target) { m_pTarget = target; }
  void WriteToLog() override;
  CProvince* GetTargetProvince() const { return m_pTarget; }
  int GetState() const { return m_State; }

 protected:
  void Step(CVXAirUnit& unit) override;
  int ProfileTag() const override { return 1749; }
  // The plan's type, asked of the kind once: a search asks it for every target.
  int Kind() {
    if (m_Kind == 0) m_Kind = static_cast<int>(GetPlanType());
    return m_Kind;
  }

  CProvince* m_pTarget = nullptr;
  int m_Kind = 0;
};

#define AIR_TARGET_PLAN(Class, type, mission, evaluation)                                          \
  class Class : public CAIAirProvinceTargetPlan {                                                  \
   public:                                                                                         \
    using CAIAirProvinceTargetPlan::CAIAirProvinceTargetPlan;                                      \
    CAIPlanType GetPlanType() override { return static_cast<CAIPlanType>(type); }                  \
    VLTMissionType GetMissionType() const override { return mission; }                             \
    float EvaluateCombat(CAirAiSample& friendly, CAirAiSample& enemy, CProvince& target) override; \
  };
#include "ai/AirTargetPlans.def"
#undef AIR_TARGET_PLAN

// A fresh candidate of every kind, in the order the marshal tries them (no target yet); given a
// task-force kind, only of the plan kinds it allows.
void MakeProvincePlans(CAIKing& king, CList<CAIAirProvinceTargetPlan*>& plans,
                       const CAirTaskForceType* suited = nullptr);
// The kinds in the order the marshal tries them: their count, the plan type of each, and a fresh
// candidate of one (no target yet).
constexpr int PROVINCE_PLAN_KINDS = 0
#define AIR_TARGET_PLAN(Class, type, mission, evaluation) +1
#include "ai/AirTargetPlans.def"
#undef AIR_TARGET_PLAN
    ;
int ProvincePlanType(int kind);
// Whether the plan type is one of those kinds': a plan of it is a province target plan.
bool IsProvincePlanType(int type);
CAIAirProvinceTargetPlan* MakeProvincePlan(CAIKing& king, int kind);
