-- The game's screen flow. Game code chooses what comes next by setting
-- main_loop_target_mode (set_main_loop_target_mode) and returning to the
-- "main_loop" window (quit_to_window("main_loop")); this loop then opens
-- the screen of that target in a modal window of its own and waits until
-- that window closes.
--
-- The game starts at the intro menu, the main menu, which also ends it
-- (its EXIT button, or cancelling the first profile).

-- Per target: the name of the screen's modal window, which game code may
-- return to, and its description. A cinematic names the target that
-- follows it; until its description exists, the game goes straight on.
local screens = {
  main_menu = { modal = "main_menu", description = "intro_menu/show_intro_menu.lua" },
  time_machine = { modal = "time_machine", description = "time_machine/show_time_machine.lua" },
  time_scan_old = { modal = "time_scan_old", description = "time_scan/time_scan_old.lua" },
  intro = { modal = "cinematic", description = "cinematics/intro.lua", next = "time_machine" },
  outro = { modal = "cinematic", description = "cinematics/outro.lua", next = "main_menu" },
}

-- Opens the description in a new modal window of that name and waits until
-- the window has closed.
local function Open(modal, description)
  local id = PushModal(modal)
  ReadFile(description)
  DoFitToChildren()
  WaitForCloseMessage(id)
end

-- A scene that must be prepared is put together in its puzzle before its
-- first visit. The puzzle opens over the real time machine: it leaves by
-- returning to the machine's window and opening the scene selection over
-- it, where the scene chosen makes the machine travel again. The machine's
-- window closes with the travel (or with the way out to the menu), and the
-- loop goes on with the target the machine set.
local function PrepareScene(puzzle)
  local machine = PushModal(screens.time_machine.modal)
  ReadFile(screens.time_machine.description)
  DoFitToChildren()
  PushModal("scene_puzzle")
  ReadFile(puzzle)
  DoFitToChildren()
  WaitForCloseMessage(machine)
end

-- A scene's description is named after the scene the player chose. The
-- time machine leaves the choice standing; it is taken here, so that coming
-- back to the machine does not start the same journey again.
local function PlayScene()
  local scene = SelectedScreen()
  SelectScreen("")
  main_loop_target_mode = "time_machine"
  local description = "scenes/" .. scene .. ".lua"
  if not exists_file(description) then
    DebugOut("mainloop: no scene \"" .. scene .. "\"; back to the time machine")
    return
  end
  if not IsScreenPrepared(scene) then
    local puzzle = "minigames/scene_puzzle/" .. scene .. ".lua"
    if exists_file(puzzle) then
      PrepareScene(puzzle)
      return
    end
    DebugOut("mainloop: no puzzle for \"" .. scene .. "\"; the scene opens unprepared")
  end
  -- Scenes go back with quit_to_window("time_machine"): an empty window of
  -- that name below the scene stops them there.
  local stop = PushModal("time_machine")
  local depth = GetWindowDepth()
  local complete_before = IsGameComplete()
  main_loop_target_mode = "game_screen"
  Open("game_dialog", description)
  if GetWindowDepth() == depth then
    PopModal(stop)
  end
  -- Left without another target (Escape): back through the vortex to the
  -- time machine.
  if main_loop_target_mode == "game_screen" then
    main_loop_target_mode = "time_machine"
  end
  -- The scene whose end completes the game leads to the outro, and the
  -- outro to the main menu, however the scene was left: nothing in the
  -- game asks for it.
  if not complete_before and IsGameComplete() then
    main_loop_target_mode = "outro"
  end
end

local function OpenScreen(mode)
  local screen = screens[mode]
  if not screen then
    DebugOut("mainloop: no screen for \"" .. tostring(mode) .. "\"; opening the main menu")
    main_loop_target_mode = "main_menu"
    return
  end
  if screen.next then
    main_loop_target_mode = screen.next
  end
  if exists_file(screen.description) then
    Open(screen.modal, screen.description)
  elseif not screen.next then
    -- A screen the game does not have (yet) leads back to the time machine.
    DebugOut("mainloop: no screen for \"" .. mode .. "\"; opening the time machine")
    main_loop_target_mode = "time_machine"
  end
end

return function()
  PushModal("main_loop")
  if main_loop_target_mode == nil then
    main_loop_target_mode = "main_menu"
  end
  -- Without a profile there is no progress to load: the intro menu's first
  -- dialog makes the first profile, and loads its progress.
  if get_user_count() > 0 then
    InitializeGameState()
  end
  while true do
    local mode = main_loop_target_mode
    if mode == "game_screen" then
      PlayScene()
    else
      OpenScreen(mode)
    end
  end
end
