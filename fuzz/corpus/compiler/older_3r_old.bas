; older series: loops
for b0 = 1 to 10 step 2
 dec w1
next b0
do while b0 < 10
 inc b0
loop until b1 = 3
select case w0
case 2 to 9
 b3 = not b4
case 5
 b4 = b1 nand 3
else
 b5 = b2 nor b0
endselect
stop
;     
