-- Sorting with a Lua comparator (and once with the built-in order).
local floor = math.floor
local x = 42
local function random()
  x = x * 16807
  x = x - 2147483647 * floor(x / 2147483647)
  return x
end
local a, b = {}, {}
for i = 1, 400000 do local r = random() a[i] = r b[i] = r end
table.sort(a, function(p, q) return p > q end)
table.sort(b)
local ok = true
for i = 2, 400000 do if a[i - 1] < a[i] or b[i - 1] > b[i] then ok = false end end
print(ok, a[1], b[1])
