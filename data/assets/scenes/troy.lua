-- The HorseofTroy scene's window, as the main loop opens it for the scene
-- "troy".
MakeDialog{ ScreenHorseofTroy(dofile("assets/troy/description.lua")) }
