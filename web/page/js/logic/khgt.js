// logic/khgt
