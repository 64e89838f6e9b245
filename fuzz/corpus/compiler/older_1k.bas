; older series: the small chip
symbol x = w1
x = x * 3 / 2
if x > 5 then big
debug x
big: stop
;          
