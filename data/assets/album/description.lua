-- The album: a leather-bound page of 21 frames, one per scene of
-- time_scan/scenes.lua in its order (the test fixture has none), seven to
-- a row. Each frame holds the scene's rescued child, and over it the
-- child's silhouette, which the album shows until the child is rescued
-- (and fades away when it just was). Below the page the one button, with
-- its two captions. Art from tools/make_album_samples.py; positions are
-- top-left corners on the 800 x 600 screen, the same grid as the art's.

local COLUMNS = 7
local LEFT, TOP = 29, 68
local STEP_X, STEP_Y = 106, 152

-- The portraits share one picture, in the grid's order: the children in
-- its rows 0 to 2, their silhouettes in rows 3 to 5.
local PORTRAIT_W, PORTRAIT_H = 100, 150

local function Art(name, image, x, y)
  return { name = name, selectable = false, image = { image = image, x = x, y = y } }
end

local function Portrait(name, column, row, x, y)
  return { name = name, selectable = false, image = { image = "portraits.png", x = x, y = y,
    source_rectangle = { x = column * PORTRAIT_W, y = row * PORTRAIT_H, width = PORTRAIT_W, height = PORTRAIT_H } } }
end

-- Per scene the picture first, then the silhouette drawn over it.
local function scene_items(items)
  local column, row = 0, 0
  for _, scene in ipairs(dofile("assets/time_scan/scenes.lua")) do
    if scene.name ~= "fixture_scene" then
      local x = LEFT + column * STEP_X
      local y = TOP + row * STEP_Y
      local set = "album_pr_scene" .. string.format("%02d", scene.index)
      table.insert(items, Portrait(set .. "_picture", column, row, x, y))
      table.insert(items, Portrait(set .. "_silhouette", column, row + 3, x, y))
      column = column + 1
      if column == COLUMNS then
        column, row = 0, row + 1
      end
    end
  end
  return items
end

return {
  name = "album_screen", x = 0, y = 0, w = 800, h = 600,

  scene_items = scene_items{
    { name = "album_pr_background", selectable = false, image = { image = "background.png", x = 0, y = 0, blend = "opaque" } },
  },

  scene_items_overlay = {
    { name = "album_pr_backna", image = { image = "back.png", x = 610, y = 545 } },
    { name = "album_pr_backclick", image = { image = "back_click.png", x = 610, y = 545 } },
    { name = "album_pr_backmo", image = { image = "back_over.png", x = 610, y = 545 } },
    Art("back_button_text", "back_caption.png", 610, 545),
    Art("continue_button_text", "continue_caption.png", 610, 545),
  },

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_b.ogg" },
  },
}
