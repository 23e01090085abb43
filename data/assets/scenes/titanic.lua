-- The Titanic scene's window, as the main loop opens it for the scene
-- "titanic".
MakeDialog{ ScreenTitanic(dofile("assets/titanic/description.lua")) }
