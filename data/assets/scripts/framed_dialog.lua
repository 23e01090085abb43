-- The game's framed text dialog, which the requester, the mission and
-- statistics windows and the rewards share: a frame of a top, a middle
-- repeated to hold the text and the OK button, and a bottom; a title, the
-- text, an optional picture beside it, and OK, which closes the dialog.
--
--   dofile("assets/scripts/framed_dialog.lua"){ title = ..., body = ..., ... }
--
-- Options: title and body (text windows' labels: "#" + literal text, or a
-- string-table label; an empty title shows none), orange (the orange frame
-- rather than the blue one), better (the top with the golden band), picture
-- and picture_size (an image shown left of the text, and its height, which
-- the frame then holds).

-- The frame's pictures (tools/make_main_samples.py) are this wide: narrow
-- enough for the hub's tutorials, centred at (600, 200), to fit on the
-- 800-px screen.
local WIDTH = 380
local TOP, MIDDLE = 48, 16
local FONT = "fonts/arial.mvec"
local TEXT_SIZE, TITLE_SIZE = 17, 19
local BUTTON_WIDTH, BUTTON_HEIGHT = 160, 44

return function(options)
  local title = options.title or ""
  if title == "" then
    title = "#"
  end
  local body = options.body or ""
  local colour = options.orange and "orange" or "blue"
  local top = "images/prop_top_" .. colour .. (options.better and "_better" or "") .. ".png"

  -- The picture takes the left of the text's room.
  local textLeft = options.picture and 130 or 30
  local textWidth = WIDTH - textLeft - 30
  local shown = body
  if string.sub(body, 1, 1) == "#" then
    shown = string.sub(body, 2)
  end
  local textHeight = get_requester_text_height(shown, textWidth, 600, kHAlignCenter, FONT, TEXT_SIZE)
  if options.picture and textHeight < (options.picture_size or 0) then
    textHeight = options.picture_size
  end
  -- The frame's middle repeats to hold the text and the button below it.
  local middles = ceil((textHeight + BUTTON_HEIGHT + 24) / MIDDLE)
  local bottomY = TOP + middles * MIDDLE

  local frame = {
    Bitmap{ x = 0, y = 0, image = top, alpha = true },
  }
  for i = 1, middles do
    table.insert(frame, Bitmap{ x = 0, y = TOP + (i - 1) * MIDDLE, image = "images/prop_middle_" .. colour .. ".png",
                                alpha = true })
  end
  table.insert(frame, Bitmap{ x = 0, y = bottomY, image = "images/prop_bottom_" .. colour .. ".png", alpha = true })
  MakeDialog(frame)

  MakeDialog{
    Text{ name = "title", x = 20, y = 6, w = WIDTH - 40, h = 32, label = title,
          font = { FONT, TITLE_SIZE, { 1, 1, 1, 1 } }, flags = kHAlignCenter + kVAlignCenter },
    Text{ name = "body", x = textLeft, y = TOP, w = textWidth, h = textHeight, label = body,
          font = { FONT, TEXT_SIZE, { 0.1, 0.1, 0.2, 1 } }, flags = kHAlignCenter },
    Button{ name = "ok", x = (WIDTH - BUTTON_WIDTH) / 2, y = bottomY - BUTTON_HEIGHT - 6, default = true,
            graphics = { "buttons/stdbutton.png", "buttons/stdbuttonclick.png", "buttons/stdbuttonover.png" },
            command = function() CloseWindow() end,
      Text{ name = "label", x = 0, y = 0, w = BUTTON_WIDTH, h = BUTTON_HEIGHT, label = "#OK",
            font = { FONT, TITLE_SIZE, { 1, 1, 1, 1 } }, flags = kHAlignCenter + kVAlignCenter },
    },
  }
  if options.picture then
    MakeDialog{ Bitmap{ x = 24, y = TOP + 4, image = options.picture, alpha = true } }
  end
  DoFitToChildren()
end
