// The network form of events.
#include "session/WireForm.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <type_traits>

#include "WindowsCompat/Logging.h"
#include "core/Identity.h"
#include "script/DataFile.h"
#include "session/EventClasses.h"
#include "session/EventFactory.h"
#include "session/Global.h"
#include "session/MessageBuffer.h"

namespace {

// Turns event blocks into network frames and back, driven by field tables that are built while
// compiling. The field macros make one list of fields per block structure from EventWireForms.def,
// and EventTypes.def then gives each event number its list in kForms. Packing, unpacking and
// checking walk that same list, so a field's place in it is its place on the wire, and both ends
// need equal tables. Unpacking tests the framing and the lengths only; the ranges of countries,
// provinces and ids are tested by CheckNetBlock on the unpacked block.
constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// An exclusive bound: province numbers 0 to 2611 pass IsProvince, 2612 does not.
constexpr int kProvinceSlots = 2612;

// A check together with the event types it applies to. Several event types can share one block
// structure, and a member may mean a country in one of them and something else in another. The
// defaults cover every 16-bit type.
struct CheckArg {
  WireCheck check;
  uint16_t firstType = 0;  // the types of the block it holds for
  uint16_t lastType = 0xFFFF;
};

// The size of a member in memory, not on the wire: an id takes 8 bytes here but travels as 6, a
// date takes 6 and travels as 5. Texts, raw blocks and counts give 0, which makes Field skip its
// size test for them.
constexpr uint16_t KindSize(WireKind kind) {
  switch (kind) {
    case WIRE_U8:
    case WIRE_FLAG:
      return 1;
    case WIRE_U16:
      return 2;
    case WIRE_U32:
      return 4;
    case WIRE_ID:
      return 8;
    case WIRE_DATE:
      return 6;
    case WIRE_PAIR:
      return 8;
    default:
      return 0;
  }
}

// A member of the wrong size for its kind stops the build: the forms must match the blocks.
consteval WireField Field(WireKind kind, size_t memberSize, size_t offset, CheckArg check) {
  // The function is consteval, so reaching a throw is a compile error and never an exception at
  // run time.
  if (KindSize(kind) != 0 && memberSize != KindSize(kind)) throw "member size differs from its field kind";
  return WireField{kind, check.check, check.firstType, check.lastType, static_cast<uint16_t>(offset),
                   static_cast<uint16_t>(memberSize), WIRE_END, 0, 0, 0};
}
// For texts and raw arrays, whose size is free: no size test, no range check, and the array's full
// size is kept as the limit for reading and writing.
consteval WireField Bytes(WireKind kind, size_t memberSize, size_t offset) {
  return WireField{kind, WIRE_ANY, 0, 0xFFFF, static_cast<uint16_t>(offset), static_cast<uint16_t>(memberSize),
                   WIRE_END, 0, 0, 0};
}
// Describes a 16-bit count and its array as one field. The base is the length word of a block with
// an empty list; LengthOf adds the elements to it.
consteval WireField Counted(size_t countSize, size_t countOffset, WireKind element, size_t elementSize,
                            size_t arrayOffset, CheckArg check, int base) {
  if (countSize != 2) throw "a count is 16 bits";
  // A list of pairs is declared as an array of 4-byte words, two to a pair, so the array's element
  // must measure 4 here while the stored element size is KindSize's 8.
  const size_t wire = element == WIRE_PAIR ? 4 : KindSize(element);
  if (elementSize != wire) throw "element size differs from its field kind";
  return WireField{WIRE_COUNT,
                   check.check,
                   check.firstType,
                   check.lastType,
                   static_cast<uint16_t>(countOffset),
                   2,
                   element,
                   KindSize(element),
                   static_cast<uint16_t>(arrayOffset),
                   static_cast<uint16_t>(base)};
}
// The loops over a form have no other bound than this entry's WIRE_END.
constexpr WireField kEndField{WIRE_END, WIRE_ANY, 0, 0, 0, 0, WIRE_END, 0, 0, 0};

// The names the form table uses.
constexpr CheckArg ANY{WIRE_ANY};
constexpr CheckArg COUNTRY{WIRE_COUNTRY};
constexpr CheckArg COUNTRY_OR_NONE{WIRE_COUNTRY_OR_NONE};
constexpr CheckArg ACTOR{WIRE_ACTOR};
constexpr CheckArg PROVINCE{WIRE_PROVINCE};
constexpr CheckArg PROVINCE_OR_NONE{WIRE_PROVINCE_OR_NONE};
constexpr CheckArg NEW_ID{WIRE_NEW_ID};
// For lists of pairs: the first word is a province, the second a country. CheckNetBlock tests the
// two words itself, as ValueFits sees one value at a time.
constexpr CheckArg PROVINCE_COUNTRY{WIRE_PROVINCE_COUNTRY};
// Keeps the check but narrows it to the types first to last, both included.
constexpr CheckArg FOR_TYPES(CheckArg check, int first, int last) {
  return CheckArg{check.check, static_cast<uint16_t>(first), static_cast<uint16_t>(last)};
}
constexpr CheckArg NEW_ID_FOR(int type) { return FOR_TYPES(NEW_ID, type, type); }
constexpr WireKind U8 = WIRE_U8;
constexpr WireKind U16 = WIRE_U16;
constexpr WireKind U32 = WIRE_U32;
constexpr WireKind FLAG = WIRE_FLAG;
constexpr WireKind PAIR = WIRE_PAIR;

// The fields of a block's form; a block without one has none.
template <class Data>
struct CWireFormOf {
  // Stays false for a block structure without a form, so that FormOfType can stop the build when
  // such a block belongs to a type that travels.
  static constexpr bool kDefined = false;
  static constexpr const WireField* kFields = nullptr;
};

// Opens a specialisation and leaves its array initialiser open; the field macros add entries and
// VX_END_FORM closes it. D is the name through which the field macros reach the block's members.
#define VX_FORM(Data)                           \
  template <>                                   \
  struct CWireFormOf<Data> {                    \
    using D = Data;                             \
    static constexpr bool kDefined = true;      \
    static constexpr WireField kFields[] = {
#define VX_END_FORM \
  kEndField         \
  }                 \
  ;                 \
  }                 \
  ;
// Shares the fields of another block, offsets included, so the two structures must have the same
// layout for those members. The block size is still taken from the sharing structure itself, in
// FormOfType.
#define VX_FORM_AS(Data, Other) \
  template <>                   \
  struct CWireFormOf<Data> : CWireFormOf<Other> {};
// Each field macro ends in a comma, so entries can follow one another in the table without
// separators. Their order there is the order on the wire.
#define VX_U8(m, check) Field(WIRE_U8, sizeof(D::m), offsetof(D, m), check),
#define VX_U16(m, check) Field(WIRE_U16, sizeof(D::m), offsetof(D, m), check),
#define VX_U32(m, check) Field(WIRE_U32, sizeof(D::m), offsetof(D, m), check),
#define VX_FLAG(m) Field(WIRE_FLAG, sizeof(D::m), offsetof(D, m), ANY),
#define VX_ID(m, check) Field(WIRE_ID, sizeof(D::m), offsetof(D, m), check),
#define VX_DATE(m) Field(WIRE_DATE, sizeof(D::m), offsetof(D, m), ANY),
#define VX_TEXT(m) Bytes(WIRE_TEXT, sizeof(D::m), offsetof(D, m)),
#define VX_RAW(m) Bytes(WIRE_RAW, sizeof(D::m), offsetof(D, m)),
#define VX_COUNTED(count, array, element, check, base) \
  Counted(sizeof(D::count), offsetof(D, count), element, sizeof(D::array[0]), offsetof(D, array), check, base),
#include "session/EventWireForms.def"
#undef VX_FORM
#undef VX_END_FORM
#undef VX_FORM_AS
#undef VX_U8
#undef VX_U16
#undef VX_U32
#undef VX_FLAG
#undef VX_ID
#undef VX_DATE
#undef VX_TEXT
#undef VX_RAW
#undef VX_COUNTED

// What a type's frame needs: its fields, the counted list (if any) and sizes.
struct TypeForm {
  // Doubles as the mark of a type that travels: FormOf and GetWireFields hand out null where this
  // is null.
  const WireField* fields;  // null: the type never travels
  // Points at the WIRE_COUNT entry inside fields, so the count can be found before the walk over
  // the fields reaches it.
  const WireField* counted;
  uint16_t blockSize;        // of the block structure
  // PackNetEvent and UnpackNetEvent add the framing and the list elements to this to get an upper
  // bound for a frame.
  uint16_t maxFieldBytes;    // the fields on the wire, texts at their longest, no list elements
};

// Adds up the wire sizes and proves the form consistent while compiling: at most one list, fields
// inside the block's body, and no two fields over the same bytes.
consteval TypeForm MakeForm(const WireField* fields, size_t blockSize) {
  TypeForm form{fields, nullptr, static_cast<uint16_t>(blockSize), 0};
  int bytes = 0;
  for (const WireField* f = fields; f->kind != WIRE_END; ++f) {
    switch (f->kind) {
      // The wire leaves out padding: an id is a 2-byte type and a 4-byte number, a date three
      // single bytes and a 2-byte year.
      case WIRE_ID:
        bytes += 6;
        break;
      case WIRE_DATE:
        bytes += 5;
        break;
      case WIRE_TEXT:
      case WIRE_RAW:
        bytes += f->size;
        break;
      case WIRE_COUNT:
        if (form.counted) throw "one counted list per form";
        // Whatever the count, the list ends 2 bytes before the block the length word gives, so
        // a received list stays inside the reader's result.
        if (f->arrayOffset + 4 > f->lengthBase) throw "a counted list that overruns its length word";
        form.counted = f;
        bytes += 2;
        break;
      default:
        bytes += KindSize(f->kind);
        break;
    }
    // The first 16 bytes hold the type, date and receiver, which PackNetEvent writes itself as the
    // frame's header; a form that listed them would send them twice.
    if (f->offset < 16 || f->offset + f->size > static_cast<int>(blockSize)) throw "field outside its block's body";
    // Compares the field with each one before it. Two ranges overlap when each starts before the
    // other ends, so fields that merely touch, such as 16 to 19 and 20 to 23, pass.
    for (const WireField* g = fields; g != f; ++g)
      if (f->offset < g->offset + g->size && g->offset < f->offset + f->size) throw "two fields share bytes";
  }
  form.maxFieldBytes = static_cast<uint16_t>(bytes);
  return form;
}

template <class Class, VXNetSender network>
consteval TypeForm FormOfType() {
  // Local types and types without a class get an empty form. The branch is decided while
  // compiling, so void is never asked for its DataType.
  if constexpr (network == VX_LOCAL || std::is_void_v<Class>) {
    return TypeForm{nullptr, nullptr, 0, 0};
  } else {
    using Data = typename Class::DataType;
    static_assert(CWireFormOf<Data>::kDefined, "a type that travels needs a wire form");
    return MakeForm(CWireFormOf<Data>::kFields, sizeof(Data));
  }
}

// Filled by position: the macros ignore the event number, so EventTypes.def must list the types in
// numeric order without gaps. A skipped number would give every later type its neighbour's form.
constexpr TypeForm kForms[EVENT_TYPE_COUNT] = {
#define VX_EVENT(number, name, Class, network) FormOfType<Class, network>(),
#define VX_UNNAMED_EVENT(number, Class, network) FormOfType<Class, network>(),
#include "session/EventTypes.def"
#undef VX_EVENT
#undef VX_UNNAMED_EVENT
};

}  // namespace

