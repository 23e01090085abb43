-- The note minigame of Marvenholt's apartment: the composer's music desk
-- and his glockenspiel. Its art comes from
-- tools/make_marvenholts_fifth_samples.py, its sounds from
-- tools/make_note_samples.cpp (whose reference melody plays
-- "correct_notes"); positions are top-left corners.
--   - seven bars, "c" to "b", each struck (key_*_down) and released
--     (key_*_up);
--   - the note symbols the played row puts on the staff, in a row from
--     x = 170 (centres) at 60 pixels apart: the row starts at the first and
--     steps as far as the second lies from it;
--   - the buttons: play the melody again, back to the time machine;
--   - the status line.

local function art(name, image, x, y)
  return { name = name, image = { image = image, x = x, y = y } }
end

-- The keys: name, the bar's top-left corner, the note symbol's.
local KEYS = {
  { "c", 115, 285, 158, 198 },
  { "d", 197, 292, 218, 190 },
  { "e", 279, 299, 278, 182 },
  { "f", 361, 306, 338, 174 },
  { "g", 443, 313, 398, 166 },
  { "a", 525, 320, 458, 158 },
  { "b", 607, 327, 518, 150 },
}

local scene_items = {
  { image = { image = "bg.png", x = 0, y = 0, blend = "opaque" } },
  art("status_frame", "status_frame.png", 150, 236),
}
local notes = {}
for _, key in ipairs(KEYS) do
  local name, x, y, note_x, note_y = key[1], key[2], key[3], key[4], key[5]
  table.insert(scene_items, art("key_" .. name .. "_up", "key_" .. name .. "_up.png", x, y))
  table.insert(scene_items, art("key_" .. name .. "_down", "key_" .. name .. "_down.png", x, y))
  table.insert(scene_items, art("note_" .. name, "note_" .. name .. ".png", note_x, note_y))
  table.insert(notes, { name = name, key_down = "key_" .. name .. "_down", key_up = "key_" .. name .. "_up",
                        note_image = "note_" .. name })
end

return {
  x = 0, y = 0, w = 800, h = 600,

  scene_items = scene_items,

  overlay_items = {
    art("marvenholts_fifth_pr_button01bg", "button_play_again.png", 110, 534),
    art("marvenholts_fifth_pr_button01bgdown", "button_play_again_down.png", 110, 534),
    art("marvenholts_fifth_pr_button02bg", "button_time_machine.png", 440, 534),
    art("marvenholts_fifth_pr_button02bgdown", "button_time_machine_down.png", 440, 534),
    { name = "sequence_status",
      text = { text = "", x = 150, y = 240, width = 500, height = 26, font_size = 18, color = { 1, 1, 1, 1 } } },
  },

  notes = notes,

  -- The opening of Marvenholt's fifth.
  configuration = {
    correct_notes = { "g", "g", "g", "e", "f", "f", "f", "d" },
  },
}
