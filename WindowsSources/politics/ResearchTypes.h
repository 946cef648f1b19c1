#pragma once
// The 34 research specialities of research teams and technology components.
constexpr int RESEARCH_TYPE_COUNT = 34;

// The number of a speciality keyword; 5 (general_equipment) for any other word.
int FindResearchTypeType(const char* token);
// The keyword of a number; general_equipment outside 0-33.
const char* GetResearchTypeToken(int type);
// The display text of its key; null outside 0-33.
const char* GetResearchTypeName(int type);
