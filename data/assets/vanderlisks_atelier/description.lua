-- Vanderlisk's atelier: the painter's studio by the canal. Its art comes
-- from tools/make_vanderlisks_atelier_samples.py, the HUD is the sample
-- scenes' (fixture/scene_hud.lua); positions are top-left corners.
--   - imp visit: six things from the future lie about (a spray can, a
--     tablet, a lava lamp, a sneaker, a toy robot, a pizza box), and a part
--     of the tracking device;
--   - far visit: the palette, the brushes, the mortar and the oil lamp
--     belong on the painter's shelf;
--   - clean and fix: five paintings are dirty, three on the wall, one on the
--     easel and one leaning on the floor in front of the third bucket; the
--     rag lies by the window; dipped into a bucket (each gives water twice)
--     it wipes one painting clean;
--   - the child hides in the paint cupboard (the heat sensor sees it there,
--     its heart beats there, and three footprints lead the tracking device
--     to it); its upper and its lower lock are opened by a click each.

local S = dofile("assets/scripts/scene_description.lua")

-- The painter's things: where each lies, and its place on the shelf.
local MISPLACED = {
  S.misplaced("atelier_palette", { x = 300, y = 548 }, { x = 30, y = 306, width = 56, height = 47 }),
  S.misplaced("atelier_brushes", { x = 430, y = 440 }, { x = 92, y = 306, width = 56, height = 47 }),
  S.misplaced("atelier_mortar", { x = 240, y = 398 }, { x = 154, y = 306, width = 56, height = 47 }),
  S.misplaced("atelier_oil_lamp", { x = 20, y = 540 }, { x = 216, y = 306, width = 56, height = 47 }),
}

-- The child hides in the paint cupboard, between its two locks.
local CHILD = {
  x = 700, y = 320, heart = { x = 720, y = 355 },
  tracks = { { 575, 566 }, { 605, 558 }, { 632, 550 } },
  screen_specific = {
    lock_0_closed = "lock_0_closed",
    lock_1_closed = "lock_1_closed",
    lock_0_opened = "lock_0_opened",
    lock_1_opened = "lock_1_opened",
  },
}

-- A bucket and the water at its rim.
local function bucket(number, x, y)
  return {
    S.art("bucket_" .. number, "bucket_" .. number .. ".png", x, y),
    S.art("water_" .. number, "water.png", x + 4, y + 8),
  }
end

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
  },
  S.child_items(CHILD),
  {
    -- The cupboard's padlocks (centres (720, 262) and (720, 470)), shut
    -- and open.
    S.art("lock_0_closed", "lock_0_closed.png", 687, 234),
    S.art("lock_0_opened", "lock_0_opened.png", 687, 234),
    S.art("lock_1_closed", "lock_1_closed.png", 687, 442),
    S.art("lock_1_opened", "lock_1_opened.png", 687, 442),
  },
  S.misplaced_items(MISPLACED),
  bucket(1, 40, 440),
  bucket(2, 196, 462),
  bucket(3, 575, 470),
  {
    -- The painting on the floor stands in front of the third bucket, clean
    -- under its dirt.
    S.art("painting_5_clean", "painting_5_clean.png", 500, 420),
    -- The dirt over the paintings; the wall's clean ones are the
    -- background's.
    S.art("painting_1", "painting_1.png", 186, 116),
    S.art("painting_2", "painting_2.png", 340, 82),
    S.art("painting_3", "painting_3.png", 452, 100),
    S.art("painting_4", "painting_4.png", 300, 262),
    S.art("painting_5", "painting_5.png", 500, 420),
    S.art("rag", "rag.png", 110, 528),

    -- The improper items and the gadget part.
    S.art("imp_atelier_spray_can", "imp_atelier_spray_can.png", 580, 200),
    S.art("imp_atelier_tablet", "imp_atelier_tablet.png", 180, 392),
    S.art("imp_atelier_lava_lamp", "imp_atelier_lava_lamp.png", 470, 215),
    S.art("imp_atelier_sneaker", "imp_atelier_sneaker.png", 350, 505),
    S.art("imp_atelier_robot", "imp_atelier_robot.png", 560, 290),
    S.art("imp_atelier_pizza_box", "imp_atelier_pizza_box.png", 420, 385),
    S.art("tracking_device_part", "gadget_part.png", 440, 540),
  })

local hud_items = {
  S.art("rag_silhouette", "rag_silhouette.png", 24, 36),
  -- Drawn at the cursor while carried.
  S.art("rag_dry", "rag_dry.png", 0, 0),
  S.art("rag_wet", "rag_wet.png", 0, 0),
}

return S.scene{
  screen_name = "vanderlisks_atelier",
  screen_directory = "vanderlisks_atelier/",

  scene_items = scene_items,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_a.ogg" },
    ambient = {
      { name = "canal_birds", looped = true, minimal_volume = 0.1, maximal_volume = 0.3,
        variants = { { sound_file = "sounds/ambient/bird_a.ogg" } } },
    },
    caf_sounds = {
      rag_take = { "sounds/take_a.ogg" },
      wet_rag = { "sounds/put.ogg" },
      wet_rag_apply = { "sounds/success.ogg" },
    },
    kid_sounds = {
      lock_opened = { "sounds/open.ogg" },
    },
  },

  improper = { "imp_atelier_spray_can", "imp_atelier_tablet", "imp_atelier_lava_lamp", "imp_atelier_sneaker",
               "imp_atelier_robot", "imp_atelier_pizza_box" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "tracking_device_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    dry_rag_description = "vanderlisks_atelier_dry_rag",
    wet_rag_description = "vanderlisks_atelier_wet_rag",
    paintings_description = "vanderlisks_atelier_paintings_left",
    rag_hidden = "rag",
    rag_dry = "rag_dry",
    rag_wet = "rag_wet",
    paintings = { "painting_1", "painting_2", "painting_3", "painting_4", "painting_5" },
    buckets = { "bucket_1", "bucket_2", "bucket_3" },
    water_in_buckets = { "water_1", "water_2", "water_3" },
  },

  child = CHILD,
}
