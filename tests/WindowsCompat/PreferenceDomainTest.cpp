// Tests of the user's preference domain: where it lives, and the property-list files it refuses
// (too deep, too large once expanded, broken).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WindowsCompat/PreferenceDomain.h"

namespace {

namespace fs = std::filesystem;

// A root dictionary holding "Game" = { "name" = "deep" } and, under "nest", a chain of
// one-element arrays: the whole tree is depth levels deep (the root dictionary is level 1).
std::string xmlChain(int depth) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- <array> in a comment does not count -->\n"
      "<plist version=\"1.0\">\n<dict><key>Game</key><dict><key>name</key><string>deep</string>"
      "</dict><key>nest</key>";
  int const arrays = depth - 2;  // the root and the leaf string
  for (int i = 0; i < arrays; ++i) text += "<array>";
  text += "<string>leaf</string>";
  for (int i = 0; i < arrays; ++i) text += "</array>";
  text += "</dict>\n</plist>\n";
  return text;
}

// Binary property lists, written object by object.
class BinaryPlist {
 public:
  // Adds an object's bytes; returns its index.
  size_t add(std::vector<uint8_t> bytes) {
    mObjects.push_back(std::move(bytes));
    return mObjects.size() - 1;
  }
  static std::vector<uint8_t> ascii(std::string const& text) {
    std::vector<uint8_t> bytes{static_cast<uint8_t>(0x50 | text.size())};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
  }
  // An array (0xA) or dictionary (0xD) of the given references, 4-byte references.
  static std::vector<uint8_t> container(uint8_t kind, std::vector<uint32_t> const& refs,
                                        size_t count) {
    std::vector<uint8_t> bytes;
    if (count < 15) {
      bytes.push_back(static_cast<uint8_t>(kind << 4 | count));
    } else {
      bytes.push_back(static_cast<uint8_t>(kind << 4 | 0xF));
      bytes.push_back(0x12);  // a 4-byte integer
      for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(count >> shift));
    }
    for (uint32_t ref : refs)
      for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(ref >> shift));
    return bytes;
  }
  std::string file(size_t top) const {
    std::string out = "bplist00";
    std::vector<uint64_t> offsets;
    for (auto const& object : mObjects) {
      offsets.push_back(out.size());
      out.append(object.begin(), object.end());
    }
    uint64_t const table = out.size();
    for (uint64_t offset : offsets)
      for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(offset >> shift));
    std::string trailer(6, '\0');
    trailer.push_back(8);  // offset size
    trailer.push_back(4);  // reference size
    for (uint64_t value :
         {static_cast<uint64_t>(mObjects.size()), static_cast<uint64_t>(top), table})
      for (int shift = 56; shift >= 0; shift -= 8)
        trailer.push_back(static_cast<char>(value >> shift));
    return out + trailer;
  }

 private:
  std::vector<std::vector<uint8_t>> mObjects;
};

// The same tree as xmlChain, in binary form.
std::string binaryChain(int depth) {
  BinaryPlist plist;
  // 0 root, 1 "Game", 2 section, 3 "name", 4 "deep", 5 "nest", 6.. the arrays, then the leaf.
  int const arrays = depth - 2;
  plist.add(BinaryPlist::container(0xD, {1, 5, 2, 6}, 2));
  plist.add(BinaryPlist::ascii("Game"));
  plist.add(BinaryPlist::container(0xD, {3, 4}, 1));
  plist.add(BinaryPlist::ascii("name"));
  plist.add(BinaryPlist::ascii("deep"));
  plist.add(BinaryPlist::ascii("nest"));
  for (int i = 0; i < arrays; ++i)
    plist.add(BinaryPlist::container(0xA, {static_cast<uint32_t>(6 + i + 1)}, 1));
  plist.add(BinaryPlist::ascii("leaf"));
  return plist.file(0);
}

class PreferenceDomainFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    mFolder = fs::temp_directory_path() /
              ("prefdomain-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
    fs::create_directories(mFolder);
  }
  void TearDown() override { fs::remove_all(mFolder); }
  std::string write(std::string const& bytes) {
    std::string const path = (mFolder / "preferences.plist").string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The "name" of the "Game" section as the domain reads it, or "" when the file was refused.
  std::string gameName(std::string const& bytes) {
    Kestrel::PreferenceDomain domain(write(bytes));
    plist_t section = domain.copyValue("Game");
    std::string name;
    if (section) {
      plist_t value = plist_dict_get_item(section, "name");
      if (value && plist_get_node_type(value) == PLIST_STRING) {
        uint64_t size = 0;
        char const* text = plist_get_string_ptr(value, &size);
        name.assign(text, size);
      }
      plist_free(section);
    }
    return name;
  }

  fs::path mFolder;
};

TEST_F(PreferenceDomainFiles, NestingUpToTheBoundReadsDeeperFallsBackToDefaults) {
  struct Case {
    char const* form;
    int depth;
    bool reads;
  } const cases[] = {
      {"xml", 3, true},    {"xml", 64, true},    {"xml", 65, false},    {"xml", 200000, false},
      {"binary", 3, true}, {"binary", 64, true}, {"binary", 65, false}, {"binary", 100000, false},
  };
  for (Case const& c : cases) {
    std::string const bytes =
        std::string(c.form) == "xml" ? xmlChain(c.depth) : binaryChain(c.depth);
    EXPECT_EQ(gameName(bytes), c.reads ? "deep" : "") << c.form << " " << c.depth;
    plist_t root = Kestrel::PreferenceDomain::readPropertyList(write(bytes));
    EXPECT_EQ(root != nullptr, c.reads) << c.form << " " << c.depth;
    if (root) plist_free(root);
  }
}

TEST_F(PreferenceDomainFiles, SharedObjectsThatExpandBeyondBoundsOrLoopAreRefused) {
  // Each level is an array naming the next level twice: 2^levels nodes once expanded.
  auto doubling = [](int levels) {
    BinaryPlist plist;
    for (int i = 0; i < levels; ++i) {
      uint32_t const next = static_cast<uint32_t>(i + 1);
      plist.add(BinaryPlist::container(0xA, {next, next}, 2));
    }
    plist.add(BinaryPlist::ascii("leaf"));
    return plist.file(0);
  };
  plist_t small = Kestrel::PreferenceDomain::readPropertyList(write(doubling(8)));
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(plist_array_get_size(small), 2u);
  plist_free(small);
  EXPECT_EQ(Kestrel::PreferenceDomain::readPropertyList(write(doubling(21))), nullptr);

  // An array that holds itself.
  BinaryPlist loop;
  loop.add(BinaryPlist::container(0xA, {0}, 1));
  EXPECT_EQ(Kestrel::PreferenceDomain::readPropertyList(write(loop.file(0))), nullptr);
}

TEST_F(PreferenceDomainFiles, BrokenBinaryTablesAreRefused) {
  std::string const good = binaryChain(4);
  ASSERT_NE(gameName(good), "");
  struct Case {
    char const* name;
    size_t at;  // from the end (the trailer is the last 32 bytes)
    char value;
  } const cases[] = {
      {"offset size 0", 26, 0},
      {"reference size 9", 25, 9},
      {"top object past the table", 9, 100},
      {"offset table past the end", 8, 0x7f},
  };
  for (Case const& c : cases) {
    std::string bytes = good;
    bytes[bytes.size() - c.at] = c.value;
    EXPECT_EQ(gameName(bytes), "") << c.name;
  }
  EXPECT_EQ(gameName(good.substr(0, 40)), "") << "cut short";
}

TEST(ApplicationDomain, LivesInTheUsersConfigFolder) {
  char const* config = std::getenv("XDG_CONFIG_HOME");
  ASSERT_NE(config, nullptr) << "the test runner sets a config folder of its own";
  EXPECT_EQ(Kestrel::PreferenceDomain::applicationFile(),
            std::string(config) + "/Veltara2/preferences.plist");
}

}  // namespace
