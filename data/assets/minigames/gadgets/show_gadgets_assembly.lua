-- The gadget assembly, opened by the time-machine hub as the dialog
-- "gadget_minigame"; it returns to the hub with quit_to_window.
MakeDialog{ GadgetsMinigame(ReadFile("minigames/gadgets/description.lua")) }
DoFitToChildren()
