-- The requester: the game's tutorial and information pop-up, opened from
-- native code (display_requester) as the dialog "requester". Its texts come
-- in gDialogTable: the body is "#" + the text (the "#" makes a text window
-- show it literally); the title is a string-table label, which may begin
-- with "better|" (the better frame, with a golden band) or "grandpa|"
-- (grandpa's portrait beside the text, on the orange frame). "OK" closes
-- it.

local WIDTH = 420
local TOP, MIDDLE, BOTTOM = 48, 16, 24
local FONT = "fonts/arial.mvec"
local TEXT_SIZE, TITLE_SIZE = 17, 19
local BUTTON_WIDTH, BUTTON_HEIGHT = 160, 44

local title = gDialogTable.title or ""
local body = gDialogTable.body or ""
local better, grandpa = false, false
if string.sub(title, 1, 7) == "better|" then
  better = true
  title = string.sub(title, 8)
elseif string.sub(title, 1, 8) == "grandpa|" then
  grandpa = true
  title = string.sub(title, 9)
end

local colour = grandpa and "orange" or "blue"
local top = "images/prop_top_" .. colour .. (better and "_better" or "") .. ".png"

-- Grandpa's portrait takes the left of the text's room.
local textLeft = grandpa and 130 or 30
local textWidth = WIDTH - textLeft - 30
local textHeight = get_requester_text_height(string.sub(body, 2), textWidth, 600, kHAlignCenter, FONT, TEXT_SIZE)
if grandpa and textHeight < 100 then
  textHeight = 100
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
if grandpa then
  MakeDialog{ Bitmap{ x = 24, y = TOP + 4, image = "images/prop_grandpa.png", alpha = true } }
end
DoFitToChildren()
