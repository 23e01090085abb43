-- The game's common sound database: each name lists the files of its
-- variants, one of which plays, chosen at random, each time the name is
-- played (play_from_database). Every file is loaded at start-up.
return {
    -- Buttons and menus.
    button_click = { "sounds/click.ogg" },
    button_click_alt = { "sounds/click_alt.ogg" },
    item_click = { "sounds/click_alt.ogg" },
    vortex_return = { "sounds/vortex.ogg" },
    album_opened = { "sounds/open.ogg" },
    album_child_found_sound = { "sounds/chime.ogg" },
    time_scan_open_sound = { "sounds/open.ogg" },
    gadgets_open_sound = { "sounds/open.ogg" },
    imp_open = { "sounds/open.ogg" },
    imp_close = { "sounds/close.ogg" },
    -- A far visit's taken object: its stars fly into the overlay.
    far_take = { "sounds/take_b.ogg" },
    reward_open = { "sounds/success.ogg" },
    intro_menu_vortex_sound = { "sounds/vortex.ogg" },
    intro_menu_start_moving = { "sounds/open.ogg" },
    intro_menu_panel_moving = { "sounds/close.ogg" },

    -- The time machine: the pointer over its controls, a tooltip, the
    -- travel.
    time_machine_mouse_over_timescan = { "sounds/hub/hover_low.ogg" },
    time_machine_mouse_over_gadgets = { "sounds/hub/hover.ogg" },
    time_machine_mouse_over_generic = { "sounds/hub/hover.ogg" },
    tooltip_activated = { "sounds/hub/tooltip.ogg" },
    vortex = { "sounds/vortex.ogg" },

    -- The scene: clicks, items taken and put back, tasks completed.
    empty_scene_click = { "sounds/thud.ogg" },
    take = { "sounds/take_a.ogg", "sounds/take_b.ogg" },
    put = { "sounds/put.ogg" },
    improper_completed = { "sounds/success.ogg" },
    -- An improper item's picture dropping into the capsule.
    improper_removed = { "sounds/put.ogg" },
    -- A gadget part taken in a scene (its sound type is "gadget_part").
    take_gadget_part = { "sounds/gadget.ogg" },
    far_completed = { "sounds/success.ogg" },
    caf_completed = { "sounds/success.ogg" },
    kid_completed = { "sounds/success.ogg" },
    sparks = { "sounds/sparks.ogg" },
    lock_opened = { "sounds/chime.ogg" },

    -- The scene selection: its first opening, a new scan, a location under
    -- the pointer.
    time_scan_first_visit = { "sounds/sparks.ogg" },
    time_scan_activated = { "sounds/chime.ogg" },
    time_scan_mouse_over = { "sounds/click_alt.ogg" },

    -- The gadget assembly: a part taken, turned and placed, a gadget
    -- complete.
    gadget_piece_taken = { "sounds/take_a.ogg" },
    gadget_piece_rotated = { "sounds/click_alt.ogg" },
    gadget_piece_placed = { "sounds/put.ogg" },
    gadget_complete = { "sounds/success.ogg" },
    -- The scene puzzle: a piece taken, turned and fixed, the picture whole.
    scene_piece_taken = { "sounds/take_a.ogg" },
    scene_piece_rotated = { "sounds/click_alt.ogg" },
    scene_piece_fixed = { "sounds/put.ogg" },
    scene_pieces_complete = { "sounds/success.ogg" },

    -- The child-rescue gadgets.
    heart_beat_activated = { "sounds/gadget.ogg" },
    heat_sensor_activated = { "sounds/gadget.ogg" },
    tracking_device_activated = { "sounds/gadget.ogg" },
    gadget_heart_beat_loop = { "sounds/hum_loop.ogg" },
    gadget_heat_sensor_loop = { "sounds/hum_loop.ogg" },
    gadget_tracking_device_loop = { "sounds/hum_loop.ogg" },
    kid_found_heart_beat = { "sounds/chime.ogg" },
    kid_found_thermal = { "sounds/chime.ogg" },
    kid_found_tracking = { "sounds/chime.ogg" },
    kid_track_found = { "sounds/take_b.ogg" },

    -- Hints, by kind, as one is paid for.
    blinking_used = { "sounds/chime.ogg" },
    small_circle_used = { "sounds/open.ogg" },
    big_circle_used = { "sounds/open.ogg" },
    direction_used = { "sounds/click_alt.ogg" },

    -- Names kept for scenes without a sound of their own: they play nothing.
    no_sound = {},
    no_sound_file = { "" },
}
