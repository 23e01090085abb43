-- The album, opened as the dialog "album": by the time machine with an
-- empty body, and by a scene whose child has just been rescued with the
-- scene's name as the body, which the album reveals.
local description = ReadFile("album/description.lua")
description.screen_name = gDialogTable.body or ""
MakeDialog{ Album(description) }
