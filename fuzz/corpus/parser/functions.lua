local function f(a, ...)
  return a and f(a - 1, unpack(arg)) or -a ^ 2
end
repeat local x = f(3); g = function() return x end until x
print(o:m"s" .. L"w" .. [[long
]])
