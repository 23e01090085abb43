-- Marvenholt's apartment's window, as the main loop opens it for the scene
-- "marvenholts_apartment".
MakeDialog{ ScreenMarvenholtsApartment(dofile("assets/marvenholts_apartment/description.lua")) }
