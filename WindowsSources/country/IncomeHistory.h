#pragma once
// The incomes of a resource's last thirty days, oldest first, in one block, and their mean.

class CIncomeHistory {
 public:
  static constexpr int kDays = 30;

  // Adds the newest day; a full history lets its oldest day go.
  void AddTail(float income) {
    if (m_Size < kDays) {
      m_Days[(m_First + m_Size) % kDays] = income;
      ++m_Size;
    } else {
      m_Days[m_First] = income;
      m_First = (m_First + 1) % kDays;
    }
    m_MeanKnown = false;
  }
  void RemoveAll() {
    m_First = m_Size = 0;
    m_MeanKnown = false;
  }
  int GetSize() const { return m_Size; }
  bool IsEmpty() const { return m_Size == 0; }
  // The day i places after the oldest.
  float Get(int i) const { return m_Days[(m_First + i) % kDays]; }

  // Summed from the oldest day to the newest, as a list of them would be, and kept until the
  // history changes: the traders ask it of every partner many times a day.
  float Mean() const {
    if (!m_MeanKnown) {
      float sum = 0.0f;
      for (int i = 0; i < m_Size; ++i) sum += Get(i);
      m_Mean = sum / static_cast<float>(m_Size);
      m_MeanKnown = true;
    }
    return m_Mean;
  }

 private:
  float m_Days[kDays] = {};
  int m_First = 0;
  int m_Size = 0;
  mutable float m_Mean = 0.0f;
  mutable bool m_MeanKnown = false;
};
