-- A yes/no question over the screen (the profile dialog's "delete?"): the
-- body is the question's string-table label. YES closes it with the
-- result 1, NO with 0: DisplayDialog{ "scripts/yes_no.lua", body = ... }
-- returns it.

local panel = dofile("assets/scripts/profile_panel.lua")

MakeDialog{
  panel.Backdrop(),
  panel.Title("profile_question_title"),
  Text{ name = "question", x = panel.LEFT + 30, y = 180, w = panel.WIDTH - 60, h = 160,
        label = gDialogTable.body or "#", font = { panel.FONT, 19, panel.PALE },
        flags = kHAlignCenter + kVAlignCenter },
  panel.Button("yes", "profile_yes_button", 220, 420, function() CloseWindow(1) end),
  panel.Button("no", "profile_no_button", 420, 420, function() CloseWindow(0) end, true),
}
DoFitToChildren()
