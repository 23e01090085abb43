-- The intro menu, the game's main menu, opened by the main loop inside its
-- modal window "main_menu".
MakeDialog{ IntroMenu(ReadFile("intro_menu/description.lua")) }
