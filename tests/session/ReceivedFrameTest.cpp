// Received frames no longer than a sender writes; scenario names from peers stay in the data
// folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NetFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ReceivedFrameTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    host = &net.Add(true, 10);
    client = &net.Add(false, 20);
    for (int country : {10, 20}) gCountryControl[country] = 2;
  }
  // The event the client rebuilds from a frame of the host; the lines it wrote go to lastError.
  std::unique_ptr<CVXEvent> Deliver(const Bytes& frame) {
    ::testing::internal::CaptureStderr();
    std::unique_ptr<CVXEvent> event(
        ReceiveNetMessage(*client, host->id, frame.data(), frame.size()));
    lastError = ::testing::internal::GetCapturedStderr();
    return event;
  }

  Loopback net;
  LoopbackSession* host = nullptr;
  LoopbackSession* client = nullptr;
  std::string lastError;
};

void Put16(Bytes& frame, size_t at, uint16_t value) {
  frame[at] = static_cast<uint8_t>(value);
  frame[at + 1] = static_cast<uint8_t>(value >> 8);
}

// A chat frame of the given count of text bytes (the last one the zero), built by hand so that
// it may be longer than the writer makes.
Bytes ChatFrame(size_t count) {
  CVXChatEvent chat("hi", 1, -1, 0);
  const Bytes small = Frame(chat);
  Bytes frame(small.begin(), small.begin() + 30);  // header, three words, the count
  frame.insert(frame.end(), count - 1, 'x');
  frame.push_back(0);
  frame.push_back(small.back());  // the end token
  Put16(frame, 1, static_cast<uint16_t>(GetWireLength(APPMSG_CHATSTRING, static_cast<int>(count))));
  Put16(frame, 28, static_cast<uint16_t>(count));
  return frame;
}

TEST_F(ReceivedFrameTest, AFrameLongerThanAnySenderWritesIsDroppedWithALine) {
  // The longest chat the writer sends: its 17 bytes of tokens and header, its fields and list
  // fill the whole message.
  const size_t longest = BIG_ENOUGH - 17 - 14;
  const Bytes fits = ChatFrame(longest);
  EXPECT_EQ(fits.size(), static_cast<size_t>(BIG_ENOUGH));
  const auto accepted = Deliver(fits);
  ASSERT_NE(accepted, nullptr) << lastError;
  // What was taken travels again unchanged.
  EXPECT_EQ(Frame(*accepted), fits);

  for (size_t count : {longest + 1, size_t{20000}, size_t{65000}}) {
    EXPECT_EQ(Deliver(ChatFrame(count)), nullptr) << count;
    EXPECT_NE(lastError.find("longer than any sender writes"), std::string::npos)
        << count << ": " << lastError;
  }
}

TEST_F(ReceivedFrameTest, AScenarioNameMustStayInsideTheDataFolder) {
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {
      {"scenarios\\1936", true},
      {"scenarios\\save games\\my game", true},
      {"scenarios\\..\\..\\outside", false},
      {"..", false},
      {"/etc/passwd", false},
      {"\\root", false},
      {"C:\\game", false},
      {"", false},
  };
  for (const auto& c : cases) {
    CVXSetScenarioEvent scenario(7, c.name, 100, 5);
    const Bytes frame = Frame(scenario);
    ASSERT_FALSE(frame.empty()) << c.name;
    EXPECT_EQ(Deliver(frame) != nullptr, c.accepted) << c.name << ": " << lastError;
    if (!c.accepted) {
      EXPECT_NE(lastError.find("file name"), std::string::npos) << c.name << ": " << lastError;
    }
  }
}

}  // namespace
