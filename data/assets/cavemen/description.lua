-- The Cavemen scene: a stone-age camp under a cliff. Its art comes from
-- tools/make_cavemen_samples.py, the HUD is the sample scenes'
-- (fixture/scene_hud.lua); positions are top-left corners.
--   - imp visit: six things from the future lie about the camp (a lighter,
--     a wristwatch, sneakers, a flashlight, a guitar, a slice of pizza), and
--     a heart-beat part;
--   - far visit: the spear, the bowl, the drum, the hand axe and the
--     necklace belong on the tribe's rack;
--   - clean and fix: the cart waits for its first wheel. The wheel stone lies
--     hidden in the grass and goes onto the carving rock; then the wooden
--     stick, the charcoal and the cord make a pencil, which draws the wheel
--     on the stone;
--   - the child hides in the cave (the heat sensor sees it there, its heart
--     beats there, and three footprints lead the tracking device to it); the
--     lever by the fire moves the boulder aside.

local S = dofile("assets/scripts/scene_description.lua")

-- The tribe's things: where each lies, and its place on the rack.
local MISPLACED = {
  S.misplaced("cave_spear", { x = 220, y = 565 }, { x = 556, y = 144, width = 90, height = 27 }),
  S.misplaced("cave_bowl", { x = 650, y = 440 }, { x = 666, y = 140, width = 44, height = 37 }),
  S.misplaced("cave_drum", { x = 730, y = 330 }, { x = 730, y = 136, width = 40, height = 49 }),
  S.misplaced("cave_hand_axe", { x = 20, y = 530 }, { x = 570, y = 212, width = 53, height = 51 }),
  S.misplaced("cave_necklace", { x = 390, y = 250 }, { x = 680, y = 215, width = 53, height = 47 }),
}

-- The child hides in the cave.
local CHILD = {
  x = 105, y = 300, heart = { x = 125, y = 335 },
  tracks = { { 255, 452 }, { 215, 446 }, { 175, 440 } },
  rescue_item = "cave_lever", rescue_item_hud = "cave_lever_hud",
  target = { x = 80, y = 290, width = 90, height = 110 },
}

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    -- The wheel stone on the carving rock, without and with the wheel.
    S.art("wheel_stone", "wheel_stone.png", 355, 305),
    S.art("wheel_stone_circle", "wheel_stone_circle.png", 355, 305),
    S.art("cave_lever", "cave_lever.png", 440, 562),
  },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("imp_cave_lighter", "imp_cave_lighter.png", 470, 250),
    S.art("imp_cave_watch", "imp_cave_watch.png", 350, 540),
    S.art("imp_cave_sneakers", "imp_cave_sneakers.png", 700, 548),
    S.art("imp_cave_flashlight", "imp_cave_flashlight.png", 20, 455),
    S.art("imp_cave_guitar", "imp_cave_guitar.png", 610, 340),
    S.art("imp_cave_pizza", "imp_cave_pizza.png", 280, 252),
    S.art("heart_beat_part", "gadget_part.png", 300, 470),

    -- The wheel stone in the grass, and what makes the pencil.
    S.art("wheel_stone_hidden", "wheel_stone_hidden.png", 520, 330),
    S.art("wooden_stick", "wooden_stick.png", 200, 470),
    S.art("charcoal", "charcoal.png", 610, 515),
    S.art("cord", "cord.png", 130, 545),
  })

local hud_items = {
  S.art("wheel_stone_hidden_silhouette", "wheel_stone_hidden_silhouette.png", 24, 28),
  S.art("wooden_stick_silhouette", "wooden_stick_silhouette.png", 24, 48),
  S.art("charcoal_silhouette", "charcoal_silhouette.png", 24, 44),
  S.art("cord_silhouette", "cord_silhouette.png", 24, 40),
  -- Drawn at the cursor while carried.
  S.art("wheel_stone_hud", "wheel_stone_hud.png", 0, 0),
  S.art("pencil_hud", "pencil_hud.png", 0, 0),
  S.art("cave_lever_hud", "cave_lever_hud.png", 0, 0),
}

return S.scene{
  screen_name = "cavemen",
  screen_directory = "cavemen/",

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
      stone_take = { "sounds/thud.ogg" },
      stick_take = { "sounds/take_a.ogg" },
      charcoal_take = { "sounds/take_b.ogg" },
      cord_take = { "sounds/take_a.ogg" },
      stone_apply = { "sounds/put.ogg" },
      pen_apply = { "sounds/success.ogg" },
    },
  },

  improper = { "imp_cave_lighter", "imp_cave_watch", "imp_cave_sneakers", "imp_cave_flashlight",
               "imp_cave_guitar", "imp_cave_pizza" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "heart_beat_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    stone_description = "cavemen_stone",
    stick_description = "cavemen_stick",
    charcoal_description = "cavemen_charcoal",
    cord_description = "cavemen_cord",
    pencil_description = "cavemen_pencil",
    wheel_stone_hidden = "wheel_stone_hidden",
    wheel_stone_circle = "wheel_stone_circle",
    wheel_stone = "wheel_stone",
    wooden_stick = "wooden_stick",
    charcoal = "charcoal",
    cord = "cord",
    hud_pencil = "pencil_hud",
    hud_wheel_stone = "wheel_stone_hud",
    -- The place marked on the carving rock: the stone goes there, and the
    -- pencil draws there.
    stone_rectangle = { x = 350, y = 300, width = 90, height = 90 },
  },

  child = CHILD,
}
