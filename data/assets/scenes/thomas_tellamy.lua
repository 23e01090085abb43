-- The ThomasTellamy scene's window, as the main loop opens it for the scene
-- "thomas_tellamy".
MakeDialog{ ScreenTellamy(dofile("assets/thomas_tellamy/description.lua")) }
