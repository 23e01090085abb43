-- The time-machine hub, opened by the main loop inside its modal window
-- "time_machine".
MakeDialog{ TimeMachine(ReadFile("time_machine/description.lua")) }
