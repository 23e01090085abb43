-- The new-profile dialog: a name field, OK and Cancel. The intro menu opens
-- it (as "new_profile") on the first start and for NEW GAME; the profile
-- dialog opens it for its NEW button. OK hands the name to the intro menu
-- (NewProfileDialogOK): the profile is made and becomes the current one,
-- and after NEW GAME its game starts; an empty name, a name in use or a
-- full set of profiles is reported below the field. Cancel closes the
-- dialog, and ends the game when there is no profile yet.
--
-- Positions on the screen: the name field's centre (400, 237), OK's
-- (300, 442), Cancel's (500, 442).

local panel = dofile("assets/scripts/profile_panel.lua")

-- NewProfileDialogOK's refusals.
local ERRORS = { "profile_error_empty", "profile_error_exists", "profile_error_too_many" }

local function Ok()
  local result = NewProfileDialogOK(GetLabel("name"))
  if result == 0 then
    CloseWindow()
    NewProfileDialogOKStartGame()
  else
    panel.ShowMessage(ERRORS[result] or "")
  end
end

local function Cancel()
  NewProfileDialogCancel()
  CloseWindow()
end

MakeDialog{
  panel.Backdrop(),
  panel.Title("new_profile_title"),
  Text{ name = "prompt", x = panel.LEFT + 30, y = 176, w = panel.WIDTH - 60, h = 30, label = "new_profile_prompt",
        font = { panel.FONT, 18, panel.PALE }, flags = kHAlignCenter + kVAlignCenter },
  Bitmap{ name = "name_strip", x = 270, y = 220, image = "intro_menu/dialogs/field.png", alpha = true },
  -- Markup characters would read as tags wherever the name is shown.
  TextEdit{ name = "name", x = 278, y = 222, w = 244, h = 30, flags = kVAlignCenter, length = 16, ignore = "<>",
            font = { panel.FONT, 18, panel.WHITE } },
  panel.Message(276),
  panel.Button("ok", "profile_ok_button", 220, 420, Ok, true),
  panel.Button("cancel", "profile_cancel_button", 420, 420, Cancel),
}
SetFocus("name")
DoFitToChildren()
