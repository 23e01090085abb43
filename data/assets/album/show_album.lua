-- Stands in for the album until it is built: the dialog closes as it
-- opens. The time machine opens it with an empty body; a scene names itself
-- in the body and gets its own window back.
if gDialogTable.body ~= nil and gDialogTable.body ~= "" then
  quit_to_window("game_dialog")
else
  quit_to_window("time_machine")
end
