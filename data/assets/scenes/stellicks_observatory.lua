-- Stellick's Observatory's window, as the main loop opens it for the scene
-- "stellicks_observatory".
MakeDialog{ ScreenStellicksObservatory(dofile("assets/stellicks_observatory/description.lua")) }
