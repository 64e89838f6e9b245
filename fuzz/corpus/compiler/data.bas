symbol speed = 9 * 4 / 2 + $10 - %101
eeprom 0, ("hello", 1, 2)
data 10, (3, 4)
sertxd ("b0=", #b0, 13, 10)
serout 2, N2400, ("ok")
readtable 0, b0
w1 = b0 * 3 + w2 // 7 & $FF
on b0 gosub a1, a2
end
a1: return
a2: return
;  
