// Manager shell services.
