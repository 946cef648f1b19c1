// Constructions on the map: their bar, roll-over, block and expiry, and a province's list.
#include "politics/Construction.h"

#include <cstdio>
#include <cstring>

#include "core/NotBuilt.h"
#include "core/TextFormat.h"
#include "map/Province.h"
#include "politics/ConstructionLinks.h"
#include "politics/DiplomacyScript.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "session/EventClasses.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

// One buffer shared by all constructions: a pointer returned from a roll-over shows whatever was
// written here last.
char CVXConstruction::_Rollover[CVXConstruction::kRolloverSize] = {};

namespace {

using namespace DiplomacyScript;

// Before a timer exists, a default date stands in.
CDate Today() { return gpTimer ? gpTimer->GetDate() : CDate{}; }

// Dates counted in days as the bar counts them.
int Days(const CDate& date) { return date.year * 360 + date.month * 30 + date.day; }

// Null when no picture maker is linked in, which is why the methods below test m_pPicture before
// using it.
CConstructionPicture* NewPicture() {
  if (gWorldLinks.MakePicture == nullptr) {
    return nullptr;
  }
  return gWorldLinks.MakePicture();
}

// Writes after the text already in the buffer, limited to the room left: a text too long is cut
// but still terminated.
void Append(const char* text) {
  const size_t used = std::strlen(CVXConstruction::_Rollover);
  std::snprintf(CVXConstruction::_Rollover + used, sizeof CVXConstruction::_Rollover - used, "%s",
                text);
}

}  // namespace

// ---- The construction ----

CVXConstruction::CVXConstruction(UnitAction action, int flags, CDate due, int province, int owner,
                                 int level, bool success)
    : m_pPicture(NewPicture()),
      m_bSuccess(success),
      m_Flags(flags),
      m_StartDate(Today()),
      m_DueDate(due),
      m_Owner(owner),
      m_Province(province) {
  // Set through the setters rather than the initialiser list, so that the picture learns the
  // values too. Level 0 leaves both the field and the picture at their defaults.
  SetAction(action);
  if (level != 0) SetLevel(level);
}

CVXConstruction::CVXConstruction() : m_pPicture(NewPicture()), m_StartDate(Today()) {}

CVXConstruction::~CVXConstruction() { delete m_pPicture; }

void CVXConstruction::SetAction(int action) {
  m_Action = action;
  if (m_pPicture) m_pPicture->SetAction(action);
}

void CVXConstruction::SetLevel(int level) {
  m_Level = level;
  if (m_pPicture) m_pPicture->SetLevel(level);
}

// Position is kept here as well as in the picture, since GetScript saves it from the field.
void CVXConstruction::MoveTo(int x, int y) {
  m_Position.x = x;
  m_Position.y = y;
  if (m_pPicture) m_pPicture->MoveTo(x, y);
}

// Without a picture no point is ever inside, so such a construction gives no roll-over either.
bool CVXConstruction::Within(int x, int y) const {
  return m_pPicture != nullptr && m_pPicture->Within(x, y);
}

int CVXConstruction::Draw(int drawType) {
  if (gWorldLinks.MapModeFlags == nullptr) {
    return 0;
  }
  // Drawn when at least one flag bit matches the current map mode: flags 6 against mode 2 share a
  // bit, while flags 0 never draw.
  if ((m_Flags & gWorldLinks.MapModeFlags()) != 0 && m_pPicture) m_pPicture->Draw(drawType);
  return 0;
}

int CVXConstruction::Percentage(const CDate& today) const {
  const int span = Days(m_DueDate) - Days(m_StartDate);
  // Due on its start date, the construction is complete from the start.
  if (span <= 0) return 100;
  // Months count as 30 days. A span of two months is 60 days, so 15 days after the start gives 15
  // * 100 / 60 = 25. The result is not clamped: it is negative before the start and above 100 past
  // the due date.
  return (Days(today) - Days(m_StartDate)) * 100 / span;
}

