// Tests of memory on large pages: which stretches of a range are asked for large pages. Whether
// the kernel then finds free large pages depends on the machine's memory; the request itself
// shows in the flags of the process's mappings ("hg").
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "WindowsCompat/HeapPages.h"

namespace {

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;

// The flags of the mapping that holds address, from the process's own map ("" when none).
std::string FlagsAt(uintptr_t address) {
  std::ifstream maps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(maps, line)) {
    uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> from >> dash >> to && dash == '-') {
      inside = address >= from && address < to;
      continue;
    }
    if (inside && line.rfind("VmFlags:", 0) == 0) return line;
  }
  return "";
}

bool AskedForLargePages(uintptr_t address) {
  return FlagsAt(address).find(" hg") != std::string::npos;
}

// Ten stretches of memory in use, the first of them starting on a stretch's edge.
class LargePages : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
      GTEST_SKIP() << "this kernel has no large pages for programs";
    mapped_ = mmap(nullptr, kMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped_, MAP_FAILED);
    const uintptr_t at = reinterpret_cast<uintptr_t>(mapped_);
    base_ = (at + kLargePage - 1) & ~(kLargePage - 1);
    std::memset(reinterpret_cast<void*>(base_), 1, 10 * kLargePage);
  }
  void TearDown() override {
    if (mapped_ != nullptr && mapped_ != MAP_FAILED) munmap(mapped_, kMapped);
  }
  void* At(uintptr_t offset) const { return reinterpret_cast<void*>(base_ + offset); }

  static constexpr size_t kMapped = 12 * kLargePage;
  void* mapped_ = nullptr;
  uintptr_t base_ = 0;
};

TEST_F(LargePages, OnlyTheWholeStretchesOfARangeAreAskedFor) {
  // From a byte into the first stretch to a byte into the seventh: stretches two to six.
  Kestrel::KeepOnLargePages(At(1), At(6 * kLargePage + 1));
  EXPECT_FALSE(AskedForLargePages(base_));
  EXPECT_FALSE(AskedForLargePages(base_ + kLargePage - 1));
  EXPECT_TRUE(AskedForLargePages(base_ + kLargePage));
  EXPECT_TRUE(AskedForLargePages(base_ + 6 * kLargePage - 1));
  EXPECT_FALSE(AskedForLargePages(base_ + 6 * kLargePage));
}

TEST_F(LargePages, ARangeOnTheEdgesIsTakenWholeAndOneUnderAStretchIsLeftAlone) {
  Kestrel::KeepOnLargePages(At(2 * kLargePage), At(4 * kLargePage));
  EXPECT_FALSE(AskedForLargePages(base_ + 2 * kLargePage - 1));
  EXPECT_TRUE(AskedForLargePages(base_ + 2 * kLargePage));
  EXPECT_TRUE(AskedForLargePages(base_ + 4 * kLargePage - 1));
  EXPECT_FALSE(AskedForLargePages(base_ + 4 * kLargePage));
  // Inside one stretch, and backwards: nothing is asked for.
  Kestrel::KeepOnLargePages(At(7 * kLargePage + 1), At(8 * kLargePage - 1));
  Kestrel::KeepOnLargePages(At(9 * kLargePage), At(8 * kLargePage));
  EXPECT_FALSE(AskedForLargePages(base_ + 7 * kLargePage + kLargePage / 2));
  EXPECT_FALSE(AskedForLargePages(base_ + 8 * kLargePage + kLargePage / 2));
}

TEST_F(LargePages, TheDataInTheRangeIsKept) {
  auto* bytes = static_cast<unsigned char*>(At(0));
  for (size_t i = 0; i < 10 * kLargePage; i += 4093) bytes[i] = static_cast<unsigned char>(i);
  Kestrel::KeepOnLargePages(At(0), At(10 * kLargePage));
  for (size_t i = 0; i < 10 * kLargePage; i += 4093)
    ASSERT_EQ(bytes[i], static_cast<unsigned char>(i)) << "at " << i;
  EXPECT_EQ(bytes[1], 1);
}

