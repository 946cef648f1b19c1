#pragma once
// The historical events of the generated world: "db\events.txt" and the file it includes, dated,
// random, persistent and invention events whose triggers use every condition keyword and whose
// actions use every command type, and their texts in "config\event_text.csv".
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/TextTables.h"

namespace datagen {

// One dated event that a computer-run country answers on its date in a run from 1936.
struct DatedEvent {
  int id;
  std::string country;   // tag
  int year, month, day;  // month and day from 0, as the script writes them
};

// The two neighbours at war from the 1939 event on: the declaring country's tag and the target's.
struct EventWar {
  std::string declarer, target;
  int year, month, day;
};

// The dated events with a country, in date order.
const std::vector<DatedEvent>& GeneratedDatedEvents();
EventWar GeneratedEventWar();
// The text of "db\events.txt" and of "db\events_b.txt".
std::string EventFile();
std::string IncludedEventFile();
bool WriteEvents(const std::filesystem::path& root, std::string& error);
std::vector<TextKey> EventKeys();

}  // namespace datagen
