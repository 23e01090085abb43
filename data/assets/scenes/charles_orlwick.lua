-- CharlesOrlwick scene's window, as the main loop opens it for the scene
-- "charles_orlwick".
MakeDialog{ ScreenCharlesOrlwick(dofile("assets/charles_orlwick/description.lua")) }
