main:
	high "on"
	sertxd ("x" "y")
;               
