-- Strings built by concatenation in loops: short pieces appended one by one,
-- numbers joined into lines, and lines rebuilt as they grow.
local total = 0
for round = 1, 3000 do
  local s = ""
  for i = 1, 300 do s = s .. "ab" end
  local line = ""
  for i = 1, 100 do line = line .. i .. "," end
  local row = ""
  for i = 1, 60 do row = "<" .. row .. i .. ">" end
  total = total + string.len(s) + string.len(line) + string.len(row)
end
local parts = {}
for i = 1, 600000 do parts[i] = "k" .. i .. "=" .. (i * 2) .. ";" end
for i = 1, 600000 do total = total + string.len(parts[i]) end
print(total)