const WireField* GetWireFields(int type) {
  return type >= 0 && type < EVENT_TYPE_COUNT ? kForms[type].fields : nullptr;
}

namespace {

const TypeForm* FormOf(int type) {
  // The one gate for type numbers that come from the wire or from a block: a number outside the
  // table and a type that stays local both give null.
  if (type < 0 || type >= EVENT_TYPE_COUNT || kForms[type].fields == nullptr) return nullptr;
  return &kForms[type];
}

// The length word a block of the form has with n list elements.
int LengthOf(const TypeForm& form, int n) {
  // For a form with base 24 and 4-byte elements, 3 elements give 36. The sum is an int, so a large
  // count cannot wrap round and happen to match a 16-bit length word.
  if (form.counted) return form.counted->lengthBase + form.counted->elementSize * n;
  // Without a list the word is the size of the block structure plus 2; CheckNetBlock relies on the
  // same 2 when it compares sizes.
  return form.blockSize + 2;
}

// Built from single bytes, so neither the alignment of the pointer nor the machine's byte order
// matters.
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Blocks in memory hold their members in the machine's order; the wire is little-endian.
uint16_t Load16(const uint8_t* p) {
  // Copied with memcpy because the block is a plain byte array here; reading through a cast
  // pointer would break the aliasing and alignment rules.
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
void Store16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }
void Store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
// The fill byte of a date stays zero.
void StoreDate(uint8_t* p, uint8_t hour, uint8_t day, uint8_t month, uint16_t year) {
  CDate date;
  // Zeroing the whole structure first covers the fill byte too, which the assignments below do not
  // touch.
  std::memset(static_cast<void*>(&date), 0, sizeof(date));
  date.hour = static_cast<int8_t>(hour);
  date.day = static_cast<int8_t>(day);
  date.month = static_cast<int8_t>(month);
  date.year = static_cast<int16_t>(year);
  std::memcpy(p, &date, sizeof(date));
}

// ---- Writing ----

class Writer {
 public:
  // Writes without any bounds test. PackNetEvent makes sure of the room for the whole frame before
  // it creates one.
  explicit Writer(uint8_t* at) : _at(at) {}
  uint8_t* Position() const { return _at; }
  void U8(uint8_t v) { *_at++ = v; }
  void U16(uint16_t v) {
    Put16(_at, v);
    _at += 2;
  }
  void U32(uint32_t v) {
    Put32(_at, v);
    _at += 4;
  }
  void Id(const uint8_t* member) {
    U16(Load16(member));
    // The number starts at byte 4 of the id; bytes 2 and 3 are padding and are skipped.
    U32(Load32(member + 4));
  }
  void Date(const uint8_t* member) {
    CDate date;
    std::memcpy(&date, member, sizeof(date));
    U8(static_cast<uint8_t>(date.hour));
    U8(static_cast<uint8_t>(date.day));
    U8(static_cast<uint8_t>(date.month));
    U16(static_cast<uint16_t>(date.year));
  }
  void Bytes(const uint8_t* from, size_t count) {
    std::memcpy(_at, from, count);
    _at += count;
  }