int CVXConstruction::Update(CVXEvent* event) {
  if (event != nullptr && event->GetType() == _CVXEVT_TIMER_TICK_LOOP_) {
    const int percentage = Percentage(Today());
    // The bar is redrawn only when the whole percentage changes, not at each tick.
    if (percentage != m_LastPercentage) {
      if (m_pPicture) m_pPicture->ReDrawBar(percentage, m_Owner);
      m_LastPercentage = percentage;
    }
  }
  return m_pPicture ? m_pPicture->Update(event) : 0;
}

const char* CVXConstruction::GetInstantRollover(int x, int y) {
  if (!Within(x, y)) return nullptr;
  const CDate today = Today();
  // Once due there is no remaining time to tell, so the buffer is returned with nothing added.
  if (!(m_DueDate > today)) return _Rollover;
  const CDate left = m_DueDate - today;
  // A remainder of 1 year and 2 months shows as 14 months; days are dropped, and less than a month
  // gets the second text, which takes no number.
  const int months = left.month + 12 * left.year;
  char line[256];
  if (months > 0)
    FormatText(line, sizeof line, TextStrings.GetString("CONSTRUCTIONREMAIN"), months);
  else
    FormatText(line, sizeof line, TextStrings.GetString("CONSTRUCTIONREMAIN2"));
  Append(line);
  return _Rollover;
}

// The event copies the id and province as they stand now, so both must be set before this call. It
// holds the id rather than a pointer: if the construction is gone by the due date,
// ConstructionUpdate finds nothing to delete.
void CVXConstruction::ScheduleExpiry() const {
  auto* event = new CVXConstructionSpriteEvent(
      _CVXEVT_EXPIRE_CONSTRUCTION_, CVXID(ID_PROVINCE, static_cast<uint32_t>(m_Province)));
  event->GetBlock()->construction = GetID();
  event->GetBlock()->province = static_cast<uint32_t>(m_Province);
  ScheduleLocalEvent(event, m_DueDate);
}

// Fields take effect as they are read, so the id and province have to precede the end date, which
// schedules the expiry from them. GetScript writes them in that order.
int CVXConstruction::ParseFields(CVXParser& parser) {
  bool placed = false;
  CPoint position = m_Position;
  while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_ID: {
        const CVXID id = ReadID(parser, "construction");
        // A second construction under a used id would stop the registry: it keeps none.
        if (id != NOID && CVXDynamicObject::GetObjectFromID(id) == nullptr)
          CVXDynamicObject::Create(id);
        break;
      }
      case KW_ACTION: SetAction(parser.ValueInt()); break;
      case KW_LEVEL: SetLevel(parser.ValueInt()); break;
      case KW_SUCCESS: m_bSuccess = IsYes(value); break;
      case KW_PROVINCE: m_Province = parser.ValueInt(0, PROVINCE_ROWS - 1); break;
      case KW_FLAGS: m_Flags = ScriptAtoi(value.text); break;
      case KW_TAG: m_Owner = TagToID(value.text); break;
      case KW_STARTDATE: ReadDate(parser, m_StartDate, "construction"); break;
      case KW_ENDDATE:
        ReadDate(parser, m_DueDate, "construction");
        ScheduleExpiry();
        break;
      case KW_X:
        position.x = parser.ValueInt();
        placed = true;
        break;
      case KW_Y:
        position.y = parser.ValueInt();
        placed = true;
        break;
      default: parser.ParseError("construction: Unexpected field");
    }
  }
  // Moved once, after the whole block, so the picture never sees half a position. A block with
  // only x keeps the earlier y.
  if (placed) MoveTo(position.x, position.y);
  return 0;
}

CLScript* CVXConstruction::GetScript() const {
  CLSList* list = new CLSList;
  // Id and province must stay ahead of the end date here, because ParseFields needs them when it
  // reaches that date.
  list->Append(new CLSymbol(KW_ID, GetID().GetScript()));
  list->Append(new CLSymbol(KW_ACTION, new CLInteger(m_Action)));
  list->Append(new CLSymbol(KW_PROVINCE, new CLInteger(m_Province)));
  list->Append(new CLSymbol(KW_FLAGS, new CLInteger(m_Flags)));
  list->Append(new CLSymbol(KW_STARTDATE, m_StartDate.GetScript()));
  list->Append(new CLSymbol(KW_ENDDATE, m_DueDate.GetScript()));
  list->Append(new CLSymbol(KW_X, new CLInteger(m_Position.x)));
  list->Append(new CLSymbol(KW_Y, new CLInteger(m_Position.y)));
  list->Append(new CLSymbol(KW_TAG, Tag(m_Owner)));
  return list;
}

