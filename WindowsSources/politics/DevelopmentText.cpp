// The roll-over text of a production line. Kept apart from the lines themselves: it needs the
// player's date form, which the readers and the host do not.
#include <string>

#include "core/TextFormat.h"
#include "politics/Development.h"
#include "script/NewText.h"
#include "session/LocaleTime.h"

const char* CDevelopment::GetFinishedInformation() {
  static std::string text;
  char date[512];
  char line[1024];
  text.clear();
  if (m_Size <= 1) {
    ConvertToLocaleDate(date, m_EndDate);
    text = date;
    return text.c_str();
  }
  const CDate next = GetNextFinished();
  ConvertToLocaleDate(date, next);
  FormatText(line, sizeof line, TextStrings.GetString("NEXTPART"), static_cast<const char*>(date));
  text = line;
  if (m_Done + 1 == m_Size && !(next >= m_EndDate && m_EndDate >= next)) m_EndDate = next;
  ConvertToLocaleDate(date, m_EndDate);
  FormatText(line, sizeof line, TextStrings.GetString("SERIESFINISHED"),
             static_cast<const char*>(date));
  text += line;
  text += '\n';
  const float bonus = 1.0f - SeriesFactor(m_Done);
  FormatText(line, sizeof line, TextStrings.GetString("CURR_GEARINGBONUS"),
             static_cast<double>(bonus * 100.0f), static_cast<double>((1.0f - bonus) * 100.0f));
  text += line;
  return text.c_str();
}