 private:
  uint8_t* _at;
};

void Element(Writer& out, WireKind kind, const uint8_t* at) {
  switch (kind) {
    case WIRE_U8:
      out.U8(*at);
      break;
    case WIRE_FLAG:
      // Any nonzero byte travels as 1, and ReadElement does the same on arrival, so a flag in a
      // received block is exactly 0 or 1.
      out.U8(*at ? 1 : 0);
      break;
    case WIRE_U16:
      out.U16(Load16(at));
      break;
    case WIRE_U32:
      out.U32(Load32(at));
      break;
    case WIRE_PAIR:
      out.U32(Load32(at));
      out.U32(Load32(at + 4));
      break;
    default:
      break;
  }
}

void Token(Writer& out, const MessageBuffer& buffer, uint8_t token) {
  out.U8(token);
  // Only reports: the token is already written and the frame goes on. The limit that refuses a
  // frame is BIG_ENOUGH, tested in PackNetEvent.
  if (out.Position() - buffer.mpStart > END_OF_MESSAGE)
    gLog.error("Write attempt after end of message!! Token: %d", token);
}

// ---- Reading ----

class Reader {
 public:
  Reader(const uint8_t* bytes, size_t length) : _at(bytes), _end(bytes + length) {}
  // Compares with the bytes left instead of adding count to the pointer, so a large count cannot
  // run past the end and overflow.
  bool Has(size_t count) const { return static_cast<size_t>(_end - _at) >= count; }
  size_t Left() const { return static_cast<size_t>(_end - _at); }
  // Like the other reads, moves on only when the whole value is there; on false the target is left
  // as it was.
  bool U8(uint8_t& v) {
    if (!Has(1)) return false;
    v = *_at++;
    return true;
  }
  bool U16(uint16_t& v) {
    if (!Has(2)) return false;
    v = Get16(_at);
    _at += 2;
    return true;
  }
  bool U32(uint32_t& v) {
    if (!Has(4)) return false;
    v = Get32(_at);
    _at += 4;
    return true;
  }
  bool Bytes(uint8_t* to, size_t count) {
    if (!Has(count)) return false;
    std::memcpy(to, _at, count);
    _at += count;
    return true;
  }
  // A text of at most size bytes with its zero; false when none comes in time.
  bool Text(uint8_t* to, size_t size) {
    // Stops after the zero, so a short text uses only its own bytes of the message. False covers
    // both a message that ends early and a text that fills the field without a zero: an 8-byte
    // field holds at most 7 characters.
    for (size_t i = 0; i < size; ++i) {
      if (!Has(1)) return false;
      to[i] = *_at++;
      if (to[i] == 0) return true;
    }
    return false;
  }

