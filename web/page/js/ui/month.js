// ui/month
