// ui/clock