 private:
  const uint8_t* _at;
  const uint8_t* _end;
};

bool ReadElement(Reader& in, WireKind kind, uint8_t* at) {
  uint8_t b;
  uint16_t w;
  uint32_t d;
  switch (kind) {
    case WIRE_U8:
      if (!in.U8(b)) return false;
      *at = b;
      return true;
    case WIRE_FLAG:
      if (!in.U8(b)) return false;
      *at = b ? 1 : 0;
      return true;
    case WIRE_U16:
      if (!in.U16(w)) return false;
      Store16(at, w);
      return true;
    case WIRE_U32:
      if (!in.U32(d)) return false;
      Store32(at, d);
      return true;
    case WIRE_PAIR:
      // The first word may be stored before the second one turns out to be missing; the caller
      // then drops the whole block.
      if (!in.U32(d)) return false;
      Store32(at, d);
      if (!in.U32(d)) return false;
      Store32(at + 4, d);
      return true;
    default:
      return false;
  }
}

// Returns null so that a caller can log and leave in one statement. The format may use the one int
// and nothing else.
CVXNetEventData* Drop(const char* format, int value) {
  gLog.error(format, value);
  return nullptr;
}

// A message that ends before its frame does.
CVXNetEventData* DropCut() {
  gLog.error("Read attempt after end of message!!");
  return nullptr;
}

// A token that is not where the frame needs it; the message is dropped.
CVXNetEventData* DropToken(uint8_t expected, bool read, uint8_t token) {
  // When no byte could be read, the token variable has no meaning, so 0 is logged and a second
  // line tells that the message had ended.
  gLog.error("Token test failed!!! Expected %d, read %d", expected, read ? token : 0);
  if (!read) gLog.error("Read attempt after end of message!!");
  KW_assert_failed("res", __FILE__, __LINE__);
  return nullptr;
}

// ---- Checks ----

bool HoldsFor(const WireField& f, int type) { return type >= f.firstType && type <= f.lastType; }
bool IsCountry(uint32_t v) { return v < static_cast<uint32_t>(COUNTRY_COUNT); }
bool IsProvince(uint32_t v) { return v < static_cast<uint32_t>(kProvinceSlots); }
// The same bits as -1 in a signed field. Widened brings the 16-bit form of it to this value.
bool IsNone(uint32_t v) { return v == 0xFFFFFFFF; }

bool ValueFits(WireCheck check, uint32_t v) {
  switch (check) {
    case WIRE_COUNTRY:
    case WIRE_ACTOR:
      return IsCountry(v);
    case WIRE_COUNTRY_OR_NONE:
      return IsCountry(v) || IsNone(v);
    case WIRE_PROVINCE:
      return IsProvince(v);
    case WIRE_PROVINCE_OR_NONE:
      return IsProvince(v) || IsNone(v);
    default:
      // Values without a range of their own pass, among them those marked WIRE_ANY and
      // WIRE_NEW_ID.
      return true;
  }
}

// An id of a country or a province names one, or all of its kind.
bool IdFits(const uint8_t* at) {
  const uint16_t type = Load16(at);
  const uint32_t number = Load32(at + 4);
  // Ids of other types pass unchecked here; whether their number belongs to an object is not
  // looked up.
  if (type == ID_COUNTRY) return IsCountry(number) || IsNone(number);
  if (type == ID_PROVINCE) return IsProvince(number) || IsNone(number);
  return true;
}

uint32_t Widened(WireKind kind, const uint8_t* at) {
  if (kind == WIRE_U8) return *at;
  if (kind == WIRE_U16) {
    const uint16_t v = Load16(at);
    // Turns a 16-bit none into the 32-bit one that IsNone knows: 0xFFFF becomes 0xFFFFFFFF, while
    // 0x0102 stays 258. Bytes have no such value, so 255 stays 255.
    return v == 0xFFFF ? 0xFFFFFFFF : v;
  }
  return Load32(at);
}

}  // namespace

