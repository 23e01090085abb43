-- The cross-sell page: the publisher's other games, filled from
-- "xsell/xsell.xml" by SetupXSell once its windows exist. The sample file
-- has two games, so the page has two slots: a button with the game's
-- picture, placed by its centre, and a description whose link text
-- performs that button. The site logo opens the site's page, the red
-- cross (or Enter) closes the page. The main screen's teal panel opens it.

local light = Color(236, 230, 214)

local function Slot(n, y)
  local picture = "xsell/game" .. n
  return Group{
    Button{ name = "xsellbutton" .. n, x = 110, y = y, sound = "sounds/click.ogg",
            graphics = { picture .. ".png", picture .. "_down.png", picture .. "_over.png" },
            command = function() LaunchGameLink(n) end },
    Text{ name = "descrip" .. n, x = 210, y = y - 45, w = 370, h = 90, flags = 4,
          font = { "__DEFAULT", 16, light } },
  }
end

MakeDialog{
  XSellWindow{ name = "xsell", x = 0, y = 0, w = 600, h = 420,
    Bitmap{ name = "backdrop", x = 0, y = 0, image = "xsell/backdrop.png" },
    Text{ name = "centertext1", x = 0, y = 10, w = 600, h = 36, flags = 5,
          font = { "__DEFAULT", 24, light } },
    Text{ name = "centertext2", x = 0, y = 46, w = 600, h = 28, flags = 5,
          font = { "__DEFAULT", 16, light } },
    Slot(1, 150),
    Slot(2, 280),
    Button{ name = "gamesite", x = 300, y = 380, sound = "sounds/click.ogg",
            graphics = { "xsell/sitelogo.png", "xsell/sitelogo.png", "xsell/sitelogo.png" },
            command = function() LaunchGameLink(0) end },
    Button{ name = "close", close = true, default = true, x = 490, y = 362, sound = "sounds/click.ogg",
            graphics = { "widgets/close_normal.png", "widgets/close_pressed.png",
                         "widgets/close_rollover.png" } },
  },
}
SetupXSell()
DoFitToChildren()
