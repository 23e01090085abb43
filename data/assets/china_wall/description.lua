-- The ChinaWall scene: a stretch of the great wall among green hills, with
-- the guard post's shelf and a watchtower. Its art comes from
-- tools/make_china_wall_samples.py, the HUD is the sample scenes'
-- (fixture/scene_hud.lua); positions are top-left corners.
--   - imp visit: six things from the future lie about (a spray can, a
--     scooter, a boombox, sunglasses, a tablet, a sneaker), and a heart-beat
--     part;
--   - far visit: the lantern, the fan, the teapot and the drum belong on the
--     guard post's shelf;
--   - clean and fix: five numbered paintings are sprayed on the wall. The
--     soap goes into the bucket; the rag, wetted in the bucket, wipes one
--     painting off and is then dry again, for the next. Painting 5 reaches
--     down behind the bucket: a wet rag over both wipes the painting;
--   - the child hides behind the watchtower's door (the heat sensor sees it
--     there, its heart beats there, and three footprints lead the tracking
--     device to it); the key on the wall opens it.

local S = dofile("assets/scripts/scene_description.lua")

-- The guard post's things: where each lies, and its place on the shelf.
local MISPLACED = {
  S.misplaced("china_lantern", { x = 20, y = 535 }, { x = 36, y = 370, width = 60, height = 47 }),
  S.misplaced("china_fan", { x = 330, y = 545 }, { x = 112, y = 370, width = 60, height = 47 }),
  S.misplaced("china_teapot", { x = 245, y = 470 }, { x = 188, y = 370, width = 60, height = 47 }),
  S.misplaced("china_drum", { x = 420, y = 545 }, { x = 264, y = 370, width = 60, height = 47 }),
}

-- The child hides behind the watchtower's door.
local CHILD = {
  x = 718, y = 362, heart = { x = 738, y = 398 },
  tracks = { { 600, 560 }, { 640, 520 }, { 680, 480 } },
  rescue_item = "tower_key", rescue_item_hud = "tower_key_hud",
  target = { x = 700, y = 330, width = 76, height = 110 },
}

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    -- The paintings, sprayed on the wall's face.
    S.art("painting_1", "painting_1.png", 30, 180),
    S.art("painting_2", "painting_2.png", 185, 184),
    S.art("painting_3", "painting_3.png", 335, 172),
    S.art("painting_4", "painting_4.png", 520, 168),
    S.art("painting_5", "painting_5.png", 420, 296),
    -- The bucket stands before painting 5; the soap foam, once the soap is
    -- in, sits on its water.
    S.art("bucket", "bucket.png", 520, 380),
    S.art("soap_foam", "soap_foam.png", 518, 364),
    S.art("tower_key", "tower_key.png", 600, 300),
  },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("imp_china_spray_can", "imp_china_spray_can.png", 20, 460),
    S.art("imp_china_scooter", "imp_china_scooter.png", 150, 462),
    S.art("imp_china_boombox", "imp_china_boombox.png", 370, 460),
    S.art("imp_china_sunglasses", "imp_china_sunglasses.png", 300, 285),
    S.art("imp_china_tablet", "imp_china_tablet.png", 510, 550),
    S.art("imp_china_sneaker", "imp_china_sneaker.png", 380, 92),
    S.art("heart_beat_part", "gadget_part.png", 460, 88),

    -- What the task needs, where it lies.
    S.art("soap", "soap.png", 100, 520),
    S.art("rag", "rag.png", 250, 548),
  })

local hud_items = {
  S.art("soap_silhouette", "soap_silhouette.png", 24, 32),
  S.art("rag_silhouette", "rag_silhouette.png", 24, 32),
  -- Drawn at the cursor while carried.
  S.art("soap_hud", "soap_hud.png", 0, 0),
  S.art("rag_dry", "rag_dry.png", 0, 0),
  S.art("rag_wet", "rag_wet.png", 0, 0),
  S.art("tower_key_hud", "tower_key_hud.png", 0, 0),
}

return S.scene{
  screen_name = "china_wall",
  screen_directory = "china_wall/",

  scene_items = scene_items,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_a.ogg" },
    ambient = {
      { name = "wind", looped = true, minimal_volume = 0.2, maximal_volume = 0.3,
        variants = { { sound_file = "sounds/ambient/wind_loop.ogg" } } },
      -- Birds call from the hills now and then.
      { name = "birds", minimal_period = 3000, maximal_period = 8000, minimal_volume = 0.2, maximal_volume = 0.4,
        variants = { { sound_file = "sounds/ambient/bird_a.ogg" }, { sound_file = "sounds/ambient/bird_b.ogg" } } },
    },
    caf_sounds = {
      soap_take = { "sounds/take_a.ogg" },
      rag_take = { "sounds/take_b.ogg" },
      soap_apply = { "sounds/put.ogg" },
      wet_rag = { "sounds/chime.ogg" },
      wet_rag_apply = { "sounds/success.ogg" },
    },
  },

  improper = { "imp_china_spray_can", "imp_china_scooter", "imp_china_boombox", "imp_china_sunglasses",
               "imp_china_tablet", "imp_china_sneaker" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "heart_beat_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    dry_rag_description = "china_wall_dry_rag",
    soap_description = "china_wall_soap",
    wet_rag_description = "china_wall_wet_rag",
    paintings_description = "china_wall_paintings_left",
    rag_hidden = "rag",
    soap_hidden = "soap",
    soap_foam = "soap_foam",
    bucket = "bucket",
    rag_dry = "rag_dry",
    rag_wet = "rag_wet",
    soap_hud = "soap_hud",
    paintings = { "painting_1", "painting_2", "painting_3", "painting_4", "painting_5" },
  },

  child = CHILD,
}
