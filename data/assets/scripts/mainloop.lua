-- The game's screen flow. Game code chooses what comes next by setting
-- main_loop_target_mode (set_main_loop_target_mode) and returning to the
-- "main_loop" window (quit_to_window("main_loop")); this loop then opens
-- the screen of that target in a modal window of its own and waits until
-- that window closes.
--
-- Until the intro menu exists the game starts in the time machine, and
-- leaving for the main menu ends it.

-- Per target: the name of the screen's modal window, which game code may
-- return to, and its description.
local screens = {
  time_machine = { modal = "time_machine", description = "time_machine/show_time_machine.lua" },
  time_scan_old = { modal = "time_scan_old", description = "time_scan/time_scan_old.lua" },
  intro = { modal = "cinematic", description = "cinematics/intro.lua" },
  outro = { modal = "cinematic", description = "cinematics/outro.lua" },
}

-- A scene's description is named after the scene the player chose. The
-- time machine leaves the choice standing; it is taken here, so that coming
-- back to the machine does not start the same journey again.
local function SceneScreen()
  local scene = SelectedScreen()
  SelectScreen("")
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
  -- A screen the game does not have (yet) leads back to the time machine.
  DebugOut("mainloop: no screen for \"" .. tostring(mode) .. "\"; opening the time machine")
  main_loop_target_mode = "time_machine"
  return screens.time_machine
end

return function()
  PushModal("main_loop")
  if main_loop_target_mode == nil then
    main_loop_target_mode = "time_machine"
  end
  -- The intro menu will make the first profile; until then one is made
  -- here, for the time machine keeps the player's progress in it.
  if get_user_count() == 0 then
    create_user("Player")
  end
  InitializeGameState()
  while main_loop_target_mode ~= "main_menu" do
    local mode = main_loop_target_mode
    local screen = ScreenFor(mode)
    local id = PushModal(screen.modal)
    ReadFile(screen.description)
    DoFitToChildren()
    WaitForCloseMessage(id)
    -- A scene left without another target (Escape) goes back through the
    -- vortex to the time machine.
    if mode == "game_screen" and main_loop_target_mode == "game_screen" then
      main_loop_target_mode = "time_machine"
    end
  end
  PostMessage(CreateNamedMessage(kQuitNow, ""))
end
