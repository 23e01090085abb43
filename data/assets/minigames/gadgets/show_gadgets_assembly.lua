-- Stands in for the gadget assembly until it is built: the dialog closes as it
-- opens, and the player is back in the time machine.
quit_to_window("time_machine")
