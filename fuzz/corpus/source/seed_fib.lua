-- Recursion: Lua-to-Lua calls and returns.
local function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end
local total = 0
for round = 1, 3 do total = total + fib(30 + round - 1) end
print(total)
