-- The FirstComputer scene: the hall of an early computer, with the
-- spare-parts shelf on the left, three computer cabinets, the main
-- computer's console in the middle, and on the right wall the ventilator,
-- the fuse box and, high up, the vent entry. Its art comes from
-- tools/make_first_computer_samples.py, the HUD is the sample scenes'
-- (fixture/scene_hud.lua); positions are top-left corners.
--   - imp visit: six things from the future lie about (a smartphone, a
--     tablet, a smartwatch, a USB stick, earbuds, a VR headset), and a
--     heat-sensor part;
--   - far visit: the valve, the tape reel, the slide rule and the
--     manual belong on the spare-parts shelf;
--   - clean and fix: the punch card lies on the floor; taken, it stops the
--     blinking lights of each computer it touches and is punched a row
--     further each time, and punched by all three it goes into the main
--     computer's card slot, whose screen turns from the red error to green;
--   - the grandfather is stuck in the vent (the heat sensor sees him there,
--     his heart beats there, three footprints lead the tracking device to
--     him); the box key opens the fuse box, pulling fuse 1 darkens the hall
--     and stops the ventilator, three ladder parts make the ladder, which
--     goes up at the vent entry, and the screwdriver opens the vent.

local S = dofile("assets/scripts/scene_description.lua")

-- The hall's things: where each lies, and its place on the shelf.
local MISPLACED = {
  S.misplaced("fc_vacuum_tube", { x = 200, y = 470 }, { x = 14, y = 213, width = 71, height = 49 }),
  S.misplaced("fc_manual", { x = 60, y = 540 }, { x = 94, y = 213, width = 44, height = 49 }),
  S.misplaced("fc_slide_rule", { x = 640, y = 470 }, { x = 14, y = 347, width = 65, height = 41 }),
  S.misplaced("fc_tape_reel", { x = 400, y = 500 }, { x = 83, y = 341, width = 59, height = 47 }),
}

-- The grandfather hides behind the vent's grille, high on the right wall.
local CHILD = {
  x = 716, y = 116, heart = { x = 740, y = 152 },
  tracks = { { 700, 560 }, { 716, 520 }, { 735, 480 } },
  screen_specific = {
    ventilator = "ventilator",
    fuse1 = "fuse_in",
    fuse2 = "fuse_out",
    boxkey = "boxkey",
    boxkey_hud = "boxkey_hud",
    fusebox_c = "fusebox_closed",
    fusebox_o = "fusebox_open",
    screwdriver = "screwdriver",
    screwdriver_hud = "screwdriver_hud",
    vent_entry = "vent_entry",
    placed_ladder = "ladder_placed",
    ladder = { "ladder_part_1", "ladder_part_2", "ladder_part_3" },
    ladder_part_hud = "ladder_part_hud",
    ladder_comp_hud = "ladder_hud",
    darkness = "darkness",
    volum = "lights",
  },
}

-- A picture laid over the hall that takes no click.
local function overlay(name, image, x, y)
  local item = S.art(name, image, x, y)
  item.selectable = false
  return item
end

-- A computer's lights: page 0 at rest (steady green), page 1 in alarm.
local function computer_lights(name, x, y)
  return {
    { name = name, index = 0, image = { image = "lights_rest.png", x = x, y = y } },
    { name = name, index = 1, image = { image = "lights_blink.png", x = x, y = y } },
  }
