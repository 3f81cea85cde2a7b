// Configuration documents.