bool PackNetEvent(MessageBuffer& buffer, CVXNetEventData* data) {
  uint8_t* wire = reinterpret_cast<uint8_t*>(data);
  // The block follows the wire header directly, and its first two bytes are the event type.
  uint8_t* block = wire + sizeof(CVXNetEventData);
  const uint16_t length = data->length;
  const int type = Load16(block);
  const TypeForm* form = FormOf(type);

  // A frame that cannot be sent is not begun.
  if (form == nullptr) {
    gLog.error("Can't send unsupported event %d in PackNetEvent()", type);
    KW_assert_failed("false", __FILE__, __LINE__);
    return false;
  }
  int elements = 0;
  if (form->counted) {
    // Read once and used for the length test, the room test and the writing, so the three agree on
    // the number of elements.
    elements = Load16(block + form->counted->offset);
    // The list must end at least 2 bytes before the end of the block.
    if (20 + (form->counted->arrayOffset - 16) + elements * form->counted->elementSize > length) {
      if (type == _CVXEVT_UNITMOVEPATH_) gLog.error("Trash in list of UNITMOVEPATH");
      gLog.error("Event %d not sent: its list overruns its block", type);
      return false;
    }
  }
  // The receiver works out the same length from the count and drops a frame that differs, so a
  // mismatch is caught before anything is sent.
  if (length != LengthOf(*form, elements)) {
    gLog.error("Event %d not sent: length %d does not fit its form", type, length);
    return false;
  }
  // Measured from the buffer's current position, as earlier content counts against the same limit.
  const long room = BIG_ENOUGH - (buffer.mpCurrent - buffer.mpStart);
  const long listBytes = form->counted ? static_cast<long>(elements) * form->counted->elementSize : 0;
  // 17 is the framing: two tokens (2), length word (2), type (2), date (5) and receiver (6). Texts
  // count at their full field size, so the test may refuse a frame whose short texts would have
  // fitted, but never lets one overrun.
  if (17 + form->maxFieldBytes + listBytes > room) {
    gLog.error("Event %d not sent: its frame does not fit the message", type);
    return false;
  }

  Writer out(buffer.mpCurrent);
  Token(out, buffer, NET_START_TOKEN);
  out.U16(length);
  out.U16(static_cast<uint16_t>(type));
  out.Date(block + offsetof(CVXEventData, date));
  out.Id(block + offsetof(CVXEventData, receiver));
  for (const WireField* f = form->fields; f->kind != WIRE_END; ++f) {
    uint8_t* member = block + f->offset;
    switch (f->kind) {
      case WIRE_ID:
        out.Id(member);
        break;
      case WIRE_DATE:
        out.Date(member);
        break;
      case WIRE_TEXT:
        // Changes the caller's block. It bounds the strlen in the next step, and a text that
        // filled its field loses its last character.
        member[f->size - 1] = 0;
        out.Bytes(member, std::strlen(reinterpret_cast<const char*>(member)) + 1);
        break;
      case WIRE_RAW:
        out.Bytes(member, f->size);
        break;
      case WIRE_COUNT:
        out.U16(static_cast<uint16_t>(elements));
        for (int i = 0; i < elements; ++i)
          Element(out, f->element, block + f->arrayOffset + static_cast<size_t>(i) * f->elementSize);
        break;
      default:
        Element(out, f->kind, member);
        break;
    }
  }
  Token(out, buffer, NET_END_TOKEN);
  // The position moves only now, once the frame is complete; the early returns above leave it
  // where it was.
  buffer.mpCurrent = out.Position();
  return true;
}

