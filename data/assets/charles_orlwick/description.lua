-- The CharlesOrlwick scene: the aviator's airfield, with his hangar and his
-- silver plane. Its art comes from tools/make_charles_orlwick_samples.py,
-- the HUD is the sample scenes' (fixture/scene_hud.lua); positions are
-- top-left corners.
--   - imp visit: six things from the future lie about (a drone, a tablet,
--     an e-scooter, a GPS, an energy drink, a smartwatch), and a heart-beat
--     part;
--   - far visit: the goggles, the flying cap, the chart, the compass and
--     the scarf belong on the aviator's shelf in the hangar;
--   - clean and fix: a wrong sign is painted on the plane's side; the rag
--     and the thinner make the rag with thinner, which wipes it off; the
--     mask goes onto the plane where the sign goes, and the spray can
--     sprays the correct sign through it;
--   - the child hides in the plane's cockpit (the heat sensor sees it
--     there, its heart beats there, and three footprints lead the tracking
--     device to it); the ladder gets it down.

local S = dofile("assets/scripts/scene_description.lua")

-- The aviator's things: where each lies, and its place on the shelf.
local MISPLACED = {
  S.misplaced("orlwick_goggles", { x = 190, y = 490 }, { x = 14, y = 190, width = 52, height = 35 }),
  S.misplaced("orlwick_cap", { x = 720, y = 420 }, { x = 72, y = 180, width = 65, height = 47 }),
  S.misplaced("orlwick_chart", { x = 610, y = 480 }, { x = 142, y = 182, width = 52, height = 45 }),
  S.misplaced("orlwick_compass", { x = 60, y = 530 }, { x = 30, y = 260, width = 47, height = 47 }),
  S.misplaced("orlwick_scarf", { x = 250, y = 530 }, { x = 120, y = 260, width = 50, height = 47 }),
}

-- The child hides in the cockpit.
local CHILD = {
  x = 384, y = 232, heart = { x = 404, y = 268 },
  tracks = { { 350, 470 }, { 372, 444 }, { 392, 418 } },
  rescue_item = "ladder", rescue_item_hud = "ladder_hud",
  target = { x = 376, y = 228, width = 60, height = 80 },
}

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    -- On the plane's side where its sign goes: the wrong sign, the mask
    -- laid there and the correct sign sprayed through it.
    S.art("sign_wrong", "sign_wrong.png", 470, 306),
    S.art("sign_correct", "sign_correct.png", 470, 306),
    S.art("mask_on_plane", "mask_on_plane.png", 466, 302),
    S.art("ladder", "ladder.png", 20, 420),
  },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("imp_orlwick_drone", "imp_orlwick_drone.png", 240, 180),
    S.art("imp_orlwick_tablet", "imp_orlwick_tablet.png", 110, 485),
    S.art("imp_orlwick_scooter", "imp_orlwick_scooter.png", 700, 475),
    S.art("imp_orlwick_gps", "imp_orlwick_gps.png", 650, 412),
    S.art("imp_orlwick_energy_drink", "imp_orlwick_energy_drink.png", 120, 412),
    S.art("imp_orlwick_smartwatch", "imp_orlwick_smartwatch.png", 520, 480),
    S.art("heart_beat_part", "gadget_part.png", 270, 480),

    -- What the task needs, lying about the field.
    S.art("rag", "rag.png", 220, 415),
    S.art("thinner", "thinner.png", 30, 480),
    S.art("mask", "mask.png", 560, 420),
    S.art("spray", "spray.png", 440, 470),
  })

local hud_items = {
  S.art("rag_silhouette", "rag_silhouette.png", 24, 36),
  S.art("thinner_silhouette", "thinner_silhouette.png", 24, 30),
  S.art("mask_silhouette", "mask_silhouette.png", 24, 40),
  S.art("spray_silhouette", "spray_silhouette.png", 24, 28),
  -- Drawn at the cursor while carried; the rag's is the rag with thinner.
  S.art("rag_hud", "rag_hud.png", 0, 0),
  S.art("thinner_hud", "thinner_hud.png", 0, 0),
  S.art("mask_hud", "mask_hud.png", 0, 0),
  S.art("spray_hud", "spray_hud.png", 0, 0),
  S.art("ladder_hud", "ladder_hud.png", 0, 0),
}

return S.scene{
  screen_name = "charles_orlwick",
  screen_directory = "charles_orlwick/",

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
      rag_take = { "sounds/take_a.ogg" },
      thinner_take = { "sounds/take_b.ogg" },
      mask_take = { "sounds/take_a.ogg" },
      spray_take = { "sounds/take_b.ogg" },
      rag_with_thinner_apply = { "sounds/sparks.ogg" },
      mask_apply = { "sounds/put.ogg" },
      spray_apply = { "sounds/success.ogg" },
    },
  },

  improper = { "imp_orlwick_drone", "imp_orlwick_tablet", "imp_orlwick_scooter", "imp_orlwick_gps",
               "imp_orlwick_energy_drink", "imp_orlwick_smartwatch" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "heart_beat_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    rag_description = "charles_orlwick_rag",
    thinner_description = "charles_orlwick_thinner",
    rag_with_tinner_description = "charles_orlwick_rag_with_thinner",
    mask_description = "charles_orlwick_mask",
    spray_description = "charles_orlwick_spray",
    incorrect_sign = "sign_wrong",
    mask_on_plane = "mask_on_plane",
    correct_sign = "sign_correct",
    rag_scene = "rag",
    thinner_scene = "thinner",
    mask_scene = "mask",
    spray_scene = "spray",
    rag_hud = "rag_hud",
    thinner_hud = "thinner_hud",
    mask_hud = "mask_hud",
    spray_hud = "spray_hud",
  },

  child = CHILD,
}
