-- Calls into the string library in a loop: find (plain and with patterns),
-- gsub, format, sub and rep on short strings, as game scripts make them.
local names = {}
for i = 1, 64 do names[i] = string.format("item_%03d.png", i) end
local found, total, len = 0, 0, 0
for round = 1, 1200000 do
  local name = names[math.mod(round, 64) + 1]
  if string.find(name, ".png", 1, true) then found = found + 1 end
  local s, e, digits = string.find(name, "_(%d+)")
  total = total + tonumber(digits) + e - s
  local key = string.format("%s:%d:%5.2f", name, round, round / 7)
  len = len + string.len(key)
  local base = string.sub(name, 1, -5)
  local padded = string.rep("-", math.mod(round, 8)) .. base
  local swapped, n = string.gsub(padded, "(%a+)_(%d+)", "%2_%1")
  len = len + string.len(swapped) + n
  local upper = string.upper(string.sub(base, 1, 4))
  if upper == "ITEM" then found = found + 1 end
  len = len + string.len(string.gsub(key, ":", "/"))
end
print(found, total, len)
