; the S series
#revision 2
#no_table
poke 126, 0
servo 1, 150
high portc 1
if pinC.1 = 1 then done
done:
end    
;
;
