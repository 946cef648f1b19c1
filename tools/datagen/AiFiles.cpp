// The computer players' preference files: attitudes toward our countries, province targets, the
// research weights and each minister's block, naming the generated tags, provinces and areas.
#include "tools/datagen/AiFiles.h"

#include <vector>

#include "tools/datagen/AreaTags.h"
#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/World.h"

namespace datagen {
namespace {

// The ports the game's code names, whichever country holds them.
constexpr int kAnchorPorts[] = {5, 21, 906, 1353, 32, 365, 633, 765, 663};

// Collects the anchor ports that World::Owner gives to one country, in array order, each with a
// leading space. The result can be pasted straight after an opening brace or after another such
// list: ids 5 and 21 come back as " 5 21". A country that holds none of them adds nothing to the
// surrounding list.
std::string Ports(int country) {
  const World& world = GeneratedWorld();
  std::string text;
  for (int id : kAnchorPorts)
    if (world.Owner(id) == country) text += " " + std::to_string(id);
  return text;
}

// The ministers' blocks, each once, with the keys their readers take.
std::string Blocks(bool major) {
  std::string text;
  text += "admiral = {\n\tmin_org = 100.0\n\tmin_dmg = 100.0\n\treturn_org = 25.0\n";
  // Area 451 lies in the sea range of 442 to 592. Its tag is looked up by index rather than
  // spelled out, so it follows the game's own table, and it stands in quotes within the list.
  text += "\treturn_dmg = 25.0\n\tignore = { \"" + std::string(AreaTag(451)) + "\" }\n";
  text += "\ttarget = { 251 = 20 357 = 10 }\n";
  // The base list joins the ports of countries 1, 2 and 49. Each port has a single owner, so no id
  // can turn up twice as long as the three country numbers differ.
  text += "\tbase = {" + Ports(1) + Ports(2) + Ports(49) + " }\n";
  text += "\tcore = {" + Ports(1) + " }\n}\n";
  text += "trade = {\n\tembargo = { SOV }\n\tfavored = { ITA = 10 }\n";
  text += "\tcancel_deal_threshold = 4.0\n\toil = -1\n\tmetal = -1\n}\n";
  text += "tech_sharing = {\n\tembargo = { SOV }\n\tfavored = { ITA = 5 }\n";
  text += "\tprioritized = { JAP = 2 }\n}\n";
  // This line is the one place where major changes the text. The std::string around the literal is
  // needed because a literal and the const char* chosen by the conditional cannot be added.
  text += "invasion = {\n\tinvasion = " + std::string(major ? "yes" : "no") + "\n";
  text += "\tbase = 1.0\n\tbeach = 1.0\n\tmax_distance = 2000.0\n\ttarget = { 906 = 30 }\n}\n";
  text += "air_marshal = {\n\ticxdayscostfactor = 10.0\n\tmanpowercostfactor = 100.0\n";
  text += "\tdestructionriskthreashold = 0.2\n\tnavalstrikedesirability = 10.0\n";
  // The kinds of air task force: fighters, bombers of every sort and transports.
  text += "\ttaskforcetype = {\n\t\tname = \"Fighter Wing\"\n\t\tdesiredratio = 0.5\n";
  text += "\t\trangeweight = 10\n\t\tairkillpowerweight = 2000\n";
  // The weight of minus one million on transport capacity mirrors the plus one million of the
  // Airlift entry, and the Bomber Wing carries the same minus, so the sign has to be kept when the
  // numbers are tuned.
  text += "\t\ttransportcapacityweight = -1000000\n\t\tairvulnurabilityweight = -1\n";
  text += "\t\tidle = yes\n\t\treorganize = yes\n\t\tair_superiority = yes\n\t}\n";
  text += "\ttaskforcetype = {\n\t\tname = \"Bomber Wing\"\n\t\tdesiredratio = 0.4\n";
  text += "\t\trangeweight = 10\n\t\tsoftkillpowerweight = 2000\n";
  text += "\t\thardkillpowerweight = 2000\n\t\tstrategickillpowerweight = 2000\n";
  text += "\t\tnavalkillpowerweight = 2000\n\t\ttransportcapacityweight = -1000000\n";
  text += "\t\tsurfacevulnurabilityweight = -1\n\t\tidle = yes\n\t\treorganize = yes\n";
  text += "\t\tinterdiction = yes\n\t\tground_attack = yes\n\t\tlogistical_strike = yes\n";
  text += "\t\tstrategic_bombardment = yes\n\t\tnaval_strike = yes\n\t\tport_strike = yes\n";
  text += "\t\tconvoy_air_raiding = yes\n\t}\n";
  // The three desiredratio values, 0.5, 0.4 and 0.1, add up to 1.0, so a change to one calls for a
  // change to another if the sum is to hold.
  text += "\ttaskforcetype = {\n\t\tname = \"Airlift\"\n\t\tdesiredratio = 0.1\n";
  text += "\t\trangeweight = 10\n\t\ttransportcapacityweight = 1000000\n";
  text += "\t\tidle = yes\n\t\treorganize = yes\n\t\tairborne_assault = yes\n";
  text += "\t\tair_supply = yes\n\t}\n}\n";
  text += "garrison = {\n\tdefend_overseas_beaches = no\n\treserves = 20\n\tbeach = 50\n";
  text += "\tcapital = 100\n\tignore = { 2600 }\n}\n";
  text += "military = {\n\trelative_build_scheme = yes\n\tmax_batch_peace = 800\n";
  text += "\tmax_batch_war = 500\n\tmax_batch_home_front = 190\n";
  text += "\tsubmarine = 8\n\tdestroyer = 6\n\tartillery = 20\n}\n";
  text += "front = {\n\tenemy_reinf_days = 6\n\tstrength = 1.0\n\torganisation = 1.0\n}\n";
  text += "construction = {\n\tmax_factor = 0.2\n\tAA_batteries = atwar\n";
  text += "\tcoastal_fort = not_atwar\n\tland_fort = no\n\tmax_naval_base = 5\n}\n";
  text += "leader_ratio = {\n\tland_field_marshal = 0.03\n\tland_general = 0.05\n}\n";
  text += "bomber = {\n\tadjacency = 10.0\n}\n";
  return text;
}

// The top level: attitudes, lists of our tags and provinces, the flags, research.
std::string TopLevel(int war, const char* befriend, const char* combat) {
  std::string text;
  text += "# Generated computer-player preferences.\n";
  text += "switch = no\n";
  text += "war = " + std::to_string(war) + "\n";
  text += "ferocity = no\n";
  text += "neutrality = 10.0\n";
  text += "max_front_ratio = 4.0\n";
  text += "max_front_ratios = { POL = 3.0 }\n";
  text += "max_garrison_prop = 0.2\nmin_garrison_prop = 0.1\n";
  text += "reinforcement = 0.1\nupgrading = 0.1\ndesperation = 0.3\n";
  text += "strat_redeploy_threshold = 5\nmax_redeploying = 0.25\n";
  // The caller's list goes between the braces as it is, so it must already be in script form. The
  // callers here mix bare tags with tag = number pairs, as in ENG FRA = 20.
  text += "befriend = { " + std::string(befriend) + " }\n";
  text += "protect = { HOL = 10 }\n";
  text += "combat = { " + std::string(combat) + " }\n";
  text += "resistance = { SOV = 2 }\n";
  text += "demand_claims = { }\n";
  text += "claim_acceptance = 0\n";
  text += "liberate = { }\n";
  text += "target = { 19 = 20 294 = 10 }\n";
  text += "exp_force_ratio = 0.66\n";
  text += "exp_force_ratios = { ITA = 0.5 }\n";
  text += "no_exp_forces_to = { JAP }\n";
  text += "flags = { generated = 1 }\n";
  text += "technology = {\n\tinfantry = 2\n\tarmor = 1\n\tnaval = 1\n\taircraft = 1\n";
  text += "\tindustry = 2\n\tland_doctrines = 1\n\tsecret_weapons = 0\n";
  text += "\tnaval_doctrines = 1\n\tair_doctrines = 1\n\tendgoal = { 1010 }\n";
  text += "\tpreference = { 2010 }\n\tignore = { }\n}\n";
  return text;
}

}  // namespace

std::string DefaultPreferenceFile() {
  // The top level closes all its braces, so the blocks that follow stand at the outermost level
  // too.
  return TopLevel(50, "ENG FRA = 20", "SOV = 10") + Blocks(true);
}

// Shares both builders with the default file, so the two differ only in war, 30 against 50, in the
// befriend and combat lists and in invasion = no.
std::string MinorPreferenceFile() { return TopLevel(30, "USA", "") + Blocks(false); }

// A file of one country and year: only what differs from the fallback.
std::string DatedPreferenceFile() {
  return "# Kaldor in 1936.\nwar = 70\nswitch = yes\ncombat = { POL = 30 FRA = 10 }\n"
         "demand_claims = { POL }\ntarget = { 19 = 50 }\n";
}

std::string OwnPreferenceFile() {
  return "# Orland in every year.\nwar = 40\nbefriend = { FRA = 50 USA = 30 }\n"
         "protect = { HOL = 20 FRA }\nliberate = { HOL }\n";
}

bool WriteAiFiles(const std::filesystem::path& root, std::string& error) {
  // The && chain stops at the first write that fails, so the files before it are already on disk
  // and the later ones are not attempted.
  return WriteDataFile(root, "ai\\default.ai", DefaultPreferenceFile(), error) &&
         WriteDataFile(root, "ai\\minor_default.ai", MinorPreferenceFile(), error) &&
         WriteDataFile(root, "ai\\GER_1936.ai", DatedPreferenceFile(), error) &&
         WriteDataFile(root, "ai\\ENG.ai", OwnPreferenceFile(), error);
}

}  // namespace datagen
