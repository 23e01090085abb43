-- The Velkors scene: a snowfield before Velkors' workshop. Its art comes from
-- tools/make_velkors_samples.py, the HUD is the sample scenes'
-- (fixture/scene_hud.lua); positions are top-left corners.
--   - imp visit: six things from the future lie about (a phone, a laptop, a
--     skateboard, a drone, a game pad, headphones), and a heart-beat part;
--   - far visit: the hammer, the saw, the lantern and the kettle belong on
--     the workshop's tool board;
--   - clean and fix: four penguins walk about, each with a numbered part of
--     the flag; caught, the parts make the flag, which goes onto the wrong
--     one on the pole;
--   - the child hides in the igloo (the heat sensor sees it there, its heart
--     beats there, and three footprints lead the tracking device to it); the
--     shovel by the workshop digs it out.

local S = dofile("assets/scripts/scene_description.lua")

-- The tools: where each lies, and its place on the board.
local MISPLACED = {
  S.misplaced("hammer", { x = 350, y = 540 }, { x = 66, y = 192, width = 54, height = 47 }),
  S.misplaced("saw", { x = 520, y = 330 }, { x = 136, y = 196, width = 58, height = 43 }),
  S.misplaced("lantern", { x = 20, y = 420 }, { x = 226, y = 192, width = 47, height = 47 }),
  S.misplaced("kettle", { x = 470, y = 440 }, { x = 110, y = 248, width = 54, height = 47 }),
}

-- The child hides in the igloo.
local CHILD = {
  x = 700, y = 462, heart = { x = 720, y = 500 },
  tracks = { { 560, 566 }, { 612, 550 }, { 656, 540 } },
  rescue_item = "shovel", rescue_item_hud = "shovel_hud",
  target = { x = 680, y = 470, width = 80, height = 62 },
}

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    S.art("flag_wrong", "flag_wrong.png", 646, 126),
    S.art("flag_right", "flag_right.png", 646, 126),
    S.art("shovel", "shovel.png", 20, 350),
  },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("imp_phone", "phone.png", 330, 440),
    S.art("imp_laptop", "laptop.png", 560, 470),
    S.art("imp_skateboard", "skateboard.png", 90, 540),
    S.art("imp_drone", "drone.png", 420, 120),
    S.art("imp_gamepad", "gamepad.png", 250, 400),
    S.art("imp_headphones", "headphones.png", 690, 330),
    S.art("heart_beat_part", "gadget_part.png", 560, 250),

    -- The penguins, each with its part of the flag, in front of everything.
    S.art("penguin_1", "penguin_1.png", 330, 330),
    S.art("penguin_2", "penguin_2.png", 120, 400),
    S.art("penguin_3", "penguin_3.png", 400, 460),
    S.art("penguin_4", "penguin_4.png", 180, 520),
  })

-- Each penguin walks to the right and back: its distance and the time of
-- one round at normal speed.
local function walk(name, distance, ms)
  return { name = name, type = "position", animation_duration = ms,
           { time = 0, x = 0, y = 0 }, { time = ms / 2, x = distance, y = 0 }, { time = ms, x = 0, y = 0 } }
end

local scene_items_animations = {
  walk("penguin_1", 170, 9000),
  walk("penguin_2", 180, 11000),
  walk("penguin_3", 170, 10000),
  walk("penguin_4", 200, 12000),
}

local hud_items = {
  S.art("penguin_1_silhouette", "penguin_1_silhouette.png", 24, 32),
  S.art("penguin_2_silhouette", "penguin_2_silhouette.png", 24, 32),
  S.art("penguin_3_silhouette", "penguin_3_silhouette.png", 24, 32),
  S.art("penguin_4_silhouette", "penguin_4_silhouette.png", 24, 32),
  -- Drawn at the cursor while carried.
  S.art("flag_hud", "flag_hud.png", 0, 0),
  S.art("shovel_hud", "shovel_hud.png", 0, 0),
}

return S.scene{
  screen_name = "velkors",
  screen_directory = "velkors/",

  scene_items = scene_items,
  scene_items_animations = scene_items_animations,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_b.ogg" },
    ambient = {
      { name = "wind", looped = true, minimal_volume = 0.2, maximal_volume = 0.4,
        variants = { { sound_file = "sounds/ambient/wind_loop.ogg" } } },
    },
    caf_sounds = {
      flag_part_take = { "sounds/take_a.ogg" },
      flag_apply = { "sounds/success.ogg" },
    },
  },

  improper = { "imp_phone", "imp_laptop", "imp_skateboard", "imp_drone", "imp_gamepad", "imp_headphones" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "heart_beat_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    flag_part_count_description = "velkors_flag_parts_left",
    flag_description = "velkors_flag",
    incorrect_flag_scene = "flag_wrong",
    correct_flag_scene = "flag_right",
    flag_hud = "flag_hud",
    penguins = { "penguin_1", "penguin_2", "penguin_3", "penguin_4" },
    -- The penguins walk at double speed when the cursor comes within 60
    -- pixels, faster and faster from 220 pixels on.
    normal_speed_distance = 220,
    full_speed_distance = 60,
    full_speed_multiplier = 2,
  },

  child = CHILD,
}
