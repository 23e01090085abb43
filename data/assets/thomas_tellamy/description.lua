-- The ThomasTellamy scene: the inventor's workshop. Its art comes from
-- tools/make_thomas_tellamy_samples.py, the HUD is the sample scenes'
-- (fixture/scene_hud.lua); positions are top-left corners.
--   - imp visit: six things from the future lie about (a smartphone, an LED
--     bulb, a laptop, a VR headset, a power bank, earbuds), and a part of
--     the heat sensor;
--   - far visit: the pliers, the magnifier, the notebook, the solder iron
--     and the light bulb belong on the shelf;
--   - clean and fix: the red and the blue wire lie on the floor; each is
--     connected in the wire box under the lamp, and then the insulating
--     tape, which shows on the workbench once both are in, goes onto them;
--   - the child hides in the safe (the heat sensor sees it there, its heart
--     beats there, and three footprints lead the tracking device to it);
--     the three numbered parts of the safe's code lie about the workshop,
--     and the whole code, put on the safe's door, opens it.

local S = dofile("assets/scripts/scene_description.lua")

-- The inventor's things: where each lies, and its place on the shelf (the
-- size of its picture with the name plaque).
local MISPLACED = {
  S.misplaced("tellamy_pliers", { x = 150, y = 520 }, { x = 34, y = 128, width = 41, height = 53 }),
  S.misplaced("tellamy_magnifier", { x = 240, y = 450 }, { x = 122, y = 128, width = 59, height = 53 }),
  S.misplaced("tellamy_notebook", { x = 420, y = 450 }, { x = 214, y = 134, width = 53, height = 51 }),
  S.misplaced("tellamy_soldering_iron", { x = 300, y = 540 }, { x = 34, y = 218, width = 89, height = 47 }),
  S.misplaced("tellamy_light_bulb", { x = 580, y = 490 }, { x = 166, y = 212, width = 65, height = 51 }),
}

-- The child hides in the safe, whose door the whole code opens.
local CHILD = {
  x = 690, y = 330, heart = { x = 710, y = 365 },
  tracks = { { 600, 566 }, { 636, 548 }, { 668, 530 } },
  screen_specific = {
    code_parts = { "code_part_1", "code_part_2", "code_part_3" },
    complete_code = "complete_code",
    rescue_rectangle = { x = 652, y = 300, width = 116, height = 150 },
  },
}

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    -- The wires in the box, connected bare and then insulated.
    S.art("placed_red_wire", "placed_red_wire.png", 392, 150),
    S.art("placed_blue_wire", "placed_blue_wire.png", 392, 150),
    S.art("isolated_red_wire", "isolated_red_wire.png", 392, 150),
    S.art("isolated_blue_wire", "isolated_blue_wire.png", 392, 150),
  },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("imp_tellamy_smartphone", "imp_tellamy_smartphone.png", 700, 500),
    S.art("imp_tellamy_led_bulb", "imp_tellamy_led_bulb.png", 324, 170),
    S.art("imp_tellamy_laptop", "imp_tellamy_laptop.png", 420, 283),
    S.art("imp_tellamy_vr_headset", "imp_tellamy_vr_headset.png", 700, 150),
    S.art("imp_tellamy_power_bank", "imp_tellamy_power_bank.png", 180, 350),
    S.art("imp_tellamy_earbuds", "imp_tellamy_earbuds.png", 80, 540),
    S.art("heat_sensor_part", "gadget_part.png", 545, 190),

    -- The parts of the safe's code, numbered.
    S.art("code_part_1", "code_part_1.png", 40, 340),
    S.art("code_part_2", "code_part_2.png", 520, 289),
    S.art("code_part_3", "code_part_3.png", 420, 545),

    -- What the task needs: the wires on the floor, and the tape on the
    -- workbench, which lies there only once the wires are in.
    S.art("red_wire", "red_wire.png", 40, 470),
    S.art("blue_wire", "blue_wire.png", 500, 500),
    S.art("tape", "tape.png", 330, 285),
  })

local hud_items = {
  S.art("red_wire_silhouette", "red_wire_silhouette.png", 24, 40),
  S.art("blue_wire_silhouette", "blue_wire_silhouette.png", 24, 40),
  S.art("tape_silhouette", "tape_silhouette.png", 24, 36),
  -- Drawn at the cursor while carried.
  S.art("red_wire_hud", "red_wire_hud.png", 0, 0),
  S.art("blue_wire_hud", "blue_wire_hud.png", 0, 0),
  S.art("tape_hud", "tape_hud.png", 0, 0),
  S.art("complete_code", "complete_code.png", 0, 0),
}

return S.scene{
  screen_name = "thomas_tellamy",
  screen_directory = "thomas_tellamy/",

  scene_items = scene_items,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_b.ogg" },
    caf_sounds = {
      wire_take = { "sounds/take_a.ogg" },
      tape_take = { "sounds/take_b.ogg" },
      wire_apply = { "sounds/sparks.ogg" },
      tape_apply = { "sounds/success.ogg" },
    },
    kid_sounds = {
      code_part_take = { "sounds/take_b.ogg" },
      rescue_item_apply = { "sounds/chime.ogg" },
    },
  },

  improper = { "imp_tellamy_smartphone", "imp_tellamy_led_bulb", "imp_tellamy_laptop", "imp_tellamy_vr_headset",
               "imp_tellamy_power_bank", "imp_tellamy_earbuds" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "heat_sensor_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    red_wire_description = "thomas_tellamy_red_wire",
    blue_wire_description = "thomas_tellamy_blue_wire",
    tape_description = "thomas_tellamy_tape",
    incorrect_red_wire = "red_wire",
    incorrect_blue_wire = "blue_wire",
    scene_tape = "tape",
    placed_red_wire = "placed_red_wire",
    placed_blue_wire = "placed_blue_wire",
    isolated_red_wire = "isolated_red_wire",
    isolated_blue_wire = "isolated_blue_wire",
    hud_red_wire = "red_wire_hud",
    hud_blue_wire = "blue_wire_hud",
    hud_tape = "tape_hud",
    -- The wire box under the lamp, as the background draws it.
    wire_rectangle = { x = 380, y = 130, width = 120, height = 120 },
  },

  child = CHILD,
}
