// Tests of the country's event dispatch: every type reaches its handler slot, the types applied by
// the dispatch itself, and the default path to the units.
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CountryFixture.h"
#include "military/LandUnit.h"
#include "session/EventFactory.h"

namespace {

// A country whose every handler slot records that it was reached.
class RecordingCountry : public CVXCountry {
 public:
#define VX_HANDLER(name, Class, state)              \
  int name(VXHandlerArg<Class> argument) override { \
    reached = #name;                                \
    Note(argument);                                 \
    return 3;                                       \
  }
#include "country/CountryHandlers.def"
#undef VX_HANDLER
  void Note(bool value) { flag = value ? 1 : 0; }
  void Note(CVXEvent* event) { typeSeen = static_cast<int>(event->GetType()); }

  std::string reached;
  int flag = -1;
  int typeSeen = -1;
};

// The typed event of a type, as a received message of it would be rebuilt: its class, with a
// zeroed block of the class's size, addressed to the country.
std::unique_ptr<CVXEvent> MakeEvent(int type, int country) {
  const int size = GetEventBlockSize(type);
  if (size == 0) return nullptr;
  std::vector<uint8_t> wire(sizeof(CVXNetEventData) + static_cast<size_t>(size), 0);
  const uint16_t length = static_cast<uint16_t>(size + 2);
  std::memcpy(wire.data(), &length, sizeof(length));
  CVXEventData header{};
  header.type = static_cast<uint16_t>(type);
  header.receiver = CVXID(ID_COUNTRY, static_cast<uint32_t>(country));
  std::memcpy(wire.data() + sizeof(CVXNetEventData), &header, sizeof(header));
  CVXNetEvent net;
  if (!net.ConvertFrom(reinterpret_cast<const CVXNetEventData*>(wire.data()), wire.size()))
    return nullptr;
  return std::unique_ptr<CVXEvent>(CreateEventFromNet(&net));
}

std::map<int, std::string> HandlerOfType() {
  std::map<int, std::string> table;
#define VX_DISPATCH(number, handler, Class) table[number] = #handler;
#define VX_DISPATCH_FLAG(number, handler, value) table[number] = #handler;
#include "country/CountryDispatch.def"
#undef VX_DISPATCH
#undef VX_DISPATCH_FLAG
  return table;
}

int gUnitCalls = 0;
int gTakenAt = 0;  // the offer, counted over all units, that a unit takes; 0 for none
std::vector<int> gUnitTypes;

// An army that notes every event offered to it.
class CountingArmy : public CVXLandUnit {
 public:
  int Update(CVXEvent* event) override {
    ++gUnitCalls;
    gUnitTypes.push_back(static_cast<int>(event->GetType()));
    return gUnitCalls == gTakenAt ? 3 : 0;
  }
};

class CountryDispatchTest : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    gUnitCalls = 0;
    gTakenAt = 0;
    gUnitTypes.clear();
  }
  CountingArmy armies_[3];
};

TEST_F(CountryDispatchTest, EveryTypeReachesItsHandlerSlotAndNoOther) {
  RecordingCountry country;
  country.Create(StaticID(ID_COUNTRY, 2));
  country.m_pDiplomacy->Init();
  const std::map<int, std::string> table = HandlerOfType();
  int checked = 0;
  for (int type = 0; type < EVENT_TYPE_COUNT; ++type) {
    const auto event = MakeEvent(type, 2);
    if (!event) continue;
    country.reached.clear();
    country.typeSeen = -1;
    const int result = country.Update(event.get());
    const auto it = table.find(type);
    if (it != table.end()) {
      EXPECT_EQ(country.reached, it->second) << type;
      EXPECT_EQ(result, 3) << type;
      if (type != _CVXEVT_ENABLE_GODMODE_ && type != _CVXEVT_DISABLE_GODMODE_) {
        EXPECT_EQ(country.typeSeen, type);
      }
      ++checked;
    } else {
      EXPECT_EQ(country.reached, "") << type;
      EXPECT_EQ(result, type == _CVXEVT_ADD_VP_ ? 3 : 0) << type;
    }
  }
  // Every listed type has a class that carries it (none was skipped).
  EXPECT_EQ(checked, static_cast<int>(table.size()));
}

