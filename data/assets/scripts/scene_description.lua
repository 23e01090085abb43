-- What every scene's description repeats, written once. A scene's
-- description.lua takes it with
--
--   local S = dofile("assets/scripts/scene_description.lua")
--
-- and returns S.scene{ ... }: its own items and its clean-and-fix task,
-- with the pieces below, and S.scene adds the rest. Positions are top-left
-- corners on the 800 x 600 scene.

local S = {}

-- Joins item arrays into one, in order (later items lie over earlier ones).
function S.items(...)
  local all = {}
  for _, list in ipairs(arg) do
    for _, item in ipairs(list) do table.insert(all, item) end
  end
  return all
end

-- One picture at a place, as a scene or HUD item.
function S.art(name, image, x, y)
  return { name = name, image = { image = image, x = x, y = y } }
end

-- A flip-book: one set of `count` pictures at one place, the i-th (the
-- pattern with i for its %d) in slot i - 1. An animation entry of type
-- "animation" named after the set turns its pages.
function S.flip_book(name, pattern, count, x, y)
  local items = {}
  for i = 1, count do
    table.insert(items, { name = name, index = i - 1, image = { image = string.format(pattern, i), x = x, y = y } })
  end
  return items
end

-- A misplaced item of the far visit: it lies at `at`, and belongs in the
-- rectangle `place` ({ x, y, width, height }), where its picture shows once
-- it is back. Its pictures are "<name>.png" and "<name>_silhouette.png".
function S.misplaced(name, at, place)
  return { name = name, at = at, place = place }
end

-- The scene items of the misplaced items: each where it belongs (shown
-- once it is back there), then each where it lies.
function S.misplaced_items(misplaced)
  local items = {}
  for _, m in ipairs(misplaced) do
    table.insert(items, S.art(m.name .. "_correct", m.name .. ".png", m.place.x, m.place.y))
  end
  for _, m in ipairs(misplaced) do
    table.insert(items, S.art(m.name, m.name .. ".png", m.at.x, m.at.y))
  end
  return items
end

-- The child's scene items: seen only through the heat sensor ("kid_thermal"),
-- as the tracking device's hideout ("kid_hideout"), rescued ("kid_rescued"),
-- and its footprints ("track_1", ...), from the scene's pictures
-- child_heat.png, child_hideout.png, child.png and track.png.
--   child = { x, y, heart = { x, y }, tracks = { { x, y }, ... },
--             rescue_item, rescue_item_hud, target = { x, y, width, height } }
-- or, for a scene whose own steps free the child, screen_specific (the
-- keys those steps read) in place of the rescue item and its target.
function S.child_items(child)
  local items = {
    { name = "kid_thermal", visibility_layers = 4, image = { image = "child_heat.png", x = child.x, y = child.y + 8 } },
    S.art("kid_hideout", "child_hideout.png", child.x, child.y),
    S.art("kid_rescued", "child.png", child.x, child.y),
  }
  for i, track in ipairs(child.tracks) do
    table.insert(items, S.art("track_" .. i, "track.png", track[1], track[2]))
  end
  return items
end

-- The improper items of the imp visit, by their scene sets.
function S.improper(names)
  local list = {}
  for _, name in ipairs(names) do table.insert(list, { item_set = name }) end
  return list
end

local function hidden_items(misplaced)
  local list = {}
  for _, m in ipairs(misplaced) do
    table.insert(list, { description = "hi_" .. m.name, correct_rectangle = m.place,
                         misplaced_set = m.name, siluete_set = m.name .. "_silhouette",
                         thumbnail_set = m.name .. "_thumbnail", correct_set = m.name .. "_correct" })
  end
  return list
end

-- The HUD's pictures of the misplaced items: the silhouette and the
-- thumbnail of the pick-up capsule.
local function misplaced_hud(misplaced)
  local items = {}
  for _, m in ipairs(misplaced) do
    table.insert(items, S.art(m.name .. "_silhouette", m.name .. "_silhouette.png", 24, 36))
    table.insert(items, S.art(m.name .. "_thumbnail", m.name .. ".png", 24, 36))
  end
  return items
end

-- The child rescue: found by the heat sensor, the heart beat or the tracks,
-- then freed by the scene's rescue item put on the target (the generic
-- rescue), or by the scene's own steps, which read the keys of
-- child.screen_specific instead. A scene whose own step comes before the
-- generic rescue gives both: its keys in child.screen_specific, and the
-- rescue item, whose keys join them.
local function child_rescue(child)
  local tracks = {}
  for i in ipairs(child.tracks) do table.insert(tracks, "track_" .. i) end
  local screen_specific = child.screen_specific or {}
  if child.rescue_item then
    screen_specific.rescue_item_set = child.rescue_item
    screen_specific.rescue_item_hud_set = child.rescue_item_hud
    screen_specific.rescue_item_target_rectangle = child.target
  end
  return {
    child_thermal_set = "kid_thermal",
    child_tracked_hideout_set = "kid_hideout",
    child_heart_position = child.heart,
    tracks = tracks,
    rescued_child_set = "kid_rescued",
    screen_specific = screen_specific,
  }
end

-- The sounds of the generic rescue's item.
local RESCUE_ITEM_SOUNDS = {
  rescue_item_take = { "sounds/take_b.ogg" },
  rescue_item_apply = { "sounds/chime.ogg" },
}

-- The scene's "kid_sounds": its own, and where its child is freed with a
-- rescue item, the item's sounds besides (unless it names them itself).
local function kid_sounds(d)
  if not d.sound.kid_sounds then return RESCUE_ITEM_SOUNDS end
  if d.child and d.child.rescue_item then
    for name, files in pairs(RESCUE_ITEM_SOUNDS) do
      if d.sound.kid_sounds[name] == nil then d.sound.kid_sounds[name] = files end
    end
  end
  return d.sound.kid_sounds
end

local shared_hud = dofile("assets/fixture/scene_hud.lua")

-- The whole description. Besides the screen's own keys (screen_name,
-- screen_directory, scene_items, scene_items_animations, hud_items, sound,
-- clean_and_fix, ...) it takes:
--   improper    the improper items' scene sets;
--   gadget_part the scene set of the gadget part (named after the scene);
--   misplaced   the S.misplaced items (their scene items come from
--               S.misplaced_items, placed by the scene);
--   child       as S.child_items takes it.
-- and adds the shared HUD, the far visit's items and their HUD pictures,
-- the child rescue and the sounds every scene plays.
function S.scene(d)
  d.x, d.y, d.w, d.h = 0, 0, 800, 600
  d.common_hud_directory = "fixture/"
  d.common_hud_items = shared_hud.items
  d.common_hud_items_animations = shared_hud.animations
  d.improper_items = S.improper(d.improper)
  d.gadget_parts = { { item_set = d.gadget_part, name = d.screen_name } }
  d.hidden_items = hidden_items(d.misplaced)
  d.hud_items = S.items(d.hud_items or {}, misplaced_hud(d.misplaced))
  d.child_rescue = d.child_rescue or child_rescue(d.child)
  d.sound.kid_sounds = kid_sounds(d)
  d.heart_beat_gadget_sound = d.heart_beat_gadget_sound or "sounds/thud.ogg"
  d.improper, d.gadget_part, d.misplaced, d.child = nil, nil, nil, nil
  return d
end

return S
