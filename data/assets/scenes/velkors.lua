-- The Velkors scene's window, as the main loop opens it for the scene
-- "velkors".
MakeDialog{ ScreenVelkors(dofile("assets/velkors/description.lua")) }
