// Placeholder: POSIX platform layer.
