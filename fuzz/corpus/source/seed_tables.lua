-- Table fill and lookup: array items, rehashing, string keys.
local total = 0
for round = 1, 5 do
  local t = {}
  for i = 1, 400000 do t[i] = i end
  for i = 1, 400000 do total = total + t[i] end
end
local keys = {}
for i = 1, 1000 do keys[i] = "key" .. i end
local h = {}
for i = 1, 1000 do h[keys[i]] = i end
for round = 1, 2000 do
  for i = 1, 1000 do total = total + h[keys[i]] end
end
local rec = {x = 1, y = 2, z = 3}
for i = 1, 3000000 do rec.x = rec.y + rec.z end
print(total, rec.x)
