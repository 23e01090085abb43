-- The built-in window-script library: the Lua half of the window layer,
-- run once in every window script's state after its native functions are
-- registered and before any game script. The game's window descriptions,
-- dialog scripts and main-loop script are written against it.
--
-- A description is a table holding a window's style keys and, as array
-- entries, functions that create its children or set styles. The window
-- constructors (Window{...} and every registered type) return such
-- functions; DoWindow creates the window and then runs its entries inside
-- it.
--
-- Waiting: the functions that wait for messages yield the coroutine through
-- HandleGetMessage and resume when a message comes or their delay runs out.
-- Messages that arrive while Lua is busy wait in gMessageQueue (newest
-- taken first) and their commands in gCommandQueue.

LUA_PATH = "?;../?;../../?"

kHAlignLeft = 0
kHAlignCenter = 1
kHAlignRight = 2
kVAlignTop = 0
kVAlignCenter = 4
kVAlignBottom = 8

kPush = 0
kToggle = 1
kRadio = 2
kAllLayers = -1

-- Position and size values relative to the parent.
kCenter = 80000
kMax = 160000

kDefault = 128
kPushButtonAlignment = kHAlignCenter + kVAlignCenter
kRadioButtonAlignment = kHAlignLeft + kVAlignCenter
kToggleButtonAlignment = kHAlignCenter + kVAlignCenter

-- Message types.
kCloseWindow = 1
kDefaultAction = 2
kButtonPress = 3
kPressAnyKey = 4
kQuitNow = 5
kModalClosed = 6

gReturnValue = nil

-- Configuration keys.
kCheatMode = "cheatmode"
kGameName = "gamename"
kGameVersion = "version"
kEncryptionKey = "encryptionkey"
kHiscoreLocalOnly = "hiscorelocal"
kHiscoreAnonymous = "hiscoreanon"

idtable = {}
gParent = {}
gCurrentDefaultStyle = {}
gCurID = 100
gBeginGroup = 0
gClosedWindows = {}
gCommandQueue = {}
gMessageQueue = {}
gDialogTable = {}

-- A style chain longer than this is taken for a loop (AppendStyle twice with
-- one table makes the table its own parent).
local kMaxStyleChain = 64

-- Colours ----------------------------------------------------------------

function Color(r, g, b, a)
  if not a then
    return { r / 255, g / 255, b / 255, 1 }
  end
  return { r / 255, g / 255, b / 255, a / 255 }
end

function FColor(r, g, b, a)
  return { r, g, b, a or 1 }
end

-- Small helpers ----------------------------------------------------------

function Push(window)
  table.insert(gParent, 1, window)
end

function Pop()
  table.remove(gParent, 1)
end

function DoDialogCommand(i, cmd)
  cmd()
end

-- Every window constructor calls Creating first, so scripts may replace it.
function Creating(type, t)
end

function CustomCreator(s)
end

function SetBeginGroup(style)
  gBeginGroup = 1
end

function BeginGroup()
  return function() SetBeginGroup() end
end

function SetDefaultStyle(style)
  gCurrentDefaultStyle = style
end

function SetStyle(style)
  return function() SetDefaultStyle(style) end
end

function AppendStyle(style)
  return function()
    style.parent = gCurrentDefaultStyle
    SetDefaultStyle(style)
  end
end

function SetDefault(default)
  return function() end
end

function SetFocus(name)
  RealSetFocus(name)
end

function SelectLayer(layer)
  return function() DoSelectLayer(layer) end
end

-- The children in t are created in the current window, without a window of
-- their own.
function Group(t)
  return function() MakeDialog(t) end
end

function FitToChildren()
  return function() DoFitToChildren() end
end

local function Distribute(n, extent)
  local d = {}
  for i = 1, n do
    d[i] = i / (n + 1) * extent
  end
  return d
end

function DistributeX(n)
  return Distribute(n, gDialogWidth)
end

function DistributeY(n)
  return Distribute(n, gDialogHeight)
end

function ModalReturn(value)
  gReturnValue = value
end

function Yield()
  return coroutine.yield()
end

function ReadFile(file)
  return dofile("assets/" .. file)
end

-- Closes the current window's modal window (the top one when nothing is
-- being built), with every modal window above it.
function CloseWindow(value)
  PostMessage(CreateCloseMessage())
  if value ~= nil then
    ModalReturn(value)
  end
end

function GetString(id, p1, p2, p3, p4, p5)
  return _GetString(id, p1 or "", p2 or "", p3 or "", p4 or "", p5 or "")
end

function SetBitmap(name, image, scale)
  _SetBitmap(name, image, scale or 1)
end

function PopModal(nameOrId)
  DoPopModal(nameOrId)
end

-- Replaces the top modal window's content.
function SwapToModal(file)
  ClearModalChildren()
  ReadFile(file)
  DoFitToChildren()
end

-- t[key] when it is set; otherwise, on the first call, the default style's
-- and then its parents'.
function GetTag(t, key, traverse)
  if not traverse then
    local value = type(t) == "table" and t[key]
    if value ~= nil and value ~= false then
      return value
    end
    t = gCurrentDefaultStyle
  end
  for level = 1, kMaxStyleChain do
    if type(t) ~= "table" then
      return nil
    end
    local value = t[key]
    if value ~= nil and value ~= false then
      return value
    end
    t = t.parent
  end
  return nil
end

