local t = {&4 &8 1, 2, x = L"wide\x263A", [3] = "b\x41"}
for i = 1, 10 do
  if i & 1 == 0 then continue end
  while t[i] do break 2 end
end
return t.x, 0xFFFFFFFF >> 4 << 1 | 3
