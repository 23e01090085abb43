-- Marvenholt's apartment: the composer's room. Its art comes from
-- tools/make_marvenholts_apartment_samples.py, the HUD is the sample scenes'
-- (fixture/scene_hud.lua); positions are top-left corners.
--   - imp visit: six things from the future lie about (an electric guitar,
--     a boombox, a CD, a synthesizer, a smartphone, a microphone), and a
--     part of the heart beat;
--   - far visit: the metronome, the quill, the candlestick and the tuning
--     fork belong on the composer's shelf;
--   - clean and fix: the melody of Marvenholt's fifth is played back on his
--     glockenspiel, in the note minigame that opens over the scene
--     (minigames/marvenholts_fifth/); the scene itself has no task items;
--   - the child hides in the wardrobe (the heat sensor sees it there, its
--     heart beats there, and three footprints lead the tracking device to
--     it); its upper and its lower lock are opened by a click each.

local S = dofile("assets/scripts/scene_description.lua")

-- The composer's things: where each lies, and its place on the shelf.
local MISPLACED = {
  S.misplaced("apartment_metronome", { x = 70, y = 300 }, { x = 232, y = 164, width = 56, height = 47 }),
  S.misplaced("apartment_quill", { x = 470, y = 470 }, { x = 306, y = 164, width = 56, height = 47 }),
  S.misplaced("apartment_candlestick", { x = 140, y = 520 }, { x = 380, y = 164, width = 56, height = 47 }),
  S.misplaced("apartment_tuning_fork", { x = 380, y = 440 }, { x = 454, y = 164, width = 56, height = 47 }),
}

-- The child hides in the wardrobe, between its two locks.
local CHILD = {
  x = 700, y = 300, heart = { x = 720, y = 335 },
  tracks = { { 560, 575 }, { 590, 565 }, { 618, 556 } },
  screen_specific = {
    lock_0_closed = "lock_0_closed",
    lock_1_closed = "lock_1_closed",
    lock_0_opened = "lock_0_opened",
    lock_1_opened = "lock_1_opened",
  },
}

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
  },
  S.child_items(CHILD),
  {
    -- The wardrobe's padlocks (centres (715, 228) and (715, 448)), shut and
    -- open.
    S.art("lock_0_closed", "lock_0_closed.png", 682, 200),
    S.art("lock_0_opened", "lock_0_opened.png", 682, 200),
    S.art("lock_1_closed", "lock_1_closed.png", 682, 420),
    S.art("lock_1_opened", "lock_1_opened.png", 682, 420),
  },
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("imp_apartment_guitar", "imp_apartment_guitar.png", 30, 420),
    S.art("imp_apartment_boombox", "imp_apartment_boombox.png", 250, 460),
    S.art("imp_apartment_cd", "imp_apartment_cd.png", 560, 470),
    S.art("imp_apartment_synthesizer", "imp_apartment_synthesizer.png", 330, 540),
    S.art("imp_apartment_smartphone", "imp_apartment_smartphone.png", 150, 310),
    S.art("imp_apartment_microphone", "imp_apartment_microphone.png", 560, 170),
    S.art("heart_beat_part", "gadget_part.png", 430, 545),
  })

return S.scene{
  screen_name = "marvenholts_apartment",
  screen_directory = "marvenholts_apartment/",

  scene_items = scene_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_a.ogg" },
    ambient = {
      { name = "street_birds", looped = true, minimal_volume = 0.1, maximal_volume = 0.3,
        variants = { { sound_file = "sounds/ambient/bird_b.ogg" } } },
    },
    kid_sounds = {
      lock_opened = { "sounds/open.ogg" },
    },
  },

  improper = { "imp_apartment_guitar", "imp_apartment_boombox", "imp_apartment_cd", "imp_apartment_synthesizer",
               "imp_apartment_smartphone", "imp_apartment_microphone" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "heart_beat_part",
  misplaced = MISPLACED,

  -- The task is the note minigame's: nothing is read from here, but a
  -- cafkid visit needs the table.
  clean_and_fix = {},

  child = CHILD,
}
