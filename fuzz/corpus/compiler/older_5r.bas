; older series: gosubs and the interrupt
on b1 gosub s1, s2
branch b0, (s1, s2)
gosub s1
end
s1: return
s2: return
interrupt: return
;       
