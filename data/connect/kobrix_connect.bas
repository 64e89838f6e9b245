; KOBRIX communicator program.
;
; Runs on the chip while the application drives it live. The application sends one
; packet at a time,  ">" letter "," number "," number  and a carriage return, and
; waits for one reply,  "[" model keyword data "]",  before it sends the next, so
; every packet is answered. The application passes this file through its own
; preprocessor, which keeps the lines meant for the chosen model and puts the chip
; line for that model at the top.

#Define COMMUNICATOR
#Terminal Off
#No_Data

symbol letter   = b0         ; command letter of the packet
symbol pin      = b1         ; pin number 0-31: B.0-B.7, C.0-C.7, A.0-A.7, D.0-D.7
symbol first    = w1         ; first number of the packet
symbol second   = w2         ; second number of the packet
symbol reading  = w3         ; a sensor reading to report
symbol mode     = b8         ; pin mode code as the application sets it up
symbol portchar = b9
symbol digit    = b10
symbol amount   = b11
symbol slot     = b12
symbol value    = b13
symbol stateB   = b14
symbol stateC   = b15
symbol stateA   = b16
symbol stateD   = b17
symbol bytesIn  = b18
symbol bytesOut = b19
symbol where    = b26        ; a RAM address of the mode table
; b20-b25 hold the bytes of an I2C read

symbol MODES    = 80         ; RAM: the mode code of each of the 32 pins
symbol ADC_BIT  = 32         ; mode bit of an analogue pin
symbol OUT_BIT  = 64         ; mode bit of an output pin

start:
  gosub clear_modes
  gosub head
  sertxd ("RESET]")

main:
  ; A second without a packet is reported, so the application knows the chip lives.
  serrxd [1000, quiet], (">"), letter, #first, #second
  pin = first & 31

  if letter = "?" then poll
  if letter = "H" then set_high
  if letter = "L" then set_low
  if letter = "a" then setup_pin
  if letter = "h" then read_temperature
  if letter = "u" then read_ultrasonic
  if letter = "i" then read_infrared
  if letter = "j" then read_infrared
  if letter = "g" then read_eeprom
  if letter = "p" then write_eeprom
  if letter = "R" then reset_master
  if letter = "X" then reset_master
  if letter = "S" then play_sound
  if letter = "V" then set_servo
  if letter = "D" then lcd_output
#IfNDef 1W
#IfNDef 4T
  if letter = "t" then read_touch
#EndIf
  if letter = "s" then setup_i2c
  if letter = "b" then read_i2c
#EndIf
  goto poll                  ; anything else is answered with the state of the ports

quiet:
  gosub head
  sertxd ("TIMEOUT]")
  goto main

set_high:
  high pin
  goto poll

set_low:
  low pin
  goto poll

setup_pin:
  mode = second
  where = MODES + pin
  poke where, mode
  value = mode & OUT_BIT
  if value <> 0 then setup_output
  input pin
  goto poll

setup_output:
  low pin
  goto poll

reset_master:
  gosub clear_modes
  goto poll

clear_modes:
  for slot = 0 to 31
    where = MODES + slot
    peek where, mode
    value = mode & OUT_BIT
    if value = 0 then next_mode
    low slot

next_mode:
    where = MODES + slot
    poke where, 0
  next slot
  return

poll:
  ; The 1W has port C only; on the other W chips pins alone would read port C.
#IfDef 1W
  stateB = 0
#Else
  stateB = pinsB
#EndIf
  stateC = pinsC
  stateA = 0
  stateD = 0
  gosub head
  sertxd ("POLL B=", #stateB, ",C=", #stateC, ",A=", #stateA, ",D=", #stateD)
  for slot = 0 to 31
    where = MODES + slot
    peek where, mode
    value = mode & ADC_BIT
    if value = 0 then next_analogue
    readadc10 slot, reading
    pin = slot
    gosub pin_name
    sertxd (",", portchar, digit, "=", #reading)

next_analogue:
  next slot
  sertxd ("]")
  goto main

read_temperature:
  readtemp12 pin, reading
  gosub head
  sertxd ("READTEMP ")
  gosub pin_name
  sertxd (portchar, digit, "=", #reading, "]")
  goto main

read_ultrasonic:
  ultra pin, reading
  gosub head
  sertxd ("ULTRA ")
  gosub pin_name
  sertxd (portchar, digit, "=", #reading, "]")
  goto main

read_infrared:
  ; The second number is how long to wait for a code; 255 says none came.
  value = 255
  irin [second, infrared_done], pin, value

infrared_done:
  gosub head
  sertxd ("IRIN ")
  gosub pin_name
  sertxd (portchar, digit, "=", #value, "]")
  goto main

read_eeprom:
  read first, value
  gosub head
  sertxd ("EEPROM ", #first, "=", #value, "]")
  goto main

write_eeprom:
  write first, second
  goto poll

play_sound:
  ; The second number holds the note in its high byte and the duration in its low byte.
  value = second / 256
  amount = second & 255
  sound pin, (value, amount)
  goto poll

set_servo:
  servo pin, second
  goto poll

lcd_output:
  ; A serial LCD on the pin: an address byte (0 for none) in the high byte, then a
  ; character in the low byte.
  value = second / 256
  amount = second & 255
  if value = 0 then lcd_character
  serout pin, N2400, (254, value)

lcd_character:
  serout pin, N2400, (amount)
  goto poll

#IfNDef 1W
#IfNDef 4T
read_touch:
  touch16 pin, reading
  gosub head
  sertxd ("TOUCH ")
  gosub pin_name
  sertxd (portchar, digit, "=", #reading, "]")
  goto main
#EndIf

setup_i2c:
  ; The first number is the device's slave address; 0 leaves the bus alone.
  if first = 0 then poll
  hi2csetup i2cmaster, first, i2cslow, i2cbyte
  goto poll

read_i2c:
  ; First number: bytes to read in its high byte, bytes to write in its low byte;
  ; second number: up to two bytes to write, high byte first.
  bytesIn = first / 256
  bytesOut = first & 255
  value = second / 256
  amount = second & 255
  if bytesOut = 0 then i2c_input
  if bytesOut = 1 then i2c_one
  hi2cout (value, amount)
  goto i2c_input

i2c_one:
  hi2cout (value)

i2c_input:
  if bytesIn = 0 then poll
  b20 = 0 : b21 = 0 : b22 = 0 : b23 = 0 : b24 = 0 : b25 = 0
  hi2cin (b20, b21, b22, b23, b24, b25)
  gosub head
  sertxd ("READI2C ", #b20, ",", #b21, ",", #b22, ",", #b23, ",", _
          #b24, ",", #b25, "]")
  goto main
#EndIf

pin_name:
  ; The port letter and bit digit of pin, as in C3 for C.3.
  value = pin / 8
  lookup value, ("B", "C", "A", "D"), portchar
  digit = pin & 7 + "0"
  return

head:
  ; Every reply starts with the model this program was made for.
#IfDef 1W
  sertxd ("[1W ")
#EndIf
#IfDef 2W
  sertxd ("[2W ")
#EndIf
#IfDef 3W
  sertxd ("[3W ")
#EndIf
#IfDef 4W
  sertxd ("[4W ")
#EndIf
#IfDef 4T
  sertxd ("[4T ")
#EndIf
#IfDef 5T
  sertxd ("[5T ")
#EndIf
#IfDef 6T
  sertxd ("[6T ")
#EndIf
  return
