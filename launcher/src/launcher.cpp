// Placeholder: the launcher flow, server and probe land here.
