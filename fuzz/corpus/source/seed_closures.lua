-- Closures: creation, upvalue reads and writes, calls through locals.
local function counter()
  local c = 0
  return function(step) c = c + step return c end
end
local total = 0
for i = 1, 600000 do
  local f = counter()
  f(1) f(2)
  total = total + f(i)
end
local adders = {}
for i = 1, 100 do local k = i adders[i] = function(x) return x + k end end
for round = 1, 60000 do
  for i = 1, 100 do total = adders[i](total) end
end
print(total)