TEST_F(CountryDispatchTest, GodModeTakesAFixedValueNotTheEvent) {
  RecordingCountry country;
  country.Create(StaticID(ID_COUNTRY, 2));
  country.Update(MakeEvent(_CVXEVT_ENABLE_GODMODE_, 2).get());
  EXPECT_EQ(country.flag, 1);
  country.Update(MakeEvent(_CVXEVT_DISABLE_GODMODE_, 2).get());
  EXPECT_EQ(country.flag, 0);
}

// The handlers that have their bodies already.
std::set<std::string> BuiltHandlers() {
  std::set<std::string> built;
#define VX_HANDLER(name, Class, state) \
  if (std::string(#state) == "built") built.insert(#name);
#include "country/CountryHandlers.def"
#undef VX_HANDLER
  return built;
}

// Every event type a country handles reaches a handler that is built.
TEST_F(CountryDispatchTest, EveryTypeReachesABuiltHandler) {
  const std::set<std::string> built = BuiltHandlers();
  int types = 0;
  for (const auto& [type, handler] : HandlerOfType()) {
    EXPECT_EQ(built.count(handler), 1u) << type << " goes to " << handler;
    ++types;
  }
  EXPECT_GT(types, 0);
  // The one slot that no type reaches answers that it dealt with the event.
  CVXCountry& country = Make(2);
  EXPECT_EQ(country.handleCityControlChange(nullptr), 3);
}

TEST_F(CountryDispatchTest, OffMapProductionChangesTheValueItsSelectorNames) {
  CVXCountry& country = Make(2);
  const struct {
    int selector;
    int amount;  // index of the free production's amount that changes, -1 for none
  } cases[] = {{-4, CTradeDeal::MANPOWER},
               {-3, CTradeDeal::IC},
               {-2, CTradeDeal::ESCORTS},
               {-1, CTradeDeal::TRANSPORTS},
               {0, CTradeDeal::OIL},
               {1, CTradeDeal::ENERGY},
               {2, CTradeDeal::METAL},
               {3, CTradeDeal::RARE_MATERIALS},
               {4, CTradeDeal::MONEY},
               {5, CTradeDeal::SUPPLIES},
               {6, -1},
               {-5, -1}};
  for (const auto& c : cases) {
    const CTradeDeal before = country.m_FreeProduction;
    const auto event = MakeEvent(_CVXEVT_CHANGE_OFFMAP_PRODUCTION_, 2);
    auto* block = static_cast<CVXAddProvResourceEvent*>(event.get())->GetBlock();
    block->kind = c.selector;
    block->amount = 5;
    gUnitTypes.clear();
    country.m_Units.AddTail(&armies_[0]);
    EXPECT_EQ(country.Update(event.get()), 0);
    country.m_Units.RemoveAll();
    EXPECT_EQ(gUnitTypes, std::vector<int>{_CVXEVT_CHANGE_OFFMAP_PRODUCTION_})
        << "it goes on to the units";
    for (int i = 0; i < CTradeDeal::AMOUNT_COUNT; ++i)
      EXPECT_FLOAT_EQ(country.m_FreeProduction.m_Amounts[i],
                      before.m_Amounts[i] + (i == c.amount ? 5.0f : 0.0f))
          << c.selector << " " << i;
  }
}

TEST_F(CountryDispatchTest, VictoryPointsAreAddedAndGoNoFurther) {
  CVXCountry& country = Make(2);
  country.m_Units.AddTail(&armies_[0]);
  const auto event = MakeEvent(_CVXEVT_ADD_VP_, 2);
  auto* block = static_cast<CVXVpEvent*>(event.get())->GetBlock();
  block->points = 2.5f;
  block->source = VP_BATTLE;
  EXPECT_EQ(country.Update(event.get()), 3);
  EXPECT_FLOAT_EQ(country.m_BaseVP.Get(VP_BATTLE), 2.5f);
  block->source = 77;  // no source: nothing changes
  EXPECT_EQ(country.Update(event.get()), 3);
  EXPECT_EQ(gUnitCalls, 0);
  country.m_Units.RemoveAll();
}

TEST_F(CountryDispatchTest, TheDefaultPathOffersTheEventToTheUnitsUntilOneTakesIt) {
  CVXCountry& country = Make(2);
  for (CountingArmy& army : armies_) country.m_Units.AddTail(&army);
  const struct {
    int type;
    int unitCalls;
  } cases[] = {{_CVXEVT_REFRESHWINDOWS_, 0},
               {_CVXEVT_REFRESHMAP_, 3},
               {_CVXEVT_UNITMOVE_, 3},
               {5, 3},
               {429, 3}};
  for (const auto& c : cases) {
    gUnitCalls = 0;
    CVXGenericEvent event(static_cast<unsigned>(c.type), CVXID(ID_COUNTRY, 2));
    EXPECT_EQ(country.Update(&event), 0) << c.type;
    EXPECT_EQ(gUnitCalls, c.unitCalls) << c.type;
  }
  gUnitCalls = 0;
  gTakenAt = 2;
  CVXGenericEvent event(_CVXEVT_REFRESHMAP_, CVXID(ID_COUNTRY, 2));
  country.Update(&event);
  EXPECT_EQ(gUnitCalls, 2) << "the walk stops at the unit that takes it";
  // The month, the year and the game start reach the diplomacy but not the units.
  gUnitCalls = 0;
  for (int type : {_CVXEVT_TIMER_MONTH_, _CVXEVT_TIMER_YEAR_, _CVXEVT_GAME_STARTED_}) {
    CVXGenericEvent timer(static_cast<unsigned>(type), CVXID(ID_COUNTRY, 2));
    country.UpdateSubObjects(&timer);
  }
  EXPECT_EQ(gUnitCalls, 0);
  country.m_Units.RemoveAll();
}

TEST_F(CountryDispatchTest, AnEventWhoseBlockIsShorterThanItsHandlerReadsIsDropped) {
  RecordingCountry country;
  country.Create(StaticID(ID_COUNTRY, 2));
  // A header-only event claiming the type of a larger block.
  CVXGenericEvent event(_CVXEVT_CHANGE_TAG_, CVXID(ID_COUNTRY, 2));
  EXPECT_EQ(country.Update(&event), 0);
  EXPECT_EQ(country.reached, "");
}

}  // namespace

namespace {

class RedirectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CountryRedirect::_FromCountry = CVXID(ID_COUNTRY, 20);
    CountryRedirect::_ToCountry = CVXID(ID_COUNTRY, 30);
  }
  void TearDown() override { CountryRedirect::_FromCountry = CountryRedirect::_ToCountry = NOID; }
};

