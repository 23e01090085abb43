-- The FirstTV scene: the studio of the first television show, with its
-- camera on the left, the props shelf on the back wall, the props cabinet
-- on the right and nine places taped on the floor, numbered 1 to 9, where
-- the show's name NIGHTSHOW stands letter by letter. Its art comes from
-- tools/make_first_tv_samples.py, the HUD is the sample scenes'
-- (fixture/scene_hud.lua); positions are top-left corners.
--   - imp visit: six things from the future lie about (a smartphone, a
--     laptop, a drone, a VR headset, a game console, a smartwatch), and a
--     heat-sensor part;
--   - far visit: the microphone, the clapper, the earphones and the
--     film reel belong on the props shelf;
--   - clean and fix: the name has fallen off the floor; its nine letters lie
--     about the studio (four up on the wall, five on the floor in front),
--     each found into its slot and carried from there onto its place;
--   - the child hides in the props cabinet (the heat sensor sees it there,
--     its heart beats there, and three footprints lead the tracking device
--     to it); once it is found, the three numbered blueprints show where
--     the key lies and the keyhole appears; the key opens the cabinet.

local S = dofile("assets/scripts/scene_description.lua")

-- The props: where each lies, and its place on the shelf.
local MISPLACED = {
  S.misplaced("firsttv_microphone", { x = 60, y = 500 }, { x = 165, y = 253, width = 65, height = 49 }),
  S.misplaced("firsttv_clapperboard", { x = 250, y = 505 }, { x = 290, y = 253, width = 56, height = 49 }),
  S.misplaced("firsttv_headphones", { x = 440, y = 500 }, { x = 400, y = 253, width = 65, height = 49 }),
  S.misplaced("firsttv_film_reel", { x = 620, y = 505 }, { x = 530, y = 253, width = 59, height = 49 }),
}

-- The child hides in the props cabinet, which the key opens anywhere on
-- its doors.
local CHILD = {
  x = 709, y = 236, heart = { x = 729, y = 270 },
  tracks = { { 760, 452 }, { 764, 404 }, { 760, 350 } },
  screen_specific = {
    rescue_key = "rescue_key",
    rescue_key_hud = "rescue_key_hud",
    blueprint_scene = { "blueprint_1", "blueprint_2", "blueprint_3" },
    keyhole = "keyhole",
    hideout_target_rectangle = { x = 672, y = 108, width = 114, height = 228 },
  },
}

-- The show's name: letter i stands in place i. Both H read one text.
local WORD = { "n", "i", "g", "h", "t", "s", "h", "o", "w" }
local LETTERS = 9
-- The places on the floor: the letter tile of place k lies at
-- (PLACE_X + PLACE_STEP * k, PLACE_Y), inside its taped frame.
local PLACE_X, PLACE_Y, PLACE_STEP = 44, 366, 80
-- Where each letter lies in the studio: up on the wall or on the floor in
-- front of the places.
local STUDIO = {
  { 30, 488 }, { 565, 100 }, { 190, 488 }, { 140, 100 }, { 350, 488 },
  { 455, 100 }, { 510, 488 }, { 345, 100 }, { 670, 488 },
}

-- The letters: each in the studio, at the cursor, its HUD silhouette, and
-- lying in each of the nine places; and the keys that name them.
local letter_items, letter_hud = {}, {}
local clean_and_fix = {}
for i = 0, LETTERS - 1 do
  local image = string.format("letter_%d.png", i)
  local studio = string.format("letter_studio_%d", i)
  table.insert(letter_items, S.art(studio, image, STUDIO[i + 1][1], STUDIO[i + 1][2]))
  table.insert(letter_hud, S.art(studio .. "_silhouette", string.format("letter_%d_silhouette.png", i), 24, 32))
  table.insert(letter_hud, S.art(string.format("letter_hud_%d", i), image, 0, 0))
  clean_and_fix[WORD[i + 1] .. "_description"] = "firsttv_letter_" .. WORD[i + 1]
  clean_and_fix[string.format("letter_studio_%d", i)] = studio
  clean_and_fix[string.format("letter_hud_%d", i)] = string.format("letter_hud_%d", i)
end
for place = 0, LETTERS - 1 do
  for i = 0, LETTERS - 1 do
    local name = string.format("letter_%d_in_place_%d", i, place)
    table.insert(letter_items, S.art(name, string.format("letter_%d.png", i), PLACE_X + PLACE_STEP * place, PLACE_Y))
    clean_and_fix[string.format("n%d_ground_%d", place, i)] = name
  end
end

local scene_items = S.items(
  { { image = { image = "bg.png" } } },
  S.child_items(CHILD),
  S.misplaced_items(MISPLACED),
  {
    -- The improper items and the gadget part.
    S.art("imp_firsttv_smartphone", "imp_firsttv_smartphone.png", 40, 490),
    S.art("imp_firsttv_laptop", "imp_firsttv_laptop.png", 200, 494),
    S.art("imp_firsttv_drone", "imp_firsttv_drone.png", 360, 500),
    S.art("imp_firsttv_vr_headset", "imp_firsttv_vr_headset.png", 520, 494),
    S.art("imp_firsttv_game_console", "imp_firsttv_game_console.png", 660, 494),
    S.art("imp_firsttv_smartwatch", "imp_firsttv_smartwatch.png", 190, 178),
    S.art("heat_sensor_part", "gadget_part.png", 420, 110),

    -- The rescue: the blueprints, the key and the cabinet's keyhole.
    S.art("blueprint_1", "blueprint_1.png", 170, 176),
    S.art("blueprint_2", "blueprint_2.png", 330, 176),
    S.art("blueprint_3", "blueprint_3.png", 490, 176),
    S.art("rescue_key", "key.png", 112, 556),
    S.art("keyhole", "keyhole.png", 706, 150),
  },
  letter_items)

local hud_items = S.items(letter_hud, {
  -- Drawn at the cursor while carried.
  S.art("rescue_key_hud", "key_hud.png", 0, 0),
})

return S.scene{
  screen_name = "first_tv",
  screen_directory = "first_tv/",

  scene_items = scene_items,
  hud_items = hud_items,

  sound = {
    music_periode = 2000,
    music = { "sounds/music/theme_a.ogg" },
    caf_sounds = {
      letter_take = { "sounds/take_a.ogg" },
      letter_apply = { "sounds/put.ogg" },
    },
    kid_sounds = {
      blueprint_take = { "sounds/success.ogg" },
      key_take = { "sounds/take_b.ogg" },
      key_apply = { "sounds/chime.ogg" },
    },
  },

  improper = { "imp_firsttv_smartphone", "imp_firsttv_laptop", "imp_firsttv_drone", "imp_firsttv_vr_headset",
               "imp_firsttv_game_console", "imp_firsttv_smartwatch" },
  -- The gadget list names the part by the scene it lies in.
  gadget_part = "heat_sensor_part",
  misplaced = MISPLACED,

  clean_and_fix = clean_and_fix,

  child = CHILD,
}
