-- The Sistine Chapel scene's window, as the main loop opens it for the
-- scene "sistine_chapel".
MakeDialog{ ScreenSistineChapel(dofile("assets/sistine_chapel/description.lua")) }
