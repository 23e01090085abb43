-- The note minigame of Marvenholt's apartment, opened by the scene as the
-- dialog "minigame". The minigame closes the dialog by the name
-- "minigame_dialog": this script renames its own dialog (rather than open
-- a second one inside it), then makes the minigame window in it.
SetWindowName("minigame_dialog")
MakeDialog{ MarvenholtsFifthMinigame(dofile("assets/minigames/marvenholts_fifth/description.lua")) }
DoFitToChildren()
