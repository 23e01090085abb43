-- The stand-in's main window script. Returning a function makes it the
-- window script's main coroutine: it runs the main screen until that window
-- closes, then ends the program.
return function()
  DoMainWindow("screens/main_screen.lua")
  PostMessage(CreateNamedMessage(kQuitNow, ""))
end
