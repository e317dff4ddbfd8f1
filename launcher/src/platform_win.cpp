// Placeholder: Windows platform layer.
