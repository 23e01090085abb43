-- The game's screen flow. Game code chooses what comes next by setting
-- main_loop_target_mode (set_main_loop_target_mode) and returning to the
-- "main_loop" window (quit_to_window("main_loop")); this loop then opens
-- the screen of that target in a modal window of its own and waits until
-- that window closes.

-- Per target: the name of the screen's modal window, which game code may
-- return to, and its description.
local screens = {
  main_menu = { modal = "main_menu", description = "menus/main_menu.lua" },
  time_machine = { modal = "time_machine", description = "time_machine/time_machine.lua" },
  time_scan_old = { modal = "time_scan_old", description = "time_scan/time_scan_old.lua" },
  intro = { modal = "cinematic", description = "cinematics/intro.lua" },
  outro = { modal = "cinematic", description = "cinematics/outro.lua" },
}

-- A scene's description is named after the scene the player chose.
local function SceneScreen()
  local scene = SelectedScreen and SelectedScreen() or ""
  return { modal = "game_dialog", description = "scenes/" .. scene .. ".lua" }
end

local function ScreenFor(mode)
  local screen
  if mode == "game_screen" then
    screen = SceneScreen()
  else
    screen = screens[mode]
  end
  if screen and exists_file(screen.description) then
    return screen
  end
  -- A screen the game does not have (yet) leads back to the main menu.
  DebugOut("mainloop: no screen for \"" .. tostring(mode) .. "\"; opening the main menu")
  main_loop_target_mode = "main_menu"
  return screens.main_menu
end

return function()
  PushModal("main_loop")
  if main_loop_target_mode == nil then
    main_loop_target_mode = "main_menu"
  end
  -- Without a profile there is no progress to load: the menu makes the
  -- first profile, and the game state with it.
  if get_user_count() > 0 then
    InitializeGameState()
  end
  while true do
    local screen = ScreenFor(main_loop_target_mode)
    local id = PushModal(screen.modal)
    ReadFile(screen.description)
    DoFitToChildren()
    WaitForCloseMessage(id)
  end
end
