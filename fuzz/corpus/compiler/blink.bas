; Blink an output and count.
main:
	high 1
	pause 500
	low 1
	pause 500
	goto main
