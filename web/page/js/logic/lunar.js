// logic/lunar
