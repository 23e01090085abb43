-- The CallistraxHome scene: the scholar Callistrax's study. Its art comes
-- from tools/make_callistrax_home_samples.py, the HUD is the sample scenes'
-- (fixture/scene_hud.lua); positions are top-left corners.
--   - imp visit: six things from the future lie about (a calculator, a
--     digital clock, a ballpoint pen, a light bulb, a sneaker, a rubber
--     duck), and a heart-beat part;
--   - far visit: the globe, the hourglass, the candlestick and the abacus
--     belong on the scholar's shelf;
--   - clean and fix: the ink pot and the parchments lie lost on the floor,
--     and each goes onto the writing desk; the four numbered paintings come
--     off the walls one by one;
--   - the child hides in the bath, under the foam (the heat sensor sees it
--     there, its heart beats there, and three footprints lead the tracking
--     device to it); pulling the bath's plug frees it.

local S = dofile("assets/scripts/scene_description.lua")

-- The scholar's things: where each lies, and its place on the shelf.
local MISPLACED = {
  S.misplaced("callistrax_globe", { x = 40, y = 470 }, { x = 36, y = 300, width = 60, height = 47 }),
  S.misplaced("callistrax_hourglass", { x = 210, y = 470 }, { x = 112, y = 300, width = 60, height = 47 }),
  S.misplaced("callistrax_candlestick", { x = 300, y = 500 }, { x = 188, y = 300, width = 60, height = 47 }),
  S.misplaced("callistrax_abacus", { x = 440, y = 250 }, { x = 264, y = 300, width = 60, height = 47 }),
}

-- The child hides in the bath; its own steps read the plug in and pulled.
local CHILD = {
  x = 650, y = 400, heart = { x = 670, y = 440 },
  tracks = { { 470, 575 }, { 520, 562 }, { 560, 575 } },
  screen_specific = { plug_closed = "plug_closed", plug_opened = "plug_opened" },
}

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    -- The bath drained, under the child who stands up in it.
    S.art("plug_opened", "plug_opened.png", 606, 448),
  },
  S.child_items(CHILD),
  {
    S.art("plug_closed", "plug_closed.png", 730, 452),
    -- The desk, and what the task puts on it: shown once there.
    S.art("writing_desk", "writing_desk.png", 300, 385),
    S.art("ink_placed", "ink.png", 330, 348),
    S.art("parchments_placed", "parchments.png", 420, 344),
    -- The paintings to come off the walls.
    S.art("painting_1", "painting_1.png", 40, 100),
    S.art("painting_2", "painting_2.png", 150, 96),
    S.art("painting_3", "painting_3.png", 440, 96),
    S.art("painting_4", "painting_4.png", 536, 110),
  },
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("imp_callistrax_calculator", "imp_callistrax_calculator.png", 690, 126),
    S.art("imp_callistrax_digital_clock", "imp_callistrax_digital_clock.png", 660, 262),
    S.art("imp_callistrax_ballpoint", "imp_callistrax_ballpoint.png", 30, 405),
    S.art("imp_callistrax_lightbulb", "imp_callistrax_lightbulb.png", 360, 240),
    S.art("imp_callistrax_sneaker", "imp_callistrax_sneaker.png", 30, 545),
    S.art("imp_callistrax_rubber_duck", "imp_callistrax_rubber_duck.png", 430, 520),
    S.art("heart_beat_part", "gadget_part.png", 160, 400),

    -- The ink and the parchments, where they lie lost.
    S.art("ink", "ink.png", 140, 480),
    S.art("parchments", "parchments.png", 150, 545),
  })

local hud_items = {
  S.art("ink_silhouette", "ink_silhouette.png", 24, 32),
  S.art("parchments_silhouette", "parchments_silhouette.png", 24, 32),
  S.art("painting_1_silhouette", "painting_1_silhouette.png", 24, 32),
  S.art("painting_2_silhouette", "painting_2_silhouette.png", 24, 32),
  S.art("painting_3_silhouette", "painting_3_silhouette.png", 24, 32),
  S.art("painting_4_silhouette", "painting_4_silhouette.png", 24, 32),
  -- Drawn at the cursor while carried.
  S.art("ink_hud", "ink_hud.png", 0, 0),
  S.art("parchments_hud", "parchments_hud.png", 0, 0),
}

return S.scene{
  screen_name = "callistrax_home",
  screen_directory = "callistrax_home/",

  scene_items = scene_items,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_a.ogg" },
    ambient = {
      -- Birds call now and then outside the window.
      { name = "birds", minimal_period = 3000, maximal_period = 8000, minimal_volume = 0.2, maximal_volume = 0.4,
        variants = { { sound_file = "sounds/ambient/bird_a.ogg" }, { sound_file = "sounds/ambient/bird_b.ogg" } } },
    },
    caf_sounds = {
      inkwell_take = { "sounds/take_a.ogg" },
      parchment_take = { "sounds/take_b.ogg" },
      painting_take = { "sounds/take_b.ogg" },
      inkwell_apply = { "sounds/put.ogg" },
      parchment_apply = { "sounds/put.ogg" },
    },
    kid_sounds = {
      plug_pulled = { "sounds/chime.ogg" },
    },
  },

  improper = { "imp_callistrax_calculator", "imp_callistrax_digital_clock", "imp_callistrax_ballpoint",
               "imp_callistrax_lightbulb", "imp_callistrax_sneaker", "imp_callistrax_rubber_duck" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "heart_beat_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    ink_description = "callistrax_home_ink",
    parchments_description = "callistrax_home_parchments",
    paintings_description = "callistrax_home_paintings_left",
    write_desk = "writing_desk",
    incorrect_ink = "ink",
    incorrect_parchments = "parchments",
    placed_ink = "ink_placed",
    placed_parchments = "parchments_placed",
    hud_ink = "ink_hud",
    hud_parchments = "parchments_hud",
    paintings = { "painting_1", "painting_2", "painting_3", "painting_4" },
  },

  child = CHILD,
}
