// ui/startup
