-- Method calls through metatables: __index chains and self.
local Point = {}
Point.__index = Point
function Point.new(x, y) return setmetatable({x = x, y = y}, Point) end
function Point:add(o) return Point.new(self.x + o.x, self.y + o.y) end
function Point:len2() return self.x * self.x + self.y * self.y end
local Point3 = setmetatable({}, {__index = Point})
Point3.__index = Point3
function Point3.new(x, y, z) local p = Point.new(x, y) p.z = z return setmetatable(p, Point3) end
function Point3:depth() return self.z end
local acc = Point.new(0, 0)
local step = Point.new(1, 2)
local sum = 0
for i = 1, 1000000 do
  acc = acc:add(step)
  sum = sum + acc:len2() * 0
end
local q = Point3.new(1, 2, 3)
for i = 1, 2000000 do sum = sum + q:depth() + q:len2() end
print(acc.x, acc.y, sum)
