main:
	pwm 2, 1, 1
	tune 1, 4, ($00, $01)
	sound 2, (100, 50)
	readadc 1, b3
	toggle 4
	goto 5
;                  
