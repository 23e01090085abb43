-- Where the main menu will be. Until the game's menus exist, the main-loop
-- script opens this sample screen, built from the game core alone: the
-- sample room (fixture/description.lua) with its animations, music and
-- ambient sounds, item buttons and a talking clock. "talk" makes the clock
-- greet the player, "help" opens a requester, "widgets" and "games" the
-- engine's sample dialogs (its widgets, the cross-sell page), "options" the
-- game's options dialog, "quit" (or
-- Escape) ends the game; a click on a
-- thing in the room makes the clock remark on it.
local room = ReadFile("fixture/description.lua")

MakeDialog{ SampleScreen{
  name = "sample_screen", x = 0, y = 0, w = 800, h = 600,

  item_tables = { "scene_items", "control_items" },
  scene_items_directory = room.screen_directory,
  scene_items = room.scene_items,
  scene_items_animations = room.scene_items_animations,

  control_items_directory = "controls/",
  control_items = {
    { name = "talk", image = { image = "talk.png", x = 440, y = 40 } },
    { name = "talkdown", image = { image = "talkdown.png", x = 440, y = 40 } },
    { name = "talkover", image = { image = "talkover.png", x = 440, y = 40 } },
    { name = "options", image = { image = "options.png", x = 424, y = 548 } },
    { name = "optionsdown", image = { image = "optionsdown.png", x = 424, y = 548 } },
    { name = "optionsover", image = { image = "optionsover.png", x = 424, y = 548 } },
    { name = "games", image = { image = "games.png", x = 484, y = 548 } },
    { name = "gamesdown", image = { image = "gamesdown.png", x = 484, y = 548 } },
    { name = "gamesover", image = { image = "gamesover.png", x = 484, y = 548 } },
    { name = "widgets", image = { image = "widgets.png", x = 544, y = 548 } },
    { name = "widgetsdown", image = { image = "widgetsdown.png", x = 544, y = 548 } },
    { name = "widgetsover", image = { image = "widgetsover.png", x = 544, y = 548 } },
    { name = "help", image = { image = "help.png", x = 604, y = 548 } },
    { name = "helpdown", image = { image = "helpdown.png", x = 604, y = 548 } },
    { name = "helpover", image = { image = "helpover.png", x = 604, y = 548 } },
    { name = "quit", image = { image = "quit.png", x = 664, y = 552 } },
    { name = "quitdown", image = { image = "quitdown.png", x = 664, y = 552 } },
    { name = "quitover", image = { image = "quitover.png", x = 664, y = 552 } },
    { name = "quit_label", selectable = false,
      text = { text = "sample_quit", x = 664, y = 552, width = 120, height = 38, font_size = 18 } },
  },
  control_items_animations = {
    -- The talk button pulses gently, asking to be pressed.
    { name = "talk", type = "scale", animation_duration = 1200,
      { time = 0, x = 1, y = 1 }, { time = 600, x = 1.08, y = 1.08 }, { time = 1200, x = 1, y = 1 } },
  },

  sound = {
    music_periode = 3000,
    music = { "sounds/music/theme_a.ogg", "sounds/music/theme_b.ogg" },
    ambient = {
      { name = "wind", looped = true, minimal_volume = 0.2, maximal_volume = 0.35,
        variants = { { sound_file = "sounds/ambient/wind_loop.ogg" } } },
      { name = "birds", minimal_period = 2500, maximal_period = 6000,
        variants = {
          { probability = 2, sound_file = "sounds/ambient/bird_a.ogg" },
          { probability = 2, sound_file = "sounds/ambient/bird_b.ogg" },
          { probability = 1 },
        } },
    },
  },

  balloon = {
    top = "controls/balloon_top.png", middle = "controls/balloon_middle.png",
    bottom = "controls/balloon_bottom.png",
    font = "fonts/arial.mvec", font_size = 16, width = 216, display = 3000, fade = 700,
    color = { 0.1, 0.1, 0.25, 1 },
  },
  -- The clock's face speaks.
  speaker = { x = 392, y = 104 },
  greeting = "sample_greeting",
  remark_prefix = "sample_remark_",
  help_title = "sample_help_title",
  help_text = "sample_help_text",
  -- The engine's sample dialogs: one of every widget, and the cross-sell
  -- page.
  dialogs = {
    { button = "widgets", script = "scripts/widgets_dialog.lua", body = "A body with ]] inside", title = "Widgets" },
    { button = "games", script = "scripts/xsell_page.lua", title = "Games" },
    -- The game's options, as the main menu will open them.
    { button = "options", script = "scripts/options.lua" },
  },
} }
