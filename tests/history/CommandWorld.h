#pragma once
// A world for the tests of command execution: the diplomacy tests' five countries on the small
// map, the clock at the 4th of April 1936, the world's flags and event server, and commands read
// from their script text and carried out for a country as the host does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../country/DiplomacyWorld.h"
#include "../script/ScriptTestSupport.h"
#include "history/Command.h"
#include "history/Flags.h"
#include "history/GameEvent.h"
#include "history/GameEventServer.h"
#include "script/lexer.h"
#include "session/Client.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/Scheduler.h"
#include "session/Server.h"
#include "session/WorldLinks.h"

class CommandWorld : public DiplomacyWorld {
 protected:
  void SetUp() override {
    DiplomacyWorld::SetUp();
    CLexer::InitTokens();
    // The host's router and servers, the event server among them: requests reach them at once.
    savedSession_ = gWorldLinks;
    delete gpServer;
    gpServer = new CVXServer;
    CreateDomainServers();
    delete gpClient;
    gpClient = new CVXClient;
    gGlobal.InitFlags();
    LastRandomProv = -1;
  }
  void TearDown() override {
    gEventScheduler.Erase();
    for (CVXCommand* command : commands_) delete command;
    DeleteDomainServers();
    delete gpClient;
    gpClient = nullptr;
    delete gpServer;
    gpServer = nullptr;
    gWorldLinks = savedSession_;
    gGlobal.DeInitFlags();
    DiplomacyWorld::TearDown();
  }

  // A command read from the statements of its block.
  CVXCommand* Command(const std::string& statements) {
    auto* command = new CVXCommand;
    commands_.push_back(command);
    MemoryParser parser(statements + " }");
    command->ParseFields(*parser);
    return command;
  }

  // The commands carried out in order for the country, as the host does; nothing processed yet
  // beyond what the commands process at once.
  void Execute(int country, std::initializer_list<std::string> statements,
               CVXCountry* fromCountry = nullptr) {
    CVXCommandList list;
    for (const std::string& s : statements) list.AddTail(Command(s));
    list.Execute(C(country), nullptr, fromCountry);
  }

  // The same, and then everything the commands queued.
  void Run(int country, std::initializer_list<std::string> statements) {
    Execute(country, statements);
    gEventScheduler.ProcessAll();
  }

  // The events waiting in the scheduler, in order.
  static std::vector<CVXEvent*> Queued() {
    static std::vector<CVXEvent*>* out;
    std::vector<CVXEvent*> found;
    out = &found;
    gEventScheduler.ForEach([](CVXEvent* e) { out->push_back(e); });
    return found;
  }

 private:
  std::vector<CVXCommand*> commands_;
  CWorldLinks savedSession_;
};
