-- The gadget assembly, opened from the time machine's gadget cabinet. Its
-- art comes from tools/make_gadgets_samples.py, which draws a card and a
-- piece of the gadget's picture for every part of gadget_info.lua; image
-- positions are top-left corners.
--
-- The parts are read from gadget_info.lua itself, so that the assembly and
-- the list of parts are always the same: a gadget's n-th part is the n-th
-- piece of its picture (PIECES) and lies in the n-th row of the side bar.
--   - the assembly area (22, 131)-(419, 496) with each gadget's background,
--     and its picture of 300 x 300 at PICTURE;
--   - the side bar: rows 87 pixels apart from y 60, the cards (104 x 76)
--     centred on x 485 and on the middle of their row;
--   - the buttons: previous and next gadget under the area, up and down
--     above and below the side bar, back at the bottom right;
--   - the completed shadows over the assembled parts.

local GADGETS = {
  { list = "heart_beat", key = "hb", background = "gadgets_pr_bgheartbeat" },
  { list = "heat_sensor", key = "hs", background = "gadgets_pr_bgheatsensor" },
  { list = "tracking_device", key = "td", background = "gadgets_pr_bgtracingdevice" },
}
local AREA = { x = 22, y = 131 }
local PICTURE = { x = 70, y = 153 }
local PIECES = {
  { 0, 0 }, { 150, 0 }, { 0, 100 }, { 100, 100 }, { 200, 100 }, { 0, 200 }, { 150, 200 },
}
local CARD = { w = 104, h = 76 }
-- The middle of the bar's first row: its top, 60, and half its height.
local BAR = { x = 485, y = 60, pitch = 87, half = 43 }

local function art(name, image, x, y)
  return { name = name, image = { image = image, x = x, y = y } }
end

local parts_of = dofile("assets/minigames/gadgets/gadget_info.lua")

local scene_items = {
  { image = { image = "bg.png", x = 0, y = 0, blend = "opaque" } },
  { name = "instructions",
    text = { text = "gadgets_instructions", x = 588, y = 143, width = 184, height = 225, font_size = 15 } },
}
for _, gadget in ipairs(GADGETS) do
  table.insert(scene_items, art(gadget.background, gadget.list .. "_bg.png", AREA.x, AREA.y))
  table.insert(scene_items, art("gadget_" .. gadget.list, gadget.list .. "_caption.png", 22, 80))
  for row, part in ipairs(parts_of[gadget.list]) do
    local base = part.assembly_base_name
    local piece = PIECES[row]
    table.insert(scene_items, art("gadgets_pr_" .. base .. "big", base .. "_big.png",
                                  PICTURE.x + piece[1], PICTURE.y + piece[2]))
    local middle = BAR.y + (row - 1) * BAR.pitch + BAR.half
    table.insert(scene_items, art("gadgets_pr_" .. base .. "small", base .. "_small.png",
                                  BAR.x - CARD.w / 2, middle - CARD.h / 2))
  end
  table.insert(scene_items, art("gadgets_pr_" .. gadget.key .. "shadowcompleted", gadget.list .. "_completed.png",
                                AREA.x, AREA.y))
end

-- A button's three looks: released, pressed, under the pointer.
local function button(name, image, x, y, items)
  table.insert(items, art(name .. "na", image .. ".png", x, y))
  table.insert(items, art(name .. "click", image .. "_click.png", x, y))
  table.insert(items, art(name .. "mo", image .. "_over.png", x, y))
end
local overlay_items = {}
button("gadgets_pr_previous", "previous", 22, 510, overlay_items)
button("gadgets_pr_next", "next", 239, 510, overlay_items)
button("gadgets_pr_up", "up", 425, 18, overlay_items)
button("gadgets_pr_down", "down", 425, 504, overlay_items)
button("gadgets_pr_back", "back", 620, 540, overlay_items)

return {
  name = "gadgets_screen", x = 0, y = 0, w = 800, h = 600,

  scene_items = scene_items,
  overlay_items = overlay_items,

  sound = {
    music_periode = 3000,
    music = { "sounds/music/theme_a.ogg" },
  },
}
