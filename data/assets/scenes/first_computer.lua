-- The FirstComputer scene's window, as the main loop opens it for the scene
-- "first_computer".
MakeDialog{ ScreenFirstComputer(dofile("assets/first_computer/description.lua")) }
