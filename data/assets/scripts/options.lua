-- The options dialog, opened over a screen by the game (display_options) as
-- the dialog "options". Its controls lie inside an OptionsWindow, which
-- finds them by name and ties them to the current profile's settings:
--   check_fullscreen, check_mute             toggle buttons
--   slider_music, slider_sfx, slider_voice   volume sliders
-- Every change applies at once; "close" (or Enter) closes the dialog, and
-- the settings are written when it goes. The pictures come from
-- tools/make_options_samples.py, the texts from strings.xml.

local WIDTH, HEIGHT = 440, 356
local FONT = "fonts/arial.mvec"
local WHITE = { 1, 1, 1, 1 }
local PALE = { 0.85, 0.93, 0.92, 1 }
local LEFT = 40

local function Caption(label, y, h)
  return Text{ name = label, x = LEFT, y = y, w = 200, h = h, label = label,
               font = { FONT, 18, PALE }, flags = kVAlignCenter }
end

local function Check(name, label, y)
  return Group{
    Caption(label, y, 40),
    Button{ name = name, type = kToggle, x = WIDTH - LEFT - 36, y = y + 2, sound = "sounds/click.ogg",
            graphics = { "options/check_off.png", "options/check_on.png",
                         "options/check_off_over.png", "options/check_on_over.png" } },
  }
end

local function Volume(name, label, y)
  return Group{
    Caption(label, y, 36),
    Slider{ name = name, x = 170, y = y + 3, w = WIDTH - LEFT - 170, h = 30, yoffset = 0,
            railtop = "options/rail_top.png", railmid = "options/rail_mid.png",
            railbot = "options/rail_bot.png",
            sliderimage = "options/thumb.png", sliderrollimage = "options/thumb_over.png" },
  }
end

MakeDialog{ OptionsWindow{
  name = "options_window", x = 0, y = 0, w = WIDTH, h = HEIGHT,
  Bitmap{ name = "panel", x = 0, y = 0, image = "options/panel.png", alpha = true },
  Text{ name = "title", x = 20, y = 6, w = WIDTH - 40, h = 38, label = "options_title",
        font = { FONT, 22, WHITE }, flags = kHAlignCenter + kVAlignCenter },

  Check("check_fullscreen", "options_fullscreen", 60),
  Check("check_mute", "options_mute", 108),
  Volume("slider_music", "options_music", 164),
  Volume("slider_sfx", "options_effects", 208),
  Volume("slider_voice", "options_voices", 252),

  Button{ name = "close", close = true, default = true, x = (WIDTH - 160) / 2, y = HEIGHT - 62,
          sound = "sounds/click.ogg",
          graphics = { "options/button.png", "options/button_down.png", "options/button_over.png" },
    Text{ name = "label", x = 0, y = 0, w = 160, h = 44, label = "options_close",
          font = { FONT, 20, WHITE }, flags = kHAlignCenter + kVAlignCenter },
  },
} }
DoFitToChildren()
