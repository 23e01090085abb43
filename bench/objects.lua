-- Method calls on objects of a small class hierarchy (two __index levels),
-- with arguments and results, plus method calls on strings.
local Base = {}
Base.__index = Base
function Base.new(n) return setmetatable({n = n, hits = 0}, Base) end
function Base:value() return self.n end
function Base:hit(k) self.hits = self.hits + k return self end
function Base:scaled(f, g) return self.n * f + g end
local Derived = setmetatable({}, {__index = Base})
Derived.__index = Derived
function Derived.new(n, m) local o = Base.new(n) o.m = m return setmetatable(o, Derived) end
function Derived:value() return self.n + self.m end
function Derived:both() return self:value() + Base.value(self) end
local objects = {}
for i = 1, 100 do
  if math.mod(i, 2) == 0 then objects[i] = Base.new(i) else objects[i] = Derived.new(i, 1) end
end
local sum = 0
for round = 1, 160000 do
  for i = 1, 100 do
    local o = objects[i]
    sum = sum + o:value() + o:scaled(2, 1)
    o:hit(1)
  end
  local d = objects[1]
  sum = sum + d:both()
end
local s = "method"
local n = 0
for i = 1, 1500000 do n = n + s:len() + s:byte(1) end
print(sum, objects[1].hits, n)
