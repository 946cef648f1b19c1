#pragma once
// A unit's standing order: the mission types with their texts and classes, the mission record,
// which unit may take which mission, assignment through the set-mission event, the sub-task
// steps, the texts shown to the player and the mission's block in saved games.
#include <cstdint>

#include "core/Date.h"

class CVXUnit;
class CVXLandUnit;
class CVXNavalUnit;
class CVXAirUnit;
class CVXParser;
class CProvince;
class CLScript;
struct CToken;

enum VLTMissionType : int32_t {
  MISSION_NONE,
  MISSION_ATTACK,
  MISSION_REBASE,
  MISSION_STRAT_REDEPLOY,
  MISSION_SUPPORT_ATTACK,
  MISSION_SUPPORT_DEFENSE,
  MISSION_RESERVES,
  MISSION_ANTI_PARTISAN_DUTY,
  MISSION_AIR_SUPERIORITY,
  MISSION_GROUND_ATTACK,
  MISSION_INTERDICTION,
  MISSION_STRATEGIC_BOMBARDMENT,
  MISSION_LOGISTICAL_STRIKE,
  MISSION_RUNWAY_CRATERING,
  MISSION_INSTALLATION_STRIKE,
  MISSION_NAVAL_STRIKE,
  MISSION_PORT_STRIKE,
  MISSION_CONVOY_AIR_RAIDING,
  MISSION_AIR_SUPPLY,
  MISSION_AIRBORNE_ASSAULT,
  MISSION_NUKE,
  MISSION_CONVOY_RAIDING,
  MISSION_ASW,
  MISSION_NAVAL_INTERDICTION,
  MISSION_SHORE_BOMBARDMENT,
  MISSION_AMPHIBIOUS_ASSAULT,
  MISSION_SEA_TRANSPORT,
  MISSION_NAVAL_COMBAT_PATROL,
  MISSION_NAVAL_PORT_STRIKE,
  MISSION_NAVAL_AIRBASE_STRIKE,
  MISSION_COUNT
};

enum VLTSubTask : int32_t { SUBTASK_NONE = 0, SUBTASK_MOVE = 1 };

// What a mission's target stands for on screen.
enum EMissionTarget : int32_t { TARGET_NOTHING, TARGET_PROVINCE, TARGET_AREA, TARGET_REGION };

class CMission {
 public:
  CMission() = default;
  virtual ~CMission() = default;

  virtual int ParseFields(CVXParser& parser);
  virtual CLScript* GetScript() const;

  static bool IsWarTask(VLTMissionType type);
  static const char* GetMissionName(VLTMissionType type);
  static const char* GetTypeDesc(VLTMissionType type, bool naval);
  static uint32_t GetToken(VLTMissionType type);
  static VLTMissionType FindType(const CToken& token);
  static EMissionTarget GetTargetKind(VLTMissionType type);
  static bool IsBadForAir(const CProvince& province);
  static bool IsMissionForUnitType(CVXUnit& unit, VLTMissionType type, int target);
  static bool IsNewMissionPossible(CVXUnit& unit, VLTMissionType type, int target);
  static void AssignMission(CVXUnit& unit, VLTMissionType type, int target, float percentage,
                            bool day, bool night, CDate start, CDate end, bool replace);
  static void ClearMission(CVXUnit& unit);
  static void AssignSubTask(CVXUnit& unit, VLTSubTask task, int province);
  static void MoveUnit(CVXUnit& unit, int province);
  static void ReturnToBase(CVXUnit& unit);
  static void StopUnit(CVXUnit& unit);
  // The add-destination request of MoveUnit sent again for the province, processed here, with no
  // new sub-task.
  static void RepeatMove(CVXUnit& unit, int province);
  // The set-mission event's effect on the unit, on every machine.
  static void ApplySetMission(CVXUnit& unit, VLTMissionType type, int target, float percentage,
                              bool day, bool night, const CDate& start, const CDate& end);
  // Whether the unit reaches a province for a mission type: an air unit within its range, a
  // fleet within its range for the mission, any other unit always; no unknown province.
  static bool WithinRange(CVXUnit& unit, int target, VLTMissionType type);
  // The unit's hourly look at its mission on the host: idle units, and support attacks while
  // they move, take their mission's next step.
  static void HourlyPoll(CVXUnit& unit);
  // The next step of the mission by the unit's kind; each form says which part runs on every
  // machine and which on the host only.
  static void UpdateMission(CVXUnit& unit);
  static void UpdateMission(CVXLandUnit& army);
  static void UpdateMission(CVXNavalUnit& fleet);
  static void UpdateMission(CVXAirUnit& air);
  // Whether a fleet or air unit may start a sortie now: dates, war, day or night at arrival,
  // divisions, fuel, condition and the weather where it stands.
  static bool ShouldDoNewSubTask(CVXUnit& unit);

  void SetMissionLocal(VLTMissionType newType, int newTarget, float newPercentage, bool newDay,
                       bool newNight, const CDate& newStart, const CDate& newEnd);
  void SetCurrentSubTaskLocal(VLTSubTask task, int province) {
    subTask = task;
    subTaskProvince = province;
  }
  bool IsBombardmentMission() const;
  bool IsStrategicBombardmentMission() const;
  bool IsStarted() const;
  bool IsEnded() const;
  bool WasSubTaskForHere(const CVXUnit& unit) const;
  bool ShouldReturnToBase(const CVXUnit& unit) const;
  const char* GetShortTargetInfo() const;
  const char* GetShortInfo(CVXUnit& unit) const;
  const char* GetDesc(CVXUnit& unit) const;

  VLTMissionType type = MISSION_NONE;
  int32_t target = 0;
  float percentage = 0.25f;
  bool night = false;
  bool day = true;
  CDate startDate{};
  CDate endDate{};
  VLTSubTask subTask = SUBTASK_NONE;
  int32_t subTaskProvince = 0;
};
