-- The ValloiserBrothers scene's window, as the main loop opens it for the
-- scene "valloiser_brothers" (the window type is spelled as it is
-- registered).
MakeDialog{ ScreenValloiserBrohers(dofile("assets/valloiser_brothers/description.lua")) }
