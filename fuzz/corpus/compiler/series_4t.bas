; the 4T
do
  toggle C.1
  readadc C.7, b0
  pullup on
loop until b0 > 100
end      
;
;     
