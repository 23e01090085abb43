-- The mission dialog, which the scene's mission button opens as
-- "mission_info": what the visit asks of the player, given in
-- gDialogTable.body as "#" + the text.
dofile("assets/scripts/framed_dialog.lua"){ title = "mission_title", body = gDialogTable.body or "", better = true }
