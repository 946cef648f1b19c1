#pragma once
// Object ids: every receiver of events is named by a (type, number) pair, the same on every
// machine of a session, never by a pointer.
#include <cstddef>
#include <cstdint>

class CVXParser;
class CLScript;

// Id types. Types from ID_CREATOR_BASE up are creator numbers: the type of an object made at
// run time is the number of the machine that made it.
enum VXIDType : uint16_t {
  ID_NONE = 0,
  ID_FRONTEND = 1,
  ID_SERVER = 2,
  ID_COUNTRY = 3,
  ID_PROVINCE = 4,
  ID_LEADER = 6,
  ID_GAMEEVENT = 7,
  ID_CLIENT = 8,
  ID_TECHNOLOGY = 17,
  ID_CREATOR_BASE = 4712,
  ID_DESTROYED = 0xFFFE,  // an identity that was destroyed keeps its number under this type
  ID_ALL = 0xFFFF,
};

// The highest type a script may give an id.
constexpr int ID_MAX_SCRIPT_TYPE = 32760;

// Eight bytes in event blocks and files: u16 type, two fill bytes kept zero, u32 number.
class CVXID {
 public:
  constexpr CVXID() : type(0), _fill(0), number(0) {}
  constexpr CVXID(uint16_t idType, uint32_t idNumber) : type(idType), _fill(0), number(idNumber) {}

  constexpr bool operator==(const CVXID& other) const {
    return type == other.type && number == other.number;
  }
  constexpr bool operator!=(const CVXID& other) const { return !(*this == other); }

  // Bucket of the id in a registry of the given size; unsigned 32-bit arithmetic that wraps.
  constexpr uint32_t GetHashValue(uint32_t bucketCount) const {
    return ((static_cast<uint32_t>(type) << 16) + number) % bucketCount;
  }

  // The type as read from a script: above ID_MAX_SCRIPT_TYPE is fatal ("Illegal id-type %d");
  // negative values are kept in 16 bits, so -1 gives 0xFFFF.
  void SetScriptType(int value);

  // Script form: an id block of the keys "type" and "id". Written by the script code.
  int ParseFields(CVXParser& parser);
  CLScript* GetScript() const;
  void SetScript(CLScript*) {}

  uint16_t type;
  uint16_t _fill;
  uint32_t number;  // 0xFFFFFFFF: every object of the type
};
static_assert(sizeof(CVXID) == 8);
static_assert(offsetof(CVXID, type) == 0 && offsetof(CVXID, number) == 4);

// The id of an object with a fixed id (servers, countries).
class StaticID : public CVXID {
 public:
  constexpr StaticID() = default;
  constexpr StaticID(uint16_t idType, uint32_t idNumber) : CVXID(idType, idNumber) {}
  constexpr StaticID(const CVXID& id) : CVXID(id) {}  // NOLINT: the same value
};
static_assert(sizeof(StaticID) == 8);

// The id of an object made at run time; its type is the creator number of the machine.
class DynamicID : public CVXID {
 public:
  constexpr DynamicID() = default;
  constexpr DynamicID(uint16_t idType, uint32_t idNumber) : CVXID(idType, idNumber) {}
  constexpr DynamicID(const CVXID& id) : CVXID(id) {}  // NOLINT: the same value
};
static_assert(sizeof(DynamicID) == 8);

// Fixed ids.
inline constexpr CVXID NOID{0, 0};
inline constexpr CVXID TARGET_FROM_AIR{0, 2};
inline constexpr CVXID TARGET_FROM_CONVOY{0, 3};
inline constexpr CVXID ALLFRONTENDS{ID_FRONTEND, 0xFFFFFFFF};
inline constexpr CVXID ALLSERVER{ID_SERVER, 0xFFFFFFFF};
inline constexpr CVXID BASIC_SERVER{ID_SERVER, 1};
inline constexpr CVXID COMBAT_SERVER{ID_SERVER, 2};
inline constexpr CVXID ALLCOMBATS{ID_SERVER, 2};  // the same id as COMBAT_SERVER
inline constexpr CVXID UNIT_SERVER{ID_SERVER, 3};
inline constexpr CVXID COT_SERVER{ID_SERVER, 4};
inline constexpr CVXID LEADER_SERVER{ID_SERVER, 5};
inline constexpr CVXID INVESTMENT_SERVER{ID_SERVER, 6};
inline constexpr CVXID EVENT_SERVER{ID_SERVER, 7};
inline constexpr CVXID NATIVE_SERVER{ID_SERVER, 8};
inline constexpr CVXID DIPLOMACY_SERVER{ID_SERVER, 9};
inline constexpr CVXID ALLCOUNTRIES{ID_COUNTRY, 0xFFFFFFFF};
inline constexpr CVXID BASIC_CLIENT{ID_CLIENT, 1};
inline constexpr CVXID ALLID{ID_ALL, 0xFFFFFFFF};
