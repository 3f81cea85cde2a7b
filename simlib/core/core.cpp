// In-simulator library core.
