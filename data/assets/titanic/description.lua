-- The Titanic scene: the ship's bridge at night, an iceberg ahead. Its art
-- comes from tools/make_titanic_samples.py, the HUD is the sample scenes'
-- (fixture/scene_hud.lua); positions are top-left corners.
--   - imp visit: six things from the future lie about (a GPS, a radar
--     screen, a smartwatch, a selfie stick, a camera, a flamingo float),
--     and a tracking device part;
--   - far visit: the logbook, the megaphone, the sextant and the bell
--     belong on the bridge shelf;
--   - clean and fix: the left and the right binocular lie about; each goes
--     onto the binocular mount by the right window, and the screwdriver,
--     used on the mount once both are on it, fastens them;
--   - the child hides in the locker (the heat sensor sees it there, its
--     heart beats there, and three footprints lead the tracking device to
--     it); the key on the wall opens it.

local S = dofile("assets/scripts/scene_description.lua")

-- The bridge's things: where each lies, and its place on the shelf.
local MISPLACED = {
  S.misplaced("titanic_logbook", { x = 110, y = 400 }, { x = 36, y = 300, width = 60, height = 47 }),
  S.misplaced("titanic_megaphone", { x = 20, y = 385 }, { x = 112, y = 300, width = 60, height = 47 }),
  S.misplaced("titanic_sextant", { x = 460, y = 320 }, { x = 188, y = 300, width = 60, height = 47 }),
  S.misplaced("titanic_bell", { x = 290, y = 535 }, { x = 264, y = 300, width = 60, height = 47 }),
}

-- The child hides in the locker.
local CHILD = {
  x = 715, y = 440, heart = { x = 735, y = 480 },
  tracks = { { 560, 560 }, { 605, 575 }, { 650, 560 } },
  rescue_item = "locker_key", rescue_item_hud = "locker_key_hud",
  target = { x = 696, y = 424, width = 88, height = 150 },
}

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    -- The binoculars on the mount, and the screws that fasten them: shown
    -- as the task gets there, and for good outside its visit.
    S.art("binocular_left_mounted", "binocular_left_mounted.png", 562, 270),
    S.art("binocular_right_mounted", "binocular_right_mounted.png", 622, 270),
    S.art("screws", "screws.png", 556, 312),
    S.art("locker_key", "locker_key.png", 705, 350),
  },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("imp_titanic_gps", "imp_titanic_gps.png", 200, 390),
    S.art("imp_titanic_radar", "imp_titanic_radar.png", 60, 200),
    S.art("imp_titanic_smartwatch", "imp_titanic_smartwatch.png", 300, 206),
    S.art("imp_titanic_selfie_stick", "imp_titanic_selfie_stick.png", 370, 560),
    S.art("imp_titanic_camera", "imp_titanic_camera.png", 660, 206),
    S.art("imp_titanic_flamingo", "imp_titanic_flamingo.png", 500, 470),
    S.art("tracking_device_part", "gadget_part.png", 440, 200),

    -- What the task needs, where it lies.
    S.art("binocular_left", "binocular_left.png", 30, 520),
    S.art("binocular_right", "binocular_right.png", 470, 400),
    S.art("screwdriver", "screwdriver.png", 190, 545),
  })

local hud_items = {
  S.art("binocular_left_silhouette", "binocular_left_silhouette.png", 24, 32),
  S.art("binocular_right_silhouette", "binocular_right_silhouette.png", 24, 32),
  S.art("screwdriver_silhouette", "screwdriver_silhouette.png", 24, 32),
  -- Drawn at the cursor while carried.
  S.art("binocular_left_hud", "binocular_left_hud.png", 0, 0),
  S.art("binocular_right_hud", "binocular_right_hud.png", 0, 0),
  S.art("screwdriver_hud", "screwdriver_hud.png", 0, 0),
  S.art("locker_key_hud", "locker_key_hud.png", 0, 0),
}

return S.scene{
  screen_name = "titanic",
  screen_directory = "titanic/",

  scene_items = scene_items,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_a.ogg" },
    ambient = {
      { name = "sea_wind", looped = true, minimal_volume = 0.2, maximal_volume = 0.4,
        variants = { { sound_file = "sounds/ambient/wind_loop.ogg" } } },
    },
    caf_sounds = {
      binocular_take = { "sounds/take_a.ogg" },
      screwdriver_take = { "sounds/take_b.ogg" },
      binocular_apply = { "sounds/put.ogg" },
      screwdriver_apply = { "sounds/success.ogg" },
    },
  },

  improper = { "imp_titanic_gps", "imp_titanic_radar", "imp_titanic_smartwatch", "imp_titanic_selfie_stick",
               "imp_titanic_camera", "imp_titanic_flamingo" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "tracking_device_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    binocular_left_description = "titanic_binocular_left",
    binocular_right_description = "titanic_binocular_right",
    screwdriver_description = "titanic_screwdriver",
    binocular_left_scene = "binocular_left",
    binocular_right_scene = "binocular_right",
    screwdriver_scene = "screwdriver",
    binocular_left_correct = "binocular_left_mounted",
    binocular_right_correct = "binocular_right_mounted",
    screws = "screws",
    binocular_left_hud = "binocular_left_hud",
    binocular_right_hud = "binocular_right_hud",
    screwdriver_hud = "screwdriver_hud",
    -- The mount's plate and what stands on it.
    target_rectangle = { x = 550, y = 255, width = 140, height = 85 },
  },

  child = CHILD,
}
