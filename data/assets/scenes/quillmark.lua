-- The Quillmark scene's window, as the main loop opens it for the scene
-- "quillmark".
MakeDialog{ ScreenQuillmark(dofile("assets/quillmark/description.lua")) }
