#!/bin/lua
-- comment
--[[ long
comment ]]
x = 1..2
