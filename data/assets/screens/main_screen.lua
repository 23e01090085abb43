-- The main screen: a backdrop with a lamp that a click switches on and off,
-- a marker that hops to the next corner on each click, a chest that opens
-- the sample dialog of widgets, and a door that closes the screen. Every "command" runs in the main window script's
-- coroutine when its panel is clicked.

local lampOn = false
local corner = 1
local corners = {
  { 40, 40 },
  { kMax - 40, 40 },
  { kMax - 40, kMax - 40 },
  { 40, kMax - 40 },
}

local function SwitchLamp()
  lampOn = not lampOn
  EnableWindow("light", lampOn)
end

local function HopMarker()
  corner = corner + 1
  if corner > table.getn(corners) then
    corner = 1
  end
  local at = corners[corner]
  -- A far-edge position puts the marker's left or top there: step back by
  -- its size so that it stays inside.
  local x, y = at[1], at[2]
  if x > kCenter then x = x - 60 end
  if y > kCenter then y = y - 60 end
  SetPosition("marker", x, y)
end

MakeDialog{
  Panel{ name = "backdrop", x = 0, y = 0, w = kMax, h = kMax, color = Color(20, 26, 51),
    Panel{ name = "lamp", x = kCenter, y = kCenter - 40, w = 240, h = 180, color = Color(70, 70, 80),
           command = SwitchLamp,
      Panel{ name = "light", x = 20, y = 20, w = kMax - 20, h = kMax - 20,
             color = Color(250, 215, 90) },
    },
    Panel{ name = "marker", x = 40, y = 40, w = 60, h = 60, color = Color(60, 170, 90),
           command = HopMarker },
    Panel{ name = "widgets", x = 40, y = kMax - 40, w = 120, h = 60, align = kVAlignBottom,
           color = Color(150, 100, 190),
           command = function() ShowDialog("scripts/widgets_dialog.lua", "A body with ]] inside", "Widgets") end },
    Panel{ name = "door", x = kCenter, y = kMax - 40, w = 120, h = 60, align = kHAlignCenter + kVAlignBottom,
           color = Color(190, 40, 40), command = function() CloseWindow() end },
  },
}
EnableWindow("light", false)
