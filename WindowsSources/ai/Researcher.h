#pragma once
// The researcher of a computer player: keeps the research slots busy with the technologies its
// preferences weigh highest and the research teams best suited to them.
#include "ai/AIPlan.h"
#include "core/List.h"
#include "core/VXID.h"

class CTechnologyApp;
class CTechnologyTeam;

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
  CList<CVXID> m_EndGoalPath;
};
