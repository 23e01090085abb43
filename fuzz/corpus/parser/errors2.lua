while x do
break 101
end
{&}

"unfinished