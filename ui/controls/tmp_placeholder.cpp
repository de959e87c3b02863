namespace savorin { int placeholder_skin = 0; }
