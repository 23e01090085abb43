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

local scene_items = {
  { image = { image = "bg.png" } },
  { name = "flag_wrong", image = { image = "flag_wrong.png", x = 646, y = 126 } },
  { name = "flag_right", image = { image = "flag_right.png", x = 646, y = 126 } },

  -- The tools' places on the board, shown once each is back.
  { name = "hammer_correct", image = { image = "hammer.png", x = 66, y = 192 } },
  { name = "saw_correct", image = { image = "saw.png", x = 136, y = 196 } },
  { name = "lantern_correct", image = { image = "lantern.png", x = 226, y = 192 } },
  { name = "kettle_correct", image = { image = "kettle.png", x = 110, y = 248 } },

  { name = "shovel", image = { image = "shovel.png", x = 20, y = 350 } },

  -- The child: seen only through the heat sensor, or as the tracking
  -- device's hideout; the rescued child is shown by the rescue.
  { name = "kid_thermal", visibility_layers = 4, image = { image = "child_heat.png", x = 700, y = 470 } },
  { name = "kid_hideout", image = { image = "child_hideout.png", x = 700, y = 462 } },
  { name = "kid_rescued", image = { image = "child.png", x = 700, y = 462 } },
  { name = "track_1", image = { image = "track.png", x = 560, y = 566 } },
  { name = "track_2", image = { image = "track.png", x = 612, y = 550 } },
  { name = "track_3", image = { image = "track.png", x = 656, y = 540 } },

  -- The misplaced tools.
  { name = "hammer", image = { image = "hammer.png", x = 350, y = 540 } },
  { name = "saw", image = { image = "saw.png", x = 520, y = 330 } },
  { name = "lantern", image = { image = "lantern.png", x = 20, y = 420 } },
  { name = "kettle", image = { image = "kettle.png", x = 470, y = 440 } },

  -- The improper items and the gadget part.
  { name = "imp_phone", image = { image = "phone.png", x = 330, y = 380 } },
  { name = "imp_laptop", image = { image = "laptop.png", x = 560, y = 470 } },
  { name = "imp_skateboard", image = { image = "skateboard.png", x = 90, y = 540 } },
  { name = "imp_drone", image = { image = "drone.png", x = 420, y = 120 } },
  { name = "imp_gamepad", image = { image = "gamepad.png", x = 250, y = 400 } },
  { name = "imp_headphones", image = { image = "headphones.png", x = 690, y = 330 } },
  { name = "heart_beat_part", image = { image = "gadget_part.png", x = 560, y = 250 } },

  -- The penguins, each with its part of the flag, in front of everything.
  { name = "penguin_1", image = { image = "penguin_1.png", x = 330, y = 330 } },
  { name = "penguin_2", image = { image = "penguin_2.png", x = 120, y = 400 } },
  { name = "penguin_3", image = { image = "penguin_3.png", x = 400, y = 460 } },
  { name = "penguin_4", image = { image = "penguin_4.png", x = 180, y = 520 } },
}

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
  { name = "penguin_1_silhouette", image = { image = "penguin_1_silhouette.png", x = 24, y = 32 } },
  { name = "penguin_2_silhouette", image = { image = "penguin_2_silhouette.png", x = 24, y = 32 } },
  { name = "penguin_3_silhouette", image = { image = "penguin_3_silhouette.png", x = 24, y = 32 } },
  { name = "penguin_4_silhouette", image = { image = "penguin_4_silhouette.png", x = 24, y = 32 } },
  -- Drawn at the cursor while carried.
  { name = "flag_hud", image = { image = "flag_hud.png", x = 0, y = 0 } },
  { name = "shovel_hud", image = { image = "shovel_hud.png", x = 0, y = 0 } },
  { name = "hammer_silhouette", image = { image = "hammer_silhouette.png", x = 24, y = 36 } },
  { name = "hammer_thumbnail", image = { image = "hammer.png", x = 24, y = 36 } },
  { name = "saw_silhouette", image = { image = "saw_silhouette.png", x = 24, y = 36 } },
  { name = "saw_thumbnail", image = { image = "saw.png", x = 24, y = 36 } },
  { name = "lantern_silhouette", image = { image = "lantern_silhouette.png", x = 24, y = 36 } },
  { name = "lantern_thumbnail", image = { image = "lantern.png", x = 24, y = 36 } },
  { name = "kettle_silhouette", image = { image = "kettle_silhouette.png", x = 24, y = 36 } },
  { name = "kettle_thumbnail", image = { image = "kettle.png", x = 24, y = 36 } },
}

-- A tool misplaced in the scene, with its right place.
local function tool(name, x, y, width, height)
  return { description = "hi_" .. name, correct_rectangle = { x = x, y = y, width = width, height = height },
           misplaced_set = name, siluete_set = name .. "_silhouette", thumbnail_set = name .. "_thumbnail",
           correct_set = name .. "_correct" }
end

local shared_hud = dofile("assets/fixture/scene_hud.lua")

return {
  screen_name = "velkors",
  screen_directory = "velkors/",
  common_hud_directory = "fixture/",
  x = 0, y = 0, w = 800, h = 600,

  scene_items = scene_items,
  scene_items_animations = scene_items_animations,
  common_hud_items = shared_hud.items,
  common_hud_items_animations = shared_hud.animations,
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
    kid_sounds = {
      rescue_item_take = { "sounds/take_b.ogg" },
      rescue_item_apply = { "sounds/chime.ogg" },
    },
  },

  improper_items = {
    { item_set = "imp_phone" }, { item_set = "imp_laptop" }, { item_set = "imp_skateboard" },
    { item_set = "imp_drone" }, { item_set = "imp_gamepad" }, { item_set = "imp_headphones" },
  },
  -- The gadget list names the part by the scene it lies in.
  gadget_parts = { { item_set = "heart_beat_part", name = "velkors" } },
  hidden_items = {
    tool("hammer", 66, 192, 54, 47),
    tool("saw", 136, 196, 58, 43),
    tool("lantern", 226, 192, 47, 47),
    tool("kettle", 110, 248, 54, 47),
  },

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

  child_rescue = {
    child_thermal_set = "kid_thermal",
    child_tracked_hideout_set = "kid_hideout",
    child_heart_position = { x = 720, y = 500 },
    tracks = { "track_1", "track_2", "track_3" },
    rescued_child_set = "kid_rescued",
    screen_specific = {
      rescue_item_set = "shovel",
      rescue_item_hud_set = "shovel_hud",
      rescue_item_target_rectangle = { x = 680, y = 470, width = 80, height = 62 },
    },
  },

  heart_beat_gadget_sound = "sounds/thud.ogg",
}
