-- TheBarn scene's window, as the main loop opens it for the scene
-- "the_barn".
MakeDialog{ ScreenBarn(dofile("assets/the_barn/description.lua")) }
