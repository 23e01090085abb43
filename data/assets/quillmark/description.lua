-- The Quillmark scene: the printer's workshop with its wooden hand press.
-- Its art comes from tools/make_quillmark_samples.py, the HUD is the sample
-- scenes' (fixture/scene_hud.lua); positions are top-left corners.
--   - imp visit: six things from the future lie about (false dollars, a
--     laser printer, a ballpoint pen, a calculator, a USB stick, sticky
--     notes), the false dollars in every imp visit, and a heat-sensor part;
--   - far visit: the quill, the ink pot, the ink ball, the type stick
--     and the type tray belong on the printer's shelf;
--   - clean and fix: the press has lost its pole; its bar, handle and plug
--     make it, and it goes into the press; four blank papers are found and
--     one put into the press, which prints a wrong poster; the type frame
--     put into the press makes it print the good one;
--   - the child hides in the paper cupboard (the heat sensor sees it there,
--     its heart beats there, and three footprints lead the tracking device
--     to it); the cupboard key opens it.

local S = dofile("assets/scripts/scene_description.lua")

-- The printer's things: where each lies, and its place on the shelf.
local MISPLACED = {
  S.misplaced("quillmark_quill", { x = 430, y = 422 }, { x = 588, y = 172, width = 60, height = 58 }),
  S.misplaced("quillmark_ink_pot", { x = 10, y = 488 }, { x = 656, y = 178, width = 60, height = 52 }),
  S.misplaced("quillmark_ink_ball", { x = 736, y = 544 }, { x = 724, y = 176, width = 60, height = 54 }),
  S.misplaced("quillmark_composing_stick", { x = 96, y = 552 }, { x = 584, y = 270, width = 100, height = 48 }),
  S.misplaced("quillmark_type_tray", { x = 556, y = 546 }, { x = 706, y = 266, width = 80, height = 52 }),
}

-- The child hides in the paper cupboard, whose doors are the key's target.
local CHILD = {
  x = 60, y = 250, heart = { x = 80, y = 282 },
  tracks = { { 150, 428 }, { 176, 468 }, { 204, 508 } },
  rescue_item = "cupboard_key", rescue_item_hud = "cupboard_key_hud",
  target = { x = 10, y = 160, width = 142, height = 236 },
}

-- The press and its pictures stand in one box: without its pole, with it,
-- and the print's frames.
local PRESS = { x = 290, y = 112 }

local scene_items = S.items(
  {
    { image = { image = "bg.png" } },
    S.art("press", "press.png", PRESS.x, PRESS.y),
    S.art("press_fixed", "press_fixed.png", PRESS.x, PRESS.y),
    -- Never shown: the press as the other keys name it.
    S.art("press_ob", "press.png", PRESS.x, PRESS.y),
    S.art("press_filled", "press_fixed.png", PRESS.x, PRESS.y),
  },
  S.flip_book("press_print", "print_%d.png", 8, PRESS.x, PRESS.y),
  {
    S.art("cupboard_key", "cupboard_key.png", 646, 552),
  },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("quillmark_im_falsedollars", "quillmark_im_falsedollars.png", 262, 498),
    S.art("quillmark_im_laser_printer", "quillmark_im_laser_printer.png", 516, 428),
    S.art("quillmark_im_ballpen", "quillmark_im_ballpen.png", 452, 558),
    S.art("quillmark_im_calculator", "quillmark_im_calculator.png", 624, 484),
    S.art("quillmark_im_usb_stick", "quillmark_im_usb_stick.png", 196, 556),
    S.art("quillmark_im_sticky_notes", "quillmark_im_sticky_notes.png", 14, 420),
    S.art("heat_sensor_part", "gadget_part.png", 530, 490),

    -- What the task needs, lying about the shop.
    S.art("pole_bar", "pole_bar.png", 326, 432),
    S.art("handle", "handle.png", 700, 420),
    S.art("plug", "plug.png", 730, 488),
    S.art("paper_1", "paper_1.png", 246, 418),
    S.art("paper_2", "paper_2.png", 612, 418),
    S.art("paper_3", "paper_3.png", 448, 482),
    S.art("paper_4", "paper_4.png", 290, 540),
    S.art("type_frame", "type_frame.png", 236, 486),
  })

