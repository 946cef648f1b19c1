#pragma once
// The drawing chain report as the tests read it: captured from the standard error stream
// (which is restored afterwards) and split into its lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GameWrapper/DrawingChainReport.h"
#include "GameWrapper/GameWindowWrapper.h"

namespace drawingchain {

inline std::string drawingChainText(Kestrel::DrawingChainReport const& report) {
  ::testing::internal::CaptureStderr();
  Kestrel::writeDrawingChainReport(report);
  return ::testing::internal::GetCapturedStderr();
}

inline std::string analysis(BasicHWNDImpOBJC const& wrapper) {
  ::testing::internal::CaptureStderr();
  wrapper.analyzeDrawingChain();
  return ::testing::internal::GetCapturedStderr();
}

// Each line with its line end.
inline std::vector<std::string> lines(std::string const& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line + "\n");
  return out;
}

inline bool hasLine(std::string const& text, std::string const& line) {
  for (std::string const& l : lines(text))
    if (l == line) return true;
  return false;
}

}  // namespace drawingchain
