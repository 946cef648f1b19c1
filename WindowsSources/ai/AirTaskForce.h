#pragma once
// Air task forces: the kinds of task force a computer player forms (read from its preference
// file), a task force as it wants it (a kind and a list of wings) and an air unit as it really is,
// seen as a task force.
#include <cstdint>
#include <vector>

#include "core/Date.h"
#include "core/Identity.h"
#include "core/List.h"
#include "script/Script.h"

class CAirAiSample;
class CAirDivision;
class CAirOob;
class CAirTaskForceType;
class CActualAirTaskForce;
class CVXAirUnit;
class CVXUnit;
class CVXParser;

class CAirTaskForce {
 public:
  virtual ~CAirTaskForce() = default;
  virtual CAirTaskForceType* GetType() = 0;
  virtual float GetAverage() = 0;
  virtual float GetValue() = 0;
  virtual void WriteToLog() = 0;
};

// A task force as the computer player wants it: a kind and the ids of its wings.
class CDesiredAirTaskForce : public CAirTaskForce {
 public:
  static constexpr float NO_LIMIT = 9999999.0f;

  explicit CDesiredAirTaskForce(CAirTaskForceType* type = nullptr) : m_pType(type) {}
  CDesiredAirTaskForce(const CDesiredAirTaskForce& other);
  CDesiredAirTaskForce& operator=(const CDesiredAirTaskForce& other);

  CAirTaskForceType* GetType() override { return m_pType; }
  int GetSize() const { return m_Wings.GetSize(); }
  // The range and speed limits fall to the wing's where lower; no duplicate check.
  void AddDivision(const DynamicID& wing);
  // -999999 without wings; else the kind's value of every wing at the task force's limits.
  float GetValue() override;
  // The value with one more wing, every wing at the limits that wing leaves; -9999999 when the
  // task force already holds as many wings as an air unit may.
  float GetValueWith(CAirDivision* wing);
  float GetDivisionValue(CAirDivision* wing);
  float GetAverage() override;
  // Takes its wings off the list, and becomes their desired task force.
  void Allocate(CList<DynamicID>& unallocated);
  bool Contain(const DynamicID& wing) const { return m_Wings.Contains(wing); }
  // The unit holds exactly the wings of this task force.
  bool IsEqual(CActualAirTaskForce* actual);
  // The first air unit all of whose wings want this task force; wings gone are dropped.
  CVXAirUnit* GetPrimaryUnit();
  // The ids of wings gone are dropped, as GetPrimaryUnit drops them.
  void DropGoneWings() { FoundWings(); }
  void WriteToLog() override;

  // Back to empty for a kind: no wings, no limits.
  void Reset(CAirTaskForceType* type);
  // The ids given out to change: the wings found are looked up again.
  CList<DynamicID>& GetWings() {
    m_FoundEpoch = 0;
    return m_Wings;
  }
  float GetRange() const { return m_Range; }
  float GetSpeed() const { return m_Speed; }

 private:
  // The wings the ids find, in their order, the ids of those gone dropped: looked up again only
  // once objects came or went in an id's group, or the ids changed.
  const std::vector<CAirDivision*>& FoundWings();
  // The ids are those of the last finding, and no object came or went in the group of any.
  bool IdGroupsStand() const;

  CAirTaskForceType* m_pType = nullptr;
  CList<DynamicID> m_Wings;
  std::vector<CAirDivision*> m_Found;
  // Where each wing found lay in the registry, and the last finding's both while it is made
  // anew: an id that finds the object its wing was found at finds that wing, without a cast.
  std::vector<const CVXDynamicObject*> m_FoundObjects;
  std::vector<CAirDivision*> m_LastFound;
  std::vector<const CVXDynamicObject*> m_LastFoundObjects;
  // For each wing found, the unit that held it when last asked and what that unit's id found:
  // the same while the wings' epoch lasts and the wing stays in that unit.
  struct SHolder {
    const CVXUnit* held = nullptr;
    CVXAirUnit* found = nullptr;
    // The unit's id when asked, and its group's epoch then (0, never an epoch, before): what
    // the id finds stays while that epoch does.
    DynamicID id{};
    uint32_t idEpoch = 0;
  };
  std::vector<SHolder> m_Holders;
  // The registry's epoch the wings were found at, or last found to stand at; 0, never an epoch,
  // when the ids changed since.
  uint32_t m_FoundEpoch = 0;
  float m_Speed = NO_LIMIT;
  float m_Range = NO_LIMIT;
  // The ids of the last finding and the epochs of their groups then, in order: objects come and
  // go somewhere nearly every hour, seldom in those groups, and while none did each id still
  // finds what it found.
  struct SFoundId {
    DynamicID id;
    uint32_t epoch;
  };
  std::vector<SFoundId> m_FoundIds;
};

// An air unit as it really is, seen as a task force.
class CActualAirTaskForce : public CAirTaskForce {
 public:
  CActualAirTaskForce() = default;
  explicit CActualAirTaskForce(CVXAirUnit* unit);