local scene_items_animations = {
  -- One print: the bar pulled, the platen down on the sheet and up again.
  { name = "press_print", type = "animation", animation_duration = 4000, one_shot = true },
}

local hud_items = {
  S.art("pole_bar_silhouette", "pole_bar_silhouette.png", 24, 40),
  S.art("handle_silhouette", "handle_silhouette.png", 24, 36),
  S.art("plug_silhouette", "plug_silhouette.png", 24, 36),
  S.art("paper_1_silhouette", "paper_1_silhouette.png", 24, 32),
  S.art("paper_2_silhouette", "paper_2_silhouette.png", 24, 32),
  S.art("paper_3_silhouette", "paper_3_silhouette.png", 24, 32),
  S.art("paper_4_silhouette", "paper_4_silhouette.png", 24, 32),
  S.art("type_frame_silhouette", "type_frame_silhouette.png", 24, 32),
  -- Drawn at the cursor while carried.
  S.art("pole_bar_hud", "pole_bar_hud.png", 0, 0),
  S.art("handle_hud", "handle_hud.png", 0, 0),
  S.art("plug_hud", "plug_hud.png", 0, 0),
  S.art("press_pole_hud", "press_pole_hud.png", 0, 0),
  S.art("blank_paper_hud", "blank_paper_hud.png", 0, 0),
  S.art("blank_papers_hud", "blank_papers_hud.png", 0, 0),
  S.art("type_frame_hud", "type_frame_hud.png", 0, 0),
  S.art("cupboard_key_hud", "cupboard_key_hud.png", 0, 0),
  -- What comes out of the press, laid over it.
  S.art("poster_wrong", "poster_wrong.png", 270, 150),
  S.art("poster_good", "poster_good.png", 270, 150),
}

return S.scene{
  screen_name = "quillmark",
  screen_directory = "quillmark/",

  scene_items = scene_items,
  scene_items_animations = scene_items_animations,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_b.ogg" },
    ambient = {
      { name = "workshop", looped = true, minimal_volume = 0.2, maximal_volume = 0.4,
        variants = { { sound_file = "sounds/ambient/wind_loop.ogg" } } },
    },
    caf_sounds = {
      bar_take = { "sounds/take_a.ogg" },
      handle_take = { "sounds/take_b.ogg" },
      plug_take = { "sounds/take_a.ogg" },
      paper_take = { "sounds/take_b.ogg" },
      frame_take = { "sounds/take_a.ogg" },
      pressbar_apply = { "sounds/put.ogg" },
      paper_apply = { "sounds/put.ogg" },
      frame_apply = { "sounds/put.ogg" },
      press = { "sounds/thud.ogg" },
    },
  },

  improper = { "quillmark_im_falsedollars", "quillmark_im_laser_printer", "quillmark_im_ballpen",
               "quillmark_im_calculator", "quillmark_im_usb_stick", "quillmark_im_sticky_notes" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "heat_sensor_part",
  misplaced = MISPLACED,

  clean_and_fix = {
    plug_description = "quillmark_plug",
    polebar_description = "quillmark_polebar",
    handle_description = "quillmark_handle",
    frame_description = "quillmark_frame",
    paper1_description = "quillmark_paper1",
    paper2_description = "quillmark_paper2",
    paper3_description = "quillmark_paper3",
    paper4_description = "quillmark_paper4",
    presspolecomp_description = "quillmark_presspolecomp",
    polebar_incorrect = "pole_bar",
    plug_incorrect = "plug",
    handle_incorrect = "handle",
    frame_incorrect = "type_frame",
    paper_one_incorrect = "paper_1",
    paper_two_incorrect = "paper_2",
    paper_three_incorrect = "paper_3",
    paper_four_incorrect = "paper_4",
    press = "press",
    press_ob = "press_ob",
    press_fixed = "press_fixed",
    press_filled = "press_filled",
    pr_print = "press_print",
    polebar_hud = "pole_bar_hud",
    plug_hud = "plug_hud",
    handle_hud = "handle_hud",
    frame_hud = "type_frame_hud",
    blank_paper = "blank_paper_hud",
    blank_papers = "blank_papers_hud",
    good_poster = "poster_good",
    wrong_poster = "poster_wrong",
    presspolecomp = "press_pole_hud",
  },

  child = CHILD,
}