CVXNetEventData* Windows::UnpackNetEvent(const void* bytes, unsigned long length) {
  // No conforming sender writes a message longer than its buffer.
  if (length > static_cast<unsigned long>(BIG_ENOUGH)) {
    gLog.error("Received a message of %lu bytes, longer than any sender writes: dropped", length);
    return nullptr;
  }
  Reader in(static_cast<const uint8_t*>(bytes), length);
  uint8_t token = 0;
  bool read = in.U8(token);
  if (!read || token != NET_START_TOKEN) return DropToken(NET_START_TOKEN, read, token);
  uint16_t wireLength, type, year, idType;
  uint8_t hour, day, month;
  uint32_t idNumber;
  // The order must mirror the header PackNetEvent writes. The chain stops at the first short read,
  // so no later variable is used unread.
  if (!in.U16(wireLength) || !in.U16(type) || !in.U8(hour) || !in.U8(day) || !in.U8(month) || !in.U16(year) ||
      !in.U16(idType) || !in.U32(idNumber))
    return DropCut();
  const TypeForm* form = FormOf(type);
  if (form == nullptr) {
    // Refused like other types without a form, but with its own message and without the assertion.
    if (type == APPSET_VICTORY) return Drop("Unused event used: CVXSetVictoryEvent", 0);
    gLog.error("Received unsupported event %d in UnpackNetEvent()", type);
    KW_assert_failed("false", __FILE__, __LINE__);
    return nullptr;
  }
  // A form with a list cannot be tested yet, since its length depends on a count that comes later
  // in the frame; the WIRE_COUNT case does it.
  if (!form->counted && wireLength != LengthOf(*form, 0))
    return Drop("Received event %d with a length that does not fit its form: dropped", type);

  const size_t total = static_cast<size_t>(wireLength) + 100;
  // The trailing parentheses zero the buffer, so padding, the rest of a short text and members
  // outside the form read as 0. The unique_ptr frees it on each early return below.
  std::unique_ptr<uint8_t[]> result(new uint8_t[total]());
  uint8_t* block = result.get() + sizeof(CVXNetEventData);
  Store16(result.get(), wireLength);
  Store16(block, type);
  StoreDate(block + offsetof(CVXEventData, date), hour, day, month, year);
  // Built as an object and then copied, since the wire's 6 bytes lack the padding an id has in
  // memory.
  const CVXID receiver(idType, idNumber);
  std::memcpy(block + offsetof(CVXEventData, receiver), &receiver, sizeof(receiver));

  for (const WireField* f = form->fields; f->kind != WIRE_END; ++f) {
    uint8_t* member = block + f->offset;
    bool ok = true;
    switch (f->kind) {
      case WIRE_ID: {
        uint16_t t;
        uint32_t n;
        ok = in.U16(t) && in.U32(n);
        if (ok) {
          const CVXID id(t, n);
          std::memcpy(member, &id, sizeof(id));
        }
        break;
      }
      case WIRE_DATE: {
        uint8_t h, d, m;
        uint16_t y;
        ok = in.U8(h) && in.U8(d) && in.U8(m) && in.U16(y);
        if (ok) StoreDate(member, h, d, m, y);
        break;
      }
      case WIRE_TEXT:
        ok = in.Text(member, f->size);
        if (!ok)
          return Drop("Received event %d with a text that does not fit its field: dropped", type);
        break;
      case WIRE_RAW:
        ok = in.Bytes(member, f->size);
        break;
      case WIRE_COUNT: {
        uint16_t n = 0;
        ok = in.U16(n);
        // Leaves the switch alone; the test after it then drops the message as cut off.
        if (!ok) break;
        // The list must make the block exactly as long as the length word says.
        if (wireLength != LengthOf(*form, n))
          return Drop("Received event %d whose count does not fit its length: dropped", type);
        // The sender's own rule: a list that would not fit its message is never sent.
        if (17 + form->maxFieldBytes + static_cast<long>(n) * f->elementSize > BIG_ENOUGH)
          return Drop("Received event %d longer than any sender writes: dropped", type);
        // Stored only after both tests, so a count found in a finished block matches its length
        // word.
        Store16(member, n);
        for (int i = 0; ok && i < n; ++i)
          ok = ReadElement(in, f->element, block + f->arrayOffset + static_cast<size_t>(i) * f->elementSize);
        break;
      }
      default:
        ok = ReadElement(in, f->kind, member);
        break;
    }
    if (!ok) return DropCut();
  }
  // Reading the end token right after the last field also shows that the fields used up exactly
  // the bytes the sender wrote for them.
  read = in.U8(token);
  if (!read || token != NET_END_TOKEN) return DropToken(NET_END_TOKEN, read, token);
  // The session pads messages to whole words.
  if (in.Left() > 3) return Drop("Received event %d with bytes after its frame: dropped", type);
  // Ownership passes to the caller, who must release it with delete[] on a byte array.
  return reinterpret_cast<CVXNetEventData*>(result.release());
}

