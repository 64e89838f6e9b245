#define FAST
#ifdef fast
symbol count = b1
#else
symbol count = b2
#endif
#rem
ignored
#endrem
#slot %0
main:
	for count = 1 to 10 step 2
		gosub flash
	next count
	if pin3 = 1 then main
	end
flash:
	high 1 : pause 100 : low 1
	return
;      
