start:
	toggle 2
	pause 250
	inc b0
	if b0 < 10 then start
	low 2
	stop
;              