-- Creating windows -------------------------------------------------------

-- A window whose type cannot be created takes its children with it: they
-- would otherwise land in its parent, and the parent would be laid out with
-- the child's style.
function DoWindow(t)
  t.beginGroup = gBeginGroup
  gBeginGroup = 0
  if GenericCreate(t) then
    MakeDialog(t)
    PopWindow()
  end
end

function MakeDialog(t)
  local style = gCurrentDefaultStyle
  if t.name and t.name ~= "" then
    SetWindowName(t.name)
  end
  table.foreachi(t, DoDialogCommand)
  typename = t.typename
  -- A style set by an entry applies to the later entries of this table only.
  gCurrentDefaultStyle = style
  if typename then
    PostCreate(t, typename)
  end
end

-- Messages ---------------------------------------------------------------

-- The next message (nil when the delay, in ms, ran out first). Messages
-- that arrived while Lua was busy come first, newest first, unless
-- deferQueue is set. A command that came with the message, or else one that
-- waited, runs here inside the coroutine.
function WaitForMessage(delay, deferQueue)
  if not deferQueue and table.getn(gMessageQueue) > 0 then
    return table.remove(gMessageQueue)
  end
  local message, command = HandleGetMessage(delay)
  if command then
    gYieldResult = command()
  elseif table.getn(gCommandQueue) > 0 then
    -- A command queued while a description was being read (the close wait
    -- of a dialog a screen opened as it was made) runs before the message
    -- in hand is answered; that message may be the very close it waits
    -- for, so the close is noted where such a wait looks first.
    if message and message.type == kModalClosed then
      gClosedWindows[message.name] = true
    end
    local queued = table.remove(gCommandQueue)
    gYieldResult = queued()
  end
  return message
end

function FlushMessages()
  while HandleGetMessage(1) do
  end
  gCommandQueue = {}
  gMessageQueue = {}
end

-- Waits time ms; with waitForKey a key press or a click no window took ends
-- it early. Other messages are kept for the next WaitForMessage.
function Pause(time, waitForKey)
  local endTime = GetTimer() + time
  while GetTimer() < endTime do
    local message = WaitForMessage(endTime - GetTimer(), true)
    if message then
      if waitForKey and message.type == kPressAnyKey then
        return
      end
      table.insert(gMessageQueue, message)
    end
  end
end

-- Waits until the modal window with this id text has closed. Its closing may
-- have come while another loop was waiting: that loop noted it in
-- gClosedWindows, which is looked at before every wait.
function WaitForCloseMessage(id)
  while not gClosedWindows[id] do
    local message = WaitForMessage()
    if message then
      gLastMessage = message
      if message.type == kModalClosed then
        if message.name == id then
          return
        end
        gClosedWindows[message.name] = true
      end
    end
  end
  gClosedWindows[id] = nil
end

-- Modal windows ----------------------------------------------------------

local function TakeReturnValue()
  local value = gReturnValue
  gReturnValue = nil
  return value
end

-- Runs the description file in a new modal window until it closes; returns
-- the value given to CloseWindow.
function DoModal(file)
  local id = PushModal(file)
  ReadFile(file)
  DoFitToChildren()
  WaitForCloseMessage(id)
  return TakeReturnValue()
end

-- t[1] is the dialog's script; the script reads the rest of t as
-- gDialogTable.
function DisplayDialog(t)
  local script = t[1]
  if script == nil or script == "" then
    DebugOut("DisplayDialog called with empty script; aborting")
    return
  end
  local id = PushModal(script)
  gDialogTable = t
  ReadFile(script)
  WaitForCloseMessage(id)
  return TakeReturnValue()
end

-- Runs the description file in a new modal window and returns once that
-- window has been popped.
function DoMainWindow(file)
  PushModal(file)
  local depth = GetWindowDepth()
  ReadFile(file)
  DoFitToChildren()
  while true do
    local message = WaitForMessage()
    if message then
      gLastMessage = message
    end
    if GetWindowDepth() < depth then
      return
    end
  end
end

-- Plays the movie, or else shows the graphic for time ms; a key press or a
-- click ends it unless the default style sets disableAbort.
function DisplaySplash(movie, graphic, time)
  local id = PushModal("DisplaySplash")
  local translate = GetTag({}, "translate") or false
  local allowInput = GetTag({}, "allowInput") or false
  local disableAbort = GetTag({}, "disableAbort") or false
  inMovie = StartMovie(movie, translate, allowInput)
  local endTime = GetTimer() + time
  if not inMovie then
    local overlay = GetTag({}, "splashoverlay") or Group({})
    if graphic == nil then
      PopModal(id)
      return
    end
    MakeDialog({ Bitmap({ name = "splashimage", image = graphic, overlay }) })
    UpdateWindow()
    Pause(50)
    UpdateWindow()
    Pause(50)
  end
  while inMovie or ImageLoaded("splashimage") do
    local message = WaitForMessage(1)
    if not inMovie and endTime < GetTimer() then
      break
    end
    if message then
      if message.type == kCloseWindow then
        break
      end
      if message.type == kModalClosed then
        if message.name == id then
          break
        end
        gClosedWindows[message.name] = true
      end
      if message.type == kPressAnyKey and not disableAbort then
        break
      end
    end
    if inMovie and not IsMoviePlaying() then
      break
    end
  end
  if inMovie then
    StopMovie()
  end
  PopModal(id)
end
