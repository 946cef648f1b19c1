// Tests of DirectInput's keyboard.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DirectXCompat/dx8/IDirectInputImp.h"

using namespace Windows;

namespace {

// Checks the DirectInput object and its keyboard device, which answers calls with fixed, empty
// results. The fixture creates the object through DirectInput8Create, keeps it as the
// implementation class and drops the last reference after each test. Most checks fill a buffer
// with a marker first, so that bytes written and bytes left alone can be told apart.
class DirectInput : public ::testing::Test {
 protected:
  void SetUp() override {
    void* object = nullptr;
    ASSERT_EQ(DirectInput8Create(nullptr, 0x800, GUID{}, &object, nullptr), 0);
    mInput = static_cast<Kestrel::IDirectInputImp*>(object);
    ASSERT_NE(mInput, nullptr);
  }
  void TearDown() override { mInput->Release(); }
  Kestrel::IDirectInputImp* mInput = nullptr;
};

// The context must point to a vector of these records; each one is copied into it.
BOOL Collect(const DIDEVICEINSTANCEA* device, void* context) {
  static_cast<std::vector<DIDEVICEINSTANCEA>*>(context)->push_back(*device);
  return FALSE;  // "stop": ignored
}

}  // namespace

TEST_F(DirectInput, TheKeyboardReadsAsNoKeyDownAndNoEvents) {
  Kestrel::IDirectInputDeviceImp* device = nullptr;
  ASSERT_EQ(mInput->CreateDevice(GUID_SysKeyboard, &device, nullptr), 0);
  ASSERT_NE(device, nullptr);
  // The device registers itself as the current keyboard; its last Release clears that pointer
  // again, as checked at the end.
  EXPECT_EQ(Kestrel::IDirectInputKeyboardDeviceImp::gKeyboard, device);
  EXPECT_EQ(device->Acquire(), 0);

  unsigned char keys[256];
  std::memset(keys, 0xAB, sizeof keys);
  EXPECT_EQ(device->GetDeviceState(sizeof keys, keys), 0);
  for (unsigned char key : keys) ASSERT_EQ(key, 0);

  unsigned char small[8];
  std::memset(small, 0xAB, sizeof small);
  // A size of 4 clears bytes 0 to 3, so byte 4 must keep its marker.
  EXPECT_EQ(device->GetDeviceState(4, small), 0);
  EXPECT_EQ(small[3], 0);
  EXPECT_EQ(small[4], 0xAB) << "never more than the caller's size";

  DIDEVICEOBJECTDATA records[16];
  std::memset(records, 0x5A, sizeof records);
  // Goes in as the room in records and comes back as the number of events stored.
  DWORD count = 16;
  EXPECT_EQ(device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), records, &count, 0), 0);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(records[0].dwOfs, 0x5A5A5A5Au) << "records untouched";

  DIDEVCAPS caps;
  std::memset(&caps, 0xFF, sizeof caps);
  EXPECT_EQ(device->GetCapabilities(&caps), 0);
  // Both records are filled with memset, so the comparison holds for padding bytes too.
  DIDEVCAPS expectedCaps;
  std::memset(&expectedCaps, 0, sizeof expectedCaps);
  expectedCaps.dwFlags = DIDC_POLLEDDATAFORMAT;
  EXPECT_EQ(std::memcmp(&caps, &expectedCaps, sizeof caps), 0) << "the whole record is cleared";

  device->Release();
  EXPECT_EQ(Kestrel::IDirectInputKeyboardDeviceImp::gKeyboard, nullptr);
}

TEST_F(DirectInput, OtherDevicesAreRefused) {
  for (const GUID& id : {GUID_SysMouse, GUID_Joystick, GUID{}}) {
    // The address 1 is a marker that is compared but not followed. It would reveal a stored null
    // as well as a stored device.
    auto* device = reinterpret_cast<Kestrel::IDirectInputDeviceImp*>(1);
    EXPECT_EQ(mInput->CreateDevice(id, &device, nullptr), -2020);
    EXPECT_EQ(device, reinterpret_cast<Kestrel::IDirectInputDeviceImp*>(1)) << "nothing stored";
  }
}

TEST_F(DirectInput, EnumerationReportsOnlyTheJoystickId) {
  std::vector<DIDEVICEINSTANCEA> found;
  EXPECT_EQ(mInput->EnumDevices(3 /* keyboards */, Collect, &found, 0), 0);
  // Keyboards were asked for, yet the single record names the joystick: the requested type does
  // not filter the result.
  ASSERT_EQ(found.size(), 1u);
  DIDEVICEINSTANCEA expected;
  std::memset(&expected, 0, sizeof expected);
  expected.guidInstance = GUID_Joystick;
  EXPECT_EQ(std::memcmp(&found[0], &expected, sizeof expected), 0)
      << "all zero but the joystick's instance id";
}

TEST_F(DirectInput, AReferenceTakenKeepsTheObjectThroughARelease) {
  // AddRef and Release both answer 0, so the return value does not tell how many references
  // remain.
  EXPECT_EQ(mInput->AddRef(), 0u);
  EXPECT_EQ(mInput->Release(), 0u);
  // Still alive: the fixture's own reference is the last one.
  Kestrel::IDirectInputDeviceImp* device = nullptr;
  ASSERT_EQ(mInput->CreateDevice(GUID_SysKeyboard, &device, nullptr), 0);
  device->Release();
}
