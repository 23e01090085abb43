-- The ChinaWall scene's window, as the main loop opens it for the scene
-- "china_wall".
MakeDialog{ ScreenChinaWall(dofile("assets/china_wall/description.lua")) }
