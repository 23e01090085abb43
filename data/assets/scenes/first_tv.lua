-- The FirstTV scene's window, as the main loop opens it for the scene
-- "first_tv".
MakeDialog{ ScreenFirstTV(dofile("assets/first_tv/description.lua")) }
