-- A message of the profile menus (the intro menu's "profile_ok": there is
-- no room for another profile), opened from native code with the text's
-- string-table label as the body; OK closes it.

dofile("assets/scripts/framed_dialog.lua"){
  title = "profile_title",
  body = "#" .. GetString(gDialogTable.body or ""),
}
