-- String building and the string library.
local parts = {}
for i = 1, 200000 do parts[i] = string.format("%d:%s", i, "v") end
local joined = table.concat(parts, ",")
local s = ""
for i = 1, 20000 do s = s .. "x" end
local count = 0
for i = 1, 200000 do
  local piece = string.sub(joined, i, i + 5)
  if string.find(piece, "1", 1, true) then count = count + 1 end
  count = count + string.byte(piece, 1)
end
local replaced, n = string.gsub(string.rep("hello world ", 20000), "(%w+)", "<%1>")
local upper = string.upper(joined)
local words = 0
for w in string.gfind(replaced, "%a+") do words = words + 1 end
print(string.len(joined), string.len(s), count, n, string.len(upper), words)
