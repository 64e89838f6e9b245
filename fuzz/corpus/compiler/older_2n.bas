; older series: structure
symbol total = b1
main:
 total = total + 1 * 3 / 2 min 1 max 9
 if total > 5 then
  gosub sub
 elseif pinc.1 = 1 then
  debug b5
 else
  inc b2
 endif
 goto main
sub: return
;     
