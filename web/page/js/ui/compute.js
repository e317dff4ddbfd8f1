// ui/compute
