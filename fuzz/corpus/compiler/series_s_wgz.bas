; the 5S with its work-around
b0 = 1
b1 = b0 + 2
for b2 = 1 to 10
  low B.7
next b2
end 
;     
