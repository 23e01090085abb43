-- TheGalleon scene: the deck of a galleon under sail. Its art comes from
-- tools/make_the_galleon_samples.py, the HUD is the sample scenes'
-- (fixture/scene_hud.lua); positions are top-left corners.
--   - imp visit: six things from the future lie on deck (an outboard motor,
--     sunglasses, a surfboard, a camera, a soda can, a radio), and a part of
--     the tracking device;
--   - far visit: the spyglass, the cannonball, the rope, the hourglass and
--     the sextant belong on the captain's rack;
--   - clean and fix: the compass on the binnacle has lost its needle and
--     its glass; the red and the white half of the needle make it whole,
--     and needle and glass each go into the compass;
--   - the child hides in the barrel (the heat sensor sees it there, its
--     heart beats there, and three footprints lead the tracking device to
--     it); the crowbar opens the barrel.

local S = dofile("assets/scripts/scene_description.lua")

-- The captain's things: where each lies, and its place on the rack.
local MISPLACED = {
  S.misplaced("galleon_spyglass", { x = 320, y = 555 }, { x = 56, y = 170, width = 53, height = 37 }),
  S.misplaced("galleon_cannonball", { x = 440, y = 380 }, { x = 132, y = 162, width = 65, height = 47 }),
  S.misplaced("galleon_rope", { x = 30, y = 540 }, { x = 218, y = 164, width = 48, height = 45 }),
  S.misplaced("galleon_hourglass", { x = 520, y = 500 }, { x = 80, y = 240, width = 59, height = 51 }),
  S.misplaced("galleon_sextant", { x = 140, y = 530 }, { x = 180, y = 242, width = 48, height = 49 }),
}

-- The child hides in the barrel.
local CHILD = {
  x = 700, y = 450, heart = { x = 720, y = 485 },
  tracks = { { 560, 566 }, { 612, 552 }, { 655, 540 } },
  rescue_item = "crowbar", rescue_item_hud = "crowbar_hud",
  target = { x = 680, y = 420, width = 90, height = 125 },
}

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    -- The mended compass: the needle under the glass, over the empty bowl.
    S.art("compass_needle", "needle.png", 583, 270),
    S.art("compass_glass", "glass_placed.png", 552, 262),
    S.art("crowbar", "crowbar.png", 330, 470),
  },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("imp_galleon_outboard", "imp_galleon_outboard.png", 296, 350),
    S.art("imp_galleon_sunglasses", "imp_galleon_sunglasses.png", 40, 450),
    S.art("imp_galleon_surfboard", "imp_galleon_surfboard.png", 440, 560),
    S.art("imp_galleon_camera", "imp_galleon_camera.png", 650, 176),
    S.art("imp_galleon_soda", "imp_galleon_soda.png", 480, 320),
    S.art("imp_galleon_radio", "imp_galleon_radio.png", 260, 420),
    S.art("tracking_device_part", "gadget_part.png", 600, 480),

    -- What the compass lost, lying about the deck.
    S.art("glass", "glass.png", 470, 395),
    S.art("red_needle", "red_needle.png", 250, 545),
    S.art("white_needle", "white_needle.png", 30, 380),
  })

local hud_items = {
  S.art("glass_silhouette", "glass_silhouette.png", 24, 32),
  S.art("red_needle_silhouette", "red_needle_silhouette.png", 24, 40),
  S.art("white_needle_silhouette", "white_needle_silhouette.png", 24, 40),
  -- Drawn at the cursor while carried.
  S.art("needle_hud", "needle.png", 0, 0),
  S.art("glass_hud", "glass_hud.png", 0, 0),
  S.art("crowbar_hud", "crowbar_hud.png", 0, 0),
}

return S.scene{
  screen_name = "the_galleon",
  screen_directory = "the_galleon/",

  scene_items = scene_items,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_a.ogg" },
    ambient = {
      { name = "wind", looped = true, minimal_volume = 0.2, maximal_volume = 0.4,
        variants = { { sound_file = "sounds/ambient/wind_loop.ogg" } } },
    },
    caf_sounds = {
      glass_take = { "sounds/take_a.ogg" },
      needle_part_take = { "sounds/take_b.ogg" },
      glass_apply = { "sounds/put.ogg" },
      needle_apply = { "sounds/success.ogg" },
    },
  },

  improper = { "imp_galleon_outboard", "imp_galleon_sunglasses", "imp_galleon_surfboard", "imp_galleon_camera",
               "imp_galleon_soda", "imp_galleon_radio" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "tracking_device_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    correct_placement = { x = 548, y = 258, width = 84, height = 84 },
    red_needle_description = "the_galleon_red_needle",
    white_needle_description = "the_galleon_white_needle",
    needle_description = "the_galleon_needle",
    glass_description = "the_galleon_glass",
    incorrect_red_needle = "red_needle",
    incorrect_white_needle = "white_needle",
    incorrect_glass = "glass",
    placed_needle = "compass_needle",
    placed_glass = "compass_glass",
    hud_needle = "needle_hud",
    hud_glass = "glass_hud",
  },

  child = CHILD,
}
