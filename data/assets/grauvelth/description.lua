-- The Grauvelth scene: the open deck of an airship high over the clouds.
-- Its art comes from tools/make_grauvelth_samples.py, the HUD is the sample
-- scenes' (fixture/scene_hud.lua); positions are top-left corners.
--   - imp visit: six things from the future lie about (a jetpack, a tablet,
--     a solar panel, an e-scooter, a VR headset, a microwave), and a
--     heat-sensor part;
--   - far visit: the compass, the chart, the spyglass, the barometer and the
--     goggles belong on the navigator's shelf;
--   - clean and fix: the pipes, the propeller and the valve lie about the
--     deck; each goes into the engine, and the engine button then starts
--     it: its sound, and the propeller turns;
--   - the child hides in the nailed crate (the heat sensor sees it there,
--     its heart beats there, and three footprints lead the tracking device
--     to it); the hammer pulls the crate's nails, and the crowbar, put
--     together from its three parts, opens it.

local S = dofile("assets/scripts/scene_description.lua")

-- The navigator's things: where each lies, and its place on the shelf.
local MISPLACED = {
  S.misplaced("grauvelth_compass", { x = 90, y = 420 }, { x = 26, y = 246, width = 60, height = 47 }),
  S.misplaced("grauvelth_chart", { x = 470, y = 480 }, { x = 90, y = 246, width = 60, height = 47 }),
  S.misplaced("grauvelth_spyglass", { x = 230, y = 545 }, { x = 154, y = 246, width = 60, height = 47 }),
  S.misplaced("grauvelth_barometer", { x = 560, y = 400 }, { x = 218, y = 246, width = 60, height = 47 }),
  S.misplaced("grauvelth_goggles", { x = 330, y = 420 }, { x = 282, y = 246, width = 60, height = 47 }),
}

-- The child hides in the crate; its own steps read the tools, the crowbar's
-- parts and the crate.
local CRATE = { x = 660, y = 430, width = 130, height = 150 }
local CHILD = {
  x = 705, y = 480, heart = { x = 725, y = 515 },
  tracks = { { 560, 575 }, { 600, 556 }, { 632, 578 } },
  screen_specific = {
    hammer_scene = "hammer",
    crowbar_scene = { "crowbar_1", "crowbar_2", "crowbar_3" },
    nails = "nails",
    hammer_hud = "hammer_hud",
    crowbar_hud = "crowbar_hud",
    crate_rectangle = CRATE,
  },
}

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    -- The engine's parts once mounted: shown as the task gets there, and
    -- for good outside its visit.
    S.art("pipes_mounted", "pipes_mounted.png", 440, 204),
    S.art("valve_mounted", "valve_mounted.png", 486, 300),
  },
  -- The mounted propeller: four frames of one turn.
  S.flip_book("propeller_mounted", "propeller_mounted_%d.png", 4, 610, 220),
  {
    S.art("engine_button", "button.png", 337, 296),
    S.art("nails", "nails.png", CRATE.x, CRATE.y),
  },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("imp_grauvelth_jetpack", "imp_grauvelth_jetpack.png", 60, 400),
    S.art("imp_grauvelth_tablet", "imp_grauvelth_tablet.png", 250, 460),
    S.art("imp_grauvelth_solar_panel", "imp_grauvelth_solar_panel.png", 470, 420),
    S.art("imp_grauvelth_scooter", "imp_grauvelth_scooter.png", 120, 530),
    S.art("imp_grauvelth_vr_headset", "imp_grauvelth_vr_headset.png", 560, 520),
    S.art("imp_grauvelth_microwave", "imp_grauvelth_microwave.png", 380, 400),
    S.art("heat_sensor_part", "gadget_part.png", 240, 380),

    -- What the task needs, where it lies.
    S.art("pipes", "pipes.png", 30, 470),
    S.art("propeller", "propeller.png", 200, 540),
    S.art("valve", "valve.png", 540, 440),

    -- The rescue's tools.
    S.art("hammer", "hammer.png", 340, 470),
    S.art("crowbar_1", "crowbar_1.png", 40, 380),
    S.art("crowbar_2", "crowbar_2.png", 440, 540),
    S.art("crowbar_3", "crowbar_3.png", 230, 470),
  })

-- The running engine turns the propeller; until then it stands still.
local scene_items_animations = {
  { name = "propeller_mounted", type = "animation", animation_duration = 400, paused = true },
}

local hud_items = {
  S.art("pipes_silhouette", "pipes_silhouette.png", 24, 32),
  S.art("propeller_silhouette", "propeller_silhouette.png", 24, 32),
  S.art("valve_silhouette", "valve_silhouette.png", 24, 32),
  -- Drawn at the cursor while carried.
  S.art("pipes_hud", "pipes_hud.png", 0, 0),
  S.art("propeller_hud", "propeller_hud.png", 0, 0),
  S.art("valve_hud", "valve_hud.png", 0, 0),
  S.art("hammer_hud", "hammer_hud.png", 0, 0),
  S.art("crowbar_hud", "crowbar_hud.png", 0, 0),
}

return S.scene{
  screen_name = "grauvelth",
  screen_directory = "grauvelth/",

  scene_items = scene_items,
  scene_items_animations = scene_items_animations,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_a.ogg" },
    ambient = {
      { name = "wind", looped = true, minimal_volume = 0.2, maximal_volume = 0.4,
        variants = { { sound_file = "sounds/ambient/wind_loop.ogg" } } },
      -- Silent until the engine runs.
      { name = "engine", looped = true, enabled = false, minimal_volume = 0.3, maximal_volume = 0.5,
        variants = { { sound_file = "sounds/ambient/engine_loop.ogg" } } },
    },
    caf_sounds = {
      pipes_take = { "sounds/take_a.ogg" },
      propeler_take = { "sounds/take_b.ogg" },
      valve_take = { "sounds/take_a.ogg" },
      pipes_apply = { "sounds/put.ogg" },
      propeler_apply = { "sounds/put.ogg" },
      valve_apply = { "sounds/put.ogg" },
      button_apply = { "sounds/success.ogg" },
    },
    kid_sounds = {
      hammer_take = { "sounds/take_b.ogg" },
      hammer_apply = { "sounds/thud.ogg" },
      crowbar_part_take = { "sounds/take_a.ogg" },
      crowbar_apply = { "sounds/chime.ogg" },
    },
  },

  improper = { "imp_grauvelth_jetpack", "imp_grauvelth_tablet", "imp_grauvelth_solar_panel",
               "imp_grauvelth_scooter", "imp_grauvelth_vr_headset", "imp_grauvelth_microwave" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "heat_sensor_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    pipes_description = "grauvelth_pipes",
    propeler_description = "grauvelth_propeller",
    valve_description = "grauvelth_valve",
    incorrect_pipes = "pipes",
    incorrect_propeler = "propeller",
    incorrect_valve = "valve",
    placed_pipes = "pipes_mounted",
    placed_propeler = "propeller_mounted",
    placed_valve = "valve_mounted",
    button = "engine_button",
    hud_pipes = "pipes_hud",
    hud_propeler = "propeller_hud",
    hud_valve = "valve_hud",
    -- The engine block and the propeller on its shaft.
    engine_rectangle = { x = 430, y = 200, width = 290, height = 176 },
    engine_sound = "engine",
  },

  child = CHILD,
}