TEST_F(RedirectTest, ReceiversAndTheCountryFieldsOfTheTypeMove) {
  CVXWarEvent war(_CVXEVT_WE_DECLARE_WAR_, CVXID(ID_COUNTRY, 20));
  war.GetBlock()->fromCountry = 5;
  war.GetBlock()->toCountry = 20;
  ReDirectEvents2(&war);
  EXPECT_EQ(war.GetReceiver(), CVXID(ID_COUNTRY, 30));
  EXPECT_EQ(war.GetBlock()->fromCountry, 5u);
  EXPECT_EQ(war.GetBlock()->toCountry, 30u);
  // A receiver of another kind with the same number stays.
  CVXIntEvent other(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_PROVINCE, 20));
  other.GetBlock()->value = 20;
  ReDirectEvents2(&other);
  EXPECT_EQ(other.GetReceiver(), CVXID(ID_PROVINCE, 20));
  EXPECT_EQ(other.GetBlock()->value, 20) << "a type without country fields keeps its payload";
  // The tag change's own country field.
  CVXCountryEvent tag(_CVXEVT_CHANGE_TAG_, CVXID(ID_COUNTRY, 7));
  tag.GetBlock()->country = 20;
  ReDirectEvents2(&tag);
  EXPECT_EQ(tag.GetBlock()->country, 30u);
}

TEST_F(RedirectTest, EveryEntryOfABattlesListOfLosersMoves) {
  CVXBattleWonEvent won(_CVXEVT_PROVBATTLEWON_, CVXID(ID_COUNTRY, 1), 4);
  const uint32_t losers[] = {20, 9, 20, 20};
  for (int i = 0; i < 4; ++i) won.GetBlock()->losers[i] = losers[i];
  ReDirectEvents2(&won);
  std::vector<uint32_t> after(won.GetBlock()->losers, won.GetBlock()->losers + 4);
  EXPECT_EQ(after, (std::vector<uint32_t>{30, 9, 30, 30}));
}

}  // namespace
