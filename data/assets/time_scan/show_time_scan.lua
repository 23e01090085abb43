-- The scene selection, opened by the time-machine hub as the dialog
-- "time_scan". The art comes from tools/make_time_scan_samples.py; image
-- positions are top-left corners.
--
-- "visits" lists the scans in the order they are played, each an array of
-- visits { name = scene, visit = "imp" | "far" | "cafkid", position }; a
-- scene's visits come in that order over the scans. A new scene adds its
-- three visits to the scans and its thumbnail, "scene_select_pr_thumbsceneNN"
-- with NN its index in time_scan/scenes.lua.

local function Art(name, image, x, y)
  return { name = name, image = { image = image, x = x or 0, y = y or 0 } }
end

-- The back button's word, over each of its three looks.
local function Back(name, image)
  local item = Art(name, image, 676, 562)
  item.text = { text = "time_scan_back", x = 700, y = 562, width = 80, height = 36, font_size = 16, align = 5 }
  return item
end

MakeDialog{ TimeScan{
  name = "time_scan_screen", x = 0, y = 0, w = 800, h = 600,

  scene_items = {
    { name = "map", image = { image = "background.png", x = 0, y = 0, blend = "opaque" } },
    { name = "progress_text",
      text = { text = "time_scan_progress", x = 250, y = 565, width = 300, height = 30, font_size = 16, align = 5 } },
    Back("scene_select_pr_buttonbackna", "back.png"),
    Back("scene_select_pr_buttonbackclick", "back_click.png"),
    Back("scene_select_pr_buttonbackmo", "back_over.png"),

    -- Drawn by the screen for each visit, not in place.
    Art("scene_select_pr_dot", "dot.png"),
    Art("scene_select_pr_iconimp", "icon_imp.png"),
    Art("scene_select_pr_iconimpfinished", "icon_imp_finished.png"),
    Art("scene_select_pr_iconfar", "icon_far.png"),
    Art("scene_select_pr_iconfarfinished", "icon_far_finished.png"),
    Art("scene_select_pr_iconcaf", "icon_caf.png"),
    Art("scene_select_pr_iconcaffinished", "icon_caf_finished.png"),
    Art("scene_select_pr_iconshadowstandalone", "icon_shadow.png"),
    Art("scene_select_pr_thumbsceneshadowstandalone", "thumb_shadow.png"),
    Art("scene_select_pr_thumbscene00", "thumb_scene00.png"),
    Art("scene_select_pr_thumbscene21", "thumb_scene21.png"),
  },

  sound = {
    music_periode = 3000,
    music = { "sounds/music/theme_b.ogg" },
  },

  visits = {
    { { name = "fixture_scene", visit = "imp", position = { x = 260, y = 210 } },
      { name = "velkors", visit = "imp", position = { x = 540, y = 170 } } },
    { { name = "fixture_scene", visit = "far", position = { x = 470, y = 300 } },
      { name = "velkors", visit = "far", position = { x = 210, y = 330 } } },
    { { name = "fixture_scene", visit = "cafkid", position = { x = 320, y = 420 } },
      { name = "velkors", visit = "cafkid", position = { x = 580, y = 440 } } },
  },
} }
