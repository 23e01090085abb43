-- The Grauvelth scene's window, as the main loop opens it for the scene
-- "grauvelth".
MakeDialog{ ScreenGrauvelth(dofile("assets/grauvelth/description.lua")) }
