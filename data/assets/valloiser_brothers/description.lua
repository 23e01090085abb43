-- The ValloiserBrothers scene: the brothers' launch field, their balloon
-- tethered between two masts over its brick furnace. Its art comes from
-- tools/make_valloiser_brothers_samples.py, the HUD is the sample scenes'
-- (fixture/scene_hud.lua); positions are top-left corners.
--   - imp visit: six things from the future lie in the field (a propane
--     tank, a lighter, a digital watch, a plastic bottle, a baseball cap, a
--     frisbee), and a part of the tracking device;
--   - far visit: the scissors, the spool, the barometer and the bellows
--     belong on the brothers' shelf;
--   - clean and fix: five numbered logs lie about; taken, they make the log
--     heap, which goes into the furnace through its door (a click inside
--     the door's frame opens and shuts it); the fire lock then lights it:
--     the fire burns, and the balloon tugs at its ropes;
--   - the child hides in the haystack (the heat sensor sees it there, its
--     heart beats there, and three footprints lead the tracking device to
--     it); the pitchfork digs it out.

local S = dofile("assets/scripts/scene_description.lua")

-- The brothers' things: where each lies, and its place on the shelf.
local MISPLACED = {
  S.misplaced("valloiser_scissors", { x = 70, y = 520 }, { x = 44, y = 168, width = 54, height = 49 }),
  S.misplaced("valloiser_spool", { x = 240, y = 440 }, { x = 134, y = 166, width = 44, height = 47 }),
  S.misplaced("valloiser_barometer", { x = 560, y = 330 }, { x = 214, y = 160, width = 59, height = 55 }),
  S.misplaced("valloiser_bellows", { x = 200, y = 330 }, { x = 100, y = 232, width = 56, height = 49 }),
}

-- The child hides in the haystack.
local CHILD = {
  x = 690, y = 440, heart = { x = 710, y = 480 },
  tracks = { { 530, 540 }, { 575, 528 }, { 615, 516 } },
  rescue_item = "pitchfork", rescue_item_hud = "pitchfork_hud",
  target = { x = 680, y = 424, width = 100, height = 120 },
}

-- The furnace's door: its five pictures lie on one another, and a click
-- works the door within its frame, 4 pixels inside the pictures' edge.
local DOOR_X, DOOR_Y = 364, 434

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    S.art("balloon", "balloon.png", 315, 110),
    -- The fire, over the balloon's mouth; it burns once lit.
    { name = "fire", particles = "valloiser_brothers/fire.lua", particles_x = 400, particles_y = 336 },
    S.art("furnace_closed", "door_closed.png", DOOR_X, DOOR_Y),
    S.art("furnace_open", "door_open.png", DOOR_X, DOOR_Y),
    S.art("furnace_log_heap", "door_log_heap.png", DOOR_X, DOOR_Y),
    S.art("furnace_burning", "door_burning.png", DOOR_X, DOOR_Y),
    S.art("furnace_closed_fire", "door_closed_fire.png", DOOR_X, DOOR_Y),
    S.art("pitchfork", "pitchfork.png", 520, 480),
  },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("imp_valloiser_propane", "imp_valloiser_propane.png", 40, 320),
    S.art("imp_valloiser_lighter", "imp_valloiser_lighter.png", 190, 470),
    S.art("imp_valloiser_watch", "imp_valloiser_watch.png", 560, 330),
    S.art("imp_valloiser_bottle", "imp_valloiser_bottle.png", 120, 540),
    S.art("imp_valloiser_cap", "imp_valloiser_cap.png", 200, 360),
    S.art("imp_valloiser_frisbee", "imp_valloiser_frisbee.png", 560, 420),
    S.art("tracking_device_part", "gadget_part.png", 30, 420),

    -- The task's things lying about the field.
    S.art("log_1", "log_1.png", 40, 330),
    S.art("log_2", "log_2.png", 170, 420),
    S.art("log_3", "log_3.png", 210, 540),
    S.art("log_4", "log_4.png", 530, 400),
    S.art("log_5", "log_5.png", 560, 560),
    S.art("firelock", "firelock.png", 60, 470),
  })

local scene_items_animations = {
  -- Held down by its ropes, the balloon waits for the fire; then it tugs
  -- up and down.
  { name = "balloon", type = "position", animation_duration = 4000, paused = true,
    { time = 0, x = 0, y = 0 }, { time = 2000, x = 0, y = -12 }, { time = 4000, x = 0, y = 0 } },
}

local hud_items = {
  S.art("log_1_silhouette", "log_1_silhouette.png", 24, 40),
  S.art("log_2_silhouette", "log_2_silhouette.png", 24, 40),
  S.art("log_3_silhouette", "log_3_silhouette.png", 24, 40),
  S.art("log_4_silhouette", "log_4_silhouette.png", 24, 40),
  S.art("log_5_silhouette", "log_5_silhouette.png", 24, 40),
  S.art("firelock_silhouette", "firelock_silhouette.png", 24, 36),
  -- Drawn at the cursor while carried.
  S.art("log_heap_hud", "log_heap_hud.png", 0, 0),
  S.art("firelock_hud", "firelock_hud.png", 0, 0),
  S.art("pitchfork_hud", "pitchfork_hud.png", 0, 0),
}

return S.scene{
  screen_name = "valloiser_brothers",
  screen_directory = "valloiser_brothers/",

  scene_items = scene_items,
  scene_items_animations = scene_items_animations,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_a.ogg" },
    ambient = {
      { name = "birds", minimal_volume = 0.2, maximal_volume = 0.4, minimal_period = 3000, maximal_period = 7000,
        variants = { { sound_file = "sounds/ambient/bird_a.ogg" }, { sound_file = "sounds/ambient/bird_b.ogg" } } },
      -- Silent until the fire burns.
      { name = "fire", looped = true, enabled = false, minimal_volume = 0.3, maximal_volume = 0.5,
        variants = { { sound_file = "sounds/ambient/fire_loop.ogg" } } },
    },
    caf_sounds = {
      log_take = { "sounds/take_a.ogg" },
      firelock_take = { "sounds/take_b.ogg" },
      door_open = { "sounds/open.ogg" },
      door_close = { "sounds/close.ogg" },
      logs_apply = { "sounds/put.ogg" },
      firelock_apply = { "sounds/sparks.ogg" },
    },
  },

  improper = { "imp_valloiser_propane", "imp_valloiser_lighter", "imp_valloiser_watch", "imp_valloiser_bottle",
               "imp_valloiser_cap", "imp_valloiser_frisbee" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "tracking_device_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    log_count_description = "valloiser_brothers_logs_left",
    log_heap_description = "valloiser_brothers_log_heap",
    firelock_description = "valloiser_brothers_firelock",
    fire_sound = "fire",
    fire_particles = "fire",
    ballon = "balloon",
    firelock_scene = "firelock",
    log_heap_hud = "log_heap_hud",
    firelock_hud = "firelock_hud",
    logs = { "log_1", "log_2", "log_3", "log_4", "log_5" },
    door_rectangle = { x = DOOR_X + 4, y = DOOR_Y + 4, width = 64, height = 64 },
    doors = { "furnace_closed", "furnace_open", "furnace_log_heap", "furnace_burning", "furnace_closed_fire" },
  },

  child = CHILD,
}
