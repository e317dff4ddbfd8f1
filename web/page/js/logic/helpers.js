// logic/helpers