const char* CheckNetBlock(const uint8_t* block, size_t size) {
  if (size < sizeof(CVXEventData)) return "a block shorter than its header";
  const int type = Load16(block);
  const TypeForm* form = FormOf(type);
  if (form == nullptr) return "a type that does not travel";
  const int elements = form->counted ? Load16(block + form->counted->offset) : 0;
  // The size here is the block alone, while LengthOf gives the length word, 2 more: a fixed
  // 24-byte block has the word 26 and must come with size 24.
  if (size + 2 != static_cast<size_t>(LengthOf(*form, elements))) return "a block whose size does not fit its form";
  // The scenario's name names files to be written: it stays inside the data folder.
  if (type == APPMSG_SCENARIO) {
    // One byte longer than the field and zeroed, so the name ends in a zero even when the field is
    // full.
    char name[sizeof(CVXSetScenarioEventData::fileName) + 1] = {};
    std::memcpy(name, block + offsetof(CVXSetScenarioEventData, fileName), sizeof(name) - 1);
    if (!IsSafeDataName(name)) return "a scenario file name outside the data folder";
  }
  if (!IdFits(block + offsetof(CVXEventData, receiver))) return "a receiver out of range";
  for (const WireField* f = form->fields; f->kind != WIRE_END; ++f) {
    const uint8_t* member = block + f->offset;
    // Outside its types a field's own check is dropped, but an id must still name a possible
    // country or province if it claims to be one.
    if (!HoldsFor(*f, type)) {
      if (f->kind == WIRE_ID && !IdFits(member)) return "an id out of range";
      continue;
    }
    switch (f->kind) {
      case WIRE_ID:
        if (!IdFits(member)) return "an id out of range";
        // An acting country given as an id must be one country.
        if (f->check == WIRE_ACTOR && (Load16(member) != ID_COUNTRY || !IsCountry(Load32(member + 4))))
          return "an acting country that is not a country";
        break;
      case WIRE_U8:
      case WIRE_U16:
      case WIRE_U32:
        if (!ValueFits(f->check, Widened(f->kind, member))) return "a country or province out of range";
        break;
      case WIRE_COUNT:
        for (int i = 0; i < elements; ++i) {
          const uint8_t* at = block + f->arrayOffset + static_cast<size_t>(i) * f->elementSize;
          // Picks the test by the check, not by the element kind: pairs test both words, other
          // lists widen the single value first so that a 16-bit none is recognised.
          const bool fits = f->check == WIRE_PROVINCE_COUNTRY ? IsProvince(Load32(at)) && IsCountry(Load32(at + 4))
                                                         : ValueFits(f->check, Widened(f->element, at));
          if (!fits) return "a list entry out of range";
        }
        break;
      default:
        break;
    }
  }
  return nullptr;
}

