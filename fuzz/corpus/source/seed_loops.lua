-- Numeric loops: for-loop stepping, arithmetic and comparisons on numbers.
local s = 0
for i = 1, 20000000 do
  s = s + i * 2 - 1
  if s > 1000000000 then s = s - 1000000000 end
end
local n, w = 0, 10000000
while w > 0 do
  n = n + w / 4
  w = w - 1
end
print(s, n)
