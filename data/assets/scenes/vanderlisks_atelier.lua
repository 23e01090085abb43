-- Vanderlisk's atelier's window, as the main loop opens it for the scene
-- "vanderlisks_atelier".
MakeDialog{ ScreenVanderlisksAtelier(dofile("assets/vanderlisks_atelier/description.lua")) }
