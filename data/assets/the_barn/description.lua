-- TheBarn scene: a barn with an early aeroplane, a biplane whose propeller
-- has come apart. Its art comes from tools/make_the_barn_samples.py, the HUD
-- is the sample scenes' (fixture/scene_hud.lua); positions are top-left
-- corners.
--   - imp visit: six things from the future lie about (a drone, a GPS, a
--     tablet, sneakers, an energy drink, an action cam), and a heart-beat
--     part;
--   - far visit: the wrench, the oil can, the goggles, the mallet and the
--     flying cap belong on the tool rack;
--   - clean and fix: blade 1, blade 2 and the disk of the propeller lie
--     about; all three found make the propeller, which goes onto the engine
--     at the aeroplane's nose;
--   - the child hides in the hay stack (the heat sensor sees it there, its
--     heart beats there, and three footprints lead the tracking device to
--     it); the pitchfork digs it out.

local S = dofile("assets/scripts/scene_description.lua")

-- The tools: where each lies, and its place on the rack (the size of its
-- picture with the name plaque).
local MISPLACED = {
  S.misplaced("barn_wrench", { x = 150, y = 490 }, { x = 44, y = 150, width = 41, height = 55 }),
  S.misplaced("barn_oil_can", { x = 600, y = 425 }, { x = 124, y = 146, width = 47, height = 53 }),
  S.misplaced("barn_goggles", { x = 300, y = 545 }, { x = 206, y = 154, width = 52, height = 33 }),
  S.misplaced("barn_mallet", { x = 85, y = 540 }, { x = 52, y = 228, width = 41, height = 55 }),
  S.misplaced("barn_flying_cap", { x = 482, y = 300 }, { x = 168, y = 226, width = 65, height = 51 }),
}

-- The child hides in the hay stack.
local CHILD = {
  x = 730, y = 380, heart = { x = 750, y = 410 },
  tracks = { { 620, 565 }, { 655, 540 }, { 690, 510 } },
  rescue_item = "pitchfork", rescue_item_hud = "pitchfork_hud",
  target = { x = 715, y = 370, width = 75, height = 95 },
}

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    -- The propeller on the engine, once it is whole.
    S.art("propeller_placed", "propeller_placed.png", 146, 306),
    S.art("pitchfork", "pitchfork.png", 300, 470),
  },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("imp_barn_drone", "imp_barn_drone.png", 500, 170),
    S.art("imp_barn_gps", "imp_barn_gps.png", 350, 170),
    S.art("imp_barn_tablet", "imp_barn_tablet.png", 20, 420),
    S.art("imp_barn_sneakers", "imp_barn_sneakers.png", 210, 545),
    S.art("imp_barn_energy_drink", "imp_barn_energy_drink.png", 390, 520),
    S.art("imp_barn_action_cam", "imp_barn_action_cam.png", 715, 200),
    S.art("heart_beat_part", "gadget_part.png", 560, 490),

    -- What the propeller came apart into, lying about the barn.
    S.art("blade_1", "blade_1.png", 40, 500),
    S.art("blade_2", "blade_2.png", 480, 440),
    S.art("disk", "disk.png", 500, 540),
  })

local hud_items = {
  S.art("blade_1_silhouette", "blade_1_silhouette.png", 24, 40),
  S.art("blade_2_silhouette", "blade_2_silhouette.png", 24, 40),
  S.art("disk_silhouette", "disk_silhouette.png", 24, 32),
  -- Drawn at the cursor while carried.
  S.art("propeller_hud", "propeller_hud.png", 0, 0),
  S.art("pitchfork_hud", "pitchfork_hud.png", 0, 0),
}

return S.scene{
  screen_name = "the_barn",
  screen_directory = "the_barn/",

  scene_items = scene_items,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_b.ogg" },
    caf_sounds = {
      blade_take = { "sounds/take_a.ogg" },
      disk_take = { "sounds/take_b.ogg" },
      propeler_apply = { "sounds/success.ogg" },
    },
  },

  improper = { "imp_barn_drone", "imp_barn_gps", "imp_barn_tablet", "imp_barn_sneakers", "imp_barn_energy_drink",
               "imp_barn_action_cam" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "heart_beat_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    blade_description = "the_barn_blade",
    disk_description = "the_barn_disk",
    propeler_description = "the_barn_propeller",
    incorrect_blade_1 = "blade_1",
    incorrect_blade_2 = "blade_2",
    incorrect_disk = "disk",
    placed_propler = "propeller_placed",
    hud_propler = "propeller_hud",
    -- The engine at the aeroplane's nose, as the background draws it.
    engine_rectangle = { x = 160, y = 345, width = 60, height = 70 },
  },

  child = CHILD,
}
