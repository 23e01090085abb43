-- The intro menu's description (show_intro_menu.lua makes the menu of
-- it). The logo flies in over the turning vortex; once it is in place the
-- lamps and sparks blink and the buttons work: PLAY (the green pill), NEW
-- GAME (the blue banner), OPTIONS (the violet ellipse), EXIT (the red
-- octagon) and PROFILES (the brass panel at the bottom, which also greets
-- the current profile). Art from tools/make_intro_samples.py;
-- positions are top-left corners on the 800 x 600 screen.
--
-- Layers: 2 is drawn first, then the vortex and the glints turned by their
-- helper animations (layer 4, never drawn as items), then layer 1.

local function Button(set, file, x, y)
  return {
    { name = set, image = { image = file .. ".png", x = x, y = y } },
    { name = set .. "over", image = { image = file .. "over.png", x = x, y = y } },
    { name = set .. "down", image = { image = file .. "down.png", x = x, y = y } },
  }
end

local items = {
  { name = "intro_menu_pr_background", selectable = false, visibility_layers = 2,
    image = { image = "background.png" } },
  { name = "intro_menu_pr_vortex", selectable = false, visibility_layers = 4,
    image = { image = "vortex.png", x = 200, y = 100 } },
  { name = "intro_menu_pr_effect", selectable = false, visibility_layers = 4,
    image = { image = "effect.png", x = 250, y = 150 } },
  { name = "intro_menu_pr_lightinupperbulb", selectable = false, image = { image = "lightinupperbulb.png", x = 340, y = 0 } },
  { name = "intro_menu_pr_logo", selectable = false, image = { image = "logo.png", x = 190, y = 40 } },
  { name = "intro_menu_pr_blesk1", selectable = false, image = { image = "blesk1.png", x = 150, y = 130, blend = "add" } },
  { name = "intro_menu_pr_blesk2", selectable = false, image = { image = "blesk2.png", x = 600, y = 150, blend = "add" } },
  { name = "intro_menu_pr_lightspodni", selectable = false, image = { image = "lightspodni.png", x = 200, y = 474 } },
}
for _, button in ipairs({
  Button("buttonplay", "buttonplay", 290, 180),
  Button("buttonnewgame", "buttonnewgame", 280, 264),
  Button("buttonoptions", "buttonoptions", 300, 334),
  Button("buttonexit", "buttonexit", 340, 404),
  Button("intro_menu_pr_paneldolni", "paneldolni", 170, 500),
}) do
  for _, item in ipairs(button) do
    table.insert(items, item)
  end
end
table.insert(items, { name = "welcome_text", selectable = false,
  text = { text = "", x = 200, y = 506, width = 400, height = 24, font_size = 16, color = { 1, 1, 1, 1 } } })

return {
  name = "intro_menu", x = 0, y = 0, w = 800, h = 600,
  theme_music = "sounds/music/theme_a.ogg",

  scene_items = items,
  scene_items_animations = {
    -- The opening: the logo falls in, overshoots a little and settles; it
    -- lasts 47 tenths of a second, and the menu wakes when it is through.
    { name = "intro_menu_pr_logo", type = "position", animation_duration = 4700, one_shot = true,
      { time = 0, x = 0, y = -200 }, { time = 2000, x = 0, y = -200 }, { time = 3300, x = 0, y = 12 },
      { time = 3700, x = 0, y = 0 }, { time = 4700, x = 0, y = 0 } },
    -- Turns, in whole turns.
    { name = "intro_menu_pr_vortex", type = "helper", animation_duration = 12000,
      { time = 0, x = 0 }, { time = 12000, x = 1 } },
    { name = "intro_menu_pr_effect", type = "helper", animation_duration = 7000,
      { time = 0, x = 0 }, { time = 7000, x = -1 } },
    -- Blinks, which the menu starts once it is active.
    { name = "intro_menu_pr_lightspodni", type = "helper", animation_duration = 1000,
      { time = 0, x = 0.35 }, { time = 500, x = 1 }, { time = 1000, x = 0.35 } },
    { name = "intro_menu_pr_lightinupperbulb", type = "helper", animation_duration = 1600,
      { time = 0, x = 0.5 }, { time = 800, x = 1 }, { time = 1600, x = 0.5 } },
    -- Each spark flashes once a loop, where the menu plays its crackle.
    { name = "intro_menu_pr_blesk1", type = "helper", animation_duration = 1400, paused = true,
      { time = 0, x = 0 }, { time = 250, x = 0 }, { time = 310, x = 1 }, { time = 500, x = 0 },
      { time = 1400, x = 0 } },
    { name = "intro_menu_pr_blesk2", type = "helper", animation_duration = 1700, paused = true,
      { time = 0, x = 0 }, { time = 560, x = 0 }, { time = 630, x = 1 }, { time = 850, x = 0 },
      { time = 1700, x = 0 } },
  },

  -- The theme takes the music's place at the first frame.
  sound = {
    music_periode = 3000,
    music = { "sounds/music/theme_a.ogg" },
    ambient = {
      { name = "hum", looped = true, minimal_volume = 0.15, maximal_volume = 0.25,
        variants = { { sound_file = "sounds/hum_loop.ogg" } } },
    },
  },
}
