#pragma once
// The researcher of a computer player: keeps the research slots busy with the technologies its
// preferences weigh highest and the research teams best suited to them.
#include <cstdint>
#include <vector>

#include "ai/AIPlan.h"
#include "core/List.h"
#include "core/VXID.h"

class CTechnology;
class CTechnologyApp;
class CTechnologyTeam;
class CVXCountry;
class CVXPreferences;

class CAIResearcher : public CAIMinister {
 public:
  explicit CAIResearcher(CAIKing& king) : CAIMinister(king) {}
  ~CAIResearcher() override { m_EndGoalPath.RemoveAll(); }

  const char* GetName() override { return "Researcher"; }
  void Start() override;
  void NotifyTick(int value) override;
  void Cleanup() override { CAIAgent::Cleanup(); }

  // Fills the free research slots, best technology first.
  void MaintainProjects();
  // Every end goal with its missing prerequisites, each once, depth first.
  void CalculateEndGoalPaths();
  void CalculateEndGoalPath(const CVXID& technology);
  const CList<CVXID>& GetEndGoalPath() const { return m_EndGoalPath; }

  // The weight of a candidate: its group's weight over the group's done share, its blueprint,
  // its year, the preference and end-goal lists. Not a number never wins.
  float Score(CTechnologyApp& technology, const int* done, const int* total) const;
  // The best free and available team for the technology that this call has not used; null when
  // none is left.
  CTechnologyTeam* ChooseTeam(CTechnologyApp& technology,
                              const CList<CTechnologyTeam*>& used) const;

 private:
  // What a round that found no candidate read: the country's known, switched-off and ignored
  // technologies, those under research and the technology groups. A round on the same finds
  // none again, as most computer countries do day after day late in the game.
  struct SNoCandidates {
    // A list of ids as it was, to tell whether it still is. Ids of one type whose numbers fit
    // two bytes (the technologies) keep the numbers alone: the copy is read every day, a
    // quarter of the lines of the whole ids.
    struct SKeptIds {
      bool narrow = true;
      uint16_t type = 0;
      std::vector<uint16_t> numbers;
      std::vector<CVXID> ids;  // when not narrow
      void Take(const CList<CVXID>& list);
      void Clear();
      // Whether the list holds the same ids in the same order.
      bool Same(const CList<CVXID>& list) const;
    };
    bool valid = false;
    SKeptIds known, deactivated, ignored;
    std::vector<const CTechnologyApp*> projects;
    const CVXPreferences* preferences = nullptr;
    uint64_t technologyChanges = 0;
    std::vector<const CTechnology*> groups;
    std::vector<int> sizes;
    void Take(const CVXCountry& country);
    bool Holds(const CVXCountry& country) const;
  };

  CList<CVXID> m_EndGoalPath;
  SNoCandidates m_NoCandidates;
};
