-- Deep recursion: a recursive sum thousands of calls deep, Ackermann's
-- function, and a recursive walk of a deep binary tree.
local function sum(n) if n == 0 then return 0 end return n + sum(n - 1) end
local function ack(m, n)
  if m == 0 then return n + 1 end
  if n == 0 then return ack(m - 1, 1) end
  return ack(m - 1, ack(m, n - 1))
end
local function build(depth)
  if depth == 0 then return {} end
  return {left = build(depth - 1), right = build(depth - 1)}
end
local function count(t)
  if not t.left then return 1 end
  return 1 + count(t.left) + count(t.right)
end
local s = 0
for i = 1, 12000 do s = s + sum(3000) end
print(s, ack(2, 300), ack(3, 8), count(build(16)))
