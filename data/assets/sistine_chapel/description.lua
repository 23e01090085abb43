-- The Sistine Chapel scene: the chapel under its painted vault, with the
-- fresco of the creation on the left wall, the altar and the painters'
-- scaffolding. Its art comes from tools/make_sistine_chapel_samples.py, the
-- HUD is the sample scenes' (fixture/scene_hud.lua); positions are top-left
-- corners.
--   - imp visit: six things from the future lie about (a selfie stick, a
--     tablet, an e-scooter, a VR headset, a smartwatch, a camera), and a
--     tracking-device part;
--   - far visit: the candlestick, the chalice and the hymnal belong on the
--     altar, the censer on its hook;
--   - clean and fix: a yellow, a white and a red paint can and a clean brush
--     lie about; all four found make the coloured brush, which paints over
--     the green spot on the fresco;
--   - the child hides behind the painters' cloth on the scaffolding's upper
--     deck (the heat sensor sees it there, its heart beats there, and three
--     footprints on the floor lead the tracking device to it); the ladder
--     fetches it down.

local S = dofile("assets/scripts/scene_description.lua")

-- The altar things: where each lies, and its place.
local MISPLACED = {
  S.misplaced("chapel_candlestick", { x = 60, y = 520 }, { x = 312, y = 297, width = 71, height = 55 }),
  S.misplaced("chapel_chalice", { x = 700, y = 530 }, { x = 388, y = 307, width = 47, height = 45 }),
  S.misplaced("chapel_censer", { x = 250, y = 470 }, { x = 518, y = 236, width = 44, height = 49 }),
  S.misplaced("chapel_hymnal", { x = 560, y = 470 }, { x = 440, y = 307, width = 50, height = 45 }),
}

-- The child hides behind the cloth on the scaffolding.
local CHILD = {
  x = 654, y = 191, heart = { x = 674, y = 225 },
  tracks = { { 560, 566 }, { 610, 540 }, { 660, 512 } },
  rescue_item = "ladder", rescue_item_hud = "ladder_hud",
  target = { x = 646, y = 186, width = 58, height = 76 },
}

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    S.art("green", "green.png", 118, 262),
    S.art("ladder", "ladder.png", 590, 335),
  },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("imp_selfie_stick", "imp_selfie_stick.png", 140, 440),
    S.art("imp_tablet_pc", "imp_tablet_pc.png", 480, 540),
    S.art("imp_e_scooter", "imp_e_scooter.png", 330, 520),
    S.art("imp_vr_headset", "imp_vr_headset.png", 650, 323),
    S.art("imp_smartwatch", "imp_smartwatch.png", 420, 460),
    S.art("imp_flash_camera", "imp_flash_camera.png", 180, 395),
    S.art("tracking_device_part", "gadget_part.png", 250, 392),

    -- The paint cans and the clean brush.
    S.art("yellow_color", "yellow_color.png", 40, 460),
    S.art("white_color", "white_color.png", 200, 540),
    S.art("red_color", "red_color.png", 470, 470),
    S.art("brush", "brush.png", 330, 470),
  })

local hud_items = {
  S.art("yellow_color_silhouette", "yellow_color_silhouette.png", 24, 32),
  S.art("white_color_silhouette", "white_color_silhouette.png", 24, 32),
  S.art("red_color_silhouette", "red_color_silhouette.png", 24, 32),
  S.art("brush_silhouette", "brush_silhouette.png", 24, 32),
  -- Drawn at the cursor while carried.
  S.art("brush_with_color", "brush_with_color.png", 0, 0),
  S.art("ladder_hud", "ladder_hud.png", 0, 0),
}

return S.scene{
  screen_name = "sistine_chapel",
  screen_directory = "sistine_chapel/",

  scene_items = scene_items,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_a.ogg" },
    caf_sounds = {
      can_take = { "sounds/take_a.ogg" },
      brush_take = { "sounds/take_b.ogg" },
      brush_apply = { "sounds/success.ogg" },
    },
  },

  improper = { "imp_selfie_stick", "imp_tablet_pc", "imp_e_scooter", "imp_vr_headset", "imp_smartwatch",
               "imp_flash_camera" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "tracking_device_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    brush_description = "sistine_chapel_brush",
    yellow_description = "sistine_chapel_yellow",
    white_description = "sistine_chapel_white",
    red_description = "sistine_chapel_red",
    yellow_color = "yellow_color",
    white_color = "white_color",
    red_color = "red_color",
    brush = "brush",
    green = "green",
    brush_with_color = "brush_with_color",
  },

  child = CHILD,
}
