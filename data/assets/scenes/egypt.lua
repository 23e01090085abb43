-- The Egypt scene's window, as the main loop opens it for the scene
-- "egypt".
MakeDialog{ ScreenEgypt(dofile("assets/egypt/description.lua")) }
