// logic/location
