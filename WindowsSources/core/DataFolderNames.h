#pragma once
// The names one data folder holds, listed once for a run of look-ups in it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The names in a data folder (the mod folder's copy of it and its own) when made, from the
// listings the case-blind lookup keeps (each read again once a name was made in its folder). A
// caller that asks for many names of one folder in a row (a country's model pictures on every
// load) tells the names that open nowhere without trying each: a name missing from both
// listings cannot open, as the lookup only finds what a listing holds. Files made after it was
// made are not in it: make a new one for each run of look-ups.
class CDataFolderNames {
 public:
  // folder: a game name (backslashes or slashes, any case), "" for the data folder itself.
  explicit CDataFolderNames(const char* folder);

  // False only when CFile could not open folder\name: a name that no listing holds (without
  // case) and that is a plain file name of the data folder. True for every other name (a user
  // file, a name the lookup treats apart, a folder that could not be listed): it may be there.
  bool MayHold(const char* name) const;

 private:
  bool MayHoldLong(const char* name) const;
  // Whether a listing holds the folded name.
  bool Listed(std::string_view folded) const;

  using Names = std::shared_ptr<const std::vector<std::string>>;  // folded, sorted

  std::string _folder;   // the game name, with its last backslash
  bool _listed = false;  // every folder tried was read
  Names _mod, _plain;    // the mod folder's copy (null without a mod folder), the folder's own
};
