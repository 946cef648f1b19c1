#pragma once
// The small numbered kinds the country's rules are asked about.
#include <cstdint>

// Division types 0-29 (30: none); land 0-11, air 12-21, naval 22-29.
enum VLTDivisionType : int32_t {
  DIV_INFANTRY = 0,
  DIV_CAVALRY,
  DIV_MOTORIZED,
  DIV_MECHANIZED,
  DIV_LIGHT_ARMOR,
  DIV_ARMOR,
  DIV_PARATROOPER,
  DIV_MARINE,
  DIV_BERGSJAEGER,
  DIV_GARRISON,
  DIV_HQ,
  DIV_MILITIA,
  DIV_ESCORT,
  DIV_MULTI_ROLE,
  DIV_INTERCEPTOR,
  DIV_STRATEGIC_BOMBER,
  DIV_TACTICAL_BOMBER,
  DIV_NAVAL_BOMBER,
  DIV_CAS,
  DIV_TRANSPORT_PLANE,
  DIV_FLYING_BOMB,
  DIV_FLYING_ROCKET,
  DIV_BATTLESHIP,
  DIV_LIGHT_CRUISER,
  DIV_HEAVY_CRUISER,
  DIV_BATTLECRUISER,
  DIV_DESTROYER,
  DIV_CARRIER,
  DIV_SUBMARINE,
  DIV_TRANSPORT,
  DIV_NONE
};

// Brigade kinds 0-14: 0 none, 1-13 land brigades, 14 the carrier air group.
enum VLTDivisionExtra : int32_t {
  EXTRA_NONE = 0,
  EXTRA_ARTILLERY,
  EXTRA_SP_ARTILLERY,
  EXTRA_ROCKET_ARTILLERY,
  EXTRA_SP_RCT_ARTILLERY,
  EXTRA_ANTI_TANK,
  EXTRA_TANK_DESTROYER,
  EXTRA_ANTI_AIR = 11,
  EXTRA_CAG = 14
};

// The ten government positions.
enum VLTGovernmentPosition : int32_t {
  HeadOfState = 0,
  HeadOfGovernment,
  ForeignMinister,
  ArmamentMinister,
  MinisterOfSecurity,
  MinisterOfIntelligence,
  ChiefOfStaff,
  ChiefOfArmy,
  ChiefOfNavy,
  ChiefOfAir
};

// What the ministers' production multipliers are asked about.
enum VLTProductionCategory : int32_t {
  PROD_CONSUMER_GOODS = 0,
  PROD_TOTAL_IC = 1,
  PROD_SUPPLIES = 2
};

// Technology groups 0-8.
enum TechnologyGroup : int32_t {
  TECH_INFANTRY = 0,
  TECH_ARMOR,
  TECH_NAVAL,
  TECH_AIRCRAFT,
  TECH_INDUSTRY,
  TECH_GROUP_5,
  TECH_SECRET_WEAPONS,
  TECH_GROUP_7,
  TECH_GROUP_8
};

// The diplomatic actions 0-25: they index the price table and the action texts.
enum VLTDiplomacyAction : int32_t {
  DIPLO_DECLARE_WAR = 0,
  DIPLO_OFFER_ALLIANCE = 1,
  DIPLO_BRING_TO_ALLIANCE = 2,
  DIPLO_JOIN_ALLIANCE = 3,
  DIPLO_LEAVE_ALLIANCE = 4,
  DIPLO_INFLUENCE = 5,
  DIPLO_COUP = 6,
  DIPLO_ASK_FOR_MILITARY_ACCESS = 7,
  DIPLO_CANCEL_MILITARY_ACCESS = 8,
  DIPLO_REVOKE_MILITARY_ACCESS = 9,
  DIPLO_ASSUME_MILITARY_CONTROL = 10,
  DIPLO_CANCEL_MILITARY_CONTROL = 11,
  DIPLO_SEND_EXPEDITIONARY_FORCE = 12,
  DIPLO_GUARANTEE_INDEPENDENCE = 13,
  DIPLO_ANNEX_NATION = 14,
  DIPLO_PUPPET_REGIME = 15,
  DIPLO_DEMAND_TERRITORY = 16,
  DIPLO_TRADE = 17,
  DIPLO_OFFER_NON_AGGRESSION = 18,
  DIPLO_CANCEL_NA = 19,
  DIPLO_OFFER_TA = 20,
  DIPLO_CANCEL_TA = 21,
  DIPLO_CANCEL_PT = 22,
  DIPLO_SUE_FOR_PEACE = 23,
  DIPLO_RELEASE_PUPPET = 24,
  DIPLO_LIBERATE_NATION = 25,
};