// Does not test the numbers it returns; CheckNetBlock does that for acting fields, so it should
// have passed the block first. Two fields naming the same country give two entries.
int GetActingCountries(const uint8_t* block, int* countries, int max) {
  const int type = Load16(block);
  const TypeForm* form = FormOf(type);
  if (form == nullptr) return 0;
  int found = 0;
  for (const WireField* f = form->fields; f->kind != WIRE_END && found < max; ++f) {
    if (f->check != WIRE_ACTOR || !HoldsFor(*f, type)) continue;
    const uint8_t* member = block + f->offset;
    if (f->kind == WIRE_ID) {
      // An acting id of another type is left out and not counted.
      if (Load16(member) == ID_COUNTRY) countries[found++] = static_cast<int>(Load32(member + 4));
    } else {
      countries[found++] = static_cast<int>(Widened(f->kind, member));
    }
  }
  return found;
}

bool NamesRegisteredObject(const uint8_t* block) {
  const int type = Load16(block);
  const TypeForm* form = FormOf(type);
  if (form == nullptr) return false;
  for (const WireField* f = form->fields; f->kind != WIRE_END; ++f) {
    // Only fields marked as new ids count, and only for the types they are marked for. Other ids
    // in the block are expected to name existing objects.
    if (f->kind != WIRE_ID || f->check != WIRE_NEW_ID || !HoldsFor(*f, type)) continue;
    CVXID id;
    std::memcpy(&id, block + f->offset, sizeof(id));
    // Objects are registered in two places, so the id must be unknown to both before it counts as
    // free.
    if (CIdentity::GetObjectFromID(id) != nullptr || CVXDynamicObject::GetObjectFromID(DynamicID(id)) != nullptr)
      return true;
  }
  return false;
}

int GetWireLength(int type, int count) {
  const TypeForm* form = FormOf(type);
  return form ? LengthOf(*form, count) : 0;
}
