; older series: refused
if porta input1 = 1 then
endif
if portc input3 = 1 then done
done: b0 = b1 << 1
@bptr = 1
;          
