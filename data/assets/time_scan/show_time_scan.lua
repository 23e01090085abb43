-- Stands in for the scene selection until it is built: the dialog closes as it
-- opens, and the player is back in the time machine.
quit_to_window("time_machine")
