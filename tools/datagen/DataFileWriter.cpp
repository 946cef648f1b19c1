// Writing one file of the data folder under its data name.
#include "tools/datagen/DataFileWriter.h"

#include <fstream>
#include <system_error>

namespace datagen {

bool WriteDataFile(const std::filesystem::path& root, const std::string& name,
                   const std::string& bytes, std::string& error) {
  std::string relative = name;
  // Slashes work as separators on every platform, whereas outside Windows a backslash would become
  // part of the file name.
  for (char& c : relative)
    if (c == '\\') c = '/';
  const std::filesystem::path path = root / relative;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // The error code is tested because create_directories also returns false when the folder already
  // exists.
  if (ec) {
    error = "cannot create " + path.parent_path().string() + ": " + ec.message();
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream failed, so this one test after flushing covers all
  // three steps.
  if (!out.flush()) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace datagen