// ---- The province's list ----

const char* CVXConstructionList::GetInstantRollover(int x, int y) {
  // The first construction with a text wins; those later in the list are not asked, even if they
  // also lie under the point.
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    const char* text = it.Get()->GetInstantRollover(x, y);
    if (text != nullptr && text[0] != '\0') return text;
  }
  return nullptr;
}

int CVXConstructionList::Update(CVXEvent* event) {
  for (auto it = Head(); !it.IsNone(); it = it.Next()) it.Get()->Update(event);
  return 0;
}

int CVXConstructionList::Draw(int drawType) {
  for (auto it = Head(); !it.IsNone(); it = it.Next()) it.Get()->Draw(drawType);
  return 0;
}

// The new construction belongs to the list's province from here on, and DeleteConstructions or its
// expiry deletes it. No expiry is scheduled here.
CVXConstruction* CVXConstructionList::Add(UnitAction action, CPoint position, int flags, CDate due,
                                          int province, int owner, int level, bool success) {
  auto* construction = new CVXConstruction(action, flags, due, province, owner, level, success);
  construction->MoveTo(position.x, position.y);
  AddTail(construction);
  return construction;
}

CVXConstruction* CVXConstructionList::FindByID(const DynamicID& id) const {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetID() == id) return it.Get();
  return nullptr;
}

// Creates the list on first use. The functions that only look use GetConstructions instead, so
// asking about a province does not give it an empty list.
CVXConstructionList& ConstructionsOf(CProvince& province) {
  if (province.GetConstructions() == nullptr) province.SetConstructions(new CVXConstructionList);
  return *province.GetConstructions();
}

void DeleteConstructions(CProvince& province) {
  CVXConstructionList* list = province.GetConstructions();
  if (list == nullptr) return;
  // Detached first, so that the province no longer points to the list while its constructions are
  // being deleted. The list holds plain pointers, hence the loop before its own delete.
  province.SetConstructions(nullptr);
  for (auto it = list->Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  delete list;
}

int ConstructionUpdate(CProvince& province, CVXEvent* event) {
  CVXConstructionList* list = province.GetConstructions();
  if (list == nullptr || event == nullptr) return 0;
  if (event->GetType() != _CVXEVT_EXPIRE_CONSTRUCTION_) return list->Update(event);
  // The size is checked before the data is read as an expiry block; a shorter event is dropped but
  // gets the same result as a handled one.
  if (event->GetDataSize() < static_cast<int>(sizeof(CVXConstructionSpriteEventData))) return 3;
  const auto* block = reinterpret_cast<const CVXConstructionSpriteEventData*>(event->pData);
  if (CVXConstruction* construction = list->FindByID(block->construction)) {
    // Taken out of the list before the delete, or the list would keep a dangling pointer for the
    // next update or draw.
    list->Remove(construction);
    delete construction;
  }
  return 3;
}

void ReadConstruction(CProvince& province, CVXParser& parser) {
  auto* construction = new CVXConstruction;
  // The construction joins the province only after its whole block is read. When parsing throws,
  // nothing else owns it yet, so it is deleted here and the error passed on.
  try {
    construction->ParseFields(parser);
  } catch (...) {
    delete construction;
    throw;
  }
  ConstructionsOf(province).AddTail(construction);
}

void AppendConstructionScripts(const CProvince& province, CLSList* block) {
  const CVXConstructionList* list = province.GetConstructions();
  if (list == nullptr) return;
  for (auto it = list->Head(); !it.IsNone(); it = it.Next())
    block->Append(new CLSymbol(KW_CONSTRUCTION, it.Get()->GetScript()));
}

bool HasConstruction(const CProvince& province) {
  const CVXConstructionList* list = province.GetConstructions();
  // The list stays attached after its last construction expires, so its size has to be tested as
  // well as its presence.
  return list != nullptr && list->GetSize() > 0;
}
