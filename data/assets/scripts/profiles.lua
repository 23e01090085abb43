-- The profile dialog, opened by the intro menu's PROFILES panel as
-- "profile". Its content is a ProfilesWindow, which finds the four slots by
-- name and shows the profiles in them: a check box ("check_0".."check_3",
-- on for the current profile, disabled while the slot is empty) and a label
-- ("label_0".."label_3"). A click on a slot makes its profile the current
-- one. NEW opens the new-profile dialog while a slot is free; DELETE asks
-- first, then deletes the current profile, but never the last one; CLOSE
-- closes the dialog.

local panel = dofile("assets/scripts/profile_panel.lua")

local function New()
  if ProfilesDialogNew() == 1 then
    panel.ShowMessage("profile_error_too_many")
    return
  end
  panel.ShowMessage("")
  DisplayDialog{ "scripts/new_profile.lua" }
  ProfilesDialogUpdateView()
end

local function Delete()
  local answer = DisplayDialog{ "scripts/yes_no.lua", body = "profile_delete_question" }
  ProfilesDialogDeleteRememberYesNo(answer == 1 and 1 or 0)
  if ProfilesDialogDelete() == 1 then
    panel.ShowMessage("profile_error_last")
  else
    panel.ShowMessage("")
  end
end

local function Slot(i)
  local y = 160 + 45 * i
  return Group{
    Button{ name = "check_" .. i, type = kToggle, x = 230, y = y, sound = "sounds/click.ogg",
            graphics = { "intro_menu/dialogs/slot_off.png", "intro_menu/dialogs/slot_on.png",
                         "intro_menu/dialogs/slot_off_over.png", "intro_menu/dialogs/slot_on_over.png" } },
    Text{ name = "label_" .. i, x = 280, y = y, w = 300, h = 36, label = "#",
          font = { panel.FONT, 19, panel.WHITE }, flags = kVAlignCenter },
  }
end

MakeDialog{ ProfilesWindow{
  name = "profiles_window", x = 0, y = 0, w = 800, h = 600,
  panel.Backdrop(),
  panel.Title("profiles_title"),
  Slot(0), Slot(1), Slot(2), Slot(3),
  panel.Message(336),
  panel.Button("new", "profile_new_button", 215, 380, New),
  panel.Button("delete", "profile_delete_button", 425, 380, Delete),
  Button{ name = "close", close = true, default = true, x = 320, y = 440, sound = "sounds/click.ogg",
          graphics = { "buttons/stdbutton.png", "buttons/stdbuttonclick.png", "buttons/stdbuttonover.png" },
    Text{ name = "label", x = 0, y = 0, w = 160, h = 44, label = "profile_close_button",
          font = { panel.FONT, 19, panel.WHITE }, flags = kHAlignCenter + kVAlignCenter },
  },
} }
DoFitToChildren()
