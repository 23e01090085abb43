-- The MoonLanding scene's window, as the main loop opens it for the scene
-- "moon_landing".
MakeDialog{ ScreenMoonLanding(dofile("assets/moon_landing/description.lua")) }
