-- The CallistraxHome scene's window, as the main loop opens it for the scene
-- "callistrax_home".
MakeDialog{ ScreenCallistraxHome(dofile("assets/callistrax_home/description.lua")) }
