; older series: data
eeprom 0, (1, 2, 3)
data 10, ("abc")
bcdtoascii w0, b1, b2
bintoascii b3, b4, b5, b6
let pins = b0
resume 1
;                
