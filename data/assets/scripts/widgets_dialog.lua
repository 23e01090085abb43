-- The sample dialog: one of every engine widget on a panel. The main
-- screen's "widgets" panel opens it with a body and a title (they arrive as
-- gDialogTable.body and gDialogTable.title), which text windows show.
--
--   the title and the body              text windows
--   the name and code fields            input fields (the code is a
--                                       password); Tab goes from one to
--                                       the other
--   the picture and a turned arrow      image windows
--   the round button                    a push button whose click mask
--                                       leaves out its dark corners
--   the lamp                            a toggle button: shows or hides
--                                       the picture
--   red, green, blue                    radio buttons: show their swatch
--   the globe                           opens a web address
--   the slider                          drags from 0 to 1
--   the red cross                       closes the dialog (also Enter)

local swatches = { "swatch_red", "swatch_green", "swatch_blue" }

local function Show(swatch)
  for i = 1, table.getn(swatches) do
    EnableWindow(swatches[i], swatches[i] == swatch)
  end
end

local function Radio(colour, y, first)
  local states = { "off", "on", "off_rollover", "on_rollover" }
  local looks = {}
  for i = 1, table.getn(states) do
    looks[i] = "widgets/radio_" .. colour .. "_" .. states[i] .. ".png"
  end
  return Button{ name = "radio_" .. colour, type = kRadio, x = 180, y = y, on = first,
                 graphics = looks, sound = "sounds/click.ogg",
                 command = function() Show("swatch_" .. colour) end }
end

dialogBody = gDialogTable.body
dialogTitle = gDialogTable.title

local light = Color(236, 230, 214)

-- A caption and an input field on a dark strip.
local function Field(name, caption, y, password)
  return Group{
    Text{ name = name .. "_caption", x = 24, y = y, w = 56, h = 26, label = "#" .. caption, flags = 4,
          font = { "__DEFAULT", 16, light } },
    Bitmap{ name = name .. "_strip", x = 84, y = y, image = "widgets/field.png", alpha = true },
    TextEdit{ name = name, x = 90, y = y, w = 208, h = 26, flags = 4, length = 16, password = password,
              -- Markup characters would read as tags in the field's own text.
              ignore = "<>", font = { "__DEFAULT", 16, light } },
  }
end

MakeDialog{
  Bitmap{ name = "panel", x = 0, y = 0, image = "widgets/panel.png", alpha = true },
  Text{ name = "title", x = 16, y = 4, w = 300, h = 28, label = "#" .. dialogTitle, flags = 4,
        font = { "__DEFAULT", 18, light } },
  Text{ name = "body", x = 24, y = 198, w = 300, h = 26, label = "#" .. dialogBody, flags = 4,
        font = { "__DEFAULT", 16, Color(190, 196, 220) } },
  Bitmap{ name = "picture", x = 24, y = 56, image = "widgets/picture.png" },
  Bitmap{ name = "arrow", x = 24, y = 150, image = "widgets/arrow.png", alpha = true, rotate = true },
  Bitmap{ name = "arrow_down", x = 100, y = 140, image = "widgets/arrow.png", alpha = true, vflip = true },

  Button{ name = "round", x = 300, y = 56, mask = "widgets/round_mask.png", sound = "sounds/click.ogg",
          graphics = { "widgets/round_normal.png", "widgets/round_pressed.png",
                       "widgets/round_rollover.png" } },
  Button{ name = "lamp", type = kToggle, x = 380, y = 64, on = true, sound = "sounds/click.ogg",
          graphics = { "widgets/lamp_off.png", "widgets/lamp_on.png",
                       "widgets/lamp_off_rollover.png", "widgets/lamp_on_rollover.png" },
          -- A command runs before the click flips the button's on state.
          command = function() EnableWindow("picture", not GetButtonToggleState("lamp")) end },

  BeginGroup(),
  Radio("red", 56, true),
  Radio("green", 92),
  Radio("blue", 128),
  BeginGroup(),
  Bitmap{ name = "swatch_red", x = 222, y = 86, image = "widgets/swatch_red.png" },
  Bitmap{ name = "swatch_green", x = 222, y = 86, image = "widgets/swatch_green.png" },
  Bitmap{ name = "swatch_blue", x = 222, y = 86, image = "widgets/swatch_blue.png" },

  Button{ name = "http=https://example.org/", x = 340, y = 150,
          graphics = { "widgets/link_normal.png", "widgets/link_pressed.png",
                       "widgets/link_rollover.png" } },

  Slider{ name = "volume", x = 24, y = 236, w = 300, h = 12, yoffset = 0,
          railtop = "widgets/rail_top.png", railmid = "widgets/rail_mid.png",
          railbot = "widgets/rail_bot.png",
          sliderimage = "widgets/thumb.png", sliderrollimage = "widgets/thumb_rollover.png" },

  Button{ name = "close", close = true, default = true, x = 340, y = 270, sound = "sounds/click.ogg",
          graphics = { "widgets/close_normal.png", "widgets/close_pressed.png",
                       "widgets/close_rollover.png" } },

  Field("name", "Name", 262, false),
  Field("code", "Code", 294, true),
}
SetFocus("name")
Show("swatch_red")
DoFitToChildren()
