// Platform stand-in layers; the layers add their own sources here.
