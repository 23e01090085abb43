-- TheGalleon scene's window, as the main loop opens it for the scene
-- "the_galleon".
MakeDialog{ ScreenTheGalleon(dofile("assets/the_galleon/description.lua")) }
