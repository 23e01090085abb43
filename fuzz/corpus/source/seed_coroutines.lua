-- Coroutine ping-pong: resume and yield with values both ways.
local co = coroutine.create(function(a)
  while true do a = coroutine.yield(a + 1) end
end)
local v = 0
for i = 1, 4000000 do
  local ok, r = coroutine.resume(co, v)
  v = r
end
local gen = coroutine.wrap(function()
  for i = 1, 2000000 do coroutine.yield(i) end
end)
local s = 0
for i = 1, 2000000 do s = s + gen() end
print(v, s)
