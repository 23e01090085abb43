-- The scene selection, opened by the time-machine hub as the dialog
-- "time_scan". The art comes from tools/make_time_scan_samples.py; image
-- positions are top-left corners.
--
-- "visits" lists the scans in the order they are played, each an array of
-- visits { name = scene, visit = "imp" | "far" | "cafkid", position }; a
-- scene's visits come in that order over the scans. They follow one rule:
-- the scenes of time_scan/scenes.lua in groups of seven, in its order but
-- with first_computer last (the game counts as complete once that scene is
-- done), each group played as three scans: its imp visits, its far visits,
-- its cafkid visits. Each scene has its thumbnail,
-- "scene_select_pr_thumbsceneNN" with NN its number in scenes.lua. The
-- fixture scene of the tests is in no scan.

-- Where the visits of a group stand on the map, by the scene's place in
-- its group; each kind of visit turns the places round, so that a scene's
-- dot moves from scan to scan. A hovered location's title (up to 200 px
-- wide and 35 px high, centred 49 px below it) stays inside the map's clip
-- (79, 41)-(720, 554) and clear of the other locations wherever they float
-- (20 px around their places): three rows, each 160 px below the one above,
-- the places of a row 190 px apart.
local PLACES = {
  { x = 210, y = 110 }, { x = 400, y = 113 }, { x = 590, y = 108 }, { x = 310, y = 272 },
  { x = 500, y = 272 }, { x = 230, y = 432 }, { x = 450, y = 434 },
}
local GROUP_SIZE = 7
local KINDS = { "imp", "far", "cafkid" }

local function play_order()
  local order = {}
  local last
  for _, scene in ipairs(dofile("assets/time_scan/scenes.lua")) do
    if scene.name == "first_computer" then
      last = scene
    elseif scene.name ~= "fixture_scene" then
      table.insert(order, scene)
    end
  end
  if last then table.insert(order, last) end
  return order
end

local function scans()
  local order = play_order()
  local visits = {}
  for first = 1, table.getn(order), GROUP_SIZE do
    for kind_index, kind in ipairs(KINDS) do
      local scan = {}
      for place = 0, GROUP_SIZE - 1 do
        local scene = order[first + place]
        if scene then
          local slot = place + 3 * (kind_index - 1)
          while slot >= GROUP_SIZE do slot = slot - GROUP_SIZE end
          local at = PLACES[slot + 1]
          table.insert(scan, { name = scene.name, visit = kind, position = { x = at.x, y = at.y } })
        end
      end
      if table.getn(scan) > 0 then table.insert(visits, scan) end
    end
  end
  return visits
end

-- The thumbnails of the scenes in the scans.
local function thumbnails(items)
  for _, scene in ipairs(play_order()) do
    local name = string.format("scene_select_pr_thumbscene%02d", scene.index)
    table.insert(items, { name = name, image = { image = string.format("thumb_scene%02d.png", scene.index) } })
  end
  return items
end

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

  scene_items = thumbnails{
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
  },

  sound = {
    music_periode = 3000,
    music = { "sounds/music/theme_b.ogg" },
  },

  visits = scans(),
} }
