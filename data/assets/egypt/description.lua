-- The Egypt scene: a temple with a wall of hieroglyphs, the temple's
-- shelves on the left and a high niche on the right. Its art comes from
-- tools/make_egypt_samples.py, the HUD is the sample scenes'
-- (fixture/scene_hud.lua); positions are top-left corners.
--   - imp visit: six things from the future lie about (a soda can,
--     sunglasses, a radio, a sneaker, a camera, a skateboard), and a
--     heat-sensor part;
--   - far visit: the canopic jar, the oil lamp, the scarab and the papyrus
--     belong on the temple's shelves;
--   - clean and fix: the chisel and the hammer lie on the floor; both found
--     make the cleaning kit, which chisels the five wrong hieroglyphs
--     (painted in blue: a car, a phone, a bulb, a smiley, a robot) off the
--     wall, one click each;
--   - the child hides in the high niche (the heat sensor sees it there, its
--     heart beats there, and three footprints lead the tracking device to
--     it); once it is found, the three numbered ladder parts make the
--     ladder, which is put up at the niche.

local S = dofile("assets/scripts/scene_description.lua")

-- The temple's things: where each lies, and its place on the shelves.
local MISPLACED = {
  S.misplaced("egypt_canopic_jar", { x = 400, y = 545 }, { x = 14, y = 211, width = 71, height = 51 }),
  S.misplaced("egypt_oil_lamp", { x = 460, y = 440 }, { x = 88, y = 219, width = 53, height = 43 }),
  S.misplaced("egypt_scarab", { x = 30, y = 450 }, { x = 20, y = 341, width = 41, height = 47 }),
  S.misplaced("egypt_papyrus", { x = 560, y = 470 }, { x = 78, y = 341, width = 48, height = 47 }),
}

-- The child hides in the high niche; the ladder is put up anywhere at the
-- niche or on the bare wall under it.
local CHILD = {
  x = 680, y = 150, heart = { x = 700, y = 185 },
  tracks = { { 650, 565 }, { 680, 525 }, { 705, 485 } },
  screen_specific = {
    ladder_parts = { "ladder_part_1", "ladder_part_2", "ladder_part_3" },
    complete_ladder = "ladder_hud",
    rescue_rectangle = { x = 652, y = 124, width = 96, height = 206 },
  },
}

-- The wrong hieroglyphs, each in a bare cell of the wall's carving.
local HIEROGLYPHS = { "glyph_car", "glyph_phone", "glyph_bulb", "glyph_smiley", "glyph_robot" }

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    S.art("glyph_car", "glyph_car.png", 226, 128),
    S.art("glyph_phone", "glyph_phone.png", 406, 192),
    S.art("glyph_bulb", "glyph_bulb.png", 166, 256),
    S.art("glyph_smiley", "glyph_smiley.png", 345, 256),
    S.art("glyph_robot", "glyph_robot.png", 466, 320),
  },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("imp_egypt_soda_can", "imp_egypt_soda_can.png", 300, 445),
    S.art("imp_egypt_sunglasses", "imp_egypt_sunglasses.png", 620, 440),
    S.art("imp_egypt_radio", "imp_egypt_radio.png", 20, 540),
    S.art("imp_egypt_sneaker", "imp_egypt_sneaker.png", 720, 430),
    S.art("imp_egypt_camera", "imp_egypt_camera.png", 590, 548),
    S.art("imp_egypt_skateboard", "imp_egypt_skateboard.png", 330, 496),
    S.art("heat_sensor_part", "gadget_part.png", 470, 490),

    -- The tools of the task and the parts of the ladder.
    S.art("chisel", "chisel.png", 190, 440),
    S.art("hammer", "hammer.png", 500, 540),
    S.art("ladder_part_1", "ladder_foot.png", 556, 330),
    S.art("ladder_part_2", "ladder_middle.png", 120, 505),
    S.art("ladder_part_3", "ladder_head.png", 240, 505),
  })

local hud_items = {
  S.art("chisel_silhouette", "chisel_silhouette.png", 24, 32),
  S.art("hammer_silhouette", "hammer_silhouette.png", 24, 32),
  S.art("glyph_car_silhouette", "glyph_car_silhouette.png", 24, 32),
  S.art("glyph_phone_silhouette", "glyph_phone_silhouette.png", 24, 32),
  S.art("glyph_bulb_silhouette", "glyph_bulb_silhouette.png", 24, 32),
  S.art("glyph_smiley_silhouette", "glyph_smiley_silhouette.png", 24, 32),
  S.art("glyph_robot_silhouette", "glyph_robot_silhouette.png", 24, 32),
  -- Drawn at the cursor while carried.
  S.art("cleaning_kit", "cleaning_kit.png", 0, 0),
  S.art("ladder_hud", "ladder_hud.png", 0, 0),
}

return S.scene{
  screen_name = "egypt",
  screen_directory = "egypt/",

  scene_items = scene_items,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_a.ogg" },
    caf_sounds = {
      chisel_take = { "sounds/take_a.ogg" },
      hammer_take = { "sounds/take_b.ogg" },
      chisel_and_hammer_apply = { "sounds/thud.ogg" },
    },
    kid_sounds = {
      ladder_part_take = { "sounds/take_b.ogg" },
      rescue_item_apply = { "sounds/chime.ogg" },
    },
  },

  improper = { "imp_egypt_soda_can", "imp_egypt_sunglasses", "imp_egypt_radio", "imp_egypt_sneaker",
               "imp_egypt_camera", "imp_egypt_skateboard" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "heat_sensor_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    chisel_description = "egypt_chisel",
    hammer_description = "egypt_hammer",
    cleaning_kit_description = "egypt_cleaning_kit",
    hieroglyphs_description = "egypt_hieroglyphs_left",
    chisel_scene = "chisel",
    hammer_scene = "hammer",
    hieroglyphs = HIEROGLYPHS,
    cleaning_kit_hud = "cleaning_kit",
  },

  child = CHILD,
}
