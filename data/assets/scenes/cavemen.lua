-- Cavemen scene's window, as the main loop opens it for the scene "cavemen".
MakeDialog{ ScreenCavemen(dofile("assets/cavemen/description.lua")) }