// Resident memory of the process in bytes, from its own statistics. (Unused where the address
// checker keeps the heap and the test below is skipped.)
[[maybe_unused]] long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// Whether the page that holds address is in memory.
[[maybe_unused]] bool Resident(uintptr_t address) {
  const uintptr_t page = address & ~static_cast<uintptr_t>(sysconf(_SC_PAGESIZE) - 1);
  unsigned char in = 0;
  return mincore(reinterpret_cast<void*>(page), 1, &in) == 0 && (in & 1) != 0;
}

TEST(HeapReserve, TheHeapGrowsByAStretchAskedForLargePagesBeforeAnythingLiesThere) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address checker keeps its own heap";
#else
  if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
    GTEST_SKIP() << "this kernel has no large pages for programs";
  const uintptr_t before = reinterpret_cast<uintptr_t>(sbrk(0));
  // Where the heap's free top begins: the room at its end that was not yet in use.
  const uintptr_t spare = before - mallinfo2().keepcost;
  const long residentBefore = ResidentBytes();
  Kestrel::ReserveHeapOnLargePages();
  const uintptr_t after = reinterpret_cast<uintptr_t>(sbrk(0));
  // 256 MB of room, asked for large pages up to its last whole stretch, and none of it touched.
  ASSERT_GE(after - before, uintptr_t{256} << 20);
  EXPECT_TRUE(AskedForLargePages((before + kLargePage - 1 + kLargePage) & ~(kLargePage - 1)));
  EXPECT_TRUE(AskedForLargePages((after & ~(kLargePage - 1)) - 1));
  EXPECT_LT(ResidentBytes() - residentBefore, 16L << 20);

  // A 20 MB block comes from that room, and once freed the next one takes its place: blocks of
  // that size are not mapped afresh each time.
  void* block = std::malloc(size_t{20} << 20);
  ASSERT_NE(block, nullptr);
  const uintptr_t at = reinterpret_cast<uintptr_t>(block);
  EXPECT_TRUE(at >= spare && at + (size_t{20} << 20) <= after) << std::hex << at;
  EXPECT_TRUE(AskedForLargePages(at + (size_t{10} << 20)));
  std::free(block);
  void* again = std::malloc(size_t{20} << 20);
  EXPECT_EQ(again, block);
  std::free(again);

  // Asked again, the heap stays as it is.
  Kestrel::ReserveHeapOnLargePages();
  EXPECT_EQ(reinterpret_cast<uintptr_t>(sbrk(0)), after);

  // Readied, the room just above the part in use (at least 16 MB, as much as that part) is there
  // and the far end of the stretch is not; a block in use keeps its bytes.
  constexpr size_t kKept = size_t{16} << 20;
  auto* kept = static_cast<unsigned char*>(std::malloc(kKept));
  ASSERT_NE(kept, nullptr);
  for (size_t i = 0; i < kKept; ++i) kept[i] = static_cast<unsigned char>(i * 7);
  const uintptr_t used = reinterpret_cast<uintptr_t>(sbrk(0)) - mallinfo2().keepcost;
  const uintptr_t near = ((used + kLargePage - 1) & ~(kLargePage - 1)) + kLargePage / 2;
  const uintptr_t deep = used + kKept - 2 * kLargePage;
  const uintptr_t far = after - kLargePage;
  EXPECT_FALSE(Resident(near));
  EXPECT_FALSE(Resident(deep));
  Kestrel::ReadyHeapRoom();
  EXPECT_TRUE(Resident(near));
  EXPECT_TRUE(Resident(deep));
  EXPECT_FALSE(Resident(far));
  for (size_t i = 0; i < kKept; ++i)
    ASSERT_EQ(kept[i], static_cast<unsigned char>(i * 7)) << "at " << i;
  std::free(kept);
#endif
}

}  // namespace