  // The unit its id finds: looked up again only once the registry has changed.
  CVXAirUnit* GetUnit() const;
  const DynamicID& GetUnitID() const { return m_Unit; }
  // The lowest range and speed of the unit's wings, computed once a game hour; 999999.9 when it
  // has none.
  float GetRange();
  float GetSpeed();
  // The kind: cached; the desired task force's when the unit is it, else the air marshal's
  // choice for the unit.
  CAirTaskForceType* GetType() override;
  // The kind was worked out already: GetType changes nothing.
  bool KnowsType() const { return m_pType != nullptr; }
  // The present value, growing as the unit nears the full size of its wings' task forces.
  float GetValue() override;
  // What its wings would be worth in their desired task forces.
  float GetDesiredValue();
  float GetAverage() override;
  // Every wing wants the same task force as the first (null included).
  bool IsPartOfDesired();
  // The same of the unit a task force's id found.
  static bool IsPartOfDesiredUnit(CVXAirUnit* unit);
  // The unit is exactly its first wing's desired task force.
  bool IsDesired();
  void WriteToLog() override;

 private:
  void Measure();

  DynamicID m_Unit{};
  // The unit made from, and where its registered part lay: the id finding that spares the cast.
  CVXAirUnit* m_pMadeFrom = nullptr;
  const CVXDynamicObject* m_pMadeFromObject = nullptr;
  // What the id found at its group's epoch; epoch 0 never is.
  mutable CVXAirUnit* m_pFound = nullptr;
  mutable uint32_t m_FoundEpoch = 0;
  CAirTaskForceType* m_pType = nullptr;
  CDate m_CacheDate{};
  float m_Range = 0.0f;
  float m_Speed = 0.0f;
};

// A kind of task force from the air marshal's preferences: the plans it may run and the weights
// that score how well a wing fits it.
class CAirTaskForceType : public CLScripter {
 public:
  // The plan kinds 68-82 the fifteen flags allow, in order.
  static constexpr int FLAG_COUNT = 15;
  static constexpr int FIRST_PLAN = 68;
  static constexpr int NAME_SIZE = 80;

  CAirTaskForceType();
  CAirTaskForceType(const CAirTaskForceType& other);
  CAirTaskForceType& operator=(const CAirTaskForceType& other);
  ~CAirTaskForceType() override = default;

  // One entry up to its closing brace; a key no type has stops the reading. Always 0.
  int ParseFields(CVXParser& parser);
  // The name, the ten weights, then the key of each flag that is set.
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  const char* GetName() const { return m_Name; }
  float GetDesiredRatio() const { return m_DesiredRatio; }
  void NormalizeDesiredRatio(float sum) { m_DesiredRatio /= sum; }
  // Stores the kind's share of the desired task forces and raises its desired ratio halfway to 1.
  virtual void UpdateBasicDesire(CAirOob* oob);
  virtual void PickOptimalComposition(CAirOob* oob);
  virtual float GetUnitValue(CVXAirUnit* unit);
  // The range times its weight plus each weight times the wing's sample; speed takes no part.
  virtual float GetDivisionValue(CAirDivision* wing, float range, float speed);

  // A unit's wings as a desired task force of any kind would hold them: the samples of the wings
  // its divisions' ids find, and the lowest range among those wings.
  struct SUnitWings {
    bool any = false;  // the unit has divisions at all
    float range = 0.0f;
    std::vector<CAirAiSample> samples;
  };
  static void GetUnitWings(CVXAirUnit* unit, SUnitWings& wings);
  // GetUnitValue of the unit whose wings they are: the kinds' values of one unit share them.
  float GetUnitValue(const SUnitWings& wings) const;
  // GetDivisionValue of a wing with the sample.
  float ValueOfSample(const CAirAiSample& sample, float range) const;
  float GetAverage();
  CDesiredAirTaskForce* Instantiate(CList<DynamicID>& unallocated);
  // Whether the flag of a plan kind (68-82) is set.
  bool Allows(int planType) const;
  // With the list locked, every plan whose kind the type does not allow is removed and deleted.
  template <class Plans>
  void RemoveUnsuited(Plans& plans) {
    plans.Lock();
    for (auto it = plans.Head(); !it.IsNone(); it = it.Next()) {
      if (Allows(it.Get()->GetPlanType())) continue;
      delete it.Get();
      plans.Remove(it);
    }
    plans.Unlock();
  }

  CDesiredAirTaskForce& GetCandidate() { return m_Candidate; }

  // The six kinds the air marshal's preferences start with, in order.
  static void MakeBuiltIn(CList<CAirTaskForceType*>& types);

  float m_DesiredRatio = 0.0f;
  float m_RangeWeight = 0.0f;
  float m_AirKillWeight = 0.0f;
  float m_HardKillWeight = 0.0f;
  float m_SoftKillWeight = 0.0f;
  float m_NavalKillWeight = 0.0f;
  float m_StrategicKillWeight = 0.0f;
  float m_TransportWeight = 0.0f;
  float m_AirVulnerabilityWeight = 0.0f;
  float m_SurfaceVulnerabilityWeight = 0.0f;
  char m_Name[NAME_SIZE];
  bool m_Flags[FLAG_COUNT] = {};
  // What UpdateBasicDesire keeps (no rule reads it).
  float m_CurrentRatio = 0.0f;
  float m_RatioShortfall = 0.0f;

 private:
  CDesiredAirTaskForce m_Candidate;
};
