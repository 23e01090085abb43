-- The fixture scene's window, as the main loop opens it for the scene
-- "fixture_scene": the plain scene screen over the fixture description.
MakeDialog{ StandardScreen(dofile("assets/fixture/scene.lua")) }
