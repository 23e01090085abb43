-- The time-machine hub: the machine's inside with its blinking lamps, a
-- gauge and the stars drifting past the porthole; the four controls (the
-- red TIME SCAN button, the GADGETS cabinet whose lamp blinks while a gadget
-- can be assembled, the ALBUM and the EXIT hatch); the vortex that fills
-- the porthole when the machine travels, timed by the red button's glow;
-- the tooltip frame and the tutorial arrow. Art from
-- tools/make_hub_samples.py; positions are top-left corners on the
-- 800 x 600 screen.
return {
  name = "time_machine_screen", x = 0, y = 0, w = 800, h = 600,

  scene_items_bellow = {
    { name = "time_machine_pr_stars", selectable = false, image = { image = "stars.png", x = 452, y = 102 } },
    { name = "time_machine_pr_background", selectable = false, image = { image = "background.png" } },
    { name = "time_machine_pr_lamps", index = 0, selectable = false, image = { image = "lamps_0.png", x = 290, y = 22 } },
    { name = "time_machine_pr_lamps", index = 1, selectable = false, image = { image = "lamps_1.png", x = 290, y = 22 } },
    { name = "time_machine_pr_gauge", index = 0, selectable = false, image = { image = "gauge_0.png", x = 60, y = 320 } },
    { name = "time_machine_pr_gauge", index = 1, selectable = false, image = { image = "gauge_1.png", x = 60, y = 320 } },
    { name = "time_machine_pr_gauge", index = 2, selectable = false, image = { image = "gauge_2.png", x = 60, y = 320 } },
  },
  scene_items_bellow_animations = {
    -- The stars drift past the porthole: the picture tiles as it scrolls.
    { name = "time_machine_pr_stars", type = "texture", animation_duration = 24000,
      { time = 0, x = 0, y = 0 }, { time = 24000, x = 256, y = 0 } },
    { name = "time_machine_pr_lamps", type = "animation", animation_duration = 1200 },
    { name = "time_machine_pr_gauge", type = "animation", animation_duration = 1800, time_between_animations = 2400 },
  },

  -- Read only when the machine starts to travel.
  scene_items_vortex = {
    { name = "time_machine_pr_vortex", index = 0, selectable = false, image = { image = "vortex_0.png", x = 452, y = 102 } },
    { name = "time_machine_pr_vortex", index = 1, selectable = false, image = { image = "vortex_1.png", x = 452, y = 102 } },
    { name = "time_machine_pr_vortex", index = 2, selectable = false, image = { image = "vortex_2.png", x = 452, y = 102 } },
    { name = "time_machine_pr_vortex", index = 3, selectable = false, image = { image = "vortex_3.png", x = 452, y = 102 } },
    { name = "time_machine_pr_redbuttonlight", selectable = false,
      image = { image = "redbuttonlight.png", x = 566, y = 475, blend = "add" } },
  },
  scene_items_vortex_animations = {
    { name = "time_machine_pr_vortex", type = "animation", animation_duration = 320 },
    -- The vortex swallows the room...
    { name = "time_machine_pr_vortex", type = "scale", animation_duration = 3000, one_shot = true,
      { time = 0, x = 0.2, y = 0.2 }, { time = 600, x = 1, y = 1 }, { time = 3000, x = 4.5, y = 4.5 } },
    -- ...while the red button pulses; the white flash rises over the last
    -- tenth of this, and the journey begins when it is through.
    { name = "time_machine_pr_redbuttonlight", type = "transparency", animation_duration = 3000, one_shot = true,
      { time = 0, x = 0 }, { time = 400, x = 1 }, { time = 800, x = 0.2 }, { time = 1200, x = 1 },
      { time = 1600, x = 0.2 }, { time = 2000, x = 1 }, { time = 3000, x = 1 } },
  },

  scene_items_over = {
    { name = "time_machine_pr_timescan", image = { image = "timescan.png", x = 546, y = 462 } },
    { name = "time_machine_pr_timescanover", image = { image = "timescanover.png", x = 546, y = 462 } },
    { name = "time_machine_pr_timescandown", image = { image = "timescandown.png", x = 546, y = 462 } },
    { name = "time_machine_pr_gadgets", index = 0, image = { image = "gadgets_0.png", x = 262, y = 150 } },
    { name = "time_machine_pr_gadgets", index = 1, image = { image = "gadgets_1.png", x = 262, y = 150 } },
    { name = "time_machine_pr_gadgetsover", image = { image = "gadgetsover.png", x = 262, y = 150 } },
    { name = "time_machine_pr_gadgetsdown", image = { image = "gadgetsdown.png", x = 262, y = 150 } },
    { name = "time_machine_pr_album", image = { image = "album.png", x = 205, y = 478 } },
    { name = "time_machine_pr_albumover", image = { image = "albumover.png", x = 205, y = 478 } },
    { name = "time_machine_pr_albumdown", image = { image = "albumdown.png", x = 205, y = 478 } },
    { name = "time_machine_pr_exit", image = { image = "exit.png", x = 50, y = 105 } },
    { name = "time_machine_pr_exitover", image = { image = "exitover.png", x = 50, y = 105 } },
    { name = "time_machine_pr_exitdown", image = { image = "exitdown.png", x = 50, y = 105 } },
  },
  scene_items_over_animations = {
    -- The gadget cabinet's lamp: still on its first frame until a gadget
    -- can be assembled.
    { name = "time_machine_pr_gadgets", type = "animation", animation_duration = 800 },
  },

  hud_items = {
    { name = "balloon_top", selectable = false, image = { image = "balloon_top.png" } },
    { name = "balloon_middle", selectable = false, image = { image = "balloon_middle.png" } },
    { name = "balloon_bottom", selectable = false, image = { image = "balloon_bottom.png" } },
    { name = "tutorial_cursor", selectable = false, image = { image = "tutorial_cursor.png" } },
  },
  hud_items_animations = {
    { name = "tutorial_cursor", type = "position", animation_duration = 800,
      { time = 0, y = 0 }, { time = 400, y = -8 }, { time = 800, y = 0 } },
  },

  sound = {
    music_periode = 3000,
    music = { "sounds/music/theme_b.ogg", "sounds/music/theme_a.ogg" },
    ambient = {
      { name = "machine_hum", looped = true, minimal_volume = 0.2, maximal_volume = 0.3,
        variants = { { sound_file = "sounds/hub/machine_hum.ogg" } } },
      -- A relay clicks each time the gauge's needle starts to swing.
      { name = "relay", timing_item = "time_machine_pr_gauge", minimal_volume = 0.3, maximal_volume = 0.45,
        variants = { { sound_file = "sounds/hub/relay.ogg" } } },
    },
  },
}
