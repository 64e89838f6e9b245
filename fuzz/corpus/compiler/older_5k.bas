; older series: the gosub limit of the chips without interrupt
gosub s0 : gosub s1 : gosub s2 : gosub s0 : gosub s1 : gosub s2 : gosub s0 : gosub s1 : gosub s2 : gosub s0 : gosub s1 : gosub s2 : gosub s0 : gosub s1 : gosub s2 : gosub s0 : gosub s1
s0: return
s1: return
s2: return
