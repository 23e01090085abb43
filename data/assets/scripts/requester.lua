-- The requester: the game's tutorial and information pop-up, opened from
-- native code (display_requester) as the dialog "requester". Its texts come
-- in gDialogTable: the body is "#" + the text (the "#" makes a text window
-- show it literally); the title is a string-table label and may begin with
-- "better|" (the better frame, with a golden band) or "grandpa|" (grandpa's
-- portrait beside the text, on the orange frame). "OK" closes it.

local title = gDialogTable.title or ""
local better, grandpa = false, false
if string.sub(title, 1, 7) == "better|" then
  better = true
  title = string.sub(title, 8)
elseif string.sub(title, 1, 8) == "grandpa|" then
  grandpa = true
  title = string.sub(title, 9)
end

local options = { title = title, body = gDialogTable.body or "", better = better }
if grandpa then
  options.orange = true
  options.picture = "images/prop_grandpa.png"
  options.picture_size = 100
end
dofile("assets/scripts/framed_dialog.lua")(options)
