-- The statistics of a finished visit, opened by the scene as
-- "statistics_info" with the finished text ("#" + the lines) as its body.
-- OK closes it, and the scene then returns to the time machine.
dofile("assets/scripts/framed_dialog.lua"){ title = "statistics_title", body = gDialogTable.body or "", orange = true }
