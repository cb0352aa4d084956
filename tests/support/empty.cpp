// Keeps the test kit a valid library while it has no other sources.
