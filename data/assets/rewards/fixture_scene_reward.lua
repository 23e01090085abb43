-- The fixture scene's reward, opened as the dialog "reward" when the scene
-- is finished (its body is the scene's name): a golden cup and the family's
-- thanks.
dofile("assets/scripts/framed_dialog.lua"){ title = "reward_title", body = gDialogTable.body .. "_reward_text",
                                            orange = true, better = true,
                                            picture = "rewards/fixture_scene_reward.png", picture_size = 96 }
