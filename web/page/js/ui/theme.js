// ui/theme
