-- What the profile dialogs share: they fill the 800 x 600 screen (so they
-- stand in the same place whether the game centres them or a script opens
-- them), with their panel in the middle; texts and buttons in the game's
-- look.
--
--   local panel = dofile("assets/scripts/profile_panel.lua")

local panel = {
  FONT = "fonts/arial.mvec",
  WHITE = { 1, 1, 1, 1 },
  PALE = { 0.85, 0.93, 0.92, 1 },
  WARNING = { 1, 0.55, 0.45, 1 },
  -- The panel's top-left corner and size.
  LEFT = 180, TOP = 100, WIDTH = 440, HEIGHT = 400,
}

-- The screen-sized backdrop and the panel: the first entries of a dialog.
function panel.Backdrop()
  return Group{
    Window{ name = "backdrop", x = 0, y = 0, w = 800, h = 600 },
    Bitmap{ name = "panel", x = panel.LEFT, y = panel.TOP, image = "intro_menu/dialogs/panel.png", alpha = true },
  }
end

function panel.Title(label)
  return Text{ name = "title", x = panel.LEFT + 20, y = panel.TOP + 14, w = panel.WIDTH - 40, h = 36,
               label = label, font = { panel.FONT, 22, panel.WHITE }, flags = kHAlignCenter + kVAlignCenter }
end

-- A text line for messages, empty at first.
function panel.Message(y)
  return Text{ name = "message", x = panel.LEFT + 20, y = y, w = panel.WIDTH - 40, h = 40, label = "#",
               font = { panel.FONT, 17, panel.WARNING }, flags = kHAlignCenter + kVAlignCenter }
end

-- Shows the string-table text of the key in "message" ("" clears it).
function panel.ShowMessage(key)
  if key == "" then
    SetLabel("message", "")
  else
    SetLabel("message", GetString(key))
  end
end

-- A standard button with a string-table caption; the centre of the
-- 160 x 44 button is at (x + 80, y + 22).
function panel.Button(name, label, x, y, command, default)
  return Button{ name = name, x = x, y = y, default = default, sound = "sounds/click.ogg",
                 graphics = { "buttons/stdbutton.png", "buttons/stdbuttonclick.png", "buttons/stdbuttonover.png" },
                 command = command,
    Text{ name = "label", x = 0, y = 0, w = 160, h = 44, label = label,
          font = { panel.FONT, 19, panel.WHITE }, flags = kHAlignCenter + kVAlignCenter },
  }
end

return panel
