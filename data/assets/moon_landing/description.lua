-- The MoonLanding scene: the lunar module on the moon, the Earth in the
-- black sky. Its art comes from tools/make_moon_landing_samples.py, the HUD
-- is the sample scenes' (fixture/scene_hud.lua); positions are top-left
-- corners.
--   - imp visit: six things from the future lie about (the dice on the
--     oxygen line's mount, a phone, a drone, a scooter, a pizza box, a VR
--     headset), and a tracking device part;
--   - far visit: the camera, the rock pick, the sample box and the scoop
--     belong on the equipment rack;
--   - clean and fix: the valve of the module's oxygen line lies on the
--     moon; it goes into its mount at the end of the line and is turned
--     there: the air flows and the fogged glass of the module's window
--     clears;
--   - the child hides in the crater (the heat sensor sees it there, its
--     heart beats there, and three footprints lead the tracking device to
--     it); the walkie-talkie first, then the rope pulls it out.

local S = dofile("assets/scripts/scene_description.lua")

-- The astronauts' things: where each lies, and its place on the rack.
local MISPLACED = {
  S.misplaced("moon_camera", { x = 40, y = 505 }, { x = 484, y = 250, width = 66, height = 47 }),
  S.misplaced("moon_rock_hammer", { x = 440, y = 440 }, { x = 554, y = 250, width = 66, height = 47 }),
  S.misplaced("moon_sample_box", { x = 376, y = 500 }, { x = 624, y = 250, width = 66, height = 47 }),
  S.misplaced("moon_scoop", { x = 560, y = 530 }, { x = 694, y = 250, width = 66, height = 47 }),
}

-- The child hides in the crater. The walkie-talkie's step comes before the
-- rope's.
local CHILD = {
  x = 695, y = 440, heart = { x = 715, y = 475 },
  tracks = { { 560, 560 }, { 605, 572 }, { 645, 552 } },
  rescue_item = "rope", rescue_item_hud = "rope_hud",
  target = { x = 645, y = 445, width = 140, height = 75 },
  screen_specific = { walkie_talkie_scene = "walkie_talkie" },
}

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    -- The valve on its mount, shut and then open: shown as the task gets
    -- there, and open for good outside its visit.
    S.art("valve_closed", "valve_closed.png", 266, 498),
    S.art("valve_opened", "valve_opened.png", 266, 498),
    S.art("bad_glass", "bad_glass.png", 124, 220),
    S.art("walkie_talkie", "walkie_talkie.png", 520, 470),
    S.art("rope", "rope.png", 110, 500),
  },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("moon_landing_im_dice", "moon_landing_im_dice.png", 250, 507),
    S.art("moon_landing_im_phone", "moon_landing_im_phone.png", 600, 360),
    S.art("moon_landing_im_drone", "moon_landing_im_drone.png", 400, 150),
    S.art("moon_landing_im_scooter", "moon_landing_im_scooter.png", 150, 520),
    S.art("moon_landing_im_pizza", "moon_landing_im_pizza.png", 470, 540),
    S.art("moon_landing_im_vr_headset", "moon_landing_im_vr_headset.png", 520, 420),
    S.art("tracking_device_part", "gadget_part.png", 660, 330),

    -- What the task needs, where it lies.
    S.art("valve", "valve.png", 450, 350),
  })

local hud_items = {
  S.art("valve_silhouette", "valve_silhouette.png", 24, 32),
  -- Drawn at the cursor while carried.
  S.art("valve_hud", "valve_hud.png", 0, 0),
  S.art("rope_hud", "rope_hud.png", 0, 0),
}

return S.scene{
  screen_name = "moon_landing",
  screen_directory = "moon_landing/",

  scene_items = scene_items,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_a.ogg" },
    ambient = {
      { name = "life_support", looped = true, minimal_volume = 0.2, maximal_volume = 0.3,
        variants = { { sound_file = "sounds/hum_loop.ogg" } } },
    },
    caf_sounds = {
      valve_take = { "sounds/take_a.ogg" },
      valve_apply = { "sounds/put.ogg" },
      valve_turned = { "sounds/success.ogg" },
    },
    kid_sounds = {
      walkie_item_take = { "sounds/take_a.ogg" },
    },
  },

  improper = { "moon_landing_im_dice", "moon_landing_im_phone", "moon_landing_im_drone", "moon_landing_im_scooter",
               "moon_landing_im_pizza", "moon_landing_im_vr_headset" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "tracking_device_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    valve_description = "moon_landing_valve",
    valve_scene = "valve",
    valve_closed = "valve_closed",
    valve_opened = "valve_opened",
    bad_glass = "bad_glass",
    valve_hud = "valve_hud",
    -- The mount at the end of the oxygen line, marked on the ground.
    valve_placement_rectangle = { x = 256, y = 480, width = 100, height = 106 },
  },

  child = CHILD,
}