end

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    overlay("lights", "lights.png", 0, 0),
    S.art("computer_1", "computer_1.png", 162, 150),
    S.art("computer_2", "computer_2.png", 254, 150),
    S.art("computer_3", "computer_3.png", 346, 150),
  },
  computer_lights("lights_1", 172, 184),
  computer_lights("lights_2", 264, 184),
  computer_lights("lights_3", 356, 184),
  S.flip_book("screen_bad", "screen_bad_%d.png", 2, 449, 206),
  S.flip_book("screen_good", "screen_good_%d.png", 2, 449, 206),
  S.flip_book("ventilator", "ventilator_%d.png", 4, 592, 112),
  {
    S.art("vent_entry", "vent_entry.png", 690, 112),
    S.art("fusebox_open", "fusebox_open.png", 596, 236),
    S.art("fuse_in", "fuse_in.png", 610, 248),
    S.art("fusebox_closed", "fusebox_closed.png", 596, 236),
    S.art("fuse_out", "fuse_out.png", 604, 345),
    S.art("ladder_placed", "ladder_placed.png", 716, 186),
  },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("imp_fc_smartphone", "imp_fc_smartphone.png", 250, 450),
    S.art("imp_fc_tablet", "imp_fc_tablet.png", 20, 520),
    S.art("imp_fc_smartwatch", "imp_fc_smartwatch.png", 380, 545),
    S.art("imp_fc_usb_stick", "imp_fc_usb_stick.png", 640, 460),
    S.art("imp_fc_earbuds", "imp_fc_earbuds.png", 480, 540),
    S.art("imp_fc_vr_headset", "imp_fc_vr_headset.png", 130, 540),
    S.art("heat_sensor_part", "gadget_part.png", 560, 440),

    -- The task's card, and the rescue's key, screwdriver and ladder parts.
    S.art("punchcard", "punchcard.png", 455, 440),
    S.art("boxkey", "boxkey.png", 30, 440),
    S.art("screwdriver", "screwdriver.png", 600, 545),
    S.art("ladder_part_1", "ladder_foot.png", 150, 455),
    S.art("ladder_part_2", "ladder_middle.png", 330, 505),
    S.art("ladder_part_3", "ladder_head.png", 525, 495),

    -- Without power the hall lies in the dark.
    overlay("darkness", "darkness.png", 0, 0),
  })

local scene_items_animations = {
  -- The computers' lights blink out of step with each other.
  { name = "lights_1", type = "animation", animation_duration = 700 },
  { name = "lights_2", type = "animation", animation_duration = 900 },
  { name = "lights_3", type = "animation", animation_duration = 1100 },
  { name = "screen_bad", type = "animation", animation_duration = 1000 },
  { name = "screen_good", type = "animation", animation_duration = 1600 },
  { name = "ventilator", type = "animation", animation_duration = 400 },
}

local hud_items = {
  S.art("punchcard_silhouette", "punchcard_silhouette.png", 24, 36),
  -- Drawn at the cursor while carried.
  S.art("punchcard_hud", "punchcard_hud.png", 0, 0),
  S.art("punchcard_hud_p1", "punchcard_hud_p1.png", 0, 0),
  S.art("punchcard_hud_p2", "punchcard_hud_p2.png", 0, 0),
  S.art("punchcard_hud_p3", "punchcard_hud_p3.png", 0, 0),
  S.art("boxkey_hud", "boxkey_hud.png", 0, 0),
  S.art("screwdriver_hud", "screwdriver_hud.png", 0, 0),
  S.art("ladder_part_hud", "ladder_section_hud.png", 0, 0),
  S.art("ladder_hud", "ladder_hud.png", 0, 0),
}

return S.scene{
  screen_name = "first_computer",
  screen_directory = "first_computer/",

  scene_items = scene_items,
  scene_items_animations = scene_items_animations,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_a.ogg" },
    caf_sounds = {
      card_take = { "sounds/take_a.ogg" },
      card_barcode = { "sounds/click_alt.ogg" },
      card_apply = { "sounds/success.ogg" },
    },
    kid_sounds = {
      key_take = { "sounds/take_b.ogg" },
      key_apply = { "sounds/open.ogg" },
      fuse_removed = { "sounds/sparks.ogg" },
      ladder_part_take = { "sounds/take_b.ogg" },
      ladder_apply = { "sounds/thud.ogg" },
      screwdriver_take = { "sounds/take_a.ogg" },
      screwdriver_apply = { "sounds/chime.ogg" },
    },
  },

  improper = { "imp_fc_smartphone", "imp_fc_tablet", "imp_fc_smartwatch", "imp_fc_usb_stick",
               "imp_fc_earbuds", "imp_fc_vr_headset" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "heat_sensor_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    punchcard_hidden = "punchcard",
    punchard_hud = "punchcard_hud",
    punchard_hud_p1 = "punchcard_hud_p1",
    punchard_hud_p2 = "punchcard_hud_p2",
    punchard_hud_p3 = "punchcard_hud_p3",
    first_comp = "computer_1",
    second_comp = "computer_2",
    third_comp = "computer_3",
    first_comp_anim = "lights_1",
    second_comp_anim = "lights_2",
    third_comp_anim = "lights_3",
    main_comp_anim_good = "screen_good",
    main_comp_anim_bad = "screen_bad",
    punchcard_description = "first_computer_punchcard",
    -- The card slot on the main computer's console.
    main_comp_target_rectangle = { x = 465, y = 314, width = 88, height = 28 },
  },

  child = CHILD,
}
