-- The fixture scene with a clean-and-fix task and every gadget's child
-- (fixture/caf_kid.lua), played by the driver's own scene class: the game
-- itself has no window type "FixtureCafScreen".
local change = dofile("assets/fixture/caf_kid.lua")
MakeDialog{ FixtureCafScreen(change(dofile("assets/fixture/scene.lua"))) }
