; older series: structure
symbol count = b1
main:
 count = count + 1 * 3 / 2 min 1 max 9
 if count > 5 then
  gosub sub
 elseif pinc.1 = 1 then
  debug b5
 else
  inc b2
 endif
 goto main
sub: return
;         
