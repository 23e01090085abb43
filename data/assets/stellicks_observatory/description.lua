-- Stellick's Observatory: the room under the dome at night, the telescope
-- pointing at the open slit. Its art comes from
-- tools/make_stellicks_observatory_samples.py, the HUD is the sample scenes'
-- (fixture/scene_hud.lua); positions are top-left corners.
--   - imp visit: six things from the future lie about (a laser pointer, a
--     tablet, a smartwatch, a camera, a VR headset, a soda can), and a
--     heat-sensor part;
--   - far visit: the astrolabe, the sextant, the hourglass, the star atlas
--     and the globe belong on the instrument shelf, each on its marked place;
--   - clean and fix: the telescope's weight, tube and wheel are found in
--     turn; each rides on the cursor as soon as it is taken and goes onto
--     its place at the mount (the faint shapes there: the weight on the rod,
--     the tube in the clamps, the wheel on the axle);
--   - the child hides in the lens crate (the heat sensor sees it there, its
--     heart beats there, and three footprints lead the tracking device to
--     it); the crowbar by the shelf prises it open.

local S = dofile("assets/scripts/scene_description.lua")

-- The instruments: where each lies, and its place on the shelf.
local MISPLACED = {
  S.misplaced("stellick_astrolabe", { x = 290, y = 150 }, { x = 50, y = 165, width = 59, height = 45 }),
  S.misplaced("stellick_sextant", { x = 440, y = 548 }, { x = 150, y = 165, width = 50, height = 45 }),
  S.misplaced("stellick_hourglass", { x = 610, y = 140 }, { x = 50, y = 243, width = 59, height = 47 }),
  S.misplaced("stellick_star_atlas", { x = 200, y = 440 }, { x = 150, y = 247, width = 65, height = 43 }),
  S.misplaced("stellick_globe", { x = 520, y = 140 }, { x = 110, y = 323, width = 40, height = 47 }),
}

-- The child hides in the lens crate.
local CHILD = {
  x = 705, y = 458, heart = { x = 725, y = 495 },
  tracks = { { 596, 560 }, { 630, 552 }, { 656, 540 } },
  rescue_item = "crowbar", rescue_item_hud = "crowbar_hud",
  target = { x = 680, y = 450, width = 100, height = 95 },
}

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    -- The telescope: the mount (broken), the whole one shown outside the
    -- cafkid visit, and each part mounted on the mount.
    S.art("telescope_broken", "telescope_broken.png", 365, 220),
    S.art("telescope_fixed", "telescope_fixed.png", 365, 220),
    S.art("tube_on_mount", "tube_placed.png", 365, 220),
    S.art("weight_on_rod", "weight.png", 537, 383),
    S.art("wheel_on_axle", "wheel.png", 446, 426),
    S.art("crowbar", "crowbar.png", 285, 245),
  },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("imp_laser_pointer", "laser_pointer.png", 120, 428),
    S.art("imp_tablet", "tablet.png", 295, 300),
    S.art("imp_smartwatch", "smartwatch.png", 700, 140),
    S.art("imp_digital_camera", "digital_camera.png", 330, 460),
    S.art("imp_vr_headset", "vr_headset.png", 420, 140),
    S.art("imp_soda_can", "soda_can.png", 80, 545),
    S.art("heat_sensor_part", "gadget_part.png", 690, 250),

    -- The telescope's parts where they lie.
    S.art("weight_lying", "weight.png", 40, 470),
    S.art("tube_lying", "tube.png", 150, 545),
    S.art("wheel_lying", "wheel.png", 700, 330),
  })

local hud_items = {
  S.art("weight_lying_silhouette", "weight_silhouette.png", 24, 32),
  S.art("tube_lying_silhouette", "tube_silhouette.png", 24, 32),
  S.art("wheel_lying_silhouette", "wheel_silhouette.png", 24, 32),
  -- Drawn at the cursor while carried.
  S.art("weight_hud", "weight_hud.png", 0, 0),
  S.art("tube_hud", "tube_hud.png", 0, 0),
  S.art("wheel_hud", "wheel_hud.png", 0, 0),
  S.art("crowbar_hud", "crowbar_hud.png", 0, 0),
}

return S.scene{
  screen_name = "stellicks_observatory",
  screen_directory = "stellicks_observatory/",

  scene_items = scene_items,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_a.ogg" },
    ambient = {
      { name = "hum", looped = true, minimal_volume = 0.1, maximal_volume = 0.3,
        variants = { { sound_file = "sounds/hum_loop.ogg" } } },
    },
    caf_sounds = {
      weight_take = { "sounds/take_a.ogg" },
      tube_take = { "sounds/take_b.ogg" },
      wheel_take = { "sounds/take_a.ogg" },
      weight_apply = { "sounds/thud.ogg" },
      tube_apply = { "sounds/put.ogg" },
      wheel_apply = { "sounds/success.ogg" },
    },
  },

  improper = { "imp_laser_pointer", "imp_tablet", "imp_smartwatch", "imp_digital_camera", "imp_vr_headset",
               "imp_soda_can" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "heat_sensor_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    weight_description = "stellicks_observatory_weight",
    tube_description = "stellicks_observatory_tube",
    wheel_description = "stellicks_observatory_wheel",
    weight_incorrect = "weight_lying",
    tube_incorrect = "tube_lying",
    wheel_incorrect = "wheel_lying",
    weight_placed = "weight_on_rod",
    tube_placed = "tube_on_mount",
    wheel_placed = "wheel_on_axle",
    weight_hud = "weight_hud",
    tube_hud = "tube_hud",
    wheel_hud = "wheel_hud",
    broken_binocular = "telescope_broken",
    fixed_binocular = "telescope_fixed",
  },

  child = CHILD,
}
