; the T series
symbol LED = B.1
b0 = sin b1 + 1
setbit b1, 3
main:
  high LED
  pause 500
  if b0 bit 3 clear then main
  readadc B.0, b2
  get 10, b3
  hserin 0, 4, (b0)
  play 1, B.2
  goto main      
