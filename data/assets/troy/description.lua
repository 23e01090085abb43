-- The HorseofTroy scene: the Greek camp before the walls of Troy, where the
-- wooden horse stands on its platform. Its art comes from
-- tools/make_troy_samples.py, the HUD is the sample scenes'
-- (fixture/scene_hud.lua); positions are top-left corners.
--   - imp visit: six things from the future lie about (a red balloon over
--     the walls, which every imp visit has, a scooter, a smartphone, a
--     pizza, a traffic cone, an alarm clock), and a part of the tracking
--     device;
--   - far visit: the helmet, the shield, the amphora, the spear and the
--     sword belong on the armoury rack;
--   - clean and fix: the four numbered wheels of the platform lie about the
--     camp; all four taken, the hammer is to be found, and with it each
--     wheel goes onto its own numbered place under the platform;
--   - the child hides in the horse's head (the heat sensor sees it there,
--     its heart beats there, and three footprints lead the tracking device
--     to it); the pliers pull the head's four nails, and the last frees it.

local S = dofile("assets/scripts/scene_description.lua")

-- The soldiers' things: where each lies, and its place on the rack.
local MISPLACED = {
  S.misplaced("troy_helmet", { x = 60, y = 500 }, { x = 22, y = 306, width = 48, height = 47 }),
  S.misplaced("troy_shield", { x = 180, y = 520 }, { x = 84, y = 304, width = 44, height = 55 }),
  S.misplaced("troy_amphora", { x = 710, y = 420 }, { x = 150, y = 304, width = 47, height = 55 }),
  S.misplaced("troy_spear", { x = 420, y = 560 }, { x = 24, y = 372, width = 80, height = 25 }),
  S.misplaced("troy_sword", { x = 690, y = 320 }, { x = 130, y = 370, width = 64, height = 27 }),
}

-- The nails that shut the horse's head, in the order the hint names them.
local NAILS = { "nail_1", "nail_2", "nail_3", "nail_4" }

-- The child hides in the horse's head; its own steps read the pliers, the
-- head and its nails.
local CHILD = {
  x = 630, y = 135, heart = { x = 650, y = 170 },
  tracks = { { 560, 560 }, { 620, 548 }, { 680, 536 } },
  screen_specific = {
    pliers = "pliers", pliers_hud = "pliers_hud", horse_head = "horse_head", nails_scene = NAILS,
  },
}

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    -- The wheels fitted under the platform: shown as the counter holds them.
    S.art("wheel_placed_1", "wheel_1_hud.png", 292, 470),
    S.art("wheel_placed_2", "wheel_2_hud.png", 382, 470),
    S.art("wheel_placed_3", "wheel_3_hud.png", 472, 470),
    S.art("wheel_placed_4", "wheel_4_hud.png", 562, 470),
    -- The head's front over its hollow, and the nails that hold it.
    S.art("horse_head", "horse_head.png", 560, 112),
    S.art("nail_1", "nail.png", 604, 122),
    S.art("nail_2", "nail.png", 646, 150),
    S.art("nail_3", "nail.png", 688, 122),
    S.art("nail_4", "nail.png", 688, 168),
  },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("troyhorse_im_balloon", "troyhorse_im_balloon.png", 289, 136),
    S.art("imp_troy_scooter", "imp_troy_scooter.png", 30, 480),
    S.art("imp_troy_smartphone", "imp_troy_smartphone.png", 700, 300),
    S.art("imp_troy_pizza", "imp_troy_pizza.png", 170, 530),
    S.art("imp_troy_traffic_cone", "imp_troy_traffic_cone.png", 690, 470),
    S.art("imp_troy_alarm_clock", "imp_troy_alarm_clock.png", 410, 540),
    S.art("tracking_device_part", "gadget_part.png", 240, 535),

    -- The wheels and the hammer, where they lie about the camp, and the
    -- pliers.
    S.art("wheel_1", "wheel_1.png", 30, 460),
    S.art("wheel_2", "wheel_2.png", 150, 520),
    S.art("wheel_3", "wheel_3.png", 700, 270),
    S.art("wheel_4", "wheel_4.png", 700, 400),
    S.art("hammer", "hammer.png", 40, 545),
    S.art("pliers", "pliers.png", 330, 550),
  })

local hud_items = {
  S.art("wheel_1_silhouette", "wheel_1_silhouette.png", 24, 32),
  S.art("wheel_2_silhouette", "wheel_2_silhouette.png", 24, 32),
  S.art("wheel_3_silhouette", "wheel_3_silhouette.png", 24, 32),
  S.art("wheel_4_silhouette", "wheel_4_silhouette.png", 24, 32),
  S.art("hammer_silhouette", "hammer_silhouette.png", 24, 40),
  -- Drawn at the cursor while carried.
  S.art("wheel_1_hud", "wheel_1_hud.png", 0, 0),
  S.art("wheel_2_hud", "wheel_2_hud.png", 0, 0),
  S.art("wheel_3_hud", "wheel_3_hud.png", 0, 0),
  S.art("wheel_4_hud", "wheel_4_hud.png", 0, 0),
  S.art("hammer_hud", "hammer_hud.png", 0, 0),
  S.art("pliers_hud", "pliers_hud.png", 0, 0),
}

return S.scene{
  screen_name = "troy",
  screen_directory = "troy/",

  scene_items = scene_items,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_b.ogg" },
    ambient = {
      { name = "wind", looped = true, minimal_volume = 0.2, maximal_volume = 0.4,
        variants = { { sound_file = "sounds/ambient/wind_loop.ogg" } } },
    },
    caf_sounds = {
      wheel_take = { "sounds/take_a.ogg" },
      hammer_take = { "sounds/take_b.ogg" },
      wheel_apply = { "sounds/thud.ogg" },
    },
    kid_sounds = {
      pliers_take = { "sounds/take_b.ogg" },
      nail_removed = { "sounds/sparks.ogg" },
      child_rescued_sound = { "sounds/chime.ogg" },
    },
  },

  improper = { "troyhorse_im_balloon", "imp_troy_scooter", "imp_troy_smartphone", "imp_troy_pizza",
               "imp_troy_traffic_cone", "imp_troy_alarm_clock" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "tracking_device_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    wheel_description_1 = "troy_wheel_1",
    wheel_description_2 = "troy_wheel_2",
    wheel_description_3 = "troy_wheel_3",
    wheel_description_4 = "troy_wheel_4",
    hammer_description = "troy_hammer",
    wheel_incorrect_1 = "wheel_1",
    wheel_incorrect_2 = "wheel_2",
    wheel_incorrect_3 = "wheel_3",
    wheel_incorrect_4 = "wheel_4",
    hammer_hidden = "hammer",
    wheel_placed_1 = "wheel_placed_1",
    wheel_placed_2 = "wheel_placed_2",
    wheel_placed_3 = "wheel_placed_3",
    wheel_placed_4 = "wheel_placed_4",
    wheel_hud_1 = "wheel_1_hud",
    wheel_hud_2 = "wheel_2_hud",
    wheel_hud_3 = "wheel_3_hud",
    wheel_hud_4 = "wheel_4_hud",
    hammer_hud = "hammer_hud",
  },

  child = CHILD,
}
